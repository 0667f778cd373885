/*
 * Builds the main window, with the ribbon, the child windows' area as the central widget and an
 * eight-panel status bar. Each ribbon command is matched by object name to its definition and run
 * through one switch in accion. A file-scope pointer records the live window for frmPrincipal(),
 * and only that same window's destructor clears it. The first show queues FormShow on a zero-delay
 * timer, so the login runs over a visible window. An abandoned or failed login sets
 * cerrarSinConfirmar_ before close(), so closeEvent skips the exit question and the child-window
 * check and goes straight to terminar.
 */
#include "shell/principal.h"

#include "data/catalog.h"
#include "data/errors.h"
#include "data/session.h"
#include "platform/dialogs/dialogs.h"
#include "platform/layout/elidedlabel.h"
#include "platform/ribbon/ribbon.h"
#include "shell/areamdi.h"
#include "shell/carpetas.h"
#include "shell/permisos.h"
#include "shell/ventanas.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace orva::shell {
namespace {

// Set at the end of every constructor and read by frmPrincipal(); if two windows were built it
// would hold the later one.
TfrmPrincipal* principal = nullptr;

// Caption while FormShow runs the login; TituloVersion replaces it only once the session has a
// user.
const QString kTituloInicial = QStringLiteral("Orva Dazoduvav Versión: ");

/// Status bar panels: caption (empty for the ones the session fills) and width.
struct Panel {
    const char* texto;
    int ancho;
};
// Even entries are fixed captions, odd entries start empty and hold values, so index 1 follows
// "Usuario", 3 follows "Servidor" and 5 follows "Base de Datos", which is exactly what
// llenarBarraEstado relies on.
constexpr Panel kPaneles[] = {{"Usuario", 70},        {"", 230}, {"Servidor", 75}, {"", 200},
                              {"Base de Datos", 120}, {"", 150}, {"Empresa", 60},  {"", 100}};

/// A status bar panel: its width when the window has the room, narrower on an 800-pixel
/// screen, where the panels together would be wider than the window. A caption
/// ("Servidor") keeps its whole text; a value gives way first (cut with "…", whole in
/// the tooltip).
class PanelEstado : public platform::ElidedLabel {
public:
    // leyenda_ is fixed from the construction text: a panel built with a caption keeps caption
    // sizing even if setText changes it later.
    PanelEstado(const QString& texto, int ancho, QWidget* padre)
        : ElidedLabel(texto, padre), ancho_(ancho), leyenda_(!texto.isEmpty()) {
        // A Preferred policy lets the status bar shrink a panel below sizeHint, down to
        // minimumSizeHint, when the window is narrow.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override { return {ancho_, ElidedLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override {
        // A caption needs its text width plus 8 pixels; a value may shrink to 50. Both are capped
        // at ancho_: the value panel of width 230 can go down to 50, while "Servidor" never drops
        // below min(75, its text width + 8).
        const int minimo = leyenda_ ? fontMetrics().horizontalAdvance(text()) + 8 : 50;
        return {std::min(ancho_, minimo), ElidedLabel::minimumSizeHint().height()};
    }

private:
    int ancho_;
    bool leyenda_; ///< a caption, not a value the session fills
};

} // namespace

QString TituloVersion() {
    return QStringLiteral("Orva Dazoduvav Versión:   [2025.1.0.0 ]");
}

TfrmPrincipal* frmPrincipal() {
    return principal;
}

// The ribbon is filled by ConstruirRibbon before conectarComandos walks its commands; a command
// added to the ribbon afterwards would get no connection.
TfrmPrincipal::TfrmPrincipal(QWidget* parent)
    : QMainWindow(parent), mOrva_(new platform::Ribbon(this)), areaMdi_(new AreaMdi(this)) {
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Orva Empresarial"));
    setMinimumSize(800, 600);
    mOrva_->setObjectName(QStringLiteral("mOrva"));
    mOrva_->setApplicationCaption(QStringLiteral("Orva"));
    ConstruirRibbon(*mOrva_);
    setMenuWidget(mOrva_);
    setCentralWidget(areaMdi_);
    // The child windows' area starts docked; the Acoplar command toggles this state.
    areaMdi_->setAcoplada(true);
    crearBarraEstado();
    conectarComandos();
    principal = this;
    RegistrarAreaVentanas(areaMdi_);
}

