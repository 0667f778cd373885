/*
 * Builds the fingerprint window's layout, runs its show and close sequence and turns the reader's
 * callbacks into queued calls on the window. Each reader report passes through enCola, which
 * records the operation number current when the report arrives and drops the call if operacion_
 * has moved on or the window is closing. A program-initiated show starts the reader and, in
 * global-search mode, the reading of templates. Closing goes through done, which waits while
 * templates are being read and otherwise stops the reader and clears the program's reference. A
 * static QPointer keeps the newest window made by NuevaConfBiometrico.
 */
#include "people/confbiometrico.h"

#include "data/connection.h"
#include "platform/fingerprint/fingerprintengine.h"
#include "platform/progress/progressstrip.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMetaObject>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace orva::people {
namespace {

// Side in pixels of both picture labels; the window's fixed width is this plus 160.
constexpr int kLadoImagen = 220;

/// The indicator: a stylised fingertip, drawn rather than shipped as a file.
QPixmap Indicador() {
    // Seven arcs centred at (110, 121), widening from 24×34 to 156×190 pixels; the largest box
    // spans y 26 to 216, inside the 220-pixel canvas. Each starts at -40 degrees, and odd ones
    // sweep 250 degrees against 260 for even ones, so the ends alternate.
    QPixmap lienzo(kLadoImagen, kLadoImagen);
    lienzo.fill(Qt::white);
    QPainter p(&lienzo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2b, 0x57, 0x9a), 4, Qt::SolidLine, Qt::RoundCap));
    // Nested arches open at the bottom, as the ridges of a fingertip.
    const QPointF centro(kLadoImagen / 2.0, kLadoImagen * 0.55);
    for (int i = 0; i < 7; ++i) {
        const double ancho = 24 + i * 22;
        const double alto = 34 + i * 26;
        const QRectF caja(centro.x() - ancho / 2, centro.y() - alto / 2, ancho, alto);
        QPainterPath arco;
        arco.arcMoveTo(caja, -40);
        arco.arcTo(caja, -40, i % 2 ? 250 : 260);
        p.drawPath(arco);
    }
    return lienzo;
}

} // namespace

QPointer<TFrmConfBiometrico>& frmConfBiometrico() {
    // Created on first call; the QPointer turns null by itself when the window is destroyed.
    static QPointer<TFrmConfBiometrico> ventana;
    return ventana;
}

TFrmConfBiometrico* NuevaConfBiometrico(QWidget* parent) {
    auto* ventana = new TFrmConfBiometrico(parent);
    // Closing therefore frees the window, and a QDialog's close passes through done, so the reader
    // is stopped before the free.
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    // Windows of the application's own are left when the program ends: the reader is
    // given back first.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, ventana, &QWidget::close);
    // Replaces any earlier reference; FormClose only clears it when it still points at the closing
    // window, so an older window closing later leaves this one reachable.
    frmConfBiometrico() = ventana;
    return ventana;
}

