// The main window: its commands, the single-instance opening of module windows, the show
// sequence after the login, the appearance file, and the exit question.
#include "data/connection.h"
#include "data/session.h"
#include "datatest.h"
#include "escenario.h"
#include "platform/ini/inifile.h"
#include "platform/layout/elidedlabel.h"
#include "platform/ribbon/ribbon.h"
#include "shell/apariencia.h"
#include "shell/areamdi.h"
#include "shell/carpetas.h"
#include "shell/principal.h"
#include "shell/ventanas.h"
#include "support/testdb.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orva;
using platform::DialogKind;
using platform::RibbonCommand;

namespace {

// Database shared by every PrincipalTest case, built once in SetUpTestSuite.
const std::string kBase = "shell_principal";

/// Registers a plain window for every form name the commands open, remembering the
/// module key each one saw when it was created.
struct VentanasDePrueba {
    // Walks the command table and, for each Abrir entry, registers a factory that makes a bare
    // QWidget named after its form; frmConfBiometrico alone is registered outside the MDI area,
    // which the fingerprint test relies on.
    VentanasDePrueba() {
        for (const shell::DefComando& c : shell::TablaComandos()) {
            if (c.accion != shell::Accion::Abrir)
                continue;
            const QString nombre = QString::fromUtf8(c.ventana);
            const bool mdi = nombre != u"frmConfBiometrico";
            registradas << nombre;
            shell::RegistrarVentana(
                nombre,
                [this, nombre] {
                    auto* w = new QWidget;
                    w->setObjectName(nombre);
                    w->setWindowTitle(nombre);
                    // ModuloActual is read when the window is created, so the map keeps the key
                    // the command set just before; a later creation of the same form overwrites
                    // it.
                    modulos.insert(nombre, shell::ModuloActual());
                    ++creadas;
                    return w;
                },
                mdi);
        }
    }
    // A null factory clears each registration, so later tests do not create these plain widgets.
    ~VentanasDePrueba() {
        for (const QString& nombre : registradas)
            shell::RegistrarVentana(nombre, nullptr);
    }
    QMap<QString, QString> modulos;
    QStringList registradas;
    // Counts factory calls, so bringing an open window forward leaves it unchanged.
    int creadas = 0;
};

class PrincipalTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        test::createDatabase(kBase);
        test::CargarUsuarios(kBase);
    }
    void SetUp() override {
        test::Conectar(kBase);
        // Both folders must exist: programa serves as the program folder, sistema as the session's
        // system folder in mostrarComo.
        ASSERT_TRUE(programa.isValid() && sistema.isValid());
        shell::setCarpetaPrograma(programa.path());
        test::SesionDe(1, QStringLiteral("admin"), kBase);
        // As the program does: shown, its show sequence runs (here with the
        // administrator's session already established).
        principal = std::make_unique<shell::TfrmPrincipal>();
        principal->resize(1000, 700);
        // false: the login was not left, so the show sequence goes on with the administrator
        // session SesionDe set.
        principal->setEjecutarAcceso([] { return false; });
        principal->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The window is destroyed before deferred deletions are flushed, so its child windows are
        // gone before the program folder and connection are dropped.
        principal.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::setCarpetaPrograma({});
        test::disconnectModule();
    }

    /// A main window not shown yet.
    void nuevaPrincipal() {
        // The old window is destroyed before the new one is made, so two main windows never
        // coexist.
        principal.reset();
        principal = std::make_unique<shell::TfrmPrincipal>();
    }

    /// Runs the show sequence of a new main window with a login that establishes
    /// `usuario`'s session.
    void mostrarComo(int id, const QString& usuario) {
        nuevaPrincipal();
        // Runs inside FormShow, where the login would: it sets the session, then points
        // sRutaSistema at the temporary system folder, so the appearance file is read and written
        // there.
        principal->setEjecutarAcceso([this, id, usuario] {
            test::SesionDe(id, usuario, kBase);
            data::SesionActual s = data::sesion();
            // Built with ConSeparador, the same form imagen() later passes to ArchivoApariencia.
            s.sRutaSistema = shell::ConSeparador(sistema.path());
            data::establecerSesion(s);
            return false;
        });
        principal->FormShow();
    }

    // Loads the appearance file the show sequence left in the system folder.
    platform::IniFile imagen() const {
        return platform::IniFile::load(
            shell::ArchivoApariencia(shell::ConSeparador(sistema.path())));
    }

    static QStringList textos(const QMenu* menu) {
        QStringList t;
        for (QAction* a : menu->actions())
            if (!a->text().isEmpty()) // sections are separators with a caption
                t << a->text();
        return t;
    }

    // Deferred deletions first, then other pending events, so closed windows are gone before they
    // are counted.
    void procesarCierres() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Scripted dialog answers and the record of dialogs shown, read through dialogos().
    test::Guion guion;
    QTemporaryDir programa;
    QTemporaryDir sistema;
    std::unique_ptr<shell::TfrmPrincipal> principal;
};

// ------------------------------------------------------------------ commands

