// The dataset against the real server: reading, cursor, fields, states, writing at once
// and cached, filter, order, locks.
#include "data/dataset.h"
#include "data/dbconnection.h"
#include "data/errors.h"
#include "datatest.h"

#include <gtest/gtest.h>
#include <mysql.h>

using namespace orva::data;
using orva::test::configure;

namespace {

const std::string dbName = "t_data_dataset";

const char* fixture = R"sql(
DROP TABLE IF EXISTS hijo;
DROP TABLE IF EXISTS padre;
CREATE TABLE padre (
  IdPadre INT NOT NULL PRIMARY KEY,
  SNombre VARCHAR(60) NOT NULL,
  IEdad INT NULL,
  DFecha DATE NULL,
  NMonto DECIMAL(10,2) NULL,
  EActivo VARCHAR(2) NOT NULL DEFAULT 'Si',
  bFoto BLOB NULL
) ENGINE=InnoDB;
CREATE TABLE hijo (
  IdHijo INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IdPadre INT NOT NULL,
  SNombre VARCHAR(60) NULL,
  CONSTRAINT fk_hijo_padre FOREIGN KEY (IdPadre) REFERENCES padre (IdPadre)
) ENGINE=InnoDB;
INSERT INTO padre (IdPadre, SNombre, IEdad, DFecha, NMonto, EActivo) VALUES
  (1, 'Ana', 30, '2024-03-05', 10.50, 'Si'),
  (2, 'bruno', NULL, NULL, NULL, 'No'),
  (3, 'Carla', 45, '2023-12-25', 99.99, 'Si'),
  (4, 'Ángel', 20, '2024-01-31', 0, 'Si'),
  (5, 'O''Brien', 51, '2024-03-05', 7, 'No');
INSERT INTO hijo (IdHijo, IdPadre, SNombre) VALUES (1, 1, 'Hijo de Ana');
)sql";

// Runs sql on the given connection and returns the first column of the first row as text, so tests
// can compare server state with plain strings. A missing result or no row gives one marker text
// and a SQL NULL gives another, so each case stays distinct from an empty string when an assertion
// fails.
QString scalar(DbConnection& c, const QString& sql) {
    ResultPtr r = c.query(sql);
    // When query returns an empty pointer, fetching is skipped and row stays null, which falls
    // into the no-row marker below.
    MYSQL_ROW row = r ? mysql_fetch_row(r.get()) : nullptr;
    if (!row)
        return QStringLiteral("<sin fila>");
    return row[0] ? QString::fromUtf8(row[0]) : QStringLiteral("<NULL>");
}

// Collects the given integer field for every row in the dataset's current view, in order, through
// valueAt, which does not move the cursor. Because recordCount follows filtering and ordering, the
// result shows exactly which rows a filter or order left visible and in what sequence.
std::vector<int> ids(Dataset& ds, const char* field = "IdPadre") {
    std::vector<int> out;
    const int f = ds.fieldIndex(field);
    for (int r = 0; r < ds.recordCount(); ++r)
        out.push_back(ds.valueAt(r, f).toInt());
    return out;
}

// Fixture shared by every test: two separate connections to the same database. db carries the
// dataset under test, and other acts as a second workstation that reads back what was written or
// changes rows behind the dataset's back.
class DatasetTest : public testing::Test {
protected:
    // The database is created once per suite; the tables are rebuilt for each test in SetUp.
    static void SetUpTestSuite() { orva::test::createDatabase(dbName); }

    // The fixture script runs before either connection opens, so both connections see freshly
    // rebuilt tables and no state carries over from an earlier test.
    void SetUp() override {
        orva::test::runSql(dbName, fixture);
        configure(db, dbName);
        db.connect();
        configure(other, dbName);
        other.connect();
    }

    /// A dataset over padre, ordered by key.
    void openPadre(Dataset& ds, bool cached = false) {
        // A dataset opened here always uses db, which leaves the other connection free for
        // checking the server independently.
        ds.setConnection(&db);
        ds.setSql("select * from padre order by IdPadre");
        // With cached set, posts and deletes stay in the dataset until applyUpdates. Otherwise
        // each one goes to the server at once.
        ds.setCachedUpdates(cached);
        ds.open();
    }

    /// Renames the first row, adds row `newId` and deletes row `deletedId`.
    static void editAddAndDelete(Dataset& ds, const QString& name, int newId, int deletedId) {
        // Each step moves the cursor: post after append leaves it on the new row, so locate is
        // needed to reach the row to delete. The first row is renamed, newId must not already
        // exist in padre, and deletedId must be a row that is present.
        ds.first();
        ds.edit();
        ds.setValue("SNombre", name);
        ds.post();
        ds.append();
        ds.setValue("IdPadre", newId);
        ds.setValue("SNombre", QStringLiteral("Nuevo %1").arg(newId));
        ds.post();
        ds.locate("IdPadre", deletedId);
        ds.deleteRecord();
    }

    DbConnection db;
    DbConnection other; ///< another workstation
};

