// A link the server dropped comes back by itself, except under a transaction; a row lock
// lost with it is taken again before a save; and what the user reads is Spanish.
#include "data/dataset.h"
#include "data/dbconnection.h"
#include "data/errors.h"
#include "data/servertexts.h"
#include "datatest.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <mysql.h>

using namespace orva::data;
using orva::test::configure;

namespace {

const std::string dbName = "t_data_link";

// Gives an empty string both for no row and for a null first column, unlike the catalogue test's
// scalar, which tells the two apart.
QString scalar(DbConnection& c, const QString& sql) {
    ResultPtr r = c.query(sql);
    MYSQL_ROW row = r ? mysql_fetch_row(r.get()) : nullptr;
    return row && row[0] ? QString::fromUtf8(row[0]) : QString();
}

class LinkTest : public testing::Test {
protected:
    static void SetUpTestSuite() { orva::test::createDatabase(dbName); }
    void SetUp() override {
        // The table is rebuilt before every test with rows 1 and 2, so one test's deletes and
        // edits never reach the next.
        orva::test::runSql(dbName, "DROP TABLE IF EXISTS fila;"
                                   "CREATE TABLE fila (Id INT PRIMARY KEY, SNombre VARCHAR(40));"
                                   "INSERT INTO fila VALUES (1, 'uno'), (2, 'dos');");
        for (DbConnection* c : {&db, &other}) {
            configure(*c, dbName);
            c->connect();
        }
    }
    void open(Dataset& ds) {
        ds.setConnection(&db);
        ds.setSql("select * from fila order by Id");
        // Cached updates keep deletes queued until applyUpdates(). Pessimistic locking makes
        // edit() and deleteRecord() take the row's lock first.
        ds.setCachedUpdates(true);
        ds.setLockMode(Dataset::LockMode::Pessimistic);
        ds.open();
    }
    DbConnection db;
    DbConnection other; ///< another workstation, and the administrator who kills sessions
};

TEST_F(LinkTest, ADroppedLinkIsMadeAgainBeforeTheNextStatement) {
    const quint64 session = db.sessionNumber();
    orva::test::killAndWait(other, db.threadId());
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM fila"), "2");
    // The session number grows by one when the link is made again. That shows the count above ran
    // on a new session rather than the killed one.
    EXPECT_EQ(db.sessionNumber(), session + 1);
}

TEST_F(LinkTest, ALinkLostInATransactionFailsUntilTheTransactionIsGivenUp) {
    {
        Transaction transaction(db);
        db.execute("UPDATE fila SET SNombre = 'perdido' WHERE Id = 1");
        orva::test::killAndWait(other, db.threadId());
        try {
            // Killing the session discards its uncommitted first update. The second update must
            // not run on a new session, so afterwards both names are as inserted.
            db.execute("UPDATE fila SET SNombre = 'medio' WHERE Id = 2");
            FAIL() << "a second half on a new session would be committed alone";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.isConnectionFailure());
        }
        EXPECT_THROW(transaction.commit(), DatabaseError);
    }
    EXPECT_EQ(scalar(db, "SELECT GROUP_CONCAT(SNombre ORDER BY Id) FROM fila"), "uno,dos");
}

TEST_F(LinkTest, AnUpdateOrDeleteOfAGoneRowSaysSoAndKeepsTheEdit) {
    Dataset ds;
    open(ds);
    ds.locate("Id", 2);
    ds.edit();
    ds.setValue("SNombre", "tecleado");
    // Taken from under the lock by a program that does not lock.
    other.execute("DELETE FROM fila WHERE Id = 2");
    // The save fails with RowGoneError, yet the dataset stays in Edit with the typed value, so the
    // user's input survives.
    EXPECT_THROW(ds.saveRow(), RowGoneError);
    EXPECT_EQ(ds.state(), Dataset::State::Edit);
    EXPECT_EQ(ds.fieldByName("SNombre").asString(), "tecleado");
    ds.cancel();

    ds.locate("Id", 1);
    other.execute("DELETE FROM fila WHERE Id = 1");
    ds.deleteRecord();
    // With cached updates the delete is only queued. The missing row is found when applyUpdates
    // sends it.
    EXPECT_THROW(ds.applyUpdates(), RowGoneError);
}