TEST_F(PrincipalTest, TabsWithTheirNumbersAndGroups) {
    // Each tab becomes objectName|caption|tag|groups, so one comparison checks order, captions,
    // numbers and groups together.
    QStringList pestanas;
    for (platform::RibbonTab* t : principal->ribbon()->tabs()) {
        QStringList grupos;
        for (platform::RibbonGroup* g : t->groups())
            grupos << g->caption();
        pestanas << QStringLiteral("%1|%2|%3|%4")
                        .arg(t->objectName(), t->caption())
                        .arg(t->tag())
                        .arg(grupos.join(','));
    }
    EXPECT_EQ(
        pestanas,
        QStringList({"mnInicio|Inicio Orva|1|Inicio", "mOrvaTab1|Dashboard Dazoduvav|16|Dasboard",
                     "mnRoziradad|Gestión Dazoduvav|3|Dazoduvav",
                     "mnConfiguraciones|Admin. & Config.|4|Mascaras,Panel de Control"}));
}

TEST_F(PrincipalTest, EveryCommandWithItsCaptionTagAndGroup) {
    // Component name | caption | tag (its tab's number; 100 never governed by rights;
    // 0 and 123 never registered as options) | the group showing it (empty: a submenu
    // item, the quick-access bar or the application menu), in the order they are placed.
    const QStringList esperados = {
        "dxBarSelecciona_INI|Seleccion de Empresa|1|Inicio",
        "cxDasboardRoziradad|Opciones Dashboard|16|Dasboard",
        "dxOptCat|Catalagos|3|Dazoduvav",
        "dxOptEstados|Estados|3|",
        "dxOptZonas|Zonas|3|",
        "dxOptMunicipios|Municipios|3|",
        "dxOptSecciones|Secciones|3|",
        "dxOptLocalidades|Localidades|3|",
        "dxOptCodigoPostal|Códigos Postales|3|",
        "dxOptCargos|Cargos|3|",
        "dxOptEstructuras|Estructuras|3|",
        "dxOptPartidos|Partidos|3|",
        "dxOptCandidatos|Candidatos|3|",
        "dxOptCampanias|Campañas|3|",
        "dxOptMotivos|Motivos|3|",
        "dxOptGradoEstudio|Grado de Estudios|3|",
        "dxOptEstadoCivil|Estado Civil|3|",
        "dxOptTiposApoyos|Tipos de Apoyos|3|",
        "dxColaboradores|Colaboradores|3|Dazoduvav",
        "dxAsignaciones|Asignaciones|3|Dazoduvav",
        "dxApoyos|Apoyos Entregados|3|Dazoduvav",
        "dxHistorialAsignaciones|Historial Aginaciones|3|Dazoduvav",
        "dxAsignaciónMasiva|Asigación Masiva|3|Dazoduvav",
        "cxClavesElector|Claves Elector|3|Dazoduvav",
        "cxVencimientosCredencial|Vencimientos Credenciales|3|Dazoduvav",
        "cxUbicacionesCasillas|Ubicaciones Casillas|3|Dazoduvav",
        "cxCallCenter|Call Center|3|Dazoduvav",
        "dxReportesRoziradad|Reportes Dazoduvav|3|Dazoduvav",
        "dxSkinChooserGalleryItem1|Mascaras|123|Mascaras",
        "dxBarAutofolios_CONF|Autofolios|4|Panel de Control",
        "cxKardexMovimientos|Kardex Movimientos|4|Panel de Control",
        "dxBarRecargaConsulta_CONF|Recargar Consultas SQL|4|Panel de Control",
        "dxBarConfMail_CONF|Notifcaciones Email|4|Panel de Control",
        "btnAWS|AWS|4|Panel de Control",
        "btnImportarDatos|Importación Datos|4|Panel de Control",
        "dxBarSistema_CONF|Sistema|4|Panel de Control",
        "dxAcerca_CONF|Acerca de Software ORVA Dazoduvav|4|",
        "dxUsuarios_CONF|Usuarios|4|",
        "dxRoles|Roles|4|",
        "btnConfBiom|Config. Biométrico|4|",
        "dxAyuda_CONF|Soporte Software ORVA|4|",
        "btnDescargasOrva|Descargas|4|Panel de Control",
        "dxBarAsignaciones_CONF|Asignaciones|4|",
        "dxSubAsignaciones|Asignaciones|0|",
        "dxSubFormulariosControl|Formularios control|0|",
        "sSalir|Salir|100|",
        "AcoplarDesacoplar|Acoplar|123|",
        "Cerrar_Todo|Cerrar Todo|123|",
        "ventanaen|Ventanas en:|0|",
        "cascada|Cascada|0|",
        "mosaicohorizontal|Mosaico Horizontal|0|",
        "mosaicovertical|Mosaico Vertical|0|",
    };
    QStringList comandos;
    // Commands are listed in the ribbon's order; for each, the caption of the last group holding a
    // button for it wins.
    for (RibbonCommand* c : principal->ribbon()->commands()) {
        QString grupo;
        // Commands no group shows keep an empty group, which marks submenu, quick-access and
        // application-menu items.
        for (platform::RibbonTab* t : principal->ribbon()->tabs())
            for (platform::RibbonGroup* g : t->groups())
                if (g->button(c))
                    grupo = g->caption();
        comandos << QStringLiteral("%1|%2|%3|%4")
                        .arg(c->objectName(), c->text())
                        .arg(c->tag())
                        .arg(grupo);
    }
    EXPECT_EQ(comandos, esperados);
    // Ctrl+S is sSalir's shortcut, the key the comandos suite presses to leave.
    EXPECT_EQ(principal->comando("sSalir")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
}

TEST_F(PrincipalTest, SubmenusHoldTheirCommandsInOrder) {
    // Each submenu's captioned actions in order, separators with captions skipped by textos.
    EXPECT_EQ(textos(principal->comando("dxOptCat")->subMenu()),
              QStringList({"Estados", "Zonas", "Municipios", "Secciones", "Localidades",
                           "Códigos Postales", "Cargos", "Estructuras", "Partidos", "Candidatos",
                           "Campañas", "Motivos", "Grado de Estudios", "Estado Civil",
                           "Tipos de Apoyos"}));
    EXPECT_EQ(textos(principal->comando("dxBarSistema_CONF")->subMenu()),
              QStringList({"Acerca de Software ORVA Dazoduvav", "Usuarios", "Roles",
                           "Config. Biométrico", "Soporte Software ORVA"}));
    EXPECT_EQ(textos(principal->comando("ventanaen")->subMenu()),
              QStringList({"Cascada", "Mosaico Horizontal", "Mosaico Vertical"}));
    EXPECT_EQ(textos(principal->comando("dxBarAsignaciones_CONF")->subMenu()),
              QStringList({"Asignaciones", "Formularios control"}));
    // The application menu is read the same way as the command submenus.
    EXPECT_EQ(textos(principal->ribbon()->applicationMenu()),
              QStringList({"Sistema", "Asignaciones", "Salir", "Acceso Rápido", "Login"}));
}

TEST_F(PrincipalTest, EachCommandOpensItsWindowWithItsModuleKey) {
    struct Caso {
        const char* comando;
        const char* ventana;
        const char* modulo; ///< nullptr: the command leaves ModuloActual as it was
    };
    const Caso casos[] = {
        {"dxOptEstados", "frmEstados", "dxOptEstados"},
        {"dxOptZonas", "frmZonas", "dxOptZonas"},
        {"dxOptMunicipios", "frmMunicipios", "dxOptMunicipios"},
        {"dxOptSecciones", "frmSecciones", "dxOptSecciones"},
        {"dxOptLocalidades", "frmLocalidades", "dxOptLocalidades"},
        {"dxOptCodigoPostal", "frmCodigosPostales", "dxOptCodigoPostal"},
        {"dxOptCargos", "frmCargos", "dxOptCargos"},
        {"dxOptEstructuras", "frmStructuras", "dxOptEstructuras"},
        {"dxOptPartidos", "frmPartidos", "dxOptPartidos"},
        {"dxOptCandidatos", "frmCandidatos", "dxOptCandidatos"},
        {"dxOptCampanias", "frmCampanias", "dxOptCampanias"},
        {"dxOptMotivos", "frmMotivos", "dxOptMotivos"},
        {"dxOptGradoEstudio", "frmGradoDeEstudios", "dxOptGradoEstudio"},
        {"dxOptEstadoCivil", "frmEstadoCivil", "dxOptEstadoCivil"},
        {"dxOptTiposApoyos", "frmTiposApoyos", "dxOptTiposApoyos"},
        {"dxColaboradores", "frmColaboradores", "dxColaboradores"},
        {"dxAsignaciones", "frmAsignaciones", "dxAsignaciones"},
        {"dxApoyos", "frmApoyo", "dxApoyos"},
        {"dxHistorialAsignaciones", "frmAsignaciones_historial", "dxAsignaciones"},
        {"dxAsignaciónMasiva", "frmAsignacion_masiva", "dxAsignaciones"},
        {"cxClavesElector", "frmColaboradores_tramite", "cxClavesElector"},
        {"cxVencimientosCredencial", "frmColaboradores_vigencia", "cxVencimientosCredencial"},
        {"cxUbicacionesCasillas", "frmCasillas", "dxUbicasionCasillas"},
        {"dxReportesRoziradad", "FrmReporteEntregaApoyo", nullptr},
        {"cxKardexMovimientos", "frmKardex", "frmKardex"},
        {"btnImportarDatos", "frmImportarDatos_Roziradad", "dxHistorialMoto_CONF"},
        {"dxUsuarios_CONF", "frmUsuario", nullptr},
        {"dxRoles", "frmRoles", nullptr},
    };
    // Created after SetUp, so the commands now create these plain widgets named after their forms.
    VentanasDePrueba ventanas;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comando);
        // A known value is set before each trigger, so a command that leaves the key alone is told
        // apart by its window still seeing "previo".
        shell::setModuloActual(QStringLiteral("previo"));
        principal->comando(QString::fromUtf8(c.comando))->trigger();
        // The factory of this very form must have run; contains fails if the command opened
        // another form.
        ASSERT_TRUE(ventanas.modulos.contains(c.ventana));
        EXPECT_EQ(ventanas.modulos.value(c.ventana),
                  c.modulo ? QString::fromUtf8(c.modulo) : QStringLiteral("previo"));
        QMdiSubWindow* activa = principal->areaVentanas()->activeSubWindow();
        ASSERT_NE(activa, nullptr);
        EXPECT_EQ(activa->widget()->objectName(), c.ventana);
    }
    // Each case opens a different window and none is closed, so 28 cases leave 28 open.
    EXPECT_EQ(shell::VentanasAbiertas(), static_cast<int>(std::size(casos)));
}

