// The main window's commands of the users, roles and credential windows open them, once.
#include "data/session.h"
#include "datatest.h"
#include "escenario.h"
#include "people/registro.h"
#include "platform/ribbon/ribboncommand.h"
#include "shell/carpetas.h"
#include "shell/principal.h"
#include "shell/registrousuarios.h"
#include "shell/ventanas.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace orva;

namespace {

const std::string kBase = "shell_comandos_usuarios";

class ComandosTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        test::createDatabase(kBase);
        test::CargarUsuarios(kBase);
    }
    void SetUp() override {
        test::Conectar(kBase);
        ASSERT_TRUE(programa.isValid());
        shell::setCarpetaPrograma(programa.path());
        test::SesionDe(1, QStringLiteral("admin"), kBase);
        shell::RegistrarUsuarios();
        people::RegistrarPersonas();
        principal = std::make_unique<shell::TfrmPrincipal>();
        principal->resize(1024, 768);
        principal->setEjecutarAcceso([] { return false; });
        principal->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        principal.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::setCarpetaPrograma({});
        test::disconnectModule();
    }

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
        const int antes = shell::VentanasAbiertas();
        principal->comando(QLatin1String(c.comando))->trigger();
        principal->comando(QLatin1String(c.comando))->trigger(); // brought to the front
        EXPECT_EQ(shell::VentanasAbiertas(), antes + 1);
        QMdiSubWindow* activa = shell::AreaVentanas()->activeSubWindow();
        ASSERT_NE(activa, nullptr);
        EXPECT_EQ(activa->widget()->objectName(), QLatin1String(c.forma));
        EXPECT_EQ(activa->widget()->windowTitle(), QString::fromUtf8(c.titulo));
    }
    EXPECT_TRUE(guion.dialogos().shown().isEmpty()) << guion.dialogos().last().text.toStdString();
}

} // namespace