// Parameter names match without regard to case, since :sin is set as SIN. Excluding 99 keeps all
// five rows.
TEST_F(DatasetTest, OpensWithFieldsRowsAndCursor) {
    Dataset ds(&db);
    ds.setSql("select * from padre where IdPadre <> :sin order by IdPadre");
    ds.setParam("SIN", 99);
    ds.open();
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_EQ(ds.fieldNames(),
              QStringList({"IdPadre", "SNombre", "IEdad", "DFecha", "NMonto", "EActivo", "bFoto"}));
    EXPECT_EQ(ds.fieldInfo(0).type, FieldType::Integer);
    EXPECT_EQ(ds.fieldInfo(3).type, FieldType::Date);
    EXPECT_EQ(ds.fieldInfo(4).type, FieldType::Decimal);
    EXPECT_EQ(ds.fieldInfo(6).type, FieldType::Blob);
    EXPECT_TRUE(ds.fieldInfo(0).isPrimaryKey());

    // A freshly opened dataset sits on the first row, and recNo counts from 1.
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_TRUE(ds.bof());
    // fieldByName also ignores case, so idpadre finds IdPadre.
    EXPECT_EQ(ds.fieldByName("idpadre").asInteger(), 1);
    EXPECT_EQ(ds.fieldByName("SNombre").asString(), QStringLiteral("Ana"));
    EXPECT_EQ(ds.fieldByName("DFecha").asDate(), QDate(2024, 3, 5));
    // The displayed date is day/month/year, unlike the year-first text MySQL stores.
    EXPECT_EQ(ds.fieldByName("DFecha").displayText(), QStringLiteral("05/03/2024"));
    EXPECT_DOUBLE_EQ(ds.fieldByName("NMonto").asFloat(), 10.5);
    // EActivo is a VARCHAR holding 'Si' or 'No'. asBoolean reads 'Si' as true here and, on row 2,
    // 'No' as false.
    EXPECT_TRUE(ds.fieldByName("EActivo").asBoolean());

    std::vector<QString> walked;
    // The loop ends with eof true while recNo stays on the last row, 5: next past the end sets eof
    // without leaving the row, and prior then steps to 4.
    for (ds.first(); !ds.eof(); ds.next())
        walked.push_back(ds.fieldByName("SNombre").asString());
    EXPECT_EQ(walked, (std::vector<QString>{"Ana", "bruno", "Carla", "Ángel", "O'Brien"}));
    EXPECT_EQ(ds.recNo(), 5);
    ds.prior();
    EXPECT_EQ(ds.recNo(), 4);
    ds.setRecNo(2);
    // Row 2 has a NULL age. isNull is true, asInteger gives 0 and value() is an invalid QVariant.
    // A NULL can therefore be told apart from a stored 0 only through isNull or value.
    EXPECT_TRUE(ds.fieldByName("IEdad").isNull());
    EXPECT_EQ(ds.fieldByName("IEdad").asInteger(), 0);
    EXPECT_FALSE(ds.fieldByName("IEdad").value().isValid());
    EXPECT_FALSE(ds.fieldByName("EActivo").asBoolean());
    // valueAt takes a zero-based row index, so row 2 is Carla, record 3, while recNo stays
    // one-based.
    EXPECT_EQ(ds.valueAt(2, 1), QVariant("Carla"));
    EXPECT_EQ(ds.recNo(), 2); // reading other rows does not move the cursor

    // An unknown name makes fieldByName throw with a message naming the field, whereas findField
    // returns an invalid handle without throwing.
    try {
        ds.fieldByName("NoExiste");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("No se encontró el campo NoExiste."));
    }
    EXPECT_FALSE(ds.findField("NoExiste").isValid());
    ds.close();
    EXPECT_EQ(ds.state(), Dataset::State::Inactive);
    // Once the dataset is closed, moving the cursor throws.
    EXPECT_THROW(ds.next(), Exception);
}

// Parameters are bound as quoted literals. A value holding quotes and an OR clause is therefore
// compared as one plain name and matches nothing.
TEST_F(DatasetTest, ParametersAreSentAsEscapedLiterals) {
    Dataset ds(&db);
    ds.setSql("select IdPadre from padre where SNombre = :Nombre or IdPadre = :Id");
    ds.setParam("nombre", "x' or '1'='1");
    // An invalid QVariant binds as NULL. IdPadre = NULL is never true in SQL, so only the name
    // decides which rows match.
    ds.setParam("id", QVariant());
    ds.open();
    EXPECT_EQ(ds.recordCount(), 0);
    ds.close();
    // Parameter values persist across close and open. Only Nombre changes here; Id stays bound to
    // NULL.
    ds.setParam("Nombre", "O'Brien");
    ds.open();
    EXPECT_EQ(ids(ds), std::vector<int>{5});
    ds.close();
    // Non-ASCII text survives binding and matches row 4.
    ds.setParam("Nombre", "Ángel");
    ds.open();
    EXPECT_EQ(ids(ds), std::vector<int>{4});
    // Setting a parameter that the SQL text does not mention throws.
    EXPECT_THROW(ds.setParam("Otro", 1), Exception);

    // Values are kept by name when the text changes.
    ds.setSql("select IdPadre from padre where SNombre = :NOMBRE");
    // After setSql, the value stored under Nombre still binds to :NOMBRE, so row 4 is found again
    // without setting it.
    ds.open();
    EXPECT_EQ(ids(ds), std::vector<int>{4});

    // A doubled colon reaches the server as a single one, so @v := 5 assigns and returns 5. A
    // colon inside a quoted string is not taken as a parameter either, and the query opens with no
    // parameters set.
    Dataset colon(&db);
    colon.setSql("select @v ::= 5 as v, ':x' as t");
    colon.open();
    EXPECT_EQ(colon.fieldByName("v").asInteger(), 5);
    EXPECT_EQ(colon.fieldByName("t").asString(), QStringLiteral(":x"));
}