TEST_F(PrincipalTest, OpeningAnOpenModuleBringsItToTheFront) {
    VentanasDePrueba ventanas;
    principal->comando("dxOptEstados")->trigger();
    principal->comando("dxOptZonas")->trigger();
    EXPECT_EQ(principal->areaVentanas()->activeSubWindow()->widget()->objectName(), "frmZonas");
    principal->comando("dxOptEstados")->trigger();
    // Two factory calls only: the third trigger found frmEstados open and activated it.
    EXPECT_EQ(ventanas.creadas, 2);
    EXPECT_EQ(shell::VentanasAbiertas(), 2);
    EXPECT_EQ(principal->areaVentanas()->activeSubWindow()->widget()->objectName(), "frmEstados");
    // Names are compared without regard to case.
    EXPECT_TRUE(shell::MostrarSiAbierta(QStringLiteral("FRMZONAS")));
    EXPECT_EQ(principal->areaVentanas()->activeSubWindow()->widget()->objectName(), "frmZonas");
    // False for a form that is not open.
    EXPECT_FALSE(shell::MostrarSiAbierta(QStringLiteral("frmPartidos")));
}

TEST_F(PrincipalTest, FingerprintWindowOpensAnotherOneEveryTime) {
    VentanasDePrueba ventanas;
    principal->comando("btnConfBiom")->trigger();
    principal->comando("btnConfBiom")->trigger();
    EXPECT_EQ(ventanas.creadas, 2);
    EXPECT_EQ(ventanas.modulos.value("frmConfBiometrico"), "btnConfBiom");
    EXPECT_EQ(shell::VentanasAbiertas(), 0); // not children of the main window
    // Found among the top-level widgets and closed here, since they are not in the MDI area.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmConfBiometrico")
            w->close();
}

