// The record helpers against the real server: action log, new keys, folios.
#include "data/catalog.h"
#include "data/connection.h"
#include "data/errors.h"
#include "data/records.h"
#include "data/session.h"
#include "datatest.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <mysql.h>

using namespace orva::data;

namespace {

// Shared by the whole suite: SetUpTestSuite creates it once, and every test connects to it.
const std::string dbName = "t_data_records";

// The action-log statement, for a database whose catalogue does not carry it yet, and
// one more so that the catalogue is never empty.
const char* fixture = R"sql(
INSERT IGNORE INTO master_consultassql (NombreConsulta, Tipo, `SQL`) VALUES
  ('rec_otra', 'UPDATE', 'select 1'),
  ('insert_kardex_sistema', 'UPDATE',
   'INSERT INTO kardex_sistema (IdUsuario, DFecha, SHora, SDescripcion, SNombre) VALUES (:Usuario, :Fecha, :Hora, :Descripcion, :Nombre)');
)sql";

// The database and its fixture rows are made once per suite. Each test then connects afresh and
// reloads the statement catalogue, stopping if the load fails. TearDown disconnects, so anything
// left on the connection ends with the test.
class RecordsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        orva::test::createDatabase(dbName);
        // INSERT IGNORE leaves catalogue rows that are already present untouched, so the fixture
        // can run against a database that already holds them.
        orva::test::runSql(dbName, fixture);
    }
    void SetUp() override {
        orva::test::connectModule(dbName);
        ASSERT_TRUE(CargarConsultasSQL());
    }
    void TearDown() override { orva::test::disconnectModule(); }

    static void exec(const QString& sql) { connection().zConnection.execute(sql); }
    // Returns the first column of the first row as text. "<sin fila>" means no result or no row,
    // and "<NULL>" means a SQL NULL, so neither can be taken for an empty string.
    static QString scalar(const QString& sql) {
        ResultPtr r = connection().zConnection.query(sql);
        MYSQL_ROW row = r ? mysql_fetch_row(r.get()) : nullptr;
        return !row     ? QStringLiteral("<sin fila>")
               : row[0] ? QString::fromUtf8(row[0])
                        : QStringLiteral("<NULL>");
    }
};