// refresh re-reads the query and puts the cursor back on the row with the same primary key. This
// holds even after a row before it was removed and its own data changed.
TEST_F(DatasetTest, RefreshKeepsTheCurrentRowByKey) {
    Dataset ds;
    openPadre(ds);
    ds.locate("SNombre", "Carla");
    int refreshes = 0;
    // beforeRefresh runs once for each refresh call, as the count of 1 checks.
    ds.hooks.beforeRefresh = [&](Dataset&) { ++refreshes; };
    other.execute("DELETE FROM padre WHERE IdPadre = 2");
    other.execute("UPDATE padre SET SNombre = 'Carla María' WHERE IdPadre = 3");
    ds.refresh();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.fieldByName("IdPadre").asInteger(), 3);
    EXPECT_EQ(ds.fieldByName("SNombre").asString(), QStringLiteral("Carla María"));

    // The row is gone: the cursor stays at the same position.
    other.execute("DELETE FROM padre WHERE IdPadre = 3");
    // With row 3 gone, its key cannot be found, so the cursor keeps its position number. Record 2
    // of the remaining rows 1, 4, 5 is IdPadre 4.
    ds.refresh();
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(ds.fieldByName("IdPadre").asInteger(), 4);
}

TEST_F(DatasetTest, BookmarksReturnToTheKeptRow) {
    Dataset ds;
    openPadre(ds);
    ds.setRecNo(4);
    // The bookmark outlives re-reads: after row 2 is deleted, the kept row has moved to record 3
    // and is still found by its key.
    const Bookmark mark = ds.bookmark();
    ds.first();
    EXPECT_TRUE(ds.gotoBookmark(mark));
    EXPECT_EQ(ds.fieldByName("IdPadre").asInteger(), 4);
    // After a re-read the key finds it again.
    other.execute("DELETE FROM padre WHERE IdPadre = 2");
    ds.refresh();
    ds.first();
    EXPECT_TRUE(ds.gotoBookmark(mark));
    EXPECT_EQ(ds.fieldByName("IdPadre").asInteger(), 4);
    other.execute("DELETE FROM padre WHERE IdPadre = 4");
    ds.refresh();
    ds.first();
    // Once the kept row itself is deleted, gotoBookmark returns false and leaves the cursor where
    // it was, on record 1 after first().
    EXPECT_FALSE(ds.gotoBookmark(mark));
    EXPECT_EQ(ds.recNo(), 1);
}

// One locate case. fields may list several names separated by ';' or ','. values is either a
// single value or a QVariantList in the same order as the names.
struct LocateCase {
    const char* fields;
    QVariant values;
    Dataset::LocateOptions options;
    int expectedId; ///< 0: not found
};

class LocateTest : public DatasetTest, public testing::WithParamInterface<LocateCase> {};

// Each case starts on record 3, Carla, so a failed locate can be shown to leave the cursor there.
// The fallback 3 below is that row's key.
TEST_P(LocateTest, FindsTheFirstMatchingRow) {
    const LocateCase& c = GetParam();
    Dataset ds;
    openPadre(ds);
    ds.setRecNo(3);
    const bool found = ds.locate(c.fields, c.values, c.options);
    EXPECT_EQ(found, c.expectedId != 0);
    EXPECT_EQ(ds.fieldByName("IdPadre").asInteger(), c.expectedId ? c.expectedId : 3);
}

// Values are converted to the field's type before comparing, so "5" finds integer key 5 and
// '2024-03-05' finds a DATE. Matching is exact and case-sensitive by default; PartialKey matches a
// prefix, and CaseInsensitive ignores case. An invalid value finds row 2's NULL age. Rows 1 and 5
// share a date, so EActivo decides between them.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocateTest,
    testing::Values(LocateCase{"IdPadre", 4, {}, 4}, LocateCase{"IdPadre", "5", {}, 5},
                    LocateCase{"SNombre", "bruno", {}, 2}, LocateCase{"SNombre", "BRUNO", {}, 0},
                    LocateCase{"SNombre", "BRUNO", Dataset::CaseInsensitive, 2},
                    LocateCase{"SNombre", "Car", {}, 0},
                    LocateCase{"SNombre", "Car", Dataset::PartialKey, 3},
                    LocateCase{"SNombre", "car", Dataset::PartialKey | Dataset::CaseInsensitive, 3},
                    LocateCase{"DFecha;EActivo", QVariantList{QDate(2024, 3, 5), "No"}, {}, 5},
                    LocateCase{"DFecha, EActivo", QVariantList{"2024-03-05", "Si"}, {}, 1},
                    LocateCase{"IEdad", QVariant(), {}, 2}, LocateCase{"NMonto", 99.99, {}, 3},
                    LocateCase{"IdPadre", 77, {}, 0}));