TEST_F(PrincipalTest, CloseAllAndWindowArrangement) {
    VentanasDePrueba ventanas;
    for (const char* c : {"dxOptEstados", "dxOptZonas", "dxOptCargos"})
        principal->comando(c)->trigger();
    principal->comando("AcoplarDesacoplar")->trigger(); // free windows
    EXPECT_FALSE(principal->areaVentanas()->acoplada());
    // Vertical tiling puts the first two side by side (same y, growing x); horizontal tiling
    // stacks them (same x, growing y).
    principal->comando("mosaicovertical")->trigger();
    const auto hijas = principal->areaVentanas()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(hijas.size(), 3);
    EXPECT_EQ(hijas[0]->y(), hijas[1]->y());
    EXPECT_LT(hijas[0]->x(), hijas[1]->x());
    principal->comando("mosaicohorizontal")->trigger();
    EXPECT_EQ(hijas[0]->x(), hijas[1]->x());
    EXPECT_LT(hijas[0]->y(), hijas[1]->y());
    // Docked again before Cerrar_Todo; the closing is checked once deferred deletions have run.
    principal->comando("AcoplarDesacoplar")->trigger();
    EXPECT_TRUE(principal->areaVentanas()->acoplada());
    principal->comando("Cerrar_Todo")->trigger();
    procesarCierres();
    EXPECT_EQ(shell::VentanasAbiertas(), 0);
    // Plain widgets hold no edits, so closing all asks nothing.
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
}

TEST_F(PrincipalTest, SeleccionDeEmpresaAsksOnlyWithOpenWindows) {
    VentanasDePrueba ventanas;
    // User 2 is in session before the command, so the rights it applies are capturista's.
    test::SesionDe(2, QStringLiteral("capturista"), kBase);
    principal->comando("dxBarSelecciona_INI")->trigger();
    // No window is open yet, so there is no confirmation.
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
    EXPECT_FALSE(principal->comando("dxOptZonas")->isVisible()); // rights applied

    // The command itself is not granted to this user now; its handler runs as it would.
    principal->comando("dxOptEstados")->trigger();
    // Answers go in order: No to the first SeleccionEmpresa keeps the window, Yes to the second
    // closes it.
    guion.dialogos().answerNo().answerYes();
    principal->SeleccionEmpresa();
    procesarCierres();
    EXPECT_EQ(shell::VentanasAbiertas(), 1);
    principal->SeleccionEmpresa();
    procesarCierres();
    EXPECT_EQ(shell::VentanasAbiertas(), 0);
    const auto preguntas = guion.dialogos().shown();
    // One confirmation per call, since a window was open both times.
    ASSERT_EQ(preguntas.size(), 2);
    EXPECT_EQ(preguntas[0].kind, DialogKind::Confirm);
    EXPECT_EQ(preguntas[0].title, "Confirmación");
    EXPECT_EQ(preguntas[0].text,
              "Si cambia de empresa se cerraran todas las ventanas desea continuar?");
}

