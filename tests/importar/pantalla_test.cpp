// The import window on the screens clerks use, opened by form name inside the main
// window: a borderless child filling the area; at 1024×768 and at the 800×600 minimum the
// button, the sheet and the memo are in view and the sheet's rows are one line. Set
// ORVA_CAPTURAS to a folder to keep pictures of each case.
#include "alavista.h"
#include "data/binding.h"
#include "data/catalog.h"
#include "data/connection.h"
#include "data/session.h"
#include "datatest.h"
#include "importar/modelohoja.h"
#include "importar/registro.h"
#include "importarprueba.h"
#include "shell/principal.h"
#include "shell/ventanas.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace orva;
using orva::test::EnteroALaVista;
using orva::test::Pantalla;

namespace {

// One database serves every case and screen size of the suite. It is created and filled once in
// SetUpTestSuite, so data written by one case is still there in the next.
const std::string kBase = "importar_pantalla";

class ImportacionEnPantalla : public testing::TestWithParam<QSize> {
protected:
    // Runs once before the first case. Registering the import form is what lets AbrirVentana open
    // it by its form name.
    static void SetUpTestSuite() {
        test::CrearBaseImportacion(kBase);
        test::CargarUsuarios(kBase);
        importar::RegistrarImportacion();
    }
    void SetUp() override {
        test::Conectar(kBase);
        // The administrator logged in, with the appearance files in a folder of the test.
        test::SesionDe(1, QStringLiteral("admin"), kBase);
        data::SesionActual sesion = data::sesion();
        sesion.sRutaSistema = sistema.path();
        data::establecerSesion(sesion);
        data::Dataset& uUsuario = data::connection().uUsuario;
        // The user dataset is opened on user 1 where EActivo is "Si", the same administrator as
        // the session.
        data::AsignarConsulta(&uUsuario, QStringLiteral("master_usuarios"),
                              QStringLiteral("UPDATE"), true);
        data::FiltrarConsulta(uUsuario, QStringLiteral("IdUsuario,EActivo"),
                              {1, QStringLiteral("Si")});
        uUsuario.open();
        principal = std::make_unique<shell::TfrmPrincipal>();
        principal->setEjecutarAcceso([] { return false; });
        principal->resize(GetParam());
        principal->show();
        // An assert in SetUp stops the case when the main window is never exposed, so no test runs
        // against an unpainted window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(principal.get()));
    }
    // The main window goes first, then the user dataset is closed. Posted deferred deletions are
    // then run so widgets freed with deleteLater are gone before the module disconnects.
    void TearDown() override {
        principal.reset();
        data::connection().uUsuario.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::disconnectModule();
    }
    // Without ORVA_CAPTURAS this does nothing. With it, a 1024×738 case in state "marcas" is saved
    // as importar_1024x738_marcas.png.
    void captura(const char* estado) {
        const QString carpeta = qEnvironmentVariable("ORVA_CAPTURAS");
        if (carpeta.isEmpty())
            return;
        QDir().mkpath(carpeta);
        principal->grab().save(QStringLiteral("%1/importar_%2x%3_%4.png")
                                   .arg(carpeta)
                                   .arg(GetParam().width())
                                   .arg(GetParam().height())
                                   .arg(QLatin1String(estado)));
    }

    test::Guion guion;
    QTemporaryDir carpeta;
    QTemporaryDir sistema;
    std::unique_ptr<shell::TfrmPrincipal> principal;
};

TEST_P(ImportacionEnPantalla, TheWindowFillsTheAreaAndShowsTheMarkedSheet) {
    auto* w = qobject_cast<importar::TfrmImportarDatos_Roziradad*>(
        shell::AbrirVentana(QStringLiteral("frmImportarDatos_Roziradad")));
    ASSERT_NE(w, nullptr);
    // The short wait lets the sub-window settle its maximized state before the frame is checked.
    QTest::qWait(50);
    auto* marco = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_NE(marco, nullptr);
    EXPECT_TRUE(marco->isMaximized());
    EXPECT_TRUE(marco->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(w->windowTitle(), "Importación de Datos Dazoduvav");

    std::vector<test::FilaPlantilla> filas;
    // Thirty rows are built. Rows 3, 10, 17 and 24 satisfy i % 7 == 3 and lose column Q, which
    // gives the four marks expected below.
    for (int i = 0; i < 30; ++i) {
        test::FilaPlantilla fila =
            // Keys of each screen's own: the suite's database outlives one case.
            test::FilaValida(
                QStringLiteral("P%1X%2").arg(GetParam().width()).arg(i, 12, 10, QChar(u'0')));
        if (i % 7 == 3)
            fila.erase("Q");
        filas.push_back(fila);
    }
    const QString ruta = carpeta.filePath("pantalla.xlsx");
    test::EscribirPlantilla(ruta, filas);
    guion.dialogos().answerFile(ruta).answerYes();
    w->cxImportar->click();
    QTest::qWait(50);
    captura("marcas");

    EXPECT_EQ(w->hoja().marcas(), 4);
    for (QWidget* parte :
         std::initializer_list<QWidget*>{w->cxImportar, w->cxGridHoja, w->cxMemoDatos})
        EXPECT_TRUE(EnteroALaVista(parte, principal.get())) << parte->objectName().toStdString();
    QTableView* hoja = w->cxGridHoja;
    // The first cell's height must be under two line spacings, so each row shows one line of text.
    // The viewport must also hold at least eight such rows.
    const int alto = hoja->visualRect(hoja->model()->index(0, 0)).height();
    ASSERT_GT(alto, 0);
    EXPECT_LT(alto, 2 * hoja->fontMetrics().lineSpacing());
    EXPECT_GE(hoja->viewport()->height() / alto, 8);

    // The sheet mended: the same window imports it and lists the rows assigned.
    for (test::FilaPlantilla& fila : filas)
        fila["Q"] = QStringLiteral("ZONA NORTE");
    // The file at the same path is overwritten, and the same window imports it again.
    test::EscribirPlantilla(ruta, filas);
    guion.dialogos().answerFile(ruta).answerYes();
    w->cxImportar->click();
    QTest::qWait(50);
    captura("importado");
    EXPECT_EQ(w->hoja().marcas(), 0);
    // One memo line is expected for each of the 30 imported rows.
    EXPECT_EQ(w->cxMemoDatos->blockCount(), 30);
    EXPECT_EQ(guion.dialogos().texts(platform::DialogKind::Information).last(),
              "Proceso Terminado con exito...");
}

// Every case runs once per window size given here.
INSTANTIATE_TEST_SUITE_P(Pantallas, ImportacionEnPantalla,
                         testing::Values(QSize(1024, 738), QSize(800, 570)));

} // namespace
