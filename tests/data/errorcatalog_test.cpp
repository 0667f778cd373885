// The error catalogue against the real server: managed messages, recording new errors,
// lost and unreachable servers.
#include "data/catalog.h"
#include "data/connection.h"
#include "data/errors.h"
#include "data/records.h"
#include "data/servertexts.h"
#include "datatest.h"

#include <gtest/gtest.h>
#include <mysql.h>

using namespace orva::data;

namespace {

// Each suite creates its own database, so these tests never share catalogue rows with the link
// tests' database.
const std::string dbName = "t_data_errors";

// The prefix the prompts record for an error the catalogue has no managed message for: a warning
// that asks the user to pass the text on to the administrator.
const QString unmanagedHead = QStringLiteral(
    "warning: Error en la aplicación.\n\nInforme al Administrador del sistema del siguiente "
    "mensaje de error:\n\n");
// The message stored with a newly recorded error. When the same error comes again and nobody has
// reworded it, this is what is shown, as information.
const QString automatic =
    QStringLiteral("Este mensaje de error fue generado automaticamente por el sistema.");

class ErrorCatalogTest : public testing::Test {
protected:
    // The database is created once for the suite. SetUp only empties the catalogue, so each test
    // starts with no entries.
    static void SetUpTestSuite() { orva::test::createDatabase(dbName); }
    void SetUp() override {
        orva::test::connectModule(dbName);
        connection().zConnection.execute("DELETE FROM catalogodeerrores");
    }
    // Closing the module after each test makes the next SetUp reconnect it, which also covers
    // tests that disconnect or kill its links.
    void TearDown() override { orva::test::disconnectModule(); }

    // Reads through a fresh link of its own, so results are seen even after the module's links
    // were disconnected or killed. It gives an empty string for no row and "<NULL>" for a null
    // first column. For example, GROUP_CONCAT over an empty catalogue returns one row holding
    // NULL, so an empty catalogue reads as "<NULL>".
    static QString scalar(const QString& sql) {
        DbConnection c;
        orva::test::configure(c, dbName);
        c.connect();
        ResultPtr r = c.query(sql);
        MYSQL_ROW row = r ? mysql_fetch_row(r.get()) : nullptr;
        return !row ? QString() : row[0] ? QString::fromUtf8(row[0]) : QStringLiteral("<NULL>");
    }
    static QString catalogue() {
        // Each entry becomes iClase|sError|sMensaje|sFormulario|sDescripcion|iCodigoError|dated,
        // and the entries are joined by ' / ' in id order.
        return scalar("SELECT GROUP_CONCAT(CONCAT_WS('|', iClase, sError, sMensaje, sFormulario, "
                      "sDescripcion, iCodigoError, dFecha IS NOT NULL) ORDER BY "
                      "idcatalogodeerrores SEPARATOR ' / ') FROM catalogodeerrores");
    }

    // Constructing the recorder installs it as the active prompts and its destructor removes it,
    // so each test gets a fresh record of what was shown.
    orva::test::RecordingPrompts prompts;
};

TEST_F(ErrorCatalogTest, PlainProgramErrorsAreOnlyShown) {
    // A plain Exception is only shown as information, and ManejarError returns false. Nothing is
    // written, so the catalogue still reads "<NULL>".
    EXPECT_FALSE(ManejarError("El folio no es válido", "Exception", "frmX", "Al guardar", 0));
    EXPECT_EQ(prompts.shown, QStringList{"info: El folio no es válido"});
    EXPECT_EQ(catalogue(), QString("<NULL>"));
}

TEST_F(ErrorCatalogTest, AnEmptyStoredTextMatchesNothing) {
    const QString error = QStringLiteral("Cannot delete or update a parent row: a foreign key "
                                         "constraint fails (`x`.`y`)");
    // A database error and any other kind; each once handled with an empty text, which
    // leaves rows whose sError is empty.
    for (const char* kind : {"EDatabaseError", "ERangeError"}) {
        SCOPED_TRACE(kind);
        // The catalogue is emptied for each kind, so the count of two below belongs to this kind
        // alone.
        connection().zConnection.execute("DELETE FROM catalogodeerrores");
        ManejarError("", kind, "frmPartidos", "Al eliminar", 3);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM catalogodeerrores WHERE sError = ''"),
                  QStringLiteral("2"));
        // A real error of the same window, action and code is still shown and recorded.
        prompts.shown.clear();
        ManejarError(error, kind, "frmPartidos", "Al eliminar", 3);
        // The rows with an empty sError do not match the real error. It still gets the unmanaged
        // warning, with the server text turned into Spanish.
        EXPECT_EQ(prompts.shown, QStringList{unmanagedHead + spanishServerText(0, error)});
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM catalogodeerrores WHERE sError LIKE 'Cannot "
                         "delete or update a parent row%'"),
                  QStringLiteral("2"));
    }
}