TEST_F(PrincipalTest, F5AndTheCommandReloadTheStatements) {
    // The key and the command each show one Information message, in that order.
    QTest::keyClick(principal.get(), Qt::Key_F5);
    principal->comando("dxBarRecargaConsulta_CONF")->trigger();
    EXPECT_EQ(guion.dialogos().texts(DialogKind::Information),
              QStringList({"Información del sistema.\rSe ha cargado nuevamente las consultas sql "
                           "y la tabla de validación automática a la memoria del sistema.",
                           "Información del sistema.\rSe han Actualizados las consultas SQL!."}));
    // The statements query is open again after the reload.
    EXPECT_TRUE(data::connection().zConsultasSQL.isActive());

    // F5 in a child window is that window's key: it reaches the main window unhandled
    // but reloads nothing.
    VentanasDePrueba ventanas;
    principal->comando("dxOptEstados")->trigger();
    QWidget* hija = principal->areaVentanas()->activeSubWindow()->widget();
    // A plain QWidget takes no focus by default; StrongFocus lets it get the key.
    hija->setFocusPolicy(Qt::StrongFocus);
    // The main window is made active so setFocus takes effect at once; the assertion checks that
    // it did.
    QApplication::setActiveWindow(principal.get());
    hija->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), hija);
    // Messages from the first part are dropped, so only this key press counts.
    guion.dialogos().clearShown();
    QTest::keyClick(hija, Qt::Key_F5);
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
}

TEST_F(PrincipalTest, FailedReloadShowsOnlyTheCatalogMessage) {
    // The module connection is dropped and its port set to 1, so reconnecting fails during the
    // reload.
    test::disconnectModule();
    data::connection().Uconnection.setPort(1); // nothing listens there
    // Ok is queued for the connection error, the one dialog expected.
    guion.dialogos().answerOk();
    principal->comando("dxBarRecargaConsulta_CONF")->trigger();
    ASSERT_EQ(guion.dialogos().shown().size(), 1);
    EXPECT_EQ(guion.dialogos().shown()[0].kind, DialogKind::OkCancel);
    EXPECT_EQ(guion.dialogos().shown()[0].title, "Error de Conexion");
}

TEST_F(PrincipalTest, InformationPagesOpenInTheBrowser) {
    // An empty acerca.html under Recursos in the program folder is enough; the command hands its
    // file URL to OpenDocument.
    QDir(programa.path()).mkpath(QStringLiteral("Recursos"));
    QFile pagina(programa.filePath(QStringLiteral("Recursos/acerca.html")));
    ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
    pagina.close();
    principal->comando("dxAcerca_CONF")->trigger();
    EXPECT_EQ(guion.dialogos().texts(DialogKind::OpenDocument),
              QStringList({QUrl::fromLocalFile(pagina.fileName()).toString()}));
    principal->comando("dxAyuda_CONF")->trigger(); // not installed here
    // With no page present, an Information message is shown instead.
    EXPECT_EQ(guion.dialogos().last().kind, DialogKind::Information);
}

// ------------------------------------------------------------------ show, exit

TEST_F(PrincipalTest, ShowAfterLoginFillsStatusCaptionAppearanceAndRights) {
    // The login lambda sets user 2's session; the status panels then alternate caption and value.
    mostrarComo(2, QStringLiteral("capturista"));
    EXPECT_EQ(principal->panel(0), "Usuario");
    EXPECT_EQ(principal->panel(1), "CAPTURISTA");
    EXPECT_EQ(principal->panel(2), "Servidor");
    EXPECT_EQ(principal->panel(3), QString::fromStdString(test::dbSettings().host));
    EXPECT_EQ(principal->panel(4), "Base de Datos");
    EXPECT_EQ(principal->panel(5), QString::fromStdString(kBase));
    EXPECT_EQ(principal->windowTitle(), "Orva Dazoduvav Versión:   [2025.1.0.0 ]");
    // "Inicio Orva" was made current, then hidden with the rights: the visible tab shows.
    EXPECT_EQ(principal->ribbon()->currentTab()->objectName(), "mnRoziradad");
    EXPECT_FALSE(principal->comando("dxOptZonas")->isVisible());
    EXPECT_TRUE(principal->comando("dxOptEstados")->isVisible());
    // No image.ini in the system folder: created with the defaults.
    const platform::IniFile ini = imagen();
    EXPECT_EQ(ini.value("Configuración", "estado"), "bmCenter");
    EXPECT_TRUE(ini.contains("Configuración", "wallpaper"));
    EXPECT_EQ(ini.value("Configuración", "wallpaper"), "");
    EXPECT_EQ(ini.value("Configuración", "skincolor"), "");
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
}