// Without cache, post and deleteRecord write to the server at once. The signal log checks both the
// order of notifications and their row numbers, which are zero-based: record 2 is row 1.
TEST_F(DatasetTest, PostsAndDeletesAtOnceWithoutCache) {
    Dataset ds;
    openPadre(ds);
    std::vector<QString> events;
    // State values are logged as integers. From the expected log, 1 follows post, 2 follows edit
    // and 3 follows append.
    QObject::connect(&ds, &Dataset::stateChanged, [&](Dataset::State s) {
        events.push_back(QStringLiteral("state %1").arg(int(s)));
    });
    QObject::connect(&ds, &Dataset::rowChanged,
                     [&](int row) { events.push_back(QStringLiteral("changed %1").arg(row)); });
    QObject::connect(&ds, &Dataset::rowInserted,
                     [&](int row) { events.push_back(QStringLiteral("inserted %1").arg(row)); });
    QObject::connect(&ds, &Dataset::rowRemoved,
                     [&](int row) { events.push_back(QStringLiteral("removed %1").arg(row)); });
    QObject::connect(&ds, &Dataset::rowAboutToBeInserted,
                     [&](int row) { events.push_back(QStringLiteral("inserting %1").arg(row)); });
    QObject::connect(&ds, &Dataset::rowAboutToBeRemoved,
                     [&](int row) { events.push_back(QStringLiteral("removing %1").arg(row)); });

    ds.setRecNo(2);
    ds.edit();
    EXPECT_EQ(ds.state(), Dataset::State::Edit);
    ds.fieldByName("IEdad").setAsInteger(33);
    // A text value for a date field is parsed as day/month/year, the same order displayText
    // produces.
    ds.fieldByName("DFecha").setValue("31/12/2020");
    // The edit buffer is already visible through valueAt before post, and an integer set this way
    // reads back as a 64-bit value.
    EXPECT_EQ(ds.valueAt(1, ds.fieldIndex("IEdad")), QVariant(33LL));
    // Another workstation changes a column this edit does not touch: it is kept.
    other.execute("UPDATE padre SET SNombre = 'Bruno B' WHERE IdPadre = 2");
    ds.post();
    EXPECT_EQ(
        scalar(other,
               "SELECT CONCAT(SNombre, '|', IEdad, '|', DFecha) FROM padre WHERE IdPadre = 2"),
        QStringLiteral("Bruno B|33|2020-12-31"));

    // append places the new row after the last one, as record 6 and zero-based row 5.
    ds.append();
    EXPECT_EQ(ds.state(), Dataset::State::Insert);
    EXPECT_EQ(ds.recNo(), 6);
    ds.setValue("IdPadre", 6);
    ds.setValue("SNombre", "Nuevo");
    ds.post();
    EXPECT_EQ(scalar(other, "SELECT SNombre FROM padre WHERE IdPadre = 6"),
              QStringLiteral("Nuevo"));
    EXPECT_EQ(ds.recordCount(), 6);

    // Deleting the last row leaves the cursor on the new last record, 5.
    ds.deleteRecord();
    EXPECT_EQ(scalar(other, "SELECT COUNT(*) FROM padre WHERE IdPadre = 6"), QStringLiteral("0"));
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_EQ(ds.recNo(), 5);

    // For each edit, the log shows a state change, one change per value set, then the return to
    // browse followed by one more change for the posted row. The insertion pair precedes the
    // switch to insert, and a delete emits only the removal pair.
    const std::vector<QString> expected{
        "state 2", "changed 1", "changed 1", "state 1", "changed 1", "inserting 5", "inserted 5",
        "state 3", "changed 5", "changed 5", "state 1", "changed 5", "removing 5",  "removed 5"};
    EXPECT_EQ(events, expected);
}

// After post, the server-generated auto-increment key is read back into the row. The fixture
// already used IdHijo 1, so a new id must exceed it.
TEST_F(DatasetTest, InsertFillsTheAutoIncrementKey) {
    Dataset ds(&db);
    ds.setSql("select * from hijo");
    ds.open();
    ds.append();
    ds.setValue("IdPadre", 3);
    ds.setValue("SNombre", "Hijo de Carla");
    ds.post();
    const qlonglong id = ds.fieldByName("IdHijo").asInteger();
    EXPECT_GT(id, 1);
    EXPECT_EQ(scalar(other, QStringLiteral("SELECT SNombre FROM hijo WHERE IdHijo = %1").arg(id)),
              QStringLiteral("Hijo de Carla"));
}

// hijo row 1 references padre 1, so the server refuses the delete with error 1451. The exception
// carries the server text, the code and a kind name, and the row stays in the dataset.
TEST_F(DatasetTest, RefusedDeleteCarriesTheServerTextAndKeepsTheRow) {
    Dataset ds;
    openPadre(ds);
    ASSERT_TRUE(ds.locate("IdPadre", 1));
    try {
        ds.deleteRecord();
        FAIL() << "the child row must stop the delete";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("foreign key constraint fails"))
            << qPrintable(e.message());
        EXPECT_EQ(e.code(), 1451u);
        EXPECT_EQ(e.kind(), QStringLiteral("EDatabaseError"));
    }
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_EQ(ds.fieldByName("IdPadre").asInteger(), 1);
}