TfrmPrincipal::~TfrmPrincipal() {
    // Only the window that owns the global pointer clears it and unregisters the area, so
    // destroying some other instance leaves the live one registered.
    if (principal == this) {
        principal = nullptr;
        RegistrarAreaVentanas(nullptr);
    }
}

void TfrmPrincipal::crearBarraEstado() {
    auto* barra = new QStatusBar(this);
    barra->setObjectName(QStringLiteral("status"));
    barra->setSizeGripEnabled(true);
    int i = 0;
    for (const Panel& p : kPaneles) {
        auto* etiqueta = new PanelEstado(QString::fromUtf8(p.texto), p.ancho, barra);
        etiqueta->setObjectName(QStringLiteral("panel%1").arg(i));
        // An empty caption marks a value panel, and those are centered.
        if (!*p.texto)
            etiqueta->setAlignment(Qt::AlignCenter);
        // Index 6 is the "Empresa" caption, hidden from the start.
        if (i == 6)
            etiqueta->hide();
        barra->addWidget(etiqueta);
        // paneles_ keeps the order of kPaneles, so panel() and llenarBarraEstado can address
        // panels by the same index.
        paneles_ << etiqueta;
        ++i;
    }
    setStatusBar(barra);
}

QString TfrmPrincipal::panel(int indice) const {
    // Out-of-range indices give an empty string, e.g. panel(8) or panel(-1).
    return indice >= 0 && indice < paneles_.size() ? paneles_.at(indice)->text() : QString();
}

platform::RibbonCommand* TfrmPrincipal::comando(const QString& nombre) const {
    return mOrva_->command(nombre);
}

// Commands with no definition stay unconnected. The skins gallery gets one action per skin instead
// of a trigger, and commands with a submenu are skipped. Every other command captures the pointer
// BuscarComando returned, so that definition must stay valid for as long as the window lives.
void TfrmPrincipal::conectarComandos() {
    for (platform::RibbonCommand* c : mOrva_->commands()) {
        const DefComando* definicion = BuscarComando(c->objectName());
        if (!definicion)
            continue;
        if (definicion->accion == Accion::Mascaras) {
            crearGaleriaSkins(c);
            continue;
        }
        if (c->subMenu())
            continue;
        connect(c, &QAction::triggered, this, [this, definicion] { accion(*definicion); });
    }
    // When the ribbon has no sSalir command, no exit shortcut is set.
    if (platform::RibbonCommand* salir = comando(QStringLiteral("sSalir"))) {
        salir->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
        addAction(salir); // the shortcut works while the menu is closed
    }
    QMenu* menu = mOrva_->applicationMenu();
    menu->addSection(QStringLiteral("Acceso Rápido"));
    // The quick-access "Login" is wired to CambiarUsuario directly, not through accion.
    QAction* login = menu->addAction(QStringLiteral("Login"));
    login->setObjectName(QStringLiteral("AccesoRapidoLogin"));
    connect(login, &QAction::triggered, this, &TfrmPrincipal::CambiarUsuario);
}

void TfrmPrincipal::crearGaleriaSkins(platform::RibbonCommand* galeria) {
    // The group makes the skin entries exclusive; ElegirSkin finds it again by the object name
    // "skins". The entry equal to SkinActual() at build time starts checked.
    auto* grupo = new QActionGroup(this);
    grupo->setObjectName(QStringLiteral("skins"));
    for (const QString& nombre : NombresSkins()) {
        QAction* a = galeria->subMenu()->addAction(nombre);
        a->setObjectName(QStringLiteral("skin_") + nombre);
        a->setCheckable(true);
        a->setChecked(nombre == SkinActual());
        grupo->addAction(a);
        connect(a, &QAction::triggered, this, [this, nombre] { ElegirSkin(nombre); });
    }
}

void TfrmPrincipal::Ejecutar(const QString& nombreComando) {
    // An unknown command name is ignored without a message.
    if (const DefComando* d = BuscarComando(nombreComando))
        accion(*d);
}

