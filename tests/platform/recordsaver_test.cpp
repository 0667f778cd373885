// The editing sequence every record window shares, against the real server with several
// workstations: keys that never collide, the log written only for what the server kept,
// a refused save or delete that loses nothing.
#include "data/dataset.h"
#include "data/dbconnection.h"
#include "data/errors.h"
#include "datatest.h"
#include "platform/record/recordsaver.h"

#include <QThread>
#include <gtest/gtest.h>
#include <mysql.h>
#include <thread>

using namespace orva;
using data::Dataset;
using data::DbConnection;
using platform::RecordSaver;

namespace {

const std::string dbName = "t_platform_recordsaver";

QString scalar(DbConnection& c, const QString& sql) {
    data::ResultPtr r = c.query(sql);
    MYSQL_ROW row = r ? mysql_fetch_row(r.get()) : nullptr;
    return row && row[0] ? QString::fromUtf8(row[0]) : QString();
}

class RecordSaverTest : public testing::Test {
protected:
    static void SetUpTestSuite() { test::createDatabase(dbName); }
    void SetUp() override {
        test::runSql(dbName,
                     "DROP TABLE IF EXISTS hijo_g; DROP TABLE IF EXISTS padre_g;"
                     "CREATE TABLE padre_g (IdPadre INT PRIMARY KEY, SCodigo VARCHAR(20),"
                     " SNombre VARCHAR(40) NOT NULL) ENGINE=InnoDB;"
                     "CREATE TABLE hijo_g (IdHijo INT PRIMARY KEY, IdPadre INT NOT NULL,"
                     " FOREIGN KEY (IdPadre) REFERENCES padre_g (IdPadre)) ENGINE=InnoDB;"
                     "INSERT INTO padre_g VALUES (1, 'P0001', 'uno'), (2, 'P0002', 'dos');"
                     "INSERT INTO hijo_g VALUES (1, 1);"
                     "DELETE FROM kardex_sistema;"
                     "REPLACE INTO master_cnf_folios (Tabla, Campo, Aplicar, Prefijo, NumDig)"
                     " VALUES ('padre_g', 'SCodigo', 'Si', 'P', 4);");
        test::connectModule(dbName);
        configure(other, dbName);
        other.connect();
    }
    void TearDown() override { test::disconnectModule(); }

    static void configure(DbConnection& c, const std::string& name) { test::configure(c, name); }

    /// A workstation's list of padre_g on `link`, editing with row locks.
    static void open(Dataset& ds, DbConnection& link) {
        ds.setConnection(&link);
        ds.setSql("select * from padre_g order by IdPadre");
        ds.setLockMode(Dataset::LockMode::Pessimistic);
        ds.open();
    }
    int logEntries() { return scalar(other, "SELECT COUNT(*) FROM kardex_sistema").toInt(); }

