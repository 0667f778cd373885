// The main window's commands of the users, roles and credential windows open them, once.
#include "data/session.h"
#include "datatest.h"
#include "escenario.h"
#include "people/registro.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dblookup.h"
#include "platform/ribbon/ribbon.h"
#include "platform/ribbon/ribboncommand.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "shell/carpetas.h"
#include "shell/principal.h"
#include "shell/registrousuarios.h"
#include "shell/usuarios.h"
#include "shell/ventanas.h"
#include "support/testdb.h"
#include "support/userinput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace orva;
using platform::DialogKind;

namespace {

// Database shared by the whole suite: SetUpTestSuite creates it once and each test connects to it.
const std::string kBase = "shell_comandos_usuarios";

class ComandosTest : public testing::Test {
protected:
    // Runs once before all tests, so users saved by one test are still in the table for the next.
    static void SetUpTestSuite() {
        test::createDatabase(kBase);
        test::CargarUsuarios(kBase);
    }
    void SetUp() override {
        test::Conectar(kBase);
        ASSERT_TRUE(programa.isValid());
        // A fresh temporary program folder for each test, cleared again in TearDown.
        shell::setCarpetaPrograma(programa.path());
        test::SesionDe(1, QStringLiteral("admin"), kBase);
        // Registered before the main window is built, because the commands under test open these
        // windows.
        shell::RegistrarUsuarios();
        people::RegistrarPersonas();
        principal = std::make_unique<shell::TfrmPrincipal>();
        principal->resize(1024, 768);
        // Returning false means the login was not left, so showing the window does not end the
        // program and the session SesionDe set stays.
        principal->setEjecutarAcceso([] { return false; });
        principal->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The main window goes first, then pending deleteLater deletions are flushed, before the
        // program folder and connection are dropped.
        principal.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::setCarpetaPrograma({});
        test::disconnectModule();
    }

