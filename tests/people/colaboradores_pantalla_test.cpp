// The collaborator window on the screens clerks use: inside the main window at
// 1024×768 and 1600×1000 every button, the data panel's Aceptar and Cancelar and the
// photo box are in view, and the list shows ten rows or more while browsing; at the
// 800×600 minimum Aceptar and Cancelar stay in view. A user with many structures does
// not widen the window. Set ORVA_CAPTURAS to a folder to keep pictures of each case.
#include "alavista.h"
#include "data/connection.h"
#include "data/session.h"
#include "datatest.h"
#include "people/listafija.h"
#include "people/registro.h"
#include "platform/editors/dbdateedit.h"
#include "platform/grid/gridview.h"
#include "platform/ribbon/ribbon.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "shell/principal.h"
#include "shell/ventanas.h"
#include "support/testdb.h"
#include "ventanaprueba.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace orva;
using orva::test::EnteroALaVista;
using orva::test::Pantalla;

namespace {

const std::string kBase = "people_pantalla";

class ColaboradoresEnPantalla : public testing::TestWithParam<Pantalla> {
protected:
    static void SetUpTestSuite() {
        test::CrearBaseColaboradores(kBase);
        // Thirty more people, and a user with many structures of long names.
        test::runSql(kBase, R"SQL(
INSERT INTO master_personal (IdPersonal, SCodigo, SNombre, SAPaterno, SAMaterno, ESexo,
  DFechaNacimiento, SINE, IVigencia, ETramiteINE, SDomicilio, IdCodigoPostal, IdMunicipio,
  IdSeccion, IdLocalidad, Activo, FechaAlta)
SELECT 100 + seq, CONCAT('PER', LPAD(100 + seq, 7, '0')), 'MARÍA GUADALUPE', 'HERNÁNDEZ',
  'VILLASEÑOR', 'Mujer', '1985-03-15', CONCAT('HRVLMR85031509M', LPAD(seq, 3, '0')), 2031,
  'No', 'AV. INDEPENDENCIA 1520 INT. 4', 1, 1, 100, 1, 'Si', '2025-01-01' FROM seq_1_to_30;
INSERT INTO activ_estructuras (IdEstructura, SCodigo, SDescripcion)
SELECT 20 + seq, CONCAT('ETR', LPAD(20 + seq, 6, '0')),
  CONCAT('ESTRUCTURA REGIONAL DEL DISTRITO ', seq) FROM seq_1_to_25;
INSERT INTO activ_usuarios_estructuras (IdUsuario, IdEstructura)
SELECT 1, 20 + seq FROM seq_1_to_25;
)SQL");
        people::RegistrarPersonas();
    }

    void SetUp() override {
        test::Conectar(kBase);
        test::Entrar(1, QStringLiteral("admin"), kBase);
        data::SesionActual s = data::sesion();
        s.sRutaSistema = sistema.path(); // image.ini of this run
        data::establecerSesion(s);
        principal = std::make_unique<shell::TfrmPrincipal>();
        principal->setEjecutarAcceso([] { return false; });
        principal->resize(GetParam().tamano);
        principal->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(principal.get()));
        QCoreApplication::processEvents();
        principal->Ejecutar(QStringLiteral("dxColaboradores"));
        w = principal->findChild<people::TfrmColaboradores*>();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return w->uColaboradores.recordCount() > 30; }));
        QTest::qWait(50); // layouts settle
    }
    void TearDown() override {
        if (w && w->editando())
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
        principal->grab().save(QStringLiteral("%1/colaboradores_%2x%3_%4.png")
                                   .arg(carpeta)
                                   .arg(GetParam().tamano.width())
                                   .arg(GetParam().tamano.height())
                                   .arg(QLatin1String(estado)));
    }

    /// Every button of the window that is shown must be in view whole.
    void botonesALaVista() {
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(principal.get()) || b->text().isEmpty())
                continue;
            EXPECT_TRUE(EnteroALaVista(b, principal.get()))
                << b->objectName().toStdString() << " \"" << b->text().toStdString() << '"';
        }
    }

    QTemporaryDir sistema;
    std::unique_ptr<shell::TfrmPrincipal> principal;
    people::TfrmColaboradores* w = nullptr;
};

TEST_P(ColaboradoresEnPantalla, BrowsingShowsTenRowsAndEveryButton) {
    // The ribbon's fullest tab: every command or its group's menu in view, none covering
    // another.
    platform::Ribbon* ribbon = principal->ribbon();
    ribbon->setCurrentTab(ribbon->tab(QStringLiteral("mnRoziradad")));
    QTest::qWait(30);
    QList<QToolButton*> comandos;
    for (QToolButton* b : ribbon->currentTab()->findChildren<QToolButton*>())
        if (b->isVisibleTo(principal.get()))
            comandos << b;
    ASSERT_FALSE(comandos.isEmpty());
    for (QToolButton* b : comandos) {
        EXPECT_TRUE(EnteroALaVista(b, principal.get())) << b->text().toStdString();
        const QRect r(b->mapTo(principal.get(), QPoint()), b->size());
        for (QToolButton* otro : comandos) {
            if (otro != b) {
                EXPECT_FALSE(
                    r.intersects(QRect(otro->mapTo(principal.get(), QPoint()), otro->size())))
                    << b->text().toStdString() << " / " << otro->text().toStdString();
            }
        }
    }
    captura("navegar");
    QTreeView* lista = w->cxGridViewColaboradores->treeView();
    const int alto = lista->visualRect(lista->model()->index(0, 0)).height();
    ASSERT_GT(alto, 0);
    EXPECT_LT(alto, 2 * lista->fontMetrics().lineSpacing()); // one line per person
    EXPECT_GE(lista->viewport()->height() / alto, GetParam().todoALaVista ? 10 : 5);
    if (GetParam().todoALaVista)
        botonesALaVista();
    // The structures' caption is cut to the window, whole in its tooltip.
    EXPECT_TRUE(EnteroALaVista(w->cxLblEstructuras, principal.get()));
    EXPECT_TRUE(w->cxLblEstructuras->text().contains("DISTRITO 25"));
    EXPECT_EQ(w->cxLblEstructuras->toolTip(), w->cxLblEstructuras->text());
    EXPECT_TRUE(EnteroALaVista(w->cxBuscarHuella, principal.get()));
}

TEST_P(ColaboradoresEnPantalla, AddingKeepsAceptarCancelarAndThePhotoInView) {
    w->FrmBarraSuperior1->btnAdd->click();
    ASSERT_TRUE(w->editando());
    QTest::qWait(50);
    captura("agregar");
    EXPECT_TRUE(EnteroALaVista(w->FrmBarraInferior1->btnPost, principal.get()));
    EXPECT_TRUE(EnteroALaVista(w->FrmBarraInferior1->btnCancel, principal.get()));
    if (!GetParam().todoALaVista)
        return;
    EXPECT_TRUE(EnteroALaVista(w->bImagen, principal.get()));
    EXPECT_TRUE(EnteroALaVista(w->cxGenero, principal.get()));
    EXPECT_TRUE(EnteroALaVista(w->cxFechaNacimiento, principal.get()));
    botonesALaVista();
}

// The main window as a maximised window on each screen leaves it (title bar aside).
INSTANTIATE_TEST_SUITE_P(Pantallas, ColaboradoresEnPantalla,
                         testing::Values(Pantalla{QSize(1024, 738), true},
                                         Pantalla{QSize(1600, 970), true},
                                         Pantalla{QSize(800, 570), false}));

} // namespace