    DbConnection other; ///< another workstation
};

TEST_F(RecordSaverTest, ASavedRowHasItsKeyCodeAndOneLogEntry) {
    Dataset ds;
    open(ds, data::connection().Uconnection);
    RecordSaver saver(ds, nullptr, "padre_g", "IdPadre", "SCodigo");
    ds.append();
    ds.setValue("SNombre", "tres");
    RecordSaver::Steps steps;
    steps.logText = [&] { return "Agrega " + ds.fieldByName("SCodigo").asString(); };
    ASSERT_TRUE(saver.save(steps));
    EXPECT_EQ(scalar(other, "SELECT CONCAT(IdPadre, SCodigo) FROM padre_g WHERE SNombre='tres'"),
              "3P0003");
    EXPECT_EQ(scalar(other, "SELECT GROUP_CONCAT(SDescripcion) FROM kardex_sistema"),
              "Agrega P0003");
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    EXPECT_EQ(ds.fieldByName("IdPadre").asInteger(), 3); // the cursor stays on it
}

TEST_F(RecordSaverTest, RowsWrittenWithinTheSaveGoOrStayWithIt) {
    Dataset ds;
    open(ds, data::connection().Uconnection);
    RecordSaver saver(ds, nullptr, "padre_g", "IdPadre", "SCodigo");
    struct Caso {
        const char* hijo; ///< the dependent row's statement
        bool guarda;
    };
    // A dependent row the server refuses undoes the row and its log; one it accepts is
    // kept with them.
    for (const Caso& c : {Caso{"INSERT INTO hijo_g VALUES (5, 99)", false},
                          Caso{"INSERT INTO hijo_g VALUES (2, 3)", true}}) {
        SCOPED_TRACE(c.hijo);
        if (ds.state() == Dataset::State::Browse) {
            ds.append();
            ds.setValue("SNombre", "tres");
        }
        RecordSaver::Steps steps;
        steps.logText = [] { return QStringLiteral("Agrega tres"); };
        steps.withinSave = [&] {
            Dataset hijo(&data::connection().Uconnection);
            hijo.setSql(QString::fromLatin1(c.hijo));
            hijo.execSql();
        };
        if (c.guarda) {
            EXPECT_TRUE(saver.save(steps));
        } else {
            EXPECT_THROW(saver.save(steps), data::DatabaseError);
            EXPECT_EQ(ds.state(), Dataset::State::Insert);
        }
        EXPECT_EQ(scalar(other, "SELECT COUNT(*) FROM padre_g WHERE SNombre='tres'"),
                  c.guarda ? "1" : "0");
        EXPECT_EQ(logEntries(), c.guarda ? 1 : 0);
        EXPECT_EQ(scalar(other, "SELECT COUNT(*) FROM hijo_g"), c.guarda ? "2" : "1");
    }
}

TEST_F(RecordSaverTest, ARefusedSaveOrDeleteWritesNoLogAndLosesNothing) {
    Dataset ds;
    open(ds, data::connection().Uconnection);
    RecordSaver saver(ds, nullptr, "padre_g", "IdPadre", "SCodigo");
    RecordSaver::Steps steps;
    steps.logText = [] { return QStringLiteral("Edita"); };

    // Refused by the server (a NOT NULL column): still editing, as typed.
    ds.locate("IdPadre", 2);
    ds.edit();
    ds.setValue("SNombre", QVariant());
    ds.setValue("SCodigo", "tecleado");
    EXPECT_THROW(saver.save(steps), data::DatabaseError);
    EXPECT_EQ(ds.state(), Dataset::State::Edit);
    EXPECT_EQ(ds.fieldByName("SCodigo").asString(), "tecleado");
    ds.setValue("SNombre", "dos bis");
    EXPECT_TRUE(saver.save(steps));
    EXPECT_EQ(logEntries(), 1);

    // A delete refused by a reference: the row comes back, selected; no log entry.
    ds.locate("IdPadre", 1);
    try {
        saver.remove("Elimina uno");
        FAIL();
    } catch (const data::DatabaseError& e) {
        EXPECT_TRUE(e.isReferenced());
    }
    EXPECT_EQ(ds.fieldByName("IdPadre").asInteger(), 1);
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(logEntries(), 1);
}

TEST_F(RecordSaverTest, AUniqueValueTakenMeanwhileGivesTheWindowsOwnMessage) {
    other.execute("ALTER TABLE padre_g ADD UNIQUE KEY ux_nombre (SNombre)");
    Dataset ds;
    open(ds, data::connection().Uconnection);
    RecordSaver saver(ds, nullptr, "padre_g", "IdPadre", "SCodigo");
    ds.append();
    ds.setValue("SNombre", "tomado");
    RecordSaver::Steps steps;
    // Another workstation saves the same value after the window's own check.
    steps.beforeWrite = [&] { other.execute("INSERT INTO padre_g VALUES (50, 'X', 'tomado')"); };
    steps.duplicateMessage = [](const data::DatabaseError& e) {
        return e.message().contains("ux_nombre") ? QStringLiteral("El nombre ya está registrado.")
                                                 : QString();
    };
    try {
        saver.save(steps);
        FAIL();
    } catch (const data::Exception& e) {
        EXPECT_EQ(e.message(), "El nombre ya está registrado.");
    }
    EXPECT_EQ(ds.state(), Dataset::State::Insert);
    EXPECT_EQ(ds.fieldByName("SNombre").asString(), "tomado");
}

TEST_F(RecordSaverTest, AnEditOfARowAnotherWorkstationDeletedIsReportedWithoutLog) {
    Dataset ds;
    open(ds, data::connection().Uconnection);
    RecordSaver saver(ds, nullptr);
    ds.locate("IdPadre", 2);
    ds.edit();
    ds.setValue("SNombre", "editado");
    other.execute("DELETE FROM padre_g WHERE IdPadre = 2");
    RecordSaver::Steps steps;
    steps.logText = [] { return QStringLiteral("Edita dos"); };
    EXPECT_THROW(saver.save(steps), data::RowGoneError);
    EXPECT_EQ(logEntries(), 0);
    EXPECT_EQ(ds.state(), Dataset::State::Edit);
}

TEST_F(RecordSaverTest, ADeleteIsRefusedWhileAnotherWorkstationEditsTheRow) {
    Dataset theirs;
    open(theirs, other);
    theirs.locate("IdPadre", 2);
    theirs.edit();
    Dataset mine;
    open(mine, data::connection().Uconnection);
    RecordSaver saver(mine, nullptr);
    mine.locate("IdPadre", 2);
    try {
        saver.remove("Elimina dos");
        FAIL();
    } catch (const data::RowLockedError& e) {
        EXPECT_EQ(e.message(), "Otro usuario está modificando este registro. Intente más tarde.");
    }
    EXPECT_EQ(mine.fieldByName("IdPadre").asInteger(), 2);
    EXPECT_EQ(scalar(other, "SELECT COUNT(*) FROM padre_g").toInt(), 2);
    EXPECT_EQ(logEntries(), 0);
}

/// Adds one row from a workstation of its own on a thread of its own.
QString addFrom(const std::string& base, const QString& name,
                const std::function<void(Dataset&)>& beforeWrite = {}) {
    DbConnection link;
    test::configure(link, base);
    link.connect();
    Dataset ds;
    ds.setConnection(&link);
    ds.setSql("select * from padre_g order by IdPadre");
    ds.open();
    RecordSaver saver(ds, nullptr, "padre_g", "IdPadre", "SCodigo");
    ds.append();
    ds.setValue("SNombre", name);
    RecordSaver::Steps steps;
    if (beforeWrite)
        steps.beforeWrite = [&] { beforeWrite(ds); };
    saver.save(steps);
    return ds.fieldByName("IdPadre").asString() + ds.fieldByName("SCodigo").asString();
}

TEST_F(RecordSaverTest, TwoWorkstationsAddingAtOnceGetDistinctKeysAndCodes) {
    // A slow server: the table is held while both ask for their next key.
    other.execute("LOCK TABLES padre_g WRITE");
    QString a, b;
    std::string failure;
    auto run = [&](QString& out, const char* name) {
        try {
            out = addFrom(dbName, name);
        } catch (const std::exception& e) {
            failure = e.what();
        }
    };
    std::thread first(run, std::ref(a), "a");
    std::thread second(run, std::ref(b), "b");
    QThread::msleep(500);
    other.execute("UNLOCK TABLES");
    first.join();
    second.join();
    ASSERT_EQ(failure, "");
    EXPECT_NE(a, b);
    EXPECT_EQ(QStringList({a, b}).join(',').size(), 13); // "3P0003,4P0004" in some order
    EXPECT_EQ(scalar(other, "SELECT GROUP_CONCAT(CONCAT(IdPadre, SCodigo) ORDER BY IdPadre) "
                            "FROM padre_g WHERE IdPadre > 2"),
              "3P0003,4P0004");
}

TEST_F(RecordSaverTest, AKeyTakenByAnotherProgramIsTakenAgainTransparently) {
    bool once = false;
    // Another program writes the very key this save took, between the key and the write.
    const QString saved = addFrom(dbName, "mía", [&](Dataset& ds) {
        if (once)
            return;
        once = true;
        other.execute(QStringLiteral("INSERT INTO padre_g VALUES (%1, 'AJENO', 'ajeno')")
                          .arg(ds.fieldByName("IdPadre").asInteger()));
    });
    EXPECT_EQ(saved, "4P0003"); // the code it took is free again after the refusal
    EXPECT_EQ(scalar(other, "SELECT SNombre FROM padre_g WHERE IdPadre = 3"), "ajeno");
}

} // namespace