void TfrmPrincipal::accion(const DefComando& d) {
    // Every action runs inside this try block, so an exception from opening a window or from any
    // other case becomes an error dialog instead of leaving the slot.
    try {
        switch (d.accion) {
        case Accion::Abrir:
            AbrirVentana(QString::fromUtf8(d.ventana),
                         d.modulo ? QString::fromUtf8(d.modulo) : QString());
            break;
        case Accion::SeleccionEmpresa:
            SeleccionEmpresa();
            break;
        case Accion::RecargarConsultas:
            RecargarConsultas(false);
            break;
        case Accion::PaginaWeb:
            abrirPagina(QString::fromUtf8(d.ventana));
            break;
        case Accion::Salir:
            close();
            break;
        case Accion::Acoplar:
            areaMdi_->setAcoplada(!areaMdi_->acoplada());
            break;
        case Accion::CerrarTodo:
            CerrarVentanas();
            break;
        case Accion::Cascada:
            areaMdi_->cascadeSubWindows();
            break;
        case Accion::MosaicoHorizontal:
            areaMdi_->mosaicoHorizontal();
            break;
        case Accion::MosaicoVertical:
            areaMdi_->mosaicoVertical();
            break;
        // Mascaras does nothing here because its entries are connected in crearGaleriaSkins.
        case Accion::Ninguna:
        case Accion::Mascaras:
            break;
        }
    } catch (const std::exception& e) {
        platform::dialogs().error(data::errorText(e));
    }
}

void TfrmPrincipal::abrirPagina(const QString& pagina) {
    // The page is looked for under the program folder's "Recursos/". A missing file gets an
    // information message; an existing one is opened as a file URL with the default program, and a
    // warning appears if that fails.
    const QString ruta = CarpetaPrograma() + QStringLiteral("Recursos/") + pagina;
    if (!QFileInfo::exists(ruta)) {
        platform::dialogs().information(
            QStringLiteral("La página %1 no está instalada con el programa.").arg(pagina));
        return;
    }
    if (!platform::dialogs().openWithDefaultProgram(QUrl::fromLocalFile(ruta).toString()))
        platform::dialogs().warning(
            QStringLiteral("No se pudo abrir la página en el navegador predeterminado."));
}

void TfrmPrincipal::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The zero-delay timer runs FormShow after the show event has been processed. mostrada_ stops
    // later shows from queueing it again.
    if (!mostrada_)
        QTimer::singleShot(0, this, &TfrmPrincipal::FormShow);
}

void TfrmPrincipal::FormShow() {
    // A second call queued by another show before the first one ran stops here.
    if (mostrada_)
        return;
    mostrada_ = true;
    try {
        setWindowTitle(kTituloInicial);
        mOrva_->setCurrentTab(mOrva_->tab(QStringLiteral("mnInicio")));
        // A true result means the user left the login, so the program ends without the exit
        // question. With no callback set, only the session user decides.
        if (ejecutarAcceso_ && ejecutarAcceso_()) {
            cerrarSinConfirmar_ = true;
            close();
            return;
        }
        const data::SesionActual& s = data::sesion();
        // An empty session user after the login means nobody logged in, and the program ends the
        // same way.
        if (s.sUsuarioActual.isEmpty()) {
            cerrarSinConfirmar_ = true;
            close();
            return;
        }
        // The status bar, caption, appearance and rights come only after a user exists, because
        // each of them reads the session.
        llenarBarraEstado();
        setWindowTitle(TituloVersion());
        restaurarApariencia();
        AplicarPermisosMenu();
    } catch (const std::exception& e) {
        // The program cannot go on without its commands; say why before it ends.
        platform::dialogs().error(data::errorText(e));
        cerrarSinConfirmar_ = true;
        close();
    }
}

void TfrmPrincipal::llenarBarraEstado() {
    const data::SesionActual& s = data::sesion();
    paneles_[1]->setText(s.sNombreUsuario);
    paneles_[3]->setText(s.sServidor);
    paneles_[5]->setText(s.sBaseDatos);
}

void TfrmPrincipal::CambiarUsuario() {
    CerrarVentanas();
    if (VentanasAbiertas() > 0)
        return; // a window kept what its user is typing
    // With no login callback set, the child windows are closed and nothing else changes.
    if (!ejecutarAcceso_)
        return;
    if (ejecutarAcceso_() || data::sesion().sUsuarioActual.isEmpty()) {
        cerrarSinConfirmar_ = true;
        close();
        return;
    }
    llenarBarraEstado();
    AplicarPermisosMenu();
}

