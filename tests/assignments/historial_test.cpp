// The movement history against a real database: every movement listed, one row's flag
// set without touching the others, deletes with their log entry, and the movements in
// force on a chosen day.
#include "asignacionesprueba.h"
#include "assignments/historial.h"
#include "data/connection.h"
#include "data/styles.h"
#include "datatest.h"
#include "platform/editors/dbdateedit.h"
#include "platform/grid/gridview.h"
#include "shell/barrasuperior.h"
#include "support/testdb.h"
#include "support/userinput.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

using namespace orva;
using platform::DialogKind;

namespace {

// Name of the database the whole suite works on: the suite builds it, each test connects to it,
// and the tests that write to it directly use it too.
const std::string kBase = "assignments_historial";

// Person 7: "Alta", then a change, then a "Baja", all in position 3; person 8 holds
// position 2 and from August position 1 as well; person 9 entered in February; row 16
// (person 10) is there to be deleted.
const std::string kMovimientos = R"SQL(
 (10, 7, 3, 3, '2025-01-01', 'Alta', 1, 'No'),
 (11, 7, 3, 3, '2025-06-01', 'Modificación', 3, 'No'),
 (12, 7, 3, 3, '2025-09-01', 'Baja', 2, 'Si'),
 (13, 8, 9, 2, '2025-03-01', 'Alta', 1, 'Si'),
 (14, 8, 9, 1, '2025-08-01', 'Modificación', 3, 'Si'),
 (15, 9, 7, 3, '2025-02-01', 'Alta', 1, 'Si'),
 (16, 10, 7, 3, '2025-01-01', 'Alta', 1, 'No'))SQL";

// The base is built once for the suite, but each test logs in again and opens a fresh window.
// Changes to rows carry over to the tests that run later. Test 121 puts its flag back, and the
// in-force and listing checks allow for row 16 already being deleted.
class Historial : public testing::Test {
protected:
    // The listing also expects movements 1, 2 and 3, which are not in kMovimientos, so the created
    // base holds those rows as well as these seven.
    static void SetUpTestSuite() { test::CrearBaseAsignaciones(kBase, kMovimientos); }
    void SetUp() override {
        test::Conectar(kBase);
        // A user without structures: the history is not limited to them.
        test::Entrar(2, QStringLiteral("capturista"), kBase);
        // A new window for every test, so no grid state, filter or pending action carries over
        // from the previous test.
        w = std::make_unique<assignments::TfrmAsignaciones_historial>();
        w->resize(1024, 768);
        w->show();
    }
    void TearDown() override {
        // The window is destroyed before the user dataset is closed and the module disconnected,
        // so the window never outlives its connection.
        w.reset();
        data::connection().uUsuario.close();
        test::disconnectModule();
    }
    // Moving the dataset cursor is not enough on its own. The grid's current row is synced to it
    // so that the actions, which work on the grid's selection, apply to this movement. ASSERT in a
    // void helper ends only the helper, not the test.
    void enfocar(int idAsignacion) {
        ASSERT_TRUE(w->uAsignaciones.locate(QStringLiteral("IdAsignacion"), idAsignacion));
        w->cxGridViewAsignaciones->setCurrentSourceRow(w->uAsignaciones.currentRow());
    }
    // Read from the dataset column rather than the grid, and sorted so the comparisons do not
    // depend on the grid's row order.
    QList<int> listados() {
        QList<int> ids;
        for (const QVariant& v : test::Columna(w->uAsignaciones, QStringLiteral("IdAsignacion")))
            ids << v.toInt();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Queries the table directly, so the tests check what was written to the database and not what
    // the dataset holds in memory.
    static QString actual(int idAsignacion) {
        return test::Valor(QStringLiteral("SELECT EActualMov FROM activ_asignaciones WHERE "
                                          "IdAsignacion = %1")
                               .arg(idAsignacion))
            .toString();
    }
    /// Whether the grid draws the row of that movement highlighted.
    bool resaltada(int idAsignacion) {
        // EXPECT rather than ASSERT because the helper returns a value. A failed locate is
        // recorded, and the check then reads whatever row is current.
        EXPECT_TRUE(w->uAsignaciones.locate(QStringLiteral("IdAsignacion"), idAsignacion));
        const platform::GridModel* m = w->cxGridViewAsignaciones->gridModel();
        const QModelIndex i = m->indexOfSourceRow(w->uAsignaciones.currentRow(), 2);
        // Highlighting follows the stored flag. Movement 12 ('Si') is drawn with cxstylNiv5 and 11
        // ('No') is not. After test 105 sets 10 to 'Si' and 13 to 'No', the highlight moves with
        // those values.
        return m->data(i, Qt::BackgroundRole).value<QColor>() ==
               QColor::fromRgb(static_cast<QRgb>(data::estilos::cxstylNiv5));
    }
    platform::ScriptedDialogs& d() { return guion.dialogos(); }

    // Declared before w, so w is destroyed first, while the scripted dialogs it may use still
    // exist.
    test::Guion guion;
    std::unique_ptr<assignments::TfrmAsignaciones_historial> w;
};

} // namespace