TEST_F(RecordSaverTest, AnEditCanTakeANewKeyAndWritesWithinTheSaveStandOrFallWithIt) {
    Dataset ds;
    open(ds, data::connection().Uconnection);
    RecordSaver saver(ds, nullptr, "padre_g", "IdPadre");
    RecordSaver::Steps steps;
    steps.newKeyOnEdit = true;
    steps.withinSave = [&ds] {
        ds.connection()->execute("UPDATE padre_g SET SCodigo = 'MARCA' WHERE IdPadre = 1");
    };
    steps.logText = [] { return QStringLiteral("Edita"); };

    // Refused by the server: neither the row nor the write within it stay.
    ds.locate("IdPadre", 2);
    ds.edit();
    ds.setValue("SNombre", QVariant());
    EXPECT_THROW(saver.save(steps), data::DatabaseError);
    EXPECT_EQ(scalar(other, "SELECT SCodigo FROM padre_g WHERE IdPadre = 1"), "P0001");
    EXPECT_EQ(scalar(other, "SELECT COUNT(*) FROM padre_g WHERE IdPadre = 2"), "1");
    EXPECT_EQ(logEntries(), 0);

    // Kept: the edited row has the next key, the write within the save is there too.
    ds.setValue("SNombre", "dos bis");
    ASSERT_TRUE(saver.save(steps));
    EXPECT_EQ(scalar(other, "SELECT GROUP_CONCAT(IdPadre ORDER BY IdPadre) FROM padre_g"), "1,3");
    EXPECT_EQ(scalar(other, "SELECT SNombre FROM padre_g WHERE IdPadre = 3"), "dos bis");
    EXPECT_EQ(scalar(other, "SELECT SCodigo FROM padre_g WHERE IdPadre = 1"), "MARCA");
    EXPECT_EQ(logEntries(), 1);
    EXPECT_EQ(ds.fieldByName("IdPadre").asInteger(), 3);

    // Without the option an edit keeps its key.
    RecordSaver::Steps plain;
    ds.edit();
    ds.setValue("SNombre", "dos ter");
    ASSERT_TRUE(saver.save(plain));
    EXPECT_EQ(scalar(other, "SELECT SNombre FROM padre_g WHERE IdPadre = 3"), "dos ter");
}