// Sets a session user, logs one action and reads back the newest row. `DFecha = CURDATE()` yields
// 1 when the date is today, the apostrophe in the description must be kept as written, and SHora
// must carry milliseconds as HH:MM:SS.mmm.
TEST_F(RecordsTest, RegistrarBitacoraWritesOneEntryForTheSessionUser) {
    SesionActual s;
    s.IdUsuarioActual = 17;
    s.sNombreUsuario = QStringLiteral("María Pérez");
    establecerSesion(s);
    const QString before = scalar("SELECT COUNT(*) FROM kardex_sistema");
    RegistrarBitacora(QStringLiteral("Agrega Partido - Código: P0001 - O'Higgins"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM kardex_sistema").toInt(), before.toInt() + 1);
    EXPECT_EQ(scalar("SELECT CONCAT_WS('|', IdUsuario, DFecha = CURDATE(), SDescripcion, SNombre) "
                     "FROM kardex_sistema ORDER BY IdKardex DESC LIMIT 1"),
              QStringLiteral("17|1|Agrega Partido - Código: P0001 - O'Higgins|María Pérez"));
    const QString hora = scalar("SELECT SHora FROM kardex_sistema ORDER BY IdKardex DESC LIMIT 1");
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d$").match(hora).hasMatch())
        << qPrintable(hora);
    // Restores an empty session, so later tests do not act as user 17.
    establecerSesion({});
}

// The statement's row is copied to a temporary table, deleted, and the catalogue reloaded, so
// RegistrarBitacora no longer finds the statement and must throw with its name. The temporary
// table lives only on this connection, which TearDown closes.
TEST_F(RecordsTest, RegistrarBitacoraWithoutItsStatementFails) {
    exec("CREATE TEMPORARY TABLE keep SELECT * FROM master_consultassql WHERE NombreConsulta = "
         "'insert_kardex_sistema'");
    exec("DELETE FROM master_consultassql WHERE NombreConsulta = 'insert_kardex_sistema'");
    ASSERT_TRUE(CargarConsultasSQL());
    try {
        RegistrarBitacora("Elimina algo");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains("insert_kardex_sistema")) << qPrintable(e.message());
    }
    // Puts the row back for the other tests of the suite.
    exec("INSERT INTO master_consultassql SELECT * FROM keep");
}

// An empty table gives 1, a table holding only NULL also gives 1, and rows 41 and 7 give 42. The
// result follows the largest value, not the row count or the insertion order.
TEST_F(RecordsTest, SiguienteIdIsTheMaximumPlusOne) {
    exec("DROP TABLE IF EXISTS ids");
    exec("CREATE TABLE ids (Id INT NULL)");
    EXPECT_EQ(SiguienteId("ids", "Id"), 1);
    exec("INSERT INTO ids VALUES (NULL)");
    EXPECT_EQ(SiguienteId("ids", "Id"), 1);
    exec("INSERT INTO ids VALUES (41), (7)");
    EXPECT_EQ(SiguienteId("ids", "Id"), 42);
}

// The schema-qualified name and the bare name must reach the same table, and both give 5 + 1.
TEST_F(RecordsTest, SiguienteIdTakesSchemaQualifiedNames) {
    exec("DROP TABLE IF EXISTS ids2");
    exec("CREATE TABLE ids2 (Id INT)");
    exec("INSERT INTO ids2 VALUES (5)");
    const QString base = scalar("SELECT DATABASE()");
    EXPECT_EQ(SiguienteId(base + ".ids2", "Id"), 6);
    EXPECT_EQ(SiguienteId("ids2", "Id"), 6);
}

// The settings row is stored under the schema-qualified table name. The DELETE with LIKE clears
// rows that an earlier run left under either spelling. Prefix Q with four digits and an existing
// Q0007 give Q0008.
TEST_F(RecordsTest, GenerarFolioTakesSchemaQualifiedNames) {
    exec("DROP TABLE IF EXISTS folios2");
    exec("CREATE TABLE folios2 (SCodigo VARCHAR(20))");
    exec("INSERT INTO folios2 VALUES ('Q0007')");
    const QString base = scalar("SELECT DATABASE()");
    exec("DELETE FROM master_cnf_folios WHERE Campo = 'SCodigo' AND Tabla LIKE '%folios2'");
    Dataset fill(&connection().zConnection);
    fill.setSql("INSERT INTO master_cnf_folios (Tabla, Campo, Aplicar, Prefijo, NumDig, "
                "complemento) VALUES (:t, 'SCodigo', 'Si', 'Q', 4, '')");
    fill.setParam("t", base + ".folios2");
    fill.execSql();
    EXPECT_EQ(GenerarFolio(base + ".folios2", "SCodigo"), QStringLiteral("Q0008"));
}

// In SQL the backtick inside the name is doubled, but SiguienteId gets the raw name, with its
// space and backtick, and must quote it itself: 9 gives 10. Names carrying a second statement must
// fail as one odd name, and the final count shows that victima still exists.
TEST_F(RecordsTest, SiguienteIdQuotesTheNamesItIsGiven) {
    exec("DROP TABLE IF EXISTS `tabla rara``x`");
    exec("CREATE TABLE `tabla rara``x` (`Id x` INT)");
    exec("INSERT INTO `tabla rara``x` VALUES (9)");
    EXPECT_EQ(SiguienteId("tabla rara`x", "Id x"), 10);
    exec("DROP TABLE IF EXISTS victima");
    exec("CREATE TABLE victima (Id INT)");
    EXPECT_THROW(SiguienteId("victima; DROP TABLE victima", "Id"), DatabaseError);
    EXPECT_THROW(SiguienteId("victima", "Id) from victima; DROP TABLE victima; -- "),
                 DatabaseError);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                     "DATABASE() AND TABLE_NAME = 'victima'"),
              QStringLiteral("1"));
}

struct FolioCase {
    const char* name;
    // false leaves the table with no settings row at all.
    bool configured;
    const char* aplicar;
    const char* prefijo;
    int numDig;
    const char* complemento;
    // Values inserted into the code column before GenerarFolio runs.
    std::vector<const char*> codes;
    const char* expected; ///< nullptr: an error
};