TEST_F(LinkTest, ARowLockLostWithTheLinkIsTakenAgainBeforeTheSave) {
    Dataset mine;
    open(mine);
    mine.edit();
    mine.setValue("SNombre", "mío");
    ASSERT_TRUE(mine.holdsRowLock());
    // The kill frees the lock that edit() took on db's session, so theirs.edit() below can take
    // the row.
    orva::test::killAndWait(other, db.threadId());

    // Meanwhile another workstation took the row.
    Dataset theirs;
    theirs.setConnection(&other);
    theirs.setSql("select * from fila order by Id");
    theirs.setCachedUpdates(true);
    theirs.setLockMode(Dataset::LockMode::Pessimistic);
    theirs.open();
    theirs.edit();
    // saveRow tries to take the lock again on the new session and finds it held by theirs.
    EXPECT_THROW(mine.saveRow(), RowLockedError);
    EXPECT_EQ(mine.state(), Dataset::State::Edit);
    EXPECT_EQ(mine.fieldByName("SNombre").asString(), "mío");

    theirs.cancel();
    // Once theirs lets go, the same save takes the lock and writes the edited value.
    mine.saveRow();
    EXPECT_EQ(scalar(other, "SELECT SNombre FROM fila WHERE Id = 1"), "mío");
}

TEST_F(LinkTest, ADeleteWaitsForTheRowAnotherWorkstationEdits) {
    Dataset theirs;
    theirs.setConnection(&other);
    theirs.setSql("select * from fila order by Id");
    theirs.setLockMode(Dataset::LockMode::Pessimistic);
    theirs.setCachedUpdates(true);
    theirs.open();
    theirs.edit();

    Dataset mine;
    open(mine);
    // The lock is tried before the delete is queued, so a refused delete leaves both rows and
    // nothing pending.
    EXPECT_THROW(mine.deleteRecord(), RowLockedError);
    EXPECT_EQ(mine.recordCount(), 2);
    EXPECT_FALSE(mine.updatesPending());
    theirs.cancel();
    mine.deleteRecord();
    mine.applyUpdates();
    EXPECT_EQ(scalar(other, "SELECT COUNT(*) FROM fila"), "1");
}

TEST_F(LinkTest, SavingOnlyTheCurrentRowReadsItAgainInPlace) {
    Dataset ds;
    open(ds);
    ds.locate("Id", 2);
    other.execute("UPDATE fila SET SNombre = 'cambiado' WHERE Id = 2");
    other.execute("UPDATE fila SET SNombre = 'ajeno' WHERE Id = 1");
    // Only the current row is read again. Its new name shows and its position stays at 2, while
    // row 1 keeps its old value.
    ds.refreshCurrentRow();
    EXPECT_EQ(ds.fieldByName("SNombre").asString(), "cambiado");
    EXPECT_EQ(ds.recNo(), 2);
    ds.first();
    EXPECT_EQ(ds.fieldByName("SNombre").asString(), "uno"); // the others wait for Refrescar
    other.execute("DELETE FROM fila WHERE Id = 1");
    // A current row deleted elsewhere drops out of the dataset when it is read again, leaving one
    // row.
    ds.refreshCurrentRow();
    EXPECT_EQ(ds.recordCount(), 1);
}