TEST_F(RecordSaverTest, AnEditUnderANewKeyCanKeepTheRowItReplaces) {
    Dataset ds;
    open(ds, data::connection().Uconnection);
    RecordSaver saver(ds, nullptr, "padre_g", "IdPadre");
    RecordSaver::Steps steps;
    steps.newKeyOnEdit = true;
    steps.keepReplacedRow = true;
    steps.logText = [] { return QStringLiteral("Edita"); };

    // Refused by the server: neither the new row nor the copy of the old one stay.
    ds.locate("IdPadre", 2);
    ds.edit();
    ds.setValue("SNombre", QVariant());
    EXPECT_THROW(saver.save(steps), data::DatabaseError);
    EXPECT_EQ(scalar(other, "SELECT GROUP_CONCAT(CONCAT(IdPadre, SNombre) ORDER BY IdPadre) "
                            "FROM padre_g"),
              "1uno,2dos");

    // Kept: the edit under the next key, the row it replaced as it was.
    ds.setValue("SNombre", "dos bis");
    ASSERT_TRUE(saver.save(steps));
    EXPECT_EQ(scalar(other, "SELECT GROUP_CONCAT(CONCAT(IdPadre, SCodigo, SNombre) ORDER BY "
                            "IdPadre) FROM padre_g"),
              "1P0001uno,2P0002dos,3P0002dos bis");
    EXPECT_EQ(logEntries(), 1);
}
