// The fifteen catalog windows inside the main window on the screens clerks use: every
// button in view and ten list rows while browsing, Aceptar and Cancelar in view while
// adding (geometry, not pixels). Set ORVA_CAPTURAS to a folder to keep pictures.
#include "alavista.h"
#include "catalogotest.h"
#include "catalogs/paneldatos.h"
#include "catalogs/tabla.h"
#include "data/session.h"
#include "platform/grid/gridview.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "shell/principal.h"
#include "shell/ventanas.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace orva;
using orva::test::EnteroALaVista;
using orva::test::Pantalla;

namespace {

const std::string kBase = "catalogs_pantalla";

class CatalogosEnPantalla : public test::CatalogoTest, public testing::WithParamInterface<QSize> {
protected:
    CatalogosEnPantalla() : CatalogoTest(kBase) {}
    static void SetUpTestSuite() { CrearBase(kBase); }
    void SetUp() override {
        CatalogoTest::SetUp();
        data::SesionActual s = data::sesion();
        s.sRutaSistema = sistema.path();
        data::establecerSesion(s);
        principal = std::make_unique<shell::TfrmPrincipal>();
        principal->setEjecutarAcceso([] { return false; });
        principal->resize(GetParam());
        principal->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(principal.get()));
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        CatalogoTest::TearDown();
        principal.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir sistema;
    std::unique_ptr<shell::TfrmPrincipal> principal;
};

// Each entry of the catalog table is opened in turn in the same main window, so every catalog is
// measured at the size this run was given.
TEST_P(CatalogosEnPantalla, EveryButtonTenRowsAndAceptarCancelarInView) {
    for (const catalogs::DefCatalogo& def : catalogs::TablaCatalogos()) {
        const QString forma = def.forma;
        SCOPED_TRACE(forma.toStdString());
        catalogs::TfrmCatalogo* w = abrir(forma);
        ASSERT_NE(w, nullptr);
        // The short wait lets queued layout work finish before any geometry is read.
        QTest::qWait(30);
        QTreeView* lista = w->cxGrid->treeView();
        // Row height is the first row's size hint, or the font height plus 6 when the list has no
        // rows yet. For example, a 14 px font gives 20, and a 230 px viewport gives 230 / 20 = 11
        // rows, which passes. The division truncates, so a partly shown tenth row does not count.
        const int alto = lista->sizeHintForRow(0) > 0 ? lista->sizeHintForRow(0)
                                                      : lista->fontMetrics().height() + 6;
        EXPECT_GE(lista->viewport()->height() / alto, 10);
        // Only buttons shown within the main window and carrying text are checked, so hidden
        // buttons and icon-only buttons are skipped.
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (b->isVisibleTo(principal.get()) && !b->text().isEmpty()) {
                EXPECT_TRUE(EnteroALaVista(b, principal.get())) << b->text().toStdString();
            }
        }
        // The add step runs only where Add is both shown and enabled, since a window may offer no
        // adding.
        if (w->FrmBarraSuperior1->btnAdd->isVisible() &&
            w->FrmBarraSuperior1->btnAdd->isEnabled()) {
            w->FrmBarraSuperior1->btnAdd->click();
            QTest::qWait(30);
            EXPECT_TRUE(EnteroALaVista(w->PanelDatos->FrmBarraInferior1->btnPost, principal.get()));
            EXPECT_TRUE(
                EnteroALaVista(w->PanelDatos->FrmBarraInferior1->btnCancel, principal.get()));
            // With ORVA_CAPTURAS set, the picture name joins the folder, form and size; for
            // example, frmZonas at 1024x738 becomes <folder>/frmZonas_1024x738_agregar.png.
            if (const QString carpeta = qEnvironmentVariable("ORVA_CAPTURAS"); !carpeta.isEmpty())
                principal->grab().save(QStringLiteral("%1/%2_%3x%4_agregar.png")
                                           .arg(carpeta, forma)
                                           .arg(GetParam().width())
                                           .arg(GetParam().height()));
            // Cancelling returns the window to browsing before it is closed.
            w->PanelDatos->FrmBarraInferior1->btnCancel->click();
        }
        w->parentWidget()->close(); // its frame in the main window's area
        // Deferred deletes are flushed so the closed frame is really gone before the open-window
        // count is read; otherwise it could still be counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(shell::VentanasAbiertas(), 0);
    }
}

// A maximised main window on each screen (title bar aside).
INSTANTIATE_TEST_SUITE_P(Pantallas, CatalogosEnPantalla,
                         testing::Values(QSize(1024, 738), QSize(1600, 970)));

} // namespace