TEST_F(PrincipalTest, LeavingTheLoginEndsWithoutTheQuestion) {
    // Not shown, so FormShow is called directly and the spy is in place before terminar can be
    // emitted.
    nuevaPrincipal();
    QSignalSpy fin(principal.get(), &shell::TfrmPrincipal::terminar);
    // true: the login was left, so terminar is emitted once and no exit question is asked.
    principal->setEjecutarAcceso([] { return true; });
    principal->FormShow();
    EXPECT_EQ(fin.count(), 1);
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
}

TEST_F(PrincipalTest, NoSessionUserAfterTheLoginEndsTheProgram) {
    nuevaPrincipal();
    QSignalSpy fin(principal.get(), &shell::TfrmPrincipal::terminar);
    principal->setEjecutarAcceso([] {
        // An empty session, so there is no user after the login and the program ends.
        data::establecerSesion({});
        return false;
    });
    principal->FormShow();
    EXPECT_EQ(fin.count(), 1);
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
}

TEST_F(PrincipalTest, AFailureWhileShowingSaysWhyAndEnds) {
    // Renaming the statement makes the show sequence fail when it loads the rights.
    test::runSql(kBase, "UPDATE master_consultassql SET NombreConsulta = 'otra' WHERE "
                        "NombreConsulta = 'admin_roles_modulos_usuarios'");
    // The cached statements are closed and the permissions query gets its SQL again, so the show
    // sequence does not reuse what was loaded before the rename.
    data::connection().zConsultasSQL.close();
    data::connection().zModulosPermisos.setSql(data::modulosPermisosSql());
    nuevaPrincipal();
    QSignalSpy fin(principal.get(), &shell::TfrmPrincipal::terminar);
    principal->setEjecutarAcceso([] {
        test::SesionDe(2, QStringLiteral("capturista"), kBase);
        return false;
    });
    principal->FormShow();
    // Restored before the checks, so a failing ASSERT cannot leave the table altered for later
    // tests.
    test::runSql(kBase, "UPDATE master_consultassql SET NombreConsulta = "
                        "'admin_roles_modulos_usuarios' WHERE NombreConsulta = 'otra'");
    EXPECT_EQ(fin.count(), 1);
    ASSERT_EQ(guion.dialogos().shown().size(), 1);
    EXPECT_EQ(guion.dialogos().shown()[0].kind, DialogKind::Error);
    // The error text names IdUsuario.
    EXPECT_TRUE(guion.dialogos().shown()[0].text.contains("IdUsuario"));
}

TEST_F(PrincipalTest, ExitAsksAndOnlyYesEnds) {
    QSignalSpy fin(principal.get(), &shell::TfrmPrincipal::terminar);
    principal->show();
    // No to the exit question: the window stays visible and terminar is not emitted.
    guion.dialogos().answerNo();
    principal->comando("sSalir")->trigger();
    EXPECT_TRUE(principal->isVisible());
    EXPECT_EQ(fin.count(), 0);
    // Closing the window asks the same question; Yes hides it and emits terminar once.
    guion.dialogos().answerYes();
    principal->close();
    EXPECT_FALSE(principal->isVisible());
    EXPECT_EQ(fin.count(), 1);
    // The command and close() both asked, so the same Confirm text appears twice.
    EXPECT_EQ(guion.dialogos().texts(DialogKind::Confirm),
              QStringList(2, "Esta seguro que desea salir completamente de la aplicación?"));
}

TEST_F(PrincipalTest, ClosingWithoutConfirmationAsksNothing) {
    QSignalSpy fin(principal.get(), &shell::TfrmPrincipal::terminar);
    principal->show();
    // The question is skipped, so close ends at once.
    principal->setCerrarSinConfirmar(true);
    principal->close();
    EXPECT_EQ(fin.count(), 1);
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
}

TEST_F(PrincipalTest, NeverSmallerThan800By600) {
    principal->show();
    // 640×480 is below the minimum, and the window keeps at least 800×600.
    principal->resize(640, 480);
    EXPECT_GE(principal->width(), 800);
    EXPECT_GE(principal->height(), 600);
}

// ------------------------------------------------------------------ appearance