// A post refused by the server throws but keeps Edit state and the typed values, so they can be
// corrected. cancel then restores the original key, 3.
TEST_F(DatasetTest, RefusedPostStaysInEditWithTheValues) {
    Dataset ds;
    openPadre(ds);
    ds.locate("IdPadre", 3);
    ds.edit();
    ds.setValue("IdPadre", 2); // duplicate key
    try {
        ds.post();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("Duplicate entry")) << qPrintable(e.message());
    }
    EXPECT_EQ(ds.state(), Dataset::State::Edit);
    EXPECT_EQ(ds.fieldByName("IdPadre").asInteger(), 2);
    ds.cancel();
    EXPECT_EQ(ds.fieldByName("IdPadre").asInteger(), 3);
}

// In cached mode the dataset shows its local changes while the server is untouched until
// applyUpdates writes them all. recordCount stays 5 because one row was added and one deleted.
TEST_F(DatasetTest, CachedChangesWaitForApply) {
    Dataset ds;
    openPadre(ds, true);
    editAddAndDelete(ds, "Ana Editada", 7, 5);
    EXPECT_TRUE(ds.updatesPending());
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_EQ(scalar(other, "SELECT GROUP_CONCAT(IdPadre, SNombre ORDER BY IdPadre) FROM padre"),
              QStringLiteral("1Ana,2bruno,3Carla,4Ángel,5O'Brien"));

    ds.applyUpdates();
    EXPECT_FALSE(ds.updatesPending());
    EXPECT_EQ(scalar(other, "SELECT GROUP_CONCAT(IdPadre, SNombre ORDER BY IdPadre) FROM padre"),
              QStringLiteral("1Ana Editada,2bruno,3Carla,4Ángel,7Nuevo 7"));
}

// cancelUpdates discards every pending edit, insert and delete. The rows return as read, 1 to 5 in
// order, with Ana's original name.
TEST_F(DatasetTest, CancelledUpdatesBringTheRowsBack) {
    Dataset ds;
    openPadre(ds, true);
    editAddAndDelete(ds, "Cambio", 8, 3);
    ds.locate("IdPadre", 4);
    ds.cancelUpdates();
    EXPECT_FALSE(ds.updatesPending());
    EXPECT_EQ(ids(ds), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(ds.locate("IdPadre", 1));
    EXPECT_EQ(ds.fieldByName("SNombre").asString(), QStringLiteral("Ana"));
    ds.applyUpdates(); // nothing left to write
    EXPECT_EQ(scalar(other, "SELECT GROUP_CONCAT(IdPadre, SNombre ORDER BY IdPadre) FROM padre"),
              QStringLiteral("1Ana,2bruno,3Carla,4Ángel,5O'Brien"));
}

// applyUpdates is all or nothing. The delete of row 1 fails on the child row, so the earlier
// rename of row 3 does not reach the server either, and both changes stay pending.
TEST_F(DatasetTest, FailedApplyWritesNothingAndKeepsTheChangesPending) {
    Dataset ds;
    openPadre(ds, true);
    ds.locate("IdPadre", 3);
    ds.edit();
    ds.setValue("SNombre", "Carla Nueva");
    ds.post();
    ds.locate("IdPadre", 1);
    ds.deleteRecord(); // refused by the child row when applied
    try {
        ds.applyUpdates();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("foreign key constraint fails"));
    }
    EXPECT_TRUE(ds.updatesPending());
    EXPECT_EQ(scalar(other, "SELECT SNombre FROM padre WHERE IdPadre = 3"),
              QStringLiteral("Carla"));
    // The shared link is not left inside a transaction.
    EXPECT_EQ(scalar(db, "SELECT @@in_transaction"), QStringLiteral("0"));
    // Cancelling after the failed apply puts the deleted row back, giving five rows again.
    ds.cancelUpdates();
    EXPECT_EQ(ds.recordCount(), 5);
}

// Over a join, only hijo's columns are written, and edit acts on the first row, IdHijo 1. The
// values set on the padre columns change only locally, so padre row 1 still reads Ana30.
TEST_F(DatasetTest, WritesOnlyTheUpdateTableColumns) {
    Dataset ds(&db);
    ds.setSql("select h.*, p.SNombre as NombrePadre, p.IEdad from hijo h "
              "join padre p on p.IdPadre = h.IdPadre");
    ds.setCachedUpdates(true);
    ds.open();
    ds.edit();
    ds.setValue("SNombre", "Hijo renombrado");
    ds.setValue("NombrePadre", "No se escribe");
    ds.setValue("IEdad", 99);
    ds.post();
    ds.applyUpdates();
    EXPECT_EQ(scalar(other, "SELECT SNombre FROM hijo WHERE IdHijo = 1"),
              QStringLiteral("Hijo renombrado"));
    EXPECT_EQ(scalar(other, "SELECT CONCAT(SNombre, IEdad) FROM padre WHERE IdPadre = 1"),
              QStringLiteral("Ana30"));
}

