// The assignment windows on the screens clerks use, opened by the main window's
// commands: at 1024×768 every button is in view and the list shows ten one-line rows
// or more; at the 800×600 minimum the data panel's Aceptar and Cancelar stay in view.
// Set ORVA_CAPTURAS to a folder to keep pictures of each case.
#include "alavista.h"
#include "asignacionesprueba.h"
#include "assignments/asignaciones.h"
#include "assignments/historial.h"
#include "assignments/registro.h"
#include "data/connection.h"
#include "data/session.h"
#include "datatest.h"
#include "platform/grid/gridview.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "shell/principal.h"
#include "support/testdb.h"

#include <QAbstractButton>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace orva;
using orva::test::EnteroALaVista;
using orva::test::Pantalla;

namespace {

// Name of the database this suite builds and every test connects to.
const std::string kBase = "assignments_pantalla";

class AsignacionesEnPantalla : public testing::TestWithParam<Pantalla> {
protected:
    static void SetUpTestSuite() {
        // Forty people placed in structure A.
        std::string movimientos;
        // Rows 100 to 139 for people 7 to 13. The first tuple gets no leading comma, so the list
        // stays valid SQL.
        for (int n = 0; n < 40; ++n)
            movimientos += std::string(n ? "," : "") + "(" + std::to_string(100 + n) + ", " +
                           std::to_string(7 + n % 7) + ", 3, 3, '2025-02-01', 'Alta', 1, 'Si')";
        test::CrearBaseAsignaciones(kBase, movimientos);
        assignments::RegistrarAsignaciones();
    }
    void SetUp() override {
        test::Conectar(kBase);
        test::Entrar(1, QStringLiteral("admin"), kBase);
        data::SesionActual s = data::sesion();
        s.sRutaSistema = sistema.path();
        data::establecerSesion(s);
        principal = std::make_unique<shell::TfrmPrincipal>();
        principal->setEjecutarAcceso([] { return false; });
        principal->resize(GetParam().tamano);
        principal->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(principal.get()));
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // Cancels an edit that a test left open before the window is destroyed.
        if (auto* w = principal->findChild<assignments::TfrmAsignaciones*>(); w && w->editando())
            w->FrmBarraInferior1->btnCancel->click();
        principal.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::disconnectModule();
    }
    void captura(const char* estado) {
        const QString carpeta = qEnvironmentVariable("ORVA_CAPTURAS");
        if (carpeta.isEmpty())
            return;
        QDir().mkpath(carpeta);
        principal->grab().save(QStringLiteral("%1/asignaciones_%2x%3_%4.png")
                                   .arg(carpeta)
                                   .arg(GetParam().tamano.width())
                                   .arg(GetParam().tamano.height())
                                   .arg(QLatin1String(estado)));
    }
    void botonesALaVista(QWidget* w) {
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            // Hidden and textless buttons are skipped.
            if (!b->isVisibleTo(principal.get()) || b->text().isEmpty())
                continue;
            EXPECT_TRUE(EnteroALaVista(b, principal.get()))
                << b->objectName().toStdString() << " \"" << b->text().toStdString() << '"';
        }
    }
    void filasDeUnaLinea(platform::GridView* grid) {
        QTreeView* lista = grid->treeView();
        // The first columns are hidden: the voter key's is the first one shown.
        const int columna = grid->column(QStringLiteral("SINE"));
        // Row 0 is measured directly. These rows have no leader, so unlike the mass assignment
        // list there are no group rows to skip.
        const int alto = lista->visualRect(lista->model()->index(0, columna)).height();
        ASSERT_GT(alto, 0);
        EXPECT_LT(alto, 2 * lista->fontMetrics().lineSpacing());
        // Whole rows in the viewport: at least ten at 1024 wide, five at 800.
        EXPECT_GE(lista->viewport()->height() / alto, GetParam().todoALaVista ? 10 : 5);
    }

    QTemporaryDir sistema;
    std::unique_ptr<shell::TfrmPrincipal> principal;
};

TEST_P(AsignacionesEnPantalla, TheAssignmentWindowFits) {
    principal->Ejecutar(QStringLiteral("dxAsignaciones"));
    auto* w = principal->findChild<assignments::TfrmAsignaciones*>();
    ASSERT_NE(w, nullptr);
    // Waits for most of the forty rows rather than an exact count.
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->uAsignaciones.recordCount() > 30; }));
    QTest::qWait(50);
    captura("navegar");
    filasDeUnaLinea(w->cxGridViewAsignaciones);
    if (GetParam().todoALaVista)
        botonesALaVista(w);
    // The new-position button must be in view at both sizes, not only at the larger one.
    EXPECT_TRUE(EnteroALaVista(w->cxNuevoPuesto, principal.get()));
    w->FrmBarraSuperior1->btnAdd->click();
    ASSERT_TRUE(w->editando());
    QTest::qWait(50);
    captura("agregar");
    // With an insert open, Aceptar and Cancelar must be fully in view at both sizes.
    EXPECT_TRUE(EnteroALaVista(w->FrmBarraInferior1->btnPost, principal.get()));
    EXPECT_TRUE(EnteroALaVista(w->FrmBarraInferior1->btnCancel, principal.get()));
    if (GetParam().todoALaVista)
        botonesALaVista(w);
    // The command brings the open window to the front rather than opening another.
    principal->Ejecutar(QStringLiteral("dxAsignaciones"));
    // Only one assignment window after the second command.
    EXPECT_EQ(principal->findChildren<assignments::TfrmAsignaciones*>().size(), 1);
}

TEST_P(AsignacionesEnPantalla, TheHistoryFits) {
    principal->Ejecutar(QStringLiteral("dxHistorialAsignaciones"));
    auto* w = principal->findChild<assignments::TfrmAsignaciones_historial*>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->uAsignaciones.recordCount() > 30; }));
    QTest::qWait(50);
    captura("historial");
    // The history uses the same one-line row check and the same minimums as the assignment window.
    filasDeUnaLinea(w->cxGridViewAsignaciones);
    if (GetParam().todoALaVista)
        botonesALaVista(w);
}

// Each height is 30 below the screen height named in the header: 768 and 600.
INSTANTIATE_TEST_SUITE_P(Pantallas, AsignacionesEnPantalla,
                         testing::Values(Pantalla{QSize(1024, 738), true},
                                         Pantalla{QSize(800, 570), false}));

} // namespace