TEST_F(LinkTest, StreamedRowsArriveInOrderAndAFailingReaderLeavesTheLinkUsable) {
    db.execute("INSERT INTO fila VALUES (3, NULL)");
    std::vector<std::pair<int, QByteArray>> vistas;
    std::vector<bool> nulos;
    const int columnas =
        db.streamRows("SELECT Id, SNombre FROM fila ORDER BY Id", [&](const StreamedRow& f) {
            vistas.emplace_back(f.bytes(0).toInt(), f.bytes(1));
            nulos.push_back(f.isNull(1));
        });
    EXPECT_EQ(columnas, 2);
    EXPECT_EQ(vistas, (std::vector<std::pair<int, QByteArray>>{{1, "uno"}, {2, "dos"}, {3, {}}}));
    EXPECT_EQ(nulos, (std::vector<bool>{false, false, true}));
    // A statement without a result set returns 0 columns and never calls the reader.
    EXPECT_EQ(db.streamRows("DO 1", [](const StreamedRow&) { ADD_FAILURE(); }), 0);

    // A reader that gives up at the first row: the rows left are dropped and the link takes
    // the next statement.
    EXPECT_THROW(db.streamRows("SELECT Id FROM fila ORDER BY Id",
                               [](const StreamedRow&) { throw Exception(QStringLiteral("alto")); }),
                 Exception);
    // The count proves the link still takes statements after the reader threw.
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM fila"), "3");

    // A second link to the same place, as a worker opens its own.
    DbConnection copia(QStringLiteral("copia"));
    // copySettings gives the new link the same server and database, yet connect opens a separate
    // session with its own thread id.
    copia.copySettings(db);
    copia.connect();
    EXPECT_EQ(scalar(copia, "SELECT DATABASE()"), QString::fromStdString(dbName));
    EXPECT_NE(copia.threadId(), db.threadId());
}

// One server message: its error number (0 when it arrives without one), its text, and a piece the
// Spanish form must contain.
struct TextCase {
    unsigned code;
    const char* raw;
    const char* spanishPart;
};

TEST(ServerTexts, EveryKnownTextReachesTheUserInSpanish) {
    const TextCase cases[] = {
        {2006, "Server has gone away", "Se perdió la conexión"},
        {2013, "Lost connection to server during query", "Se perdió la conexión"},
        {2003, "Can't connect to server on '127.0.0.1' (111)", "No se pudo conectar"},
        {2002, "Can't connect to local server through socket '/x' (2)", "No se pudo conectar"},
        {1451,
         "Cannot delete or update a parent row: a foreign key constraint fails (`b`.`t`, "
         "CONSTRAINT `f` FOREIGN KEY (`IdPartido`) REFERENCES `p` (`IdPartido`))",
         "relacionado con otros registros"},
        {1062, "Duplicate entry '2002' for key 'PRIMARY'", "Ya existe un registro"},
        {1406, "Data too long for column 'SNombre' at row 1", "campo SNombre es demasiado"},
        {1048, "Column 'SNombre' cannot be null", "campo SNombre debe tener"},
        {1292, "Incorrect date value: '2024-13-01' for column `b`.`t`.`DFecha` at row 1",
         "campo DFecha no es válido"},
        {1045, "Access denied for user 'x'@'localhost' (using password: YES)", "Acceso denegado"},
        {9999, "Something nobody expected", "error 9999"},
        // Texts that come without their number are recognised by their words.
        {0, "Lost connection to server during query", "Se perdió la conexión"},
        {0, "La conexión con la base de datos no está abierta.", "no está abierta"},
    };
    // Any of these English words in what the user reads means a server text got through
    // untranslated.
    static const QRegularExpression english(
        QStringLiteral("\\b(server|connection|row|key|column|denied|error:)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    for (const TextCase& c : cases) {
        // errorText gives what the user sees. rawErrorText, checked below, must return the
        // server's text unchanged.
        const QString shown = errorText(DatabaseError(QString::fromUtf8(c.raw), c.code));
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.spanishPart))) << shown.toStdString();
        EXPECT_FALSE(english.match(shown).hasMatch()) << shown.toStdString();
        // The catalogue keeps the server's own words.
        EXPECT_EQ(rawErrorText(DatabaseError(QString::fromUtf8(c.raw), c.code)),
                  QString::fromUtf8(c.raw));
    }
}

} // namespace