// The edited row was deleted by the other connection. An update that matches no row throws
// RowGoneError instead of counting as saved, and the change stays pending.
TEST_F(DatasetTest, AChangeTouchingNoRowSaysAnotherUserRemovedIt) {
    Dataset ds;
    openPadre(ds, true);
    other.execute("DELETE FROM padre WHERE IdPadre = 2");
    ds.locate("IdPadre", 2);
    ds.edit();
    ds.setValue("SNombre", "Nadie");
    ds.post();
    // Reporting it as saved would lose the change silently.
    EXPECT_THROW(ds.applyUpdates(), RowGoneError);
    EXPECT_TRUE(ds.updatesPending());
    // Saving again what the server already holds still finds the row.
    ds.cancelUpdates();
    // These values equal what the server already holds, including "10.5" for the stored 10.50.
    // Applying them must succeed and must not be reported as a missing row.
    ds.locate("IdPadre", 1);
    ds.edit();
    ds.setValue("SNombre", "Ana");
    ds.setValue("IEdad", 30);
    ds.setValue("NMonto", "10.5");
    ds.post();
    EXPECT_NO_THROW(ds.applyUpdates());
}

// The bytes include a NUL, both quote kinds, a backslash and a byte above 127, and each of them
// must survive the write. HEX on the server compares them exactly, and reopening reads the same
// bytes back.
TEST_F(DatasetTest, BinaryValuesRoundTrip) {
    const QByteArray bytes("a\0b'c\\d\"\xff", 9);
    Dataset ds;
    openPadre(ds);
    ds.edit();
    ds.fieldByName("bFoto").setValue(bytes);
    ds.post();
    EXPECT_EQ(scalar(other, "SELECT HEX(bFoto) FROM padre WHERE IdPadre = 1"),
              QString::fromLatin1(bytes.toHex().toUpper()));
    ds.close();
    ds.open();
    EXPECT_EQ(ds.fieldByName("bFoto").asBytes(), bytes);
}

// Setting a field while browsing throws. Read-only mode refuses edit, append and delete alike.
TEST_F(DatasetTest, StatesRefuseWhatTheyMust) {
    Dataset ds;
    openPadre(ds);
    EXPECT_THROW(ds.fieldByName("SNombre").setValue("x"), Exception); // browsing
    ds.setReadOnly(true);
    try {
        ds.edit();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("No se puede modificar un conjunto de datos de sólo lectura."));
    }
    EXPECT_THROW(ds.append(), Exception);
    EXPECT_THROW(ds.deleteRecord(), Exception);
    ds.setReadOnly(false);

    // insert adds the blank row at the cursor, here record 1, unlike append. cancel removes it and
    // returns to the row that was current.
    ds.insert();
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.recordCount(), 6);
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_EQ(ds.fieldByName("IdPadre").asInteger(), 1);

    // Edit on an empty dataset starts a new row.
    Dataset empty(&db);
    // A query that matches no row.
    empty.setSql("select * from padre where IdPadre = 0");
    empty.open();
    // edit with no current row switches to Insert instead of failing, whereas deleteRecord with no
    // row throws.
    empty.edit();
    EXPECT_EQ(empty.state(), Dataset::State::Insert);
    empty.cancel();
    EXPECT_EQ(empty.recordCount(), 0);
    EXPECT_THROW(empty.deleteRecord(), Exception);
}

// Moving the cursor in Edit posts the pending change first. Without cache it reaches the server at
// once, and the state returns to Browse.
TEST_F(DatasetTest, MovingWhileEditingPostsTheRow) {
    Dataset ds;
    openPadre(ds);
    ds.edit();
    ds.setValue("IEdad", 31);
    ds.next();
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    EXPECT_EQ(scalar(other, "SELECT IEdad FROM padre WHERE IdPadre = 1"), QStringLiteral("31"));
}

// setFieldDefs declares field rules by name. Here SNombre is required, so posting without it
// throws the dataset's required-value message. A declared name missing from the query makes open
// throw and leaves the dataset inactive.
TEST_F(DatasetTest, DeclaredRequiredFieldsNeedAValue) {
    Dataset ds(&db);
    ds.setSql("select * from padre");
    ds.setFieldDefs({FieldInfo::declared("SNombre", FieldType::String, 60, true)});
    ds.open();
    ds.append();
    ds.setValue("IdPadre", 9);
    try {
        ds.post();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("El campo SNombre debe tener un valor."));
    }
    ds.cancel();
    ds.close();
    ds.setFieldDefs({FieldInfo::declared("NoEsta", FieldType::String)});
    EXPECT_THROW(ds.open(), Exception);
    EXPECT_FALSE(ds.isActive());
}

// The hooks run in this order: beforeOpen and afterOpen around open, onNewRecord right after
// append, where it sets a default, then beforePost and afterPost around post. afterPost calls
// applyUpdates, so the cached row reaches the server.
TEST_F(DatasetTest, HooksRunAroundOpenAndPost) {
    Dataset ds;
    std::vector<std::string> calls;
    ds.hooks.beforeOpen = [&](Dataset&) { calls.push_back("beforeOpen"); };
    ds.hooks.afterOpen = [&](Dataset&) { calls.push_back("afterOpen"); };
    ds.hooks.onNewRecord = [&](Dataset& d) {
        calls.push_back("onNewRecord");
        d.setValue("EActivo", "Si");
    };
    ds.hooks.beforePost = [&](Dataset&) { calls.push_back("beforePost"); };
    ds.hooks.afterPost = [&](Dataset& d) {
        calls.push_back("afterPost");
        d.applyUpdates();
    };
    openPadre(ds, true);
    ds.append();
    ds.setValue("IdPadre", 10);
    ds.setValue("SNombre", "Diez");
    ds.post();
    EXPECT_EQ(calls, (std::vector<std::string>{"beforeOpen", "afterOpen", "onNewRecord",
                                               "beforePost", "afterPost"}));
    EXPECT_EQ(scalar(other, "SELECT EActivo FROM padre WHERE IdPadre = 10"), QStringLiteral("Si"));
}

