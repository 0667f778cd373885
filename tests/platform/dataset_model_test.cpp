// The grid over a real dataset: rows, fields, the cursor both ways, and the data panel's
// binder writing back through the dataset.
#include "data/dataset.h"
#include "data/dbconnection.h"
#include "datatest.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/datasetrecord.h"
#include "platform/editors/dbdateedit.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dbswitch.h"
#include "platform/editors/recordbinder.h"
#include "platform/grid/gridview.h"

#include <QAbstractItemModelTester>
#include <QDate>
#include <QTest>
#include <gtest/gtest.h>
#include <mysql.h>

using namespace orva::platform;
using orva::data::Dataset;
using orva::data::DbConnection;

namespace {

// The database is created once per suite. Each SetUp re-runs the fixture, which drops and
// recreates the table, so every test starts from the same five rows.
const std::string dbName = "t_platform_datasetmodel";

// Row 2 holds the NULL date and amount used for the null cases. JOSÉ and JOSEFA both match "jos",
// and the accented names exercise UTF-8 round trips.
const char* fixture = R"sql(
DROP TABLE IF EXISTS personas_prueba;
CREATE TABLE personas_prueba (
  IdPersona INT NOT NULL PRIMARY KEY,
  SNombre VARCHAR(60) NOT NULL,
  DFecha DATE NULL,
  NMonto DECIMAL(10,2) NULL,
  EActivo VARCHAR(2) NOT NULL DEFAULT 'Si'
) ENGINE=InnoDB;
INSERT INTO personas_prueba VALUES
  (1, 'ANA', '1980-05-01', 10.50, 'Si'),
  (2, 'JOSÉ', NULL, NULL, 'No'),
  (3, 'CARLA', '1975-03-05', 99.99, 'Si'),
  (4, 'JOSEFA', '2000-01-31', 0, 'Si'),
  (5, 'MARÍA', '1990-12-25', 7, 'No');
)sql";

class DatasetModelTest : public testing::Test {
protected:
    static void SetUpTestSuite() { orva::test::createDatabase(dbName); }

    // The steps run in order: load the fixture, configure and connect the link, set the SQL and
    // open the dataset. The tester is attached before grid.setModel, so every model change the
    // grid causes is checked. Failures are reported as warnings instead of aborting the test.
    void SetUp() override {
        orva::test::runSql(dbName, fixture);
        orva::test::configure(link, dbName);
        link.connect();
        ds.setSql("select * from personas_prueba order by IdPersona");
        ds.open();
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::Warning);
        grid.setModel(&model);
        grid.show();
    }

    // Queries through the link directly, bypassing the dataset, so the result shows what the
    // server really stored. A missing row gives "<sin fila>".
    QString serverName(int id) {
        orva::data::ResultPtr r = link.query(
            QStringLiteral("select SNombre from personas_prueba where IdPersona = %1").arg(id));
        MYSQL_ROW row = r ? mysql_fetch_row(r.get()) : nullptr;
        return row && row[0] ? QString::fromUtf8(row[0]) : QStringLiteral("<sin fila>");
    }

    /// The stored date as the server gives it back ("1985-03-15"), "NULL" for none.
    QString serverDate(int id) {
        orva::data::ResultPtr r = link.query(
            QStringLiteral("select DFecha from personas_prueba where IdPersona = %1").arg(id));
        MYSQL_ROW row = r ? mysql_fetch_row(r.get()) : nullptr;
        // The three outcomes are kept apart: no row gives "<sin fila>", a NULL column gives
        // "NULL", and otherwise the server's text is returned.
        return !row     ? QStringLiteral("<sin fila>")
               : row[0] ? QString::fromUtf8(row[0])
                        : QStringLiteral("NULL");
    }

    // Declaration order matters: ds is built from &link and model from &ds, so each must exist
    // before the next. Destruction runs in reverse, with the grid going first.
    DbConnection link;
    Dataset ds{&link};
    DatasetModel model{&ds};
    std::unique_ptr<QAbstractItemModelTester> tester;
    GridView grid;
};

// The columns follow the table: 0 IdPersona, 1 SNombre, 2 DFecha, 3 NMonto, 4 EActivo. The model
// gives typed values, while the grid shows dates as dd/MM/yyyy and counts records from 1.
TEST_F(DatasetModelTest, ShowsFieldsAndTypedValues) {
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, CursorModel::FieldNameRole).toString(),
              "SNombre");
    EXPECT_EQ(model.index(0, 2).data().toDate(), QDate(1980, 5, 1));
    EXPECT_DOUBLE_EQ(model.index(2, 3).data().toDouble(), 99.99);
    EXPECT_TRUE(model.index(1, 2).data().isNull());
    EXPECT_EQ(grid.displayText(0, grid.column("DFecha")), "01/05/1980");
    EXPECT_EQ(grid.counterText(), "Registro 1 de 5");
}