void TfrmPrincipal::restaurarApariencia() {
    // The session's system folder is used with a separator added, or the program folder when the
    // session gives none. RestaurarApariencia fills apariencia_ and returns the background image,
    // and an empty result means there is no background. Only the states "bmCenter" and "bmStretch"
    // load the image; any other state leaves the area without one.
    const QString sistema = data::sesion().sRutaSistema.isEmpty()
                                ? CarpetaPrograma()
                                : ConSeparador(data::sesion().sRutaSistema);
    const QString fondo = RestaurarApariencia(ArchivoApariencia(sistema), apariencia_);
    if (fondo.isEmpty())
        return;
    if (apariencia_.estado == u"bmCenter")
        areaMdi_->cargarFondo(fondo, AreaMdi::Modo::Centrada);
    else if (apariencia_.estado == u"bmStretch")
        areaMdi_->cargarFondo(fondo, AreaMdi::Modo::Estirada);
}

void TfrmPrincipal::AplicarPermisosMenu() {
    shell::AplicarPermisosMenu(*mOrva_);
}

void TfrmPrincipal::SeleccionEmpresa() {
    // Windows are closed only when some are open and the user confirms; the rights are re-applied
    // either way.
    if (VentanasAbiertas() > 0 &&
        platform::dialogs().confirm(
            QStringLiteral("Si cambia de empresa se cerraran todas las ventanas desea continuar?"),
            platform::Dialogs::confirmTitle()))
        CerrarVentanas();
    AplicarPermisosMenu();
}

void TfrmPrincipal::RecargarConsultas(bool teclaF5) {
    // A failed reload returns without any message.
    if (!data::CargarConsultasSQL())
        return;
    platform::dialogs().information(
        teclaF5
            ? QStringLiteral("Información del sistema.\rSe ha cargado nuevamente las consultas "
                             "sql y la tabla de validación automática a la memoria del "
                             "sistema.")
            : QStringLiteral("Información del sistema.\rSe han Actualizados las consultas SQL!."));
}

void TfrmPrincipal::ElegirSkin(const QString& skin) {
    // A skin that cannot be applied changes nothing. The check is moved by comparing action text
    // without regard to case. The skin is saved to the program folder, not the session's system
    // folder that restaurarApariencia reads. A save failure is reported, but the skin stays
    // applied.
    if (!AplicarSkin(skin))
        return;
    apariencia_.skincolor = skin;
    if (auto* grupo = findChild<QActionGroup*>(QStringLiteral("skins")))
        for (QAction* a : grupo->actions())
            a->setChecked(a->text().compare(skin, Qt::CaseInsensitive) == 0);
    try {
        GuardarSkin(ArchivoApariencia(CarpetaPrograma()), skin);
    } catch (const std::exception& e) {
        platform::dialogs().error(data::errorText(e));
    }
}

void TfrmPrincipal::keyPressEvent(QKeyEvent* event) {
    // A key a child window leaves unhandled comes up here too; F5 reloads only while
    // the main window itself or its ribbon has the focus.
    const QWidget* foco = QApplication::focusWidget();
    // Focus anywhere inside the child windows' area counts as a child window, so F5 is left to the
    // base handler.
    const bool enHija = foco && areaMdi_->isAncestorOf(foco);
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier && !enHija) {
        RecargarConsultas(true);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TfrmPrincipal::closeEvent(QCloseEvent* event) {
    // A close without confirmation skips both the question, whose default answer is No, and the
    // check for child windows that refuse to close.
    if (!cerrarSinConfirmar_) {
        if (!platform::dialogs().confirm(
                QStringLiteral("Esta seguro que desea salir completamente de la aplicación?"),
                platform::Dialogs::confirmTitle(), platform::Answer::No)) {
            event->ignore();
            return;
        }
        // A child window that is still editing may refuse to close; then so do we, so
        // nothing typed is lost.
        CerrarVentanas();
        if (VentanasAbiertas() > 0) {
            event->ignore();
            return;
        }
    }
    event->accept();
    // terminar is emitted only for an accepted close.
    emit terminar();
}

} // namespace orva::shell