// The fields are the filter text, whether string comparison ignores case, and the expected keys in
// key order.
struct FilterCase {
    const char* expression;
    bool caseInsensitive;
    std::vector<int> ids;
};

class FilterTest : public DatasetTest, public testing::WithParamInterface<FilterCase> {};

// Filtering narrows what recordCount and valueAt see. Turning it off shows all five rows again.
TEST_P(FilterTest, ShowsOnlyTheMatchingRows) {
    const FilterCase& c = GetParam();
    Dataset ds;
    openPadre(ds);
    ds.setFilterCaseInsensitive(c.caseInsensitive);
    ds.setFilter(QString::fromUtf8(c.expression));
    ds.setFiltered(true);
    EXPECT_EQ(ids(ds), c.ids) << c.expression;
    ds.setFiltered(false);
    EXPECT_EQ(ds.recordCount(), 5);
}

// Unlike SQL, = NULL and <> NULL act as IS and IS NOT NULL, while <> 30 and > 30 never match the
// NULL age. Quoted numbers match integer keys, and dates accept both orders. Names may be
// bracketed or backquoted, strings may use double quotes or doubled single quotes, and LIKE uses %
// and _. Ignoring case does not fold accents, so Ángel fails 'a%'. An empty filter keeps every
// row.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterTest,
    testing::Values(
        FilterCase{" (IdPadre = 3) or (IdPadre = 0)", false, {3}},
        FilterCase{" (IdPadre = 3) or (IdPadre = 1) or (IdPadre = 0)", false, {1, 3}},
        FilterCase{"EActivo <> 'Si'", false, {2, 5}},
        FilterCase{"IdPadre = '3' AND EActivo = 'Si'", false, {3}},
        FilterCase{"IdPadre = '3' AND EActivo = 'No'", false, {}},
        FilterCase{"SNombre = 'BRUNO'", false, {}}, FilterCase{"SNombre = 'BRUNO'", true, {2}},
        FilterCase{"SNombre LIKE '%r%'", false, {2, 3, 5}},
        FilterCase{"SNombre like 'a%'", true, {1}}, FilterCase{"SNombre LIKE '_n_'", false, {1}},
        FilterCase{"SNombre NOT LIKE '%a%'", false, {2, 4, 5}},
        FilterCase{"IEdad > 30", false, {3, 5}},
        FilterCase{"IEdad >= 30 and IEdad < 50", false, {1, 3}},
        FilterCase{"IEdad <= 20 or IEdad is null", false, {2, 4}},
        FilterCase{"IEdad = NULL", false, {2}}, FilterCase{"IEdad <> NULL", false, {1, 3, 4, 5}},
        FilterCase{"IEdad is not null and not (IEdad > 40)", false, {1, 4}},
        FilterCase{"IEdad <> 30", false, {3, 4, 5}},
        FilterCase{"IdPadre in (1, 4, 9)", false, {1, 4}},
        FilterCase{"IdPadre not in (1, 4)", false, {2, 3, 5}},
        FilterCase{"IEdad between 20 and 45", false, {1, 3, 4}},
        FilterCase{"IEdad not between 20 and 45", false, {5}},
        FilterCase{"DFecha = '2024-03-05'", false, {1, 5}},
        FilterCase{"DFecha >= '01/01/2024'", false, {1, 4, 5}},
        FilterCase{"DFecha between '2023-12-01' and '2024-01-31'", false, {3, 4}},
        FilterCase{"NMonto > 9.5", false, {1, 3}},
        FilterCase{"NMonto = -1 or NMonto >= 99.99", false, {3}},
        FilterCase{"[SNombre] = 'O''Brien'", false, {5}},
        FilterCase{"`EActivo` = \"Si\" and IdPadre > 1", false, {3, 4}},
        FilterCase{"idpadre = 4", false, {4}}, FilterCase{"", false, {1, 2, 3, 4, 5}}));

// A filter naming an unknown field is refused as it is set while filtering is on. The message
// names the field, and the rows stay as they were.
TEST_F(DatasetTest, FilterWithAnUnknownFieldIsRefused) {
    Dataset ds;
    openPadre(ds);
    ds.setFiltered(true);
    try {
        ds.setFilter("NoExiste = 1");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains("NoExiste")) << qPrintable(e.message());
    }
    EXPECT_EQ(ds.recordCount(), 5);
}

