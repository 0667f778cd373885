// The database server stopped and started again under the collaborator window: what was
// typed is saved once it is back, the window opened meanwhile loads with Refrescar, and
// the user reads only Spanish.
#include "data/connection.h"
#include "data/dataset.h"
#include "platform/editors/dbedit.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "support/testdb.h"
#include "ventanaprueba.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace orva;

namespace {

const std::string kBase = "people_reinicio";

std::string entorno(const char* nombre, const char* otro) {
    const char* v = std::getenv(nombre);
    return v && *v ? v : otro;
}

/// Runs the private server script on this suite's own server.
void servidor(const char* orden) {
    const std::string cmd = "'" + test::sourceDir() + "/db/server.sh' " + orden + " >/dev/null";
    if (std::system(cmd.c_str()) != 0)
        throw std::runtime_error(std::string("falló db/server.sh ") + orden);
}

class Reinicio : public test::VentanaColaboradores {
protected:
    static void SetUpTestSuite() {
        // A server of this suite's own: stopping it disturbs no other suite of the run.
        const int puerto = std::stoi(entorno("ORVA_DB_PORT", "3417")) + 50;
        const std::string carpeta = entorno("ORVA_DB_DIR", "/tmp/orva-testdb") + "-reinicio";
        setenv("ORVA_DB_PORT", std::to_string(puerto).c_str(), 1);
        setenv("ORVA_DB_DIR", carpeta.c_str(), 1);
        servidor("start");
        test::CrearBaseColaboradores(kBase);
    }
    static void TearDownTestSuite() { servidor("stop"); }
    void SetUp() override {
        test::Conectar(kBase);
        test::Entrar(1, QStringLiteral("admin"), kBase);
    }
    /// Every text shown to the user in this test.
    QStringList vistos() {
        QStringList textos;
        for (const platform::ShownDialog& d : guion.dialogos().shown())
            textos << d.text;
        return textos;
    }
    static void sinIngles(const QStringList& textos) {
        static const QRegularExpression ingles(
            QStringLiteral("\\b(server|connection|lost|gone|query|can't)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        for (const QString& t : textos)
            EXPECT_FALSE(ingles.match(t).hasMatch()) << t.toStdString();
    }
};

TEST_F(Reinicio, TheSaveAfterTheServerIsBackStoresWhatWasTypedOnce) {
    abrir();
    ASSERT_TRUE(w->uColaboradores.locate(QStringLiteral("IdPersonal"), 1));
    w->FrmBarraSuperior1->btnEdit->click();
    ASSERT_TRUE(w->editando());
    w->cxNombre->setText(QStringLiteral("TECLEADO"));
    const int bitacora = test::Valor(QStringLiteral("SELECT COUNT(*) FROM kardex_sistema")).toInt();

    servidor("stop");
    aceptar(); // the server is down: said in Spanish, nothing typed is lost
    ASSERT_EQ(vistos().size(), 1);
    EXPECT_TRUE(w->editando());
    EXPECT_TRUE(w->PanelDatos->isVisible());
    EXPECT_EQ(w->cxNombre->text(), QStringLiteral("TECLEADO"));

    servidor("start");
    aceptar();
    EXPECT_EQ(vistos().size(), 1) << vistos().join(u'|').toStdString();
    EXPECT_FALSE(w->editando());
    EXPECT_EQ(test::Valor(QStringLiteral("SELECT SNombre FROM master_personal WHERE IdPersonal=1")),
              QStringLiteral("TECLEADO"));
    EXPECT_EQ(test::Valor(QStringLiteral("SELECT COUNT(*) FROM kardex_sistema")).toInt(),
              bitacora + 1);
    sinIngles(vistos());
}

TEST_F(Reinicio, AWindowOpenedWhileTheServerIsDownLoadsWithRefrescar) {
    servidor("stop");
    abrir();
    EXPECT_FALSE(vistos().isEmpty());
    EXPECT_FALSE(w->uColaboradores.isActive());
    servidor("start");
    guion.dialogos().clearShown();
    w->FrmBarraSuperior1->btnRefresh->click();
    EXPECT_TRUE(w->uColaboradores.isActive());
    EXPECT_GT(w->uColaboradores.recordCount(), 0);
    sinIngles(vistos());
}

} // namespace