TEST_F(Historial, ListsEveryMovementOfEveryStructure) {
    EXPECT_EQ(w->objectName(), "frmAsignaciones_historial");
    EXPECT_EQ(w->windowTitle(), "Historial de Asignaciones");
    // User 2 has no structures, yet every movement is listed: the three from the base plus all
    // seven seeded ones.
    EXPECT_EQ(listados(), QList<int>({1, 2, 3, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_TRUE(d().shown().isEmpty());
    EXPECT_TRUE(resaltada(12));
    EXPECT_FALSE(resaltada(11));
    // The flag column exists in the grid but stays hidden. The highlight is the only visible sign
    // of it.
    const int actualMov = w->cxGridViewAsignaciones->column(QStringLiteral("EActualMov"));
    ASSERT_GE(actualMov, 0);
    EXPECT_FALSE(w->cxGridViewAsignaciones->isColumnVisible(actualMov));
}

TEST_F(Historial, MarkingARowCurrentLeavesThePersonsOtherRowsAlone) {
    enfocar(10);
    // Setting row 10 leaves 11 at 'No' and does not clear 12. A person can end up with two current
    // rows.
    w->MovimientoActual1->trigger();
    EXPECT_EQ(actual(10), "Si");
    EXPECT_EQ(actual(11), "No");
    EXPECT_EQ(actual(12), "Si") << "two current rows for one person";
    EXPECT_TRUE(resaltada(10));
    EXPECT_TRUE(resaltada(12));
    enfocar(13);
    // Clearing 13 does not promote or demote person 8's other row. Row 14 keeps 'Si'.
    w->MovimientoAnterior1->trigger();
    EXPECT_EQ(actual(13), "No");
    EXPECT_EQ(actual(14), "Si");
    EXPECT_FALSE(resaltada(13));
    EXPECT_TRUE(d().shown().isEmpty());
}

TEST_F(Historial, AMovementAnotherWorkstationEditsCannotBeFlagged) {
    // Another workstation edits movement 15 and holds its row lock.
    test::RowHeldElsewhere ajena(kBase, "select * from activ_asignaciones order by IdAsignacion",
                                 "IdAsignacion", 15);

    // The window has to be active for the right-click to open its context menu.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTreeView* arbol = w->cxGridViewAsignaciones->treeView();
    for (const char* accion : {"Movimiento Anterior", "Movimiento Actual"}) {
        SCOPED_TRACE(accion);
        d().clearShown();
        // Movement 15 is person 9's only row, so the row with that display name is movement 15.
        test::rightClickCell(arbol, test::rowWithText(arbol, QStringLiteral("AP9 AM9 P9")));
        test::chooseMenu({QString::fromUtf8(accion)});
        EXPECT_EQ(d().texts(DialogKind::Error),
                  QStringList(QString::fromUtf8(
                      "Otro usuario está modificando este registro. Intente más tarde.")));
        // A refused action must leave the stored flag untouched.
        EXPECT_EQ(actual(15), "Si");
    }
    // Once the other workstation is done, the flag can be set.
    ajena.release();
    d().clearShown();
    test::rightClickCell(arbol, test::rowWithText(arbol, QStringLiteral("AP9 AM9 P9")));
    test::chooseMenu({QStringLiteral("Movimiento Anterior")});
    EXPECT_TRUE(d().shown().isEmpty());
    EXPECT_EQ(actual(15), "No");
    // Puts the seed value back for the tests that run later on the same base.
    test::runSql(kBase, "UPDATE activ_asignaciones SET EActualMov = 'Si' WHERE IdAsignacion = 15");
}

TEST_F(Historial, AddAndEditOnlyNameTheAction) {
    w->FrmBarraSuperior1->btnAdd->click();
    EXPECT_EQ(w->accion(), "Agrega");
    w->FrmBarraSuperior1->btnEdit->click();
    EXPECT_EQ(w->accion(), "Edita");
    // Add and Edit only record the action name. The dataset stays in Browse, so no insert or edit
    // is started.
    EXPECT_EQ(w->uAsignaciones.state(), data::Dataset::State::Browse);
}

TEST_F(Historial, TheMovementsInForceOnADay) {
    // In force: the latest movement of a person in a position up to that day, unless it
    // is a "Baja"; the current flag plays no part.
    struct Caso {
        QDate dia;
        QList<int> ids;
    };
    // Traced for 2025-07-01: person 7's latest movement by then is 11 (June), so 10 drops out.
    // Person 8 has only 13 in position 2, since 14 starts in August. Person 9 has 15. By
    // 2025-10-01, person 7's latest is 12, a "Baja", so person 7 drops out entirely. On
    // 2025-08-01, 14 already counts, so the day itself is included. The empty first case shows
    // that movements 1 to 3 also start in 2025.
    const Caso casos[] = {
        {QDate(2024, 12, 31), {}},
        {QDate(2025, 1, 1), {1, 2, 3, 10}},
        {QDate(2025, 2, 15), {1, 2, 3, 10, 15}},
        {QDate(2025, 7, 1), {1, 2, 3, 11, 13, 15}},
        {QDate(2025, 8, 1), {1, 2, 3, 11, 13, 14, 15}},
        {QDate(2025, 10, 1), {1, 2, 3, 13, 14, 15}},
    };
    w->cxFechaVigente->setDate(QDate(2025, 1, 1));
    w->chkVigentes->setChecked(true);
    for (const Caso& c : casos) {
        w->cxFechaVigente->setDate(c.dia);
        QList<int> ids = listados();
        // The delete test may already have removed row 16 from the shared base, so the comparison
        // ignores it.
        ids.removeAll(16); // the row the delete case may remove
        EXPECT_EQ(ids, c.ids) << c.dia.toString(Qt::ISODate).toStdString();
    }
    w->chkVigentes->setChecked(false);
    // At least nine rather than ten for the same reason: row 16 may be gone.
    EXPECT_GE(listados().size(), 9);
    EXPECT_TRUE(d().shown().isEmpty());
}

TEST_F(Historial, DeletingAMovementLogsItWithTheRow) {
    enfocar(16);
    // Answering No must keep the row, which the count below checks before the second attempt.
    d().answerNo();
    w->FrmBarraSuperior1->btnDelete->click();
    EXPECT_EQ(d().last().text, QString::fromUtf8("¿Desea eliminar el registro seleccionado?"));
    EXPECT_EQ(test::Valor(QStringLiteral("SELECT COUNT(*) FROM activ_asignaciones WHERE "
                                         "IdAsignacion = 16")),
              1);
    d().answerYes();
    w->FrmBarraSuperior1->btnDelete->click();
    EXPECT_EQ(test::Valor(QStringLiteral("SELECT COUNT(*) FROM activ_asignaciones WHERE "
                                         "IdAsignacion = 16")),
              0);
    EXPECT_FALSE(listados().contains(16));
    // A delete writes one log entry naming the person's code and full name.
    EXPECT_EQ(test::EntradasBitacora(QString::fromUtf8(
                  "Elimina Asignación - Código Personal: PER0000010 - AP10 AM10 P10")),
              1);
    EXPECT_EQ(w->accion(), "");
}