TEST_F(ErrorCatalogTest, ANewDatabaseErrorIsRecordedAndFoundTheNextTime) {
    const QString error = QStringLiteral("Cannot delete or update a parent row: a foreign key "
                                         "constraint fails (`x`.`y`)");
    // A first database error writes two dated entries for the same window, action and code. One is
    // a class-2 row with an empty message; the other is a class-0 row carrying the automatic
    // message.
    EXPECT_TRUE(ManejarError(error, "EDatabaseError", "frmPartidos", "Al eliminar", 3));
    // The user reads it in Spanish; the catalogue keeps the server's words.
    const QString spanish = QStringLiteral("No se puede eliminar o modificar el registro porque "
                                           "está relacionado con otros registros.");
    EXPECT_EQ(prompts.shown, QStringList{unmanagedHead + spanish});
    EXPECT_EQ(catalogue(), QStringLiteral("2|%1||frmPartidos|Al eliminar|3|1 / 0|%1|%2|frmPartidos|"
                                          "Al eliminar|3|1")
                               .arg(error, automatic));

    prompts.shown.clear();
    // The same text under another database exception kind matches the class-0 entry. It shows that
    // entry's stored message as information instead of the warning.
    EXPECT_TRUE(ManejarError(error, "EZSQLException", "frmPartidos", "Al eliminar", 3));
    EXPECT_EQ(prompts.shown, QStringList{"info: " + automatic});

    // The administrator words it plainly; elsewhere the same text is a new error.
    connection().zConnection.execute("UPDATE catalogodeerrores SET sError = 'foreign key "
                                     "constraint fails', sMensaje = 'El partido está en uso.' "
                                     "WHERE iClase = 0");
    prompts.shown.clear();
    EXPECT_TRUE(
        ManejarError(error + " (otro)", "EZDatabaseError", "frmPartidos", "Al eliminar", 3));
    EXPECT_EQ(prompts.shown, QStringList{"info: El partido está en uso."});
    prompts.shown.clear();
    // The entry is tied to frmPartidos, so the same error from frmMotivos gets the unmanaged
    // warning again.
    EXPECT_TRUE(ManejarError(error, "EDatabaseError", "frmMotivos", "Al eliminar", 3));
    EXPECT_EQ(prompts.shown, QStringList{unmanagedHead + spanish});
}

TEST_F(ErrorCatalogTest, EveryDuplicateKeyIsOneCatalogueEntry) {
    EXPECT_TRUE(ManejarError("Duplicate entry '5' for key 'PRIMARY'", "EDatabaseError", "frmX",
                             "Al guardar", 0));
    EXPECT_EQ(prompts.shown, QStringList{unmanagedHead + "Ya existe un registro con ese valor; no "
                                                         "se permiten duplicados."});
    prompts.shown.clear();
    // A different value on a different key is answered by the entry the first duplicate recorded.
    // Every duplicate-key error is therefore one catalogue entry.
    EXPECT_TRUE(ManejarError("Duplicate entry 'P0003' for key 'SCodigo'", "EDatabaseError", "frmX",
                             "Al guardar", 0));
    EXPECT_EQ(prompts.shown, QStringList{"info: " + automatic});
}

TEST_F(ErrorCatalogTest, OtherKindsAreRecordedAsClassOne) {
    // A kind that is not a database error returns false, yet it is still recorded, as classes 1
    // and 2.
    EXPECT_FALSE(ManejarError("Valor fuera de rango", "EConvertError", "Importación de Plantillas",
                              "Al registrar en kardex Importacion de Anexo C", 0));
    EXPECT_EQ(prompts.shown, QStringList{unmanagedHead + "Valor fuera de rango"});
    EXPECT_EQ(scalar("SELECT GROUP_CONCAT(iClase ORDER BY iClase) FROM catalogodeerrores"),
              QStringLiteral("1,2"));
    prompts.shown.clear();
    // The overload taking a std::exception finds the entry the string form just recorded and shows
    // its automatic message.
    EXPECT_FALSE(ManejarError(std::runtime_error("Valor fuera de rango"),
                              "Importación de Plantillas",
                              "Al registrar en kardex Importacion de Anexo C", 0));
    EXPECT_EQ(prompts.shown, QStringList{"info: " + automatic});
}

