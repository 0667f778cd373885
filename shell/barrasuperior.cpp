/*
 * Builds the upper record toolbar: a hidden "Activar" button and then a panel of seven auto-raise
 * tool buttons with standard style icons. Each icon gets a grey, faded pixmap for its disabled
 * mode. Five buttons carry the tags that the rights code switches on. The state operations all go
 * through permitir, which checks the sinUso_ list, so a button that a window marked unused stays
 * disabled whatever the state or the rights say.
 */
#include "shell/barrasuperior.h"

#include "shell/tag.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

namespace orva::shell {
namespace {

/// The icon with its disabled look made plain: grey and faded, whatever the skin's
/// palette, so a button that cannot be used is seen at once and not only by its caption.
QIcon ConAspectoDeshabilitado(const QIcon& icono, int lado) {
    QIcon resultado;
    // Renders the icon at 16, 24 and the requested side, so each size has a matching normal and
    // disabled pixmap.
    for (const int tamano : {16, 24, lado}) {
        const QPixmap normal = icono.pixmap(QSize(tamano, tamano));
        // Converts to ARGB32 so every scan line can be read as a row of QRgb values.
        QImage gris = normal.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < gris.height(); ++y) {
            auto* fila = reinterpret_cast<QRgb*>(gris.scanLine(y));
            for (int x = 0; x < gris.width(); ++x) {
                const QRgb p = fila[x];
                // Maps the pixel's grey level into the band from 128 to 213: black gives 128 and
                // white gives 128 + 85 = 213.
                const int g = 128 + qGray(p) / 3; // light grey
                // Keeps two fifths of the alpha, so a fully opaque pixel (255) becomes 102 and
                // transparent pixels stay transparent.
                fila[x] = qRgba(g, g, g, qAlpha(p) * 2 / 5);
            }
        }
        resultado.addPixmap(normal, QIcon::Normal);
        resultado.addPixmap(QPixmap::fromImage(gris), QIcon::Disabled);
    }
    return resultado;
}

QToolButton* boton(QWidget* padre, const char* nombre, const QString& titulo,
                   const QString& sugerencia, QStyle::StandardPixmap icono, int tag) {
    auto* b = new QToolButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(titulo);
    b->setToolTip(sugerencia);
    // The side of 32 matches the icon size set below, so the button shows a pixmap rendered at its
    // own size.
    b->setIcon(ConAspectoDeshabilitado(padre->style()->standardIcon(icono), 32));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    // A tag of 0 means the button has no tag, so the rights code's tag switch never reaches it
    // (Refresca, Detalle, Activar).
    if (tag)
        setTag(b, tag);
    return b;
}

} // namespace

TFrmBarraSuperior::TFrmBarraSuperior(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("FrmBarraSuperior1"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);

    btnActivar =
        boton(this, "btnActivar", QStringLiteral("Activar"), {}, QStyle::SP_DialogApplyButton, 0);
    // Activar stays outside botonesDeRegistro, so the add, edit and browse states never enable or
    // disable it.
    btnActivar->hide();
    fila->addWidget(btnActivar);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlBotones"));
    auto* botones = new QHBoxLayout(panel);
    botones->setContentsMargins(0, 0, 0, 0);
    botones->setSpacing(2);
    btnAdd = boton(panel, "btnAdd", QStringLiteral("Agregar"), QStringLiteral("Nuevo Registro"),
                   QStyle::SP_FileIcon, 10);
    btnEdit = boton(panel, "btnEdit", QStringLiteral("Editar"), QStringLiteral("Editar Registro"),
                    QStyle::SP_FileDialogDetailedView, 11);
    btnDelete = boton(panel, "btnDelete", QStringLiteral("Eliminar"),
                      QStringLiteral("Eliminar Registro"), QStyle::SP_TrashIcon, 12);
    btnRefresh = boton(panel, "btnRefresh", QStringLiteral("Refresca"),
                       QStringLiteral("Refrescar Datos"), QStyle::SP_BrowserReload, 0);
    btnExporta = boton(panel, "btnExporta", QStringLiteral("Exportar"),
                       QStringLiteral("Exportar a Excel"), QStyle::SP_DialogSaveButton, 13);
    btnPrinter =
        boton(panel, "btnPrinter", QStringLiteral("Imprime"),
              QStringLiteral("Imprimir en Pantalla"), QStyle::SP_FileDialogContentsView, 14);
    btnDetalle =
        boton(panel, "btnDetalle", QStringLiteral("Detalle"),
              QStringLiteral("Detalle de Registro Seleccionado"), QStyle::SP_FileDialogInfoView, 0);
    // Detalle is hidden but stays among the seven record buttons, so its enabled state still
    // follows the record states.
    btnDetalle->hide();
    for (QToolButton* b :
         {btnAdd, btnEdit, btnDelete, btnRefresh, btnExporta, btnPrinter, btnDetalle})
        botones->addWidget(b);
    fila->addWidget(panel);
}

// The same seven buttons, in the same order in which the constructor adds them to the panel.
QList<QToolButton*> TFrmBarraSuperior::botonesDeRegistro() const {
    return {btnAdd, btnEdit, btnDelete, btnRefresh, btnExporta, btnPrinter, btnDetalle};
}

void TFrmBarraSuperior::habilitar(bool habilitados) {
    for (QToolButton* b : botonesDeRegistro())
        permitir(b, habilitados);
}

void TFrmBarraSuperior::sinUso(QToolButton* boton) {
    sinUso_ << boton;
    boton->setEnabled(false);
}

void TFrmBarraSuperior::permitir(QToolButton* boton, bool habilitado) {
    // For example, after sinUso(btnPrinter), a call to permitir(btnPrinter, true) from the states
    // or from the rights still leaves the button disabled.
    boton->setEnabled(habilitado && !sinUso_.contains(boton));
}

// Disables all seven buttons, with no other effect; nothing in this class calls it, so the window
// does.
void TFrmBarraSuperior::btnAddClick() {
    habilitar(false);
}

void TFrmBarraSuperior::btnEditClick() {
    habilitar(false);
}

void TFrmBarraSuperior::btnActivarClick() {
    habilitar(true);
}

} // namespace orva::shell