TFrmConfBiometrico::TFrmConfBiometrico(QWidget* parent)
    : QDialog(parent), uPersonal(&data::connection().Uconnection),
      lector_(platform::createLibfprintEngine()) {
    setObjectName(QLatin1String(Forma));
    setWindowTitle(QStringLiteral("Buscar Colaborador po Huella"));
    uPersonal.setObjectName(QStringLiteral("uPersonal"));

    cxImageIndicadora = new QLabel;
    cxImageIndicadora->setObjectName(QStringLiteral("cxImageIndicadora"));
    cxImageIndicadora->setPixmap(Indicador());
    cxImagenHuella = new QLabel;
    cxImagenHuella->setObjectName(QStringLiteral("cxImagenHuella"));
    cxImagenHuella->setFrameShape(QFrame::StyledPanel);
    cxImagenHuella->setStyleSheet(QStringLiteral("background: white;"));
    // Stays hidden until MostrarCaptura swaps it with the indicator.
    cxImagenHuella->hide();
    for (QLabel* imagen : {cxImageIndicadora, cxImagenHuella}) {
        imagen->setFixedSize(kLadoImagen, kLadoImagen);
        imagen->setAlignment(Qt::AlignCenter);
    }
    lblEstado = new QLabel;
    lblEstado->setObjectName(QStringLiteral("lblEstado"));
    lblEstado->setWordWrap(true);
    lblEstado->setAlignment(Qt::AlignCenter);
    // Room for three lines of wrapped status text, so longer messages do not change the window's
    // height.
    lblEstado->setMinimumHeight(3 * fontMetrics().height());
    cxValidar = new QPushButton(QStringLiteral("Validar"));
    cxValidar->setObjectName(QStringLiteral("cxValidar"));
    cxRegistrar = new QPushButton(QStringLiteral("Registrar"));
    cxRegistrar->setObjectName(QStringLiteral("cxRegistrar"));
    for (QPushButton* boton : {cxValidar, cxRegistrar})
        boton->setAutoDefault(false);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cxValidar);
    botones->addWidget(cxRegistrar);
    botones->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addWidget(cxImageIndicadora, 0, Qt::AlignHCenter);
    v->addWidget(cxImagenHuella, 0, Qt::AlignHCenter);
    v->addWidget(lblEstado);
    v->addLayout(botones);
    // Shown under the buttons only while the search's templates are read.
    auto* tira = new platform::ProgressStrip(this);
    tira->hide();
    v->addWidget(tira);
    setFixedWidth(kLadoImagen + 160);

    connect(cxValidar, &QPushButton::clicked, this, &TFrmConfBiometrico::cxValidarClick);
    connect(cxRegistrar, &QPushButton::clicked, this, &TFrmConfBiometrico::cxRegistrarClick);
    conectarLector();
}

TFrmConfBiometrico::~TFrmConfBiometrico() {
    // From here every queued reader call that enCola posted does nothing. When templates are still
    // being read, IniciarBusquedaGlobal's frame sees its QPointer turn null and returns without
    // touching the window.
    cerrando_ = true;
    // Freed while the search's templates are read: the reading stops early.
    if (cargando_)
        if (platform::ProgressStrip* tira = findChild<platform::ProgressStrip*>())
            emit tira->cancelRequested();
    FinalizarLector();
}

void TFrmConfBiometrico::ConfigurarModoColaborador() {
    FBusquedaGlobal = false;
}

void TFrmConfBiometrico::ConfigurarModoBusquedaGlobal() {
    FBusquedaGlobal = true;
}

void TFrmConfBiometrico::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shows made by the program (show, exec) are not spontaneous; the window system's re-shows,
    // such as restoring from minimised, are, and do not restart the reader.
    if (!event->spontaneous())
        FormShow();
}

void TFrmConfBiometrico::FormShow() {
    // The mode must be set before the window is shown, since this is where it is read.
    cxRegistrar->setVisible(!FBusquedaGlobal);
    cxValidar->setVisible(true);
    lblEstado->setText(FBusquedaGlobal ? QStringLiteral("Inicializando búsqueda global...")
                                       : QStringLiteral("Inicializando lector biométrico..."));
    InicializarLector();
    // A reader that did not start has said so once; "Validar" tries again.
    if (FBusquedaGlobal && FEngineInit)
        IniciarBusquedaGlobal();
}

// While templates are read, the result is kept in cierrePendiente_ and the reading is cancelled;
// IniciarBusquedaGlobal calls done again with that result once the reading returns.
void TFrmConfBiometrico::done(int resultado) {
    if (cargando_) {
        cierrePendiente_ = resultado;
        if (platform::ProgressStrip* tira = findChild<platform::ProgressStrip*>())
            emit tira->cancelRequested();
        return;
    }
    FormClose();
    QDialog::done(resultado);
}

void TFrmConfBiometrico::FormClose() {
    cerrando_ = true;
    FinalizarLector();
    // Clearing the callback means no person can be reported after the window closed.
    FOnPersonaEncontrada = nullptr;
    if (frmConfBiometrico() == this)
        frmConfBiometrico() = nullptr;
}