TEST_F(PrincipalTest, WallpaperIsLoadedOnlyForAnExistingJpgOrBmp) {
    struct Caso {
        const char* archivo;
        const char* formato; ///< nullptr: the file is not created
        bool cargado;
    };
    // Upper-case JPG and lower-case bmp files load; a PNG does not even when it exists, nor does a
    // jpg that is missing.
    const Caso casos[] = {{"fondo.JPG", "JPG", true},
                          {"fondo.bmp", "BMP", true},
                          {"fondo.png", "PNG", false},
                          {"falta.jpg", nullptr, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        const QString ruta = sistema.filePath(QString::fromLatin1(c.archivo));
        if (c.formato) {
            // A 40×30 image of one colour is enough to make a real file in the given format.
            QImage imagen(40, 30, QImage::Format_RGB32);
            imagen.fill(Qt::darkCyan);
            ASSERT_TRUE(imagen.save(ruta, c.formato));
        }
        platform::IniFile ini;
        ini.setValue("Configuración", "wallpaper", ruta);
        ini.setValue("Configuración", "estado", "bmStretch");
        ini.setValue("Configuración", "skincolor", "");
        // Written into the system folder that mostrarComo's login sets, before the show sequence
        // reads it.
        ini.save(shell::ArchivoApariencia(shell::ConSeparador(sistema.path())));
        mostrarComo(1, QStringLiteral("admin"));
        EXPECT_EQ(!principal->areaVentanas()->fondo().isNull(), c.cargado);
        const platform::IniFile leido = imagen();
        // When loaded, the path is kept and bmStretch gives Modo::Estirada; otherwise the file is
        // rewritten with an empty wallpaper and bmCenter.
        if (c.cargado) {
            EXPECT_EQ(leido.value("Configuración", "wallpaper"), ruta);
            EXPECT_EQ(principal->areaVentanas()->modo(), shell::AreaMdi::Modo::Estirada);
        } else {
            EXPECT_EQ(leido.value("Configuración", "wallpaper"), "");
            EXPECT_EQ(leido.value("Configuración", "estado"), "bmCenter");
        }
    }
}

TEST_F(PrincipalTest, ChosenSkinIsWrittenToTheProgramFolderAndRestored) {
    mostrarComo(1, QStringLiteral("admin"));
    // The skin is saved in the program folder's appearance file, not the system folder's.
    const QString archivoPrograma = shell::ArchivoApariencia(shell::CarpetaPrograma());
    platform::IniFile previo;
    // Written beforehand to show that ElegirSkin changes only skincolor.
    previo.setValue("Configuración", "wallpaper", "x.jpg");
    previo.save(archivoPrograma);
    principal->ElegirSkin(QStringLiteral("Office2016Dark"));
    const platform::IniFile ini = platform::IniFile::load(archivoPrograma);
    EXPECT_EQ(ini.value("Configuración", "skincolor"), "Office2016Dark");
    EXPECT_EQ(ini.value("Configuración", "wallpaper"), "x.jpg"); // other keys stay
    EXPECT_EQ(shell::SkinActual(), "Office2016Dark");
    // The palette check shows the skin was applied to the application, not only written.
    EXPECT_LT(QApplication::palette().color(QPalette::Window).value(), 128); // dark

    // Restarting with the program's folder as the system folder brings it back.
    shell::AplicarSkin(QStringLiteral("Office2013White"));
    nuevaPrincipal();
    principal->setEjecutarAcceso([this] {
        test::SesionDe(1, QStringLiteral("admin"), kBase);
        data::SesionActual s = data::sesion();
        // sRutaSistema is set to the program folder, where ElegirSkin wrote the file.
        s.sRutaSistema = shell::CarpetaPrograma();
        data::establecerSesion(s);
        return false;
    });
    principal->FormShow();
    EXPECT_EQ(shell::SkinActual(), "Office2016Dark");
    EXPECT_EQ(principal->apariencia().skincolor, "Office2016Dark");
    // Resets the application's skin, so later tests do not inherit the dark palette.
    shell::AplicarSkin(QStringLiteral("Office2013White"));
}

TEST_F(PrincipalTest, LoginOfTheApplicationMenuChangesTheUser) {
    VentanasDePrueba pruebas;
    mostrarComo(1, QStringLiteral("admin"));
    principal->show();
    // Two windows opened through Ejecutar, which the login must close.
    principal->Ejecutar(QStringLiteral("dxOptZonas"));
    principal->Ejecutar(QStringLiteral("dxColaboradores"));
    ASSERT_EQ(shell::VentanasAbiertas(), 2);
    int logins = 0;
    principal->setEjecutarAcceso([this, &logins] {
        ++logins;
        // The windows were closed before the login showed.
        EXPECT_EQ(shell::VentanasAbiertas(), 0);
        test::SesionDe(2, QStringLiteral("capturista"), kBase);
        return false;
    });
    QSignalSpy fin(principal.get(), &shell::TfrmPrincipal::terminar);
    // The Login item is found by its object name; the test stops if it is missing.
    QAction* login = principal->findChild<QAction*>(QStringLiteral("AccesoRapidoLogin"));
    ASSERT_NE(login, nullptr);
    login->trigger();
    // Closings and events are flushed before the windows are counted.
    procesarCierres();
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(fin.count(), 0);
    EXPECT_EQ(shell::VentanasAbiertas(), 0);
    EXPECT_EQ(principal->panel(1), "CAPTURISTA");
    // The new user's rights, not the administrator's.
    EXPECT_FALSE(principal->comando("dxOptZonas")->isVisible());
    EXPECT_TRUE(principal->comando("dxOptEstados")->isVisible());
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());

    // Leaving the login there ends the program, as at start, without the question.
    principal->setEjecutarAcceso([] { return true; });
    login->trigger();
    // terminar was 0 before, so this login alone emitted it.
    EXPECT_EQ(fin.count(), 1);
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
}