void PrintTo(const FolioCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case gets RecordsTest's connection and its loaded catalogue.
class Folios : public RecordsTest, public testing::WithParamInterface<FolioCase> {};

TEST_P(Folios, FollowTheSettings) {
    const FolioCase& c = GetParam();
    exec("DROP TABLE IF EXISTS `folio t`");
    exec("CREATE TABLE `folio t` (`S Codigo` VARCHAR(30) NULL)");
    // Clears the previous case's settings, since every case uses the same table name.
    exec("DELETE FROM master_cnf_folios WHERE Tabla = 'folio t'");
    Dataset fill(&connection().zConnection);
    if (c.configured) {
        fill.setSql("INSERT INTO master_cnf_folios (Tabla, Campo, Aplicar, Prefijo, NumDig, "
                    "complemento) VALUES ('folio t', 'S Codigo', :a, :p, :n, :c)");
        fill.setParam("a", c.aplicar);
        fill.setParam("p", QString::fromUtf8(c.prefijo));
        fill.setParam("n", c.numDig);
        fill.setParam("c", QString::fromUtf8(c.complemento));
        fill.execSql();
    }
    // The same Dataset is reused: new SQL, then the code parameter is rebound for each row.
    fill.setSql("INSERT INTO `folio t` VALUES (:code)");
    for (const char* code : c.codes) {
        fill.setParam("code", QString::fromUtf8(code));
        fill.execSql();
    }
    if (!c.expected) {
        EXPECT_THROW(GenerarFolio("folio t", "S Codigo"), Exception) << c.name;
        return;
    }
    EXPECT_EQ(GenerarFolio("folio t", "S Codigo"), QString::fromUtf8(c.expected)) << c.name;
}

// In "outgrown", P9999 gives P10000, and with P10000 present the next is P10001, because numbers
// compare as numbers even though "P10000" sorts before "P9999" as text. With complement -A, C009-B
// is not a folio, so C005-A is the largest and C006-A follows. With complement 25, P002525 holds
// the number 0025, so the next is P002625. "ABB" has no digits between prefix AB and complement B,
// so AB001B comes first. In O'K_ the _ is literal, so O'KX0009 is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, Folios,
    testing::Values(
        FolioCase{"next", true, "Si", "P", 4, "", {"P0041", "P0007"}, "P0042"},
        FolioCase{"first", true, "Si", "P", 4, "", {}, "P0001"},
        FolioCase{"other prefixes ignored", true, "Si", "P", 4, "", {"Q0900", "P0003"}, "P0004"},
        // Codes compare by their number: past NumDig digits they keep growing.
        FolioCase{"outgrown", true, "Si", "P", 4, "", {"P9999"}, "P10000"},
        FolioCase{"outgrown again", true, "Si", "P", 4, "", {"P9999", "P10000"}, "P10001"},
        FolioCase{"not applied", true, "No", "P", 4, "", {"P0041"}, ""},
        FolioCase{"not configured", false, "", "", 0, "", {"P0041"}, ""},
        FolioCase{"complement", true, "Si", "C", 3, "-A", {"C001-A", "C005-A", "C009-B"}, "C006-A"},
        FolioCase{"complement first", true, "Si", "C", 3, "-A", {"C009-B"}, "C001-A"},
        FolioCase{"no digit count", true, "Si", "F", 0, "", {"F7", "F12"}, "F13"},
        FolioCase{"no digit count past nine", true, "Si", "F", 0, "", {"F9", "F10"}, "F11"},
        FolioCase{"no digit count first", true, "Si", "F", 0, "", {}, "F1"},
        // Codes of another shape are not folios of this setting.
        FolioCase{"tail not a number", true, "Si", "P", 4, "", {"PABCD"}, "P0001"},
        FolioCase{"tail not a number beside folios",
                  true,
                  "Si",
                  "P",
                  4,
                  "",
                  {"P0004", "PZZZZ", "P00X9"},
                  "P0005"},
        FolioCase{"number too large", true, "Si", "P", 0, "", {"P99999999999999999999"}, nullptr},
        // The complement is a suffix: the number is what lies between it and the prefix,
        // even when the complement also occurs inside the number.
        FolioCase{"complement inside the number", true, "Si", "P", 4, "25", {"P002525"}, "P002625"},
        FolioCase{"complement inside, among others",
                  true,
                  "Si",
                  "P",
                  4,
                  "25",
                  {"P000125", "P002525", "P000925"},
                  "P002625"},
        FolioCase{"complement only", true, "Si", "", 4, "5", {"00155", "00145"}, "00165"},
        FolioCase{
            "complement only, next", true, "Si", "", 4, "5", {"00155", "00145", "00165"}, "00175"},
        FolioCase{
            "complement in the prefix", true, "Si", "AB", 3, "B", {"AB001B", "AB002B"}, "AB003B"},
        FolioCase{"complement in the prefix, first", true, "Si", "AB", 3, "B", {"ABB"}, "AB001B"},
        // Quotes and LIKE wildcards in the settings are taken literally.
        FolioCase{"quoted prefix", true, "Si", "O'K_", 4, "", {"O'K_0003", "O'KX0009"}, "O'K_0004"},
        FolioCase{"percent complement", true, "Si", "D", 2, "%", {"D07%", "D09x"}, "D08%"}));

} // namespace