TEST_F(ErrorCatalogTest, ARealServerErrorCarriesItsText) {
    connection().zConnection.execute("CREATE TABLE IF NOT EXISTS e_padre (Id INT PRIMARY KEY)");
    connection().zConnection.execute("CREATE TABLE IF NOT EXISTS e_hijo (Id INT PRIMARY KEY, "
                                     "IdPadre INT, FOREIGN KEY (IdPadre) REFERENCES e_padre (Id))");
    connection().zConnection.execute("INSERT IGNORE INTO e_padre VALUES (1)");
    connection().zConnection.execute("INSERT IGNORE INTO e_hijo VALUES (1, 1)");
    // Deleting the parent row that e_hijo references makes the server refuse with a foreign key
    // failure.
    Dataset ds(&connection().Uconnection);
    ds.setSql("select * from e_padre");
    ds.open();
    try {
        ds.deleteRecord();
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_TRUE(ManejarError(e, "frmPadres", "Al eliminar", 0));
    }
    ASSERT_EQ(prompts.shown.size(), 1);
    // The user reads Spanish; the server's own text is what the catalogue keeps.
    EXPECT_TRUE(prompts.shown[0].contains("relacionado con otros registros"))
        << prompts.shown[0].toStdString();
    EXPECT_FALSE(prompts.shown[0].contains("foreign key"));
    // The check is at least one rather than exactly one, because a new error is recorded as more
    // than one row carrying the same text.
    EXPECT_GE(scalar("SELECT COUNT(*) FROM catalogodeerrores WHERE sError LIKE "
                     "'%foreign key constraint fails%'")
                  .toInt(),
              1);
}

TEST_F(ErrorCatalogTest, FailureToRecordIsSaidAndNotRaised) {
    // With the recording link down, the message is still shown and ManejarError returns true. The
    // failure to record comes as a second warning instead of an exception.
    connection().zConnection.disconnect();
    EXPECT_TRUE(
        ManejarError("Algo falló en el servidor", "EDatabaseError", "frmX", "Al guardar", 0));
    EXPECT_EQ(prompts.shown,
              (QStringList{unmanagedHead + "Algo falló en el servidor",
                           "warning: No fue posible registrar el error en la base de datos.\n\n"
                           "Informelo al Administrador del sistema."}));
}

TEST_F(ErrorCatalogTest, ADroppedLinkSaysTheConnectionWasLost) {
    DbConnection admin;
    orva::test::configure(admin, dbName);
    admin.connect();
    // Lost inside a transaction: the link is not made again behind the transaction's back.
    connection().Uconnection.begin();
    // The session is killed after begin(), so the link is lost inside an open transaction.
    orva::test::killAndWait(admin, connection().Uconnection.threadId());

    Dataset command(&connection().Uconnection);
    command.setSql("INSERT INTO catalogodeerrores (sError, sMensaje) VALUES ('x', 'y')");
    try {
        command.execSql();
        FAIL() << "the link was killed";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.isConnectionFailure()) << e.code() << " " << qPrintable(e.message());
        // A connection failure gets its own fixed warning in place of the server text, and the
        // call returns true.
        EXPECT_TRUE(ManejarError(e, "frmX", "Al guardar", 0));
    }
    EXPECT_EQ(prompts.shown,
              QStringList{"warning: Se ha perdido la conexión con la base de datos."});
    EXPECT_EQ(catalogue(), QString("<NULL>")); // a lost link is not recorded

    // Once the transaction is given up, the next statement brings the link back.
    connection().Uconnection.rollback();
    // After rollback the link has no open transaction, so executing again reconnects instead of
    // throwing.
    EXPECT_NO_THROW(command.execSql());
}

TEST_F(ErrorCatalogTest, AnUnreachableServerSaysTheDatabaseWasNotFound) {
    DbConnection nowhere;
    orva::test::configure(nowhere, dbName);
    nowhere.setPort(1); // nothing listens there
    // A five-second connect timeout bounds the wait if the port does not refuse at once.
    nowhere.setConnectTimeout(5);
    try {
        nowhere.connect();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.isConnectionFailure()) << qPrintable(e.message());
        EXPECT_TRUE(ManejarError(e, "frmacceso", "Al conectar", 0));
    }
    EXPECT_EQ(prompts.shown, QStringList{"warning: No se encontró la base de datos."});
    // pingOrReconnect reports false rather than throwing for a server it cannot reach.
    EXPECT_FALSE(nowhere.pingOrReconnect());
}

TEST_F(ErrorCatalogTest, AWrongPasswordCarriesAccessDenied) {
    DbConnection wrong;
    orva::test::configure(wrong, dbName);
    wrong.setPassword("no-es-esta");
    try {
        wrong.connect();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("Access denied")) << qPrintable(e.message());
        // A refused login is a DatabaseError but, unlike the unreachable port above, not a
        // connection failure.
        EXPECT_FALSE(e.isConnectionFailure());
    }
    // The failed connect leaves the link marked as not connected.
    EXPECT_FALSE(wrong.connected());
}

} // namespace