// Rows are 0-based: ANA, JOSÉ, CARLA, JOSEFA, MARÍA. Focusing source row 3 moves the dataset to
// JOSEFA, and locating CARLA moves the grid to row 2, shown as record 3.
TEST_F(DatasetModelTest, GridFocusAndDatasetCursorMoveTogether) {
    grid.setCurrentSourceRow(3);
    EXPECT_EQ(ds.currentRow(), 3);
    EXPECT_EQ(ds.value("SNombre").toString(), "JOSEFA");
    ASSERT_TRUE(ds.locate("SNombre", "CARLA"));
    EXPECT_EQ(grid.currentSourceRow(), 2);
    EXPECT_EQ(grid.counterText(), "Registro 3 de 5");

    // The find is case-insensitive: "jos" keeps JOSÉ and JOSEFA, and the cursor lands on JOSÉ, the
    // first of the two.
    grid.setFindText("jos"); // CARLA is filtered out: the first record found takes the cursor
    EXPECT_EQ(grid.recordCount(), 2);
    EXPECT_EQ(ds.value("SNombre").toString(), "JOSÉ");
}

// Row 1 is JOSÉ, whose NULL date loads as an empty box and whose EActivo "No" loads as an
// unchecked switch.
TEST_F(DatasetModelTest, BinderWritesTheCurrentRowBack) {
    QWidget panel;
    auto* name = new DbEdit("SNombre", &panel);
    auto* date = new DbDateEdit("DFecha", &panel);
    auto* active = new DbSwitch("EActivo", "Activo", &panel);
    RecordBinder binder;
    binder.addAll(&panel);

    grid.setCurrentSourceRow(1);
    DatasetRecord record(ds);
    binder.load(record);
    EXPECT_EQ(name->text(), "JOSÉ");
    // VARCHAR(60): typing stops where the server would refuse, counted in characters.
    const QString emoji = QString::fromUtf8("😀");
    // Each emoji takes two UTF-16 units, so the 59 emoji are 118 units. Typing "ab" still accepts
    // "a" as the 60th character and rejects "b", which shows the limit counts characters, not
    // units.
    name->setText(emoji.repeated(59));
    name->end(false);
    QTest::keyClicks(name, "ab");
    EXPECT_EQ(name->text(), emoji.repeated(59) + "a");
    EXPECT_TRUE(date->isEmpty());
    EXPECT_FALSE(active->isChecked());

    // The dataset enters edit mode before the binder stores the record, and is posted after it.
    // The grid keeps its focus on row 1 through the post.
    ds.edit();
    name->setText("JOSÉ LUIS");
    date->setDate(QDate(1970, 1, 2));
    active->setChecked(true);
    binder.store(record);
    ds.post();
    EXPECT_EQ(serverName(2), "JOSÉ LUIS");
    EXPECT_EQ(grid.displayText(1, grid.column("SNombre")), "JOSÉ LUIS");
    EXPECT_EQ(grid.displayText(1, grid.column("DFecha")), "02/01/1970");
    EXPECT_EQ(grid.currentSourceRow(), 1);
}

// The appended id 6 becomes the last source row, 5, and the grid follows it. After record 3 is
// deleted, the grid and the dataset must agree on the current row.
TEST_F(DatasetModelTest, AddedAndDeletedRowsReachTheGrid) {
    ds.append();
    ds.setValue("IdPersona", 6);
    ds.setValue("SNombre", "RAÚL");
    ds.post();
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(grid.recordCount(), 6);
    EXPECT_EQ(grid.currentSourceRow(), 5);
    EXPECT_EQ(serverName(6), "RAÚL");

    ASSERT_TRUE(ds.locate("IdPersona", 3));
    ds.deleteRecord();
    EXPECT_EQ(grid.recordCount(), 5);
    EXPECT_EQ(serverName(3), "<sin fila>");
    EXPECT_EQ(grid.currentSourceRow(), ds.currentRow());
}

// The filter keeps ANA, CARLA and JOSEFA, which gives 3 records. Closing the dataset empties the
// grid to "Registro 0 de 0".
TEST_F(DatasetModelTest, DatasetFilterResetsTheGrid) {
    ds.setFilter("EActivo = 'Si'");
    ds.setFiltered(true);
    EXPECT_EQ(grid.recordCount(), 3);
    EXPECT_EQ(grid.currentSourceRow(), ds.currentRow());
    ds.close();
    EXPECT_EQ(grid.recordCount(), 0);
    EXPECT_EQ(grid.counterText(), "Registro 0 de 0");
}

} // namespace

