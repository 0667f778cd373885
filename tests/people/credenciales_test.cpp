// The credential validity and paperwork lists: what each one lists and how it is bound,
// its texts, and a toolbar that stays off.
#include "data/dataset.h"
#include "data/styles.h"
#include "datatest.h"
#include "people/credenciales.h"
#include "people/registro.h"
#include "platform/grid/gridview.h"
#include "shell/barrasuperior.h"
#include "shell/ventanas.h"
#include "support/testdb.h"
#include "ventanaprueba.h"

#include <QDate>
#include <QLabel>
#include <QSet>
#include <QSplitter>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orva;

namespace {

// Tests two credential lists opened through the main-window command: a validity list expected to
// hold people 7 and 8, and a paperwork list expected to hold person 5. The suite's database is
// built once and extended with two people, so every test in the suite shares those rows and any
// change a test makes to them. Each test connects and logs in as user 2 before opening windows.
// abrir opens a list by form and module name, and personas reads the IdPersonal values out of its
// dataset. The checks cover texts, the bound module and parameters, rows, highlight colours, a
// disabled toolbar and the absence of dialogs.
const std::string kBase = "people_credenciales";

class CredencialesTest : public testing::Test {
protected:
    // Runs once for the whole suite, so the two inserted people stay in place for every test
    // below.
    static void SetUpTestSuite() {
        test::CrearBaseColaboradores(kBase);
        // 7 falls due this year, 8 fell due last year; the others are valid until 2030.
        test::runSql(kBase, R"SQL(
INSERT INTO master_personal (IdPersonal, SCodigo, SNombre, SAPaterno, SAMaterno, ESexo,
  DFechaNacimiento, SINE, IVigencia, ETramiteINE, SDomicilio, IdCodigoPostal, IdMunicipio,
  IdSeccion, IdLocalidad, Activo, FechaAlta) VALUES
 (7, 'PER0000007', 'GIL', 'VIGENTE', 'HOY', 'Hombre', '1990-01-01', 'PERSONA00000000007',
  YEAR(CURDATE()), 'No', 'SIETE 7', 1, 1, 100, 1, 'No', '2025-01-01'),
 (8, 'PER0000008', 'HUGO', 'VENCIDO', 'AYER', 'Hombre', '1990-01-01', 'PERSONA00000000008',
  YEAR(CURDATE()) - 1, 'No', 'OCHO 8', 1, 1, 100, 1, 'Si', '2025-01-01');
)SQL");
    }
    void SetUp() override {
        test::Conectar(kBase);
        test::Entrar(2, QStringLiteral("capturista"), kBase); // a user without structures
        // Called on every setup, before any window is opened by its form name.
        people::RegistrarPersonas();
    }
    // Disconnecting here lets the next test's Conectar start from a fresh connection.
    void TearDown() override { test::disconnectModule(); }

    /// Opens a list as its main-window command does.
    people::TfrmColaboradoresCredencial* abrir(const char* forma, const char* modulo) {
        QWidget* w = shell::AbrirVentana(QLatin1String(forma), QLatin1String(modulo));
        // A failed cast gives nullptr, and the EXPECT names the form that failed. Callers then
        // stop through their own ASSERT_NE.
        auto* lista = qobject_cast<people::TfrmColaboradoresCredencial*>(w);
        EXPECT_NE(lista, nullptr) << forma;
        if (lista)
            lista->resize(1024, 700);
        return lista;
    }
    // Walks every record of the list's dataset and reads IdPersonal by its field index. Collecting
    // into a set makes row order and repeated rows irrelevant to the comparison.
    static QSet<int> personas(people::TfrmColaboradoresCredencial& w) {
        QSet<int> ids;
        data::Dataset& ds = w.uColaboradores;
        for (int r = 0; r < ds.recordCount(); ++r)
            ids << ds.valueAt(r, ds.fieldIndex("IdPersonal")).toInt();
        return ids;
    }