    // Guion supplies the scripted dialog answers and records every dialog shown; the tests read it
    // through dialogos().
    test::Guion guion;
    QTemporaryDir programa;
    std::unique_ptr<shell::TfrmPrincipal> principal;
};

TEST_F(ComandosTest, EachCommandOpensItsWindowOnce) {
    struct Caso {
        const char* comando;
        const char* forma;
        const char* titulo;
    };
    for (const Caso& c : {
             Caso{"dxUsuarios_CONF", "frmUsuario", "Usuarios"},
             Caso{"dxRoles", "frmRoles", "Roles"},
             Caso{"cxClavesElector", "frmColaboradores_tramite", "Colaboradores en Trámite"},
             Caso{"cxVencimientosCredencial", "frmColaboradores_vigencia",
                  "Colaboradores Vencimientos"},
         }) {
        SCOPED_TRACE(c.comando);
        // Counted before the two triggers; the second must reuse the window, so each command adds
        // exactly one.
        const int antes = shell::VentanasAbiertas();
        principal->comando(QLatin1String(c.comando))->trigger();
        principal->comando(QLatin1String(c.comando))->trigger(); // brought to the front
        EXPECT_EQ(shell::VentanasAbiertas(), antes + 1);
        QMdiSubWindow* activa = shell::AreaVentanas()->activeSubWindow();
        ASSERT_NE(activa, nullptr);
        EXPECT_EQ(activa->widget()->objectName(), QLatin1String(c.forma));
        EXPECT_EQ(activa->widget()->windowTitle(), QString::fromUtf8(c.titulo));
    }
    // No command may raise a dialog; on failure the last one's text is printed.
    EXPECT_TRUE(guion.dialogos().shown().isEmpty()) << guion.dialogos().last().text.toStdString();
}

/// The users window of the main window, adding a user with a name and a full name typed.
shell::TfrmUsuario* UsuarioEnCaptura(shell::TfrmPrincipal& principal) {
    // Pressing btnAdd puts the window in editing, so the typed name and full name are unsaved
    // changes; nullptr when the active subwindow is not a TfrmUsuario.
    principal.comando(QStringLiteral("dxUsuarios_CONF"))->trigger();
    auto* w = qobject_cast<shell::TfrmUsuario*>(shell::AreaVentanas()->activeSubWindow()->widget());
    if (!w)
        return nullptr;
    test::click(w->FrmBarraSuperior1->btnAdd);
    test::typeInto(w->cxUsuario, QStringLiteral("cierre"));
    test::typeInto(w->cxNombre, QStringLiteral("CARLA CIERRE"));
    return w;
}

/// The button of the main window that shows `accion` (a quick-access command, or the
/// application button when `accion` is its menu's).
QToolButton* BotonDe(shell::TfrmPrincipal& principal, const QAction* accion, const QMenu* menu) {
    // Hidden buttons are skipped; the first visible match is returned, or nullptr when none shows
    // the action or menu.
    for (QToolButton* b : principal.findChildren<QToolButton*>())
        if (b->isVisible() &&
            ((accion && b->defaultAction() == accion) || (menu && b->menu() == menu)))
            return b;
    return nullptr;
}

TEST_F(ComandosTest, ClosingAWindowThatIsEditingAsksWhetherToSaveTheChanges) {
    // The close paths click the window's controls and send key presses to it, so it must be active
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
    // Counts the program's endings; every path here must leave it at zero.
    QSignalSpy fin(principal.get(), &shell::TfrmPrincipal::terminar);
    const QString pregunta = QString::fromUtf8("¿Desea guardar los cambios?");
    const auto usuarios = [] {
        return test::Valor(QStringLiteral("SELECT COUNT(*) FROM master_usuarios WHERE sUsuario "
                                          "= 'cierre'"))
            .toInt();
    };
    const auto cerrarX = [this] {
        QTabBar* pestanas = shell::AreaVentanas()->findChild<QTabBar*>();
        ASSERT_NE(pestanas, nullptr);
        // The close button on the right of the current tab closes the active subwindow.
        test::click(pestanas->tabButton(pestanas->currentIndex(), QTabBar::RightSide));
    };
    const auto cerrarTodo = [this] {
        test::click(
            BotonDe(*principal, principal->comando(QStringLiteral("Cerrar_Todo")), nullptr));
    };
    const auto login = [this] {
        principal->setEjecutarAcceso([] { return false; });
        // The application button opens its menu and waits in it until an item is chosen.
        QTimer::singleShot(0, principal.get(), [] { test::chooseMenu({QStringLiteral("Login")}); });
        test::click(BotonDe(*principal, nullptr, principal->ribbon()->applicationMenu()));
    };
    // Ctrl+S is sSalir's shortcut, so this goes through the program's exit question.
    const auto salir = [] { test::press(Qt::Key_S, Qt::ControlModifier); };
    const struct {
        const char* camino;
        std::function<void()> cerrar;
        bool sale; ///< asks first whether to leave the program
    } caminos[] = {{"×", cerrarX, false},
                   {"Cerrar Todo", cerrarTodo, false},
                   {"Login", login, false},
                   {"Salir", salir, true}};

    // Cancelar keeps the window as it was, whatever closed it.
    shell::TfrmUsuario* w = UsuarioEnCaptura(*principal);
    ASSERT_NE(w, nullptr);
    for (const auto& c : caminos) {
        SCOPED_TRACE(c.camino);
        guion.dialogos().clearShown();
        // Answers are consumed in order: Yes to the exit question lets it reach the save question,
        // which Cancel then answers.
        if (c.sale)
            guion.dialogos().answerYes();
        guion.dialogos().answerCancel();
        c.cerrar();
        // Closing may go through deleteLater, so pending deletions are flushed before counting
        // windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Exactly one save question per path; clearShown at the top of the loop keeps earlier
        // paths' dialogs out.
        ASSERT_EQ(guion.dialogos().texts(DialogKind::YesNoCancel), QStringList(pregunta));
        ASSERT_EQ(shell::VentanasAbiertas(), 1);
        EXPECT_TRUE(w->editando());
        EXPECT_EQ(w->cxNombre->text(), "CARLA CIERRE");
        EXPECT_EQ(fin.count(), 0) << "the program goes on";
    }
    // Only the last path's dialogs remain after the loop: the exit question and its save question.
    ASSERT_EQ(guion.dialogos().shown().size(), 2);
    EXPECT_EQ(guion.dialogos().shown().first().byDefault, "No")
        << "Enter on the quit question does not end the program";

    // Sí saves through the window's own path: refused (the user name is taken), the window
    // stays with what was typed; corrected, it is saved and closed.
    test::typeInto(w->cxUsuario, QStringLiteral("capturista"));
    guion.dialogos().clearShown();
    guion.dialogos().answerYes();
    cerrarX();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One error for the refused save; the window stays open with its text and no row is added.
    EXPECT_EQ(guion.dialogos().texts(DialogKind::Error).size(), 1);
    ASSERT_EQ(shell::VentanasAbiertas(), 1);
    EXPECT_EQ(w->cxNombre->text(), "CARLA CIERRE");
    EXPECT_EQ(usuarios(), 0);
    test::typeInto(w->cxUsuario, QStringLiteral("cierre"));
    test::typeInto(w->cxPassword, QStringLiteral("Cierre2026"));
    test::choose(w->cxRol, QStringLiteral("ESTADOS"));
    guion.dialogos().answerYes();
    cerrarTodo();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shell::VentanasAbiertas(), 0);
    EXPECT_EQ(usuarios(), 1);

    // No drops the edit and closes.
    w = UsuarioEnCaptura(*principal);
    ASSERT_NE(w, nullptr);
    test::typeInto(w->cxUsuario, QStringLiteral("descartado"));
    // Only No is queued, because the tab's close button asks no exit question.
    guion.dialogos().answerNo();
    cerrarX();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shell::VentanasAbiertas(), 0);
    EXPECT_EQ(test::Valor(QStringLiteral("SELECT COUNT(*) FROM master_usuarios WHERE sUsuario = "
                                         "'descartado'"))
                  .toInt(),
              0);
    // None of the closings, saved or dropped, ended the program.
    EXPECT_EQ(fin.count(), 0);
}

} // namespace