// Applying the filter resets the rows exactly once, with aboutToResetRows preceding rowsReset. The
// cursor moves from record 5, which the filter hides, to the first visible row, 1.
TEST_F(DatasetTest, FilterMovesToTheFirstRowAndKeepsTheData) {
    Dataset ds;
    openPadre(ds);
    int about = 0, reset = 0;
    QObject::connect(&ds, &Dataset::aboutToResetRows, [&] { ++about; });
    QObject::connect(&ds, &Dataset::rowsReset, [&] {
        ++reset;
        EXPECT_EQ(about, reset);
    });
    ds.setRecNo(5);
    ds.setFilter("EActivo = 'Si'");
    ds.setFiltered(true);
    EXPECT_EQ(reset, 1);
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.fieldByName("IdPadre").asInteger(), 1);
    ds.setFiltered(false);
    EXPECT_EQ(ds.recordCount(), 5);
}

// setOrderBy sorts in the dataset, and the current row stays current. Names compare without regard
// to case, so bruno sorts between Ana and Carla and Ángel after O'Brien. NULL sorts first
// ascending and last descending. Invalid text throws and keeps the previous order, the order
// survives refresh, and empty text returns to the query's order.
TEST_F(DatasetTest, ClientSideOrder) {
    Dataset ds;
    openPadre(ds);
    ds.locate("IdPadre", 3);
    ds.setOrderBy("SNombre asc");
    EXPECT_EQ(ids(ds), (std::vector<int>{1, 2, 3, 5, 4})); // without regard to case
    EXPECT_EQ(ds.fieldByName("IdPadre").asInteger(), 3);   // the same row stays current
    ds.setOrderBy("IEdad desc, IdPadre");
    EXPECT_EQ(ids(ds), (std::vector<int>{5, 3, 1, 4, 2})); // NULL last when descending
    ds.setOrderBy("DFecha, IdPadre DESC");
    EXPECT_EQ(ids(ds), (std::vector<int>{2, 3, 4, 5, 1}));
    EXPECT_THROW(ds.setOrderBy("NoExiste"), Exception);
    EXPECT_THROW(ds.setOrderBy("IdPadre sideways"), Exception);
    EXPECT_EQ(ds.orderBy(), QStringLiteral("DFecha, IdPadre DESC"));
    ds.refresh(); // the order holds after a re-read
    EXPECT_EQ(ids(ds), (std::vector<int>{2, 3, 4, 5, 1}));
    ds.setOrderBy(QString());
    EXPECT_EQ(ids(ds), (std::vector<int>{1, 2, 3, 4, 5}));
}

// With pessimistic locking, edit takes a row lock that the other connection's edit of the same row
// hits. That edit is refused with a message and stays in Browse. The lock holds no open
// transaction on db, ends when the cached change is applied, and vanishes when db's session is
// killed.
TEST_F(DatasetTest, AnEditedRowIsLockedAgainstOtherWorkstations) {
    Dataset mine;
    openPadre(mine, true);
    mine.setLockMode(Dataset::LockMode::Pessimistic);
    Dataset theirs(&other);
    theirs.setSql("select * from padre order by IdPadre");
    theirs.setLockMode(Dataset::LockMode::Pessimistic);
    theirs.open();

    mine.edit();
    EXPECT_TRUE(mine.holdsRowLock());
    try {
        theirs.edit();
        FAIL() << "the row is being edited elsewhere";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Otro usuario está modificando este registro. "
                                              "Intente más tarde."));
    }
    EXPECT_EQ(theirs.state(), Dataset::State::Browse);
    theirs.next();
    EXPECT_NO_THROW(theirs.edit()); // another row is free
    theirs.cancel();
    theirs.first();

    // No transaction is held open on the shared link while editing.
    EXPECT_EQ(scalar(db, "SELECT @@in_transaction"), QStringLiteral("0"));
    mine.setValue("SNombre", "Ana Bloqueada");
    mine.post();
    mine.applyUpdates();
    EXPECT_FALSE(mine.holdsRowLock());

    // The other workstation now edits what the server holds, not its stale copy.
    theirs.edit();
    EXPECT_EQ(theirs.fieldByName("SNombre").asString(), QStringLiteral("Ana Bloqueada"));
    theirs.cancel();

    // A dropped link frees the lock.
    mine.edit();
    // Uses the other connection to end db's server session while mine holds the row lock. theirs
    // can then edit the same row.
    orva::test::killAndWait(other, db.threadId());
    theirs.edit();
    EXPECT_EQ(theirs.state(), Dataset::State::Edit);
}

// Under pessimistic locking, edit checks that the row still exists. Here it was deleted elsewhere,
// so edit throws, stays in Browse and keeps no lock.
TEST_F(DatasetTest, EditingARowAnotherWorkstationDeletedSaysSo) {
    Dataset ds;
    openPadre(ds);
    ds.setLockMode(Dataset::LockMode::Pessimistic);
    ds.locate("IdPadre", 4);
    other.execute("DELETE FROM padre WHERE IdPadre = 4");
    EXPECT_THROW(ds.edit(), Exception);
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    EXPECT_FALSE(ds.holdsRowLock());
}

// rowBytes must exceed 35, one byte for each of the 35 cells, yet stay below 1024 for the five
// rows.
TEST_F(DatasetTest, RowsAreHeldCompactly) {
    Dataset ds;
    openPadre(ds);
    // Five short rows of seven columns: well under a kilobyte with their bookkeeping.
    EXPECT_LT(ds.rowBytes(), 1024u);
    EXPECT_GT(ds.rowBytes(), 5u * 7u);
}

} // namespace