namespace {

// A window declares its columns before its dataset opens (the dataset has no fields
// yet); the columns must find their fields once it opens, and again when it is reopened
// on a statement with the fields in another order.
TEST_F(DatasetModelTest, ColumnsDeclaredBeforeTheDatasetOpensShowTheirFields) {
    // The columns are set while the dataset is closed. After it opens, column 0 (SNombre) shows
    // ANA and column 1 (IdPersona) shows "1" for the first row.
    ds.close();
    GridColumn nombre, clave;
    nombre.fieldName = "SNombre";
    clave.fieldName = "IdPersona";
    grid.setColumns({nombre, clave});
    ds.open();
    GridModel* shown = grid.gridModel();
    const int row = grid.currentSourceRow();
    EXPECT_EQ(shown->displayText(row, 0), "ANA");
    EXPECT_EQ(shown->displayText(row, 1), "1");
    grid.setFindText("carla");
    EXPECT_EQ(grid.recordCount(), 1);

    // The find text is cleared before reopening so the reopened grid is not filtered. Under the
    // new order, SNombre is the third field, yet column 0 still shows ANA: columns are bound by
    // field name, not by position.
    grid.setFindText("");
    ds.close();
    ds.setSql("select EActivo, IdPersona, SNombre from personas_prueba order by IdPersona");
    ds.open();
    EXPECT_EQ(shown->displayText(grid.currentSourceRow(), 0), "ANA");
}

} // namespace

// ---------------------------------------------------------------- dates as typed

namespace {

struct TypedDateCase {
    int id;             ///< row 1 holds 1980-05-01, row 2 no date
    bool overSelection; ///< the old text selected first, as a double click leaves it
    const char* typed;
    const char* stored; ///< read back from the server; the old value when refused
    bool refused;
};

// Names each parameter case in test output by row id and typed text.
void PrintTo(const TypedDateCase& c, std::ostream* os) {
    *os << c.id << " \"" << c.typed << '"';
}

class TypedDates : public DatasetModelTest, public testing::WithParamInterface<TypedDateCase> {};

// Per case the test locates the row, loads the binder and starts an edit. It types, or presses
// Delete when the typed text is empty, then presses Return, and records the server value before
// storing.
TEST_P(TypedDates, AreStoredAsTyped) {
    const TypedDateCase& c = GetParam();
    QWidget panel;
    auto* date = new DbDateEdit("DFecha", &panel);
    date->setCaption("Fecha de Nacimiento");
    RecordBinder binder;
    binder.addAll(&panel);
    ASSERT_TRUE(ds.locate(QStringLiteral("IdPersona"), c.id));
    DatasetRecord record(ds);
    binder.load(record);
    ds.edit();
    if (c.overSelection)
        date->selectAll();
    if (*c.typed)
        QTest::keyClicks(date, c.typed);
    else
        QTest::keyClick(date, Qt::Key_Delete);
    QTest::keyClick(date, Qt::Key_Return); // leaves the box as Enter does
    const QString before = serverDate(c.id);
    // For a refused date, store throws InvalidEntry naming the caption and the typed text.
    // Cancelling the edit must leave the server value unchanged.
    if (c.refused) {
        try {
            binder.store(record);
            ADD_FAILURE() << "an impossible date was written";
        } catch (const InvalidEntry& e) {
            EXPECT_TRUE(e.message().contains("Fecha de Nacimiento")) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.typed))) << e.what();
        }
        EXPECT_EQ(date->text(), QString::fromUtf8(c.typed)); // kept for the clerk to mend
        ds.cancel();
        EXPECT_EQ(serverDate(c.id), before);
        return;
    }
    // An accepted entry is shown reformatted before it is stored, for example "15031985" becomes
    // 15/03/1985 and is stored as 1985-03-15. For the empty case, "NULL" parses to an invalid
    // date, whose text is empty, matching the cleared box.
    EXPECT_EQ(date->text(), QDate::fromString(c.stored, Qt::ISODate).toString("dd/MM/yyyy"));
    binder.store(record);
    ds.post();
    EXPECT_EQ(serverDate(c.id), c.stored);
}

// 29/02/2001 is refused because 2001 is not a leap year, and row 2 keeps NULL. 31/04/1985 is
// refused because April has 30 days, and row 1 keeps 1980-05-01. In the selection cases the typed
// text replaces the whole old date, and the last case clears it to NULL.
INSTANTIATE_TEST_SUITE_P(EmptyBoxAndSelection, TypedDates,
                         testing::Values(TypedDateCase{2, false, "15/03/1985", "1985-03-15", false},
                                         TypedDateCase{2, false, "15031985", "1985-03-15", false},
                                         TypedDateCase{2, false, "15-03-1985", "1985-03-15", false},
                                         TypedDateCase{2, false, "5/3/1985", "1985-03-05", false},
                                         TypedDateCase{1, true, "28/11/1970", "1970-11-28", false},
                                         TypedDateCase{1, true, "28111970", "1970-11-28", false},
                                         TypedDateCase{2, false, "29/02/2000", "2000-02-29", false},
                                         TypedDateCase{1, true, "29022024", "2024-02-29", false},
                                         TypedDateCase{2, false, "29/02/2001", "NULL", true},
                                         TypedDateCase{1, true, "31/04/1985", "1980-05-01", true},
                                         TypedDateCase{1, true, "", "NULL", false}));

} // namespace