    // Records the dialogs shown during a test, so a test can require that none appeared.
    test::Guion guion;
};

TEST_F(CredencialesTest, TheTwoListsTheirTextsBindingsAndRows) {
    // The double-quote character that both header texts embed around the word they quote.
    const QChar q = u'"';
    struct Caso {
        const char* forma;
        const char* modulo;
        QString titulo;
        QString encabezado;
        // The parameters the window binds. Both lists put -1 first and last; the middle value is
        // the current year or "Si".
        QVariantList valores;
        QSet<int> personas;
    };
    const Caso casos[] = {
        {"frmColaboradores_vigencia",
         "cxVencimientosCredencial",
         "Colaboradores Vencimientos",
         "MÓDULO COLABORADORES " + QString(q) + "INES" + q + " VENCIDAS",
         {-1, QDate::currentDate().year(), -1},
         {7, 8}},
        {"frmColaboradores_tramite",
         "cxClavesElector",
         "Colaboradores en Trámite",
         "MÓDULO COLABORADORES TRÁMITE " + QString(q) + "INE" + q,
         {-1, "Si", -1},
         {5}},
    };
    // Each window is deleted before the next case opens, so the two lists never exist at once.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        people::TfrmColaboradoresCredencial* w = abrir(c.forma, c.modulo);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), c.titulo);
        EXPECT_EQ(w->lblEncabezado->text(), c.encabezado);
        EXPECT_EQ(w->modulo(), c.modulo);
        EXPECT_EQ(w->valores(), c.valores);
        // Every structure, not the user's (who has none): no complaint either.
        EXPECT_EQ(personas(*w), c.personas);
        // The user has no structures, so the label reports all of them instead of an empty set.
        EXPECT_EQ(w->cxLblEstructuras->text(), "ESTRUCTURAS ASIGNADAS: [ TODAS ]");
        EXPECT_FALSE(w->PanelDatos->isVisible());
        for (QToolButton* b : w->FrmBarraSuperior1->botonesDeRegistro())
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(guion.dialogos().shown().isEmpty())
            << guion.dialogos().last().text.toStdString();
        delete w;
    }
}

// In the paperwork list the first row's name cell is highlighted. In the validity list only the
// validity column is highlighted.
TEST_F(CredencialesTest, RowsInPaperworkAndTheValidityColumnStandOut) {
    people::TfrmColaboradoresCredencial* w = abrir("frmColaboradores_tramite", "cxClavesElector");
    ASSERT_NE(w, nullptr);
    // The highlight colour expected in both lists, taken from the shared style value.
    const QColor resalte = QColor::fromRgb(data::estilos::cxstylNiv5);
    // Captures w by reference, so after w is reassigned on a later line the lambda reads the newly
    // opened window. It maps source row 0 and the named column through the grid model and returns
    // the cell's background colour.
    const auto fondo = [&w](const char* campo) {
        platform::GridView* g = w->cxGridViewColaboradores;
        return g->gridModel()
            ->indexOfSourceRow(0, g->column(QLatin1String(campo)))
            .data(Qt::BackgroundRole)
            .value<QColor>();
    };
    EXPECT_EQ(fondo("SNombre"), resalte);
    delete w;

    w = abrir("frmColaboradores_vigencia", "cxVencimientosCredencial");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(fondo("IVigencia"), resalte);
    EXPECT_NE(fondo("SNombre"), resalte);
    delete w;
}

TEST_F(CredencialesTest, APersonRegisteredInPaperworkIsListedUntilAKeyIsSaved) {
    // A '-' key with paperwork set to 'Si' puts person 6 into the paperwork list next to person 5.
    test::runSql(kBase, "UPDATE master_personal SET ETramiteINE = 'Si', SINE = '-' WHERE "
                        "IdPersonal = 6");
    people::TfrmColaboradoresCredencial* w = abrir("frmColaboradores_tramite", "cxClavesElector");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(personas(*w), QSet<int>({5, 6}));
    delete w;
    // Saving a real key and clearing paperwork takes person 6 back out. It also restores the
    // shared suite data that the other tests expect.
    test::runSql(kBase, "UPDATE master_personal SET ETramiteINE = 'No', SINE = "
                        "'PERSONA00000000006' WHERE IdPersonal = 6");
    w = abrir("frmColaboradores_tramite", "cxClavesElector");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(personas(*w), QSet<int>({5}));
    delete w;
}

} // namespace