void TFrmConfBiometrico::Terminar() {
    // Goes through done, so a close asked during the reading of templates is deferred like any
    // other.
    done(QDialog::Accepted);
}

void TFrmConfBiometrico::MostrarCaptura() {
    cxImageIndicadora->hide();
    cxImagenHuella->show();
}

// The reader's events ------------------------------------------------------------------

void TFrmConfBiometrico::enCola(std::function<void()> evento) {
    // Example: an enrolment report is posted while operacion_ is 3, then "Validar" restarts the
    // reader and makes it 4; the queued call compares 3 with 4 and is dropped.
    const unsigned operacion = operacion_;
    QMetaObject::invokeMethod(
        this,
        [this, operacion, evento = std::move(evento)] {
            if (operacion == operacion_ && !cerrando_)
                evento();
        },
        Qt::QueuedConnection);
}

void TFrmConfBiometrico::conectarLector() {
    platform::FingerprintEvents e;
    // Each payload is captured by value, so the queued call holds its own copy after the reader's
    // callback returns.
    e.image = [this](const platform::FingerprintImage& imagen) {
        enCola([this, imagen] { OnImageReceived(imagen); });
    };
    e.quality = [this](const platform::FingerprintQuality& calidad) {
        enCola([this, calidad] { OnFeatureInfo(calidad); });
    };
    e.enrolled = [this](bool resultado, const std::string& plantilla) {
        enCola([this, resultado, plantilla] { OnEnroll(resultado, plantilla); });
    };
    e.verified = [this](bool coincide) {
        enCola([this, coincide] { OnCaptureVerificacion(coincide); });
    };
    e.identified = [this](const platform::FingerprintMatch& encontrado) {
        enCola([this, encontrado] { OnCaptureIdentificacion(encontrado); });
    };
    e.failed = [this](int codigo) { enCola([this, codigo] { OnFallaLector(codigo); }); };
    lector_->setEvents(std::move(e));
}

void TFrmConfBiometrico::OnImageReceived(const platform::FingerprintImage& imagen) {
    // Rejects a non-positive size or a buffer shorter than width times height; a 256×360 image
    // needs at least 92160 bytes.
    if (imagen.width <= 0 || imagen.height <= 0 ||
        imagen.pixels.size() < static_cast<std::size_t>(imagen.width) * imagen.height)
        return;
    // The QImage reads the buffer in place, one byte per pixel, rows of exactly width bytes;
    // scaled yields a separate image, so the buffer is needed only during this call.
    const QImage gris(imagen.pixels.data(), imagen.width, imagen.height, imagen.width,
                      QImage::Format_Grayscale8);
    cxImagenHuella->setPixmap(QPixmap::fromImage(
        gris.scaled(cxImagenHuella->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TFrmConfBiometrico::OnFeatureInfo(const platform::FingerprintQuality& calidad) {
    QString texto;
    // The presses left are shown only during an enrolment and when the reader reports a
    // non-negative count.
    if (FRegistrando && calidad.pressesLeft >= 0)
        texto = QStringLiteral("Estado de registro: todavía presione el dedo %1 Veces!")
                    .arg(calidad.pressesLeft);
    texto += QStringLiteral(" Calidad de la huella");
    // The figure itself only when the reader gives one.
    const QString cifra = calidad.value ? QString::number(*calidad.value) : QString();
    // Code -1 marks a suspicious finger, any other non-zero code a poor one, zero a good one.
    if (calidad.code == -1)
        texto += QStringLiteral(" no es buena, huella sospechosa, calidad =") + cifra;
    else if (calidad.code != 0)
        texto += QStringLiteral(" no es buena, calidad") + cifra;
    else
        texto += QStringLiteral(" buena, calidad=") + cifra;
    lblEstado->setText(texto);
}

void TFrmConfBiometrico::OnFallaLector(int codigo) {
    // A failure ends any enrolment; any capture is not cancelled here.
    FRegistrando = false;
    lblEstado->setText(QStringLiteral("Falla del lector (código %1).").arg(codigo));
}

} // namespace orva::people