/// A window that shows a message while it opens, as one whose server does not answer.
class VentanaConAviso : public QWidget {
protected:
    // avisado_ limits the message to the first show; while exec runs its nested loop, the window
    // is still being shown, and the timer accepts the dialog after 100 ms.
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (avisado_)
            return;
        avisado_ = true;
        // Parented to the widget's top-level window, so it takes the activation as a real message
        // would.
        QDialog aviso(window());
        QTimer::singleShot(100, &aviso, &QDialog::accept);
        aviso.exec();
    }

private:
    bool avisado_ = false;
};

TEST_F(PrincipalTest, AWindowOpenedBehindAMessageComesToTheFront) {
    VentanasDePrueba pruebas;
    QApplication::setActiveWindow(principal.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
    principal->Ejecutar(QStringLiteral("dxOptZonas"));
    principal->Ejecutar(QStringLiteral("dxOptPartidos"));
    // frmEstados is registered again, after VentanasDePrueba, with a window that shows a message
    // on its first show.
    shell::RegistrarVentana(QStringLiteral("frmEstados"), [] {
        auto* w = new VentanaConAviso;
        w->setObjectName(QStringLiteral("frmEstados"));
        return w;
    });
    principal->Ejecutar(QStringLiteral("dxOptEstados"));
    auto frente = [this] {
        QMdiSubWindow* activa = principal->areaVentanas()->activeSubWindow();
        return activa && activa->widget()->objectName() == u"frmEstados";
    };
    // Up to 2 seconds for frmEstados to become active once the message has closed.
    EXPECT_TRUE(QTest::qWaitFor(frente, 2000));
    QTest::qWait(100); // and it stays there
    EXPECT_TRUE(frente());

    // Another window took the activation (a message, closed since) and nothing gave it
    // back; then a window is opened from the ribbon.
    {
        // otra is shown, made active, then destroyed at the closing brace, leaving the main window
        // inactive.
        QWidget otra;
        otra.show();
        QApplication::setActiveWindow(&otra);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
    }
    // Precondition for the second part: the main window must be inactive when Ejecutar runs.
    ASSERT_FALSE(principal->isActiveWindow());
    principal->Ejecutar(QStringLiteral("dxOptMotivos"));
    auto motivos = [this] {
        QMdiSubWindow* activa = principal->areaVentanas()->activeSubWindow();
        return activa && activa->widget()->objectName() == u"frmMotivos";
    };
    EXPECT_TRUE(QTest::qWaitFor(motivos, 2000));
    // The main window is active again, so the area shows the new window in front (an
    // inactive area only notes it for later).
    EXPECT_TRUE(QTest::qWaitFor([this] { return principal->isActiveWindow(); }, 2000));
    // currentSubWindow is checked as well as activeSubWindow, being what the area shows in front.
    EXPECT_EQ(principal->areaVentanas()->currentSubWindow()->widget()->objectName(), "frmMotivos");
}

TEST_F(PrincipalTest, TheStatusBarFitsThe800PixelMinimum) {
    mostrarComo(1, QStringLiteral("admin"));
    // The desktop's font, larger than the offscreen one: "Servidor" was cut there.
    QFont letra = principal->statusBar()->font();
    // 12 points, so the panels need more room than with the default font.
    letra.setPointSize(12);
    principal->statusBar()->setFont(letra);
    principal->show();
    for (const int ancho : {800, 1024, 1600}) {
        SCOPED_TRACE(ancho);
        principal->resize(ancho, 600);
        QTest::qWait(20);
        // At this font the minimum size hint must stay within 800, so the 800-pixel minimum never
        // forces a wider window.
        EXPECT_LE(principal->minimumSizeHint().width(), 800);
        QStatusBar* barra = principal->statusBar();
        // The value panels (user, server and database) must each lie wholly inside the window at
        // every width.
        for (int i : {1, 3, 5}) {
            QLabel* panel = barra->findChild<QLabel*>(QStringLiteral("panel%1").arg(i));
            ASSERT_NE(panel, nullptr);
            const QRect r(panel->mapTo(principal.get(), QPoint()), panel->size());
            EXPECT_TRUE(principal->rect().contains(r)) << i;
        }
        // Captions are read whole ("Servid…" at 800 pixels before); values give way.
        for (int i : {0, 2, 4}) {
            auto* caption =
                barra->findChild<platform::ElidedLabel*>(QStringLiteral("panel%1").arg(i));
            ASSERT_NE(caption, nullptr);
            EXPECT_FALSE(caption->isElided()) << i;
        }
    }
    // With the room, the panels keep their widths.
    EXPECT_EQ(principal->statusBar()->findChild<QLabel*>("panel1")->width(), 230);
}

} // namespace
