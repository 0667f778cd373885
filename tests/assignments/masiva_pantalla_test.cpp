// The mass assignment on the screens clerks use, opened by the main window's command: at
// 1024×768 every button is in view and each list shows ten one-line rows or more; at the
// 800×600 minimum the four buttons stay in view. The leader-change dialog fits the
// smaller screen. Set ORVA_CAPTURAS to a folder to keep pictures of each case.
#include "alavista.h"
#include "asignacionesprueba.h"
#include "assignments/asignacionmasiva.h"
#include "assignments/cambiarlideres.h"
#include "assignments/registro.h"
#include "data/connection.h"
#include "data/session.h"
#include "datatest.h"
#include "platform/grid/gridview.h"
#include "shell/principal.h"
#include "support/testdb.h"

#include <QAbstractButton>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace orva;
using orva::test::EnteroALaVista;
using orva::test::Pantalla;

namespace {

// Name of the database this suite builds and every test connects to.
const std::string kBase = "assignments_masiva_pantalla";

// Runs each test once per screen size. The parameter gives the window size and whether every
// button, or only the filter bar's, must be fully in view.
class MasivaEnPantalla : public testing::TestWithParam<Pantalla> {
protected:
    static void SetUpTestSuite() {
        // Leader 7 in structure A with forty people under it.
        std::string movimientos = "(100, 7, 3, 1, '2025-01-01', 'Alta', 1, 'Si')";
        // Forty rows for six people, from 8 + n % 6. For example, n = 0 and n = 6 both give person
        // 8, in rows 200 and 206.
        for (int n = 0; n < 40; ++n)
            movimientos += ", (" + std::to_string(200 + n) + ", " + std::to_string(8 + n % 6) +
                           ", 3, 4, '2025-02-01', 'Alta', 1, 'Si')";
        test::CrearBaseAsignaciones(kBase, movimientos);
        // After insertion, all forty rows get leader 7. The base's own rows below 100 get IdCargo
        // 4.
        test::runSql(kBase, "UPDATE activ_asignaciones SET IdLider = 7 WHERE IdAsignacion >= 200;"
                            "UPDATE activ_asignaciones SET IdCargo = 4 WHERE IdAsignacion < 100;");
        // Done once for the suite, before any test opens a window through the main window's
        // commands.
        assignments::RegistrarAsignaciones();
    }
    void SetUp() override {
        test::Conectar(kBase);
        test::Entrar(1, QStringLiteral("admin"), kBase);
        data::SesionActual s = data::sesion();
        // Each test gets its own empty temporary folder as the session's system path.
        s.sRutaSistema = sistema.path();
        data::establecerSesion(s);
        principal = std::make_unique<shell::TfrmPrincipal>();
        principal->setEjecutarAcceso([] { return false; });
        principal->resize(GetParam().tamano);
        principal->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(principal.get()));
        // Lets pending show and layout events run before the tests measure anything.
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        principal.reset();
        // Flushes deferred deletions so widgets released with deleteLater are gone before the
        // module disconnects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::disconnectModule();
    }
    // Does nothing unless ORVA_CAPTURAS is set. Otherwise it writes a file such as
    // masiva_800x570_ventana.png.
    void captura(QWidget* w, const char* estado) {
        const QString carpeta = qEnvironmentVariable("ORVA_CAPTURAS");
        if (carpeta.isEmpty())
            return;
        QDir().mkpath(carpeta);
        w->grab().save(QStringLiteral("%1/masiva_%2x%3_%4.png")
                           .arg(carpeta)
                           .arg(GetParam().tamano.width())
                           .arg(GetParam().tamano.height())
                           .arg(QLatin1String(estado)));
    }
    void filasDeUnaLinea(platform::GridView* grid, const char* campo, int minimo) {
        QTreeView* lista = grid->treeView();
        const int columna = grid->column(QLatin1String(campo));
        int alto = 0;
        // Skips rows with children, which are group rows, and measures the cell of the first plain
        // row. The loop stops as soon as a height is found.
        for (int fila = 0; fila < lista->model()->rowCount() && alto == 0; ++fila)
            if (!lista->model()->hasChildren(lista->model()->index(fila, 0)))
                alto = lista->visualRect(lista->model()->index(fila, columna)).height();
        ASSERT_GT(alto, 0);
        // Less than two line spacings means the cell holds one line of text.
        EXPECT_LT(alto, 2 * lista->fontMetrics().lineSpacing());
        // Whole rows that fit in the viewport. For example, a 300-pixel viewport with 20-pixel
        // rows fits 15.
        EXPECT_GE(lista->viewport()->height() / alto, minimo);
    }

    QTemporaryDir sistema;
    std::unique_ptr<shell::TfrmPrincipal> principal;
};

TEST_P(MasivaEnPantalla, TheMassAssignmentFits) {
    principal->Ejecutar(QString::fromUtf8("dxAsignaciónMasiva"));
    auto* w = principal->findChild<assignments::TfrmAsignacion_masiva*>();
    ASSERT_NE(w, nullptr);
    // All forty people under leader 7 must be loaded before anything is measured.
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->uAsignaciones.recordCount() == 40; }));
    QTest::qWait(50);
    captura(principal.get(), "ventana");
    filasDeUnaLinea(w->cxGridViewAsignaciones, "SNombreCompleto", GetParam().todoALaVista ? 10 : 5);
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        const bool propio = b->parentWidget()->objectName() == u"BarraFiltro";
        // Hidden and textless buttons are skipped. At the small size, only the filter bar's
        // buttons are checked.
        if (!b->isVisibleTo(principal.get()) || b->text().isEmpty() ||
            (!propio && !GetParam().todoALaVista))
            continue;
        EXPECT_TRUE(EnteroALaVista(b, principal.get()))
            << b->objectName().toStdString() << " \"" << b->text().toStdString() << '"';
    }
    // The command brings the open window to the front rather than opening another.
    principal->Ejecutar(QString::fromUtf8("dxAsignaciónMasiva"));
    EXPECT_EQ(principal->findChildren<assignments::TfrmAsignacion_masiva*>().size(), 1);
}

TEST_P(MasivaEnPantalla, TheLeaderChangeDialogFits) {
    principal->Ejecutar(QString::fromUtf8("dxAsignaciónMasiva"));
    auto* w = principal->findChild<assignments::TfrmAsignacion_masiva*>();
    ASSERT_NE(w, nullptr);
    // Both buttons open the same dialog type. Taking the last one found picks the newest dialog
    // even if the one closed before is still a child.
    for (QPushButton* boton : {w->cxAsignarLider, w->cxAsignarEstructura}) {
        boton->click();
        auto* dialogo = w->findChildren<assignments::TfrmCambiar_Lideres*>().last();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
        captura(dialogo, boton == w->cxAsignarLider ? "dialogo_lider" : "dialogo_estructura");
        // The dialog must fit the 800×600 minimum whichever size the main window has.
        EXPECT_LE(dialogo->width(), 800);
        EXPECT_LE(dialogo->height(), 600);
        EXPECT_TRUE(EnteroALaVista(dialogo->cxAceptar, dialogo));
        EXPECT_TRUE(EnteroALaVista(dialogo->cxCancelar, dialogo));
        dialogo->close();
    }
}

// Each height is 30 below the screen height named in the header: 768 and 600.
INSTANTIATE_TEST_SUITE_P(Pantallas, MasivaEnPantalla,
                         testing::Values(Pantalla{QSize(1024, 738), true},
                                         Pantalla{QSize(800, 570), false}));

} // namespace
