// The login window against the private server: both stages for ordinary users and the
// administrator, the messages and states of each failure, the database list with and
// without "db_gral", the attempt limit, and the server registration behind its code.
#include "app/acceso.h"
#include "app/altaservidor.h"
#include "app/archivoconexion.h"
#include "app/rutas.h"
#include "data/connection.h"
#include "data/session.h"
#include "datatest.h"
#include "escenario.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dblookup.h"
#include "platform/ini/inifile.h"
#include "platform/ribbon/ribboncommand.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "shell/carpetas.h"
#include "shell/principal.h"
#include "shell/usuarios.h"
#include "support/testdb.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace orva;
using platform::DialogKind;

namespace {

// The suite's own database, filled with the users from test::CargarUsuarios. Stage 2 logins choose
// it, and filasKardex counts rows in it.
const std::string kBase = "app_acceso";
// A second database created with no users loaded. Only
// FirstRunAdministratorOnADatabaseWithoutUsers logs into it.
const std::string kBaseVacia = "app_acceso_vacia";

// The settings from test::dbSettings are std::string, so they are converted before being compared
// with widget texts and session fields.
QString texto(const std::string& s) {
    return QString::fromStdString(s);
}

/// Connections of the suite's file: the test server, a server that is not there, and the
/// test server with a wrong password.
app::ListaServidores conexionesDePrueba() {
    // The order of the entries matters: tests pick servers by combo index. Index 0 is reachable,
    // index 1 points at port 1 on loopback where nothing answers, and index 2 uses the right host
    // with a wrong password.
    const test::DbSettings db = test::dbSettings();
    const QString host = texto(db.host), puerto = QString::number(db.port);
    return {{"Prueba", host, puerto, texto(db.user), texto(db.password)},
            {"Caído", "127.0.0.1", "1", texto(db.user), texto(db.password)},
            {"Cuenta mala", host, puerto, texto(db.user), "no es esta"}};
}

// Writes `plano` to the path from app::CopiaRelectura, then hands that same path to
// app::CifrarCopia. SetUp uses it for the three test connections, and the display test uses it for
// its own text.
void guardarArchivo(const QString& plano) {
    const QString copia = app::CopiaRelectura();
    app::EscribirCopia(copia, plano);
    app::CifrarCopia(copia);
}

// Opens its own connection to kBase, separate from the module connection that
// test::disconnectModule drops. Because of that it can count rows both before and after a login.
// Tests compare the two counts to see whether a login wrote exactly one entry or none.
int filasKardex(const QString& descripcion, int idUsuario) {
    data::DbConnection enlace;
    test::configure(enlace, kBase);
    enlace.connect();
    data::Dataset ds(&enlace);
    // The match on SDescripcion is exact equality, so callers must pass the trailing space in
    // "Accede a sistema ".
    ds.setSql(
        "select count(*) as n from kardex_sistema where SDescripcion = :d and IdUsuario = :u");
    ds.setParam("d", descripcion);
    ds.setParam("u", idUsuario);
    ds.open();
    return static_cast<int>(ds.fieldByName("n").asInteger());
}

// Each test gets a fresh login window, fresh temporary folders and an empty session. The databases
// are created once for the whole suite.
class AccesoTest : public testing::Test {
protected:
    // Runs once for the suite. Tests that change rows here (the administrator's password, the
    // added "ventanilla" user) put them back at their end, so later tests see the rows as loaded.
    static void SetUpTestSuite() {
        test::createDatabase(kBase);
        test::CargarUsuarios(kBase);
        // A password stored without the key: it decrypts to null.
        test::runSql(kBase, "INSERT INTO master_usuarios (IdUsuario, sUsuario, sMail, sNombre, "
                            "Telefono, EActivo, sPassword) VALUES (6, 'plano', '', 'PABLO "
                            "PLANO', '', 'Si', 'sin cifrar')");
        // No users are loaded here, so this database takes the first-run path.
        test::createDatabase(kBaseVacia);
        // The suite starts without db_gral, so stage 1 lists the server's schemas. The db_gral
        // tests create it and drop it again.
        quitarDbGral();
    }
    // Drops db_gral at the end as well, so a db_gral test that stopped early leaves nothing behind
    // for other suites.
    static void TearDownTestSuite() { quitarDbGral(); }

    // Runs against the "mysql" database because db_gral itself is the one being dropped.
    static void quitarDbGral() { test::runSql("mysql", "DROP DATABASE IF EXISTS db_gral"); }

    // Rebuilds db_gral from its script. capturista is assigned three databases: the suite's own,
    // one that does not exist, and "mysql". perdido is assigned only the missing one. The test
    // expects only kBase to survive this filtering.
    static void ponerDbGral() {
        quitarDbGral();
        test::runSql("mysql", "CREATE DATABASE db_gral CHARACTER SET utf8mb4");
        // The whole script is read into one string. The inserts are appended to it and run in the
        // same runSql call.
        std::ifstream archivo(test::sourceDir() + "/db/db_gral.sql");
        std::stringstream sql;
        sql << archivo.rdbuf();
        test::runSql("db_gral", sql.str() + "INSERT INTO bd (id_bd, bd_user) VALUES (1, '" + kBase +
                                    "'), (2, 'ya_no_existe'), (3, 'mysql');"
                                    "INSERT INTO user_bd (useer, nombrees, id_bds) VALUES "
                                    "('capturista', 'ROSA', 1), ('capturista', 'ROSA', 2),"
                                    "('capturista', 'ROSA', 3), ('perdido', 'X', 2);");
    }

    // Points the program and private folders at subfolders of the temporary directory. It also
    // drops any module connection, clears the session, and writes the three-server connections
    // file.
    void SetUp() override {
        ASSERT_TRUE(carpetas.isValid());
        shell::setCarpetaPrograma(carpetas.filePath("programa"));
        // Only the program folder is created here. The private one is left to the code under test.
        QDir().mkpath(carpetas.filePath("programa"));
        app::setCarpetaPrivada(carpetas.filePath("privada"));
        test::disconnectModule();
        // An empty session keeps values from the previous test from leaking in. Some tests set a
        // session first to check that login replaces it.
        data::establecerSesion({});
        guardarArchivo(app::TextoArchivoConexiones(conexionesDePrueba()));
    }
    // The window is destroyed first, before the folders are reset and the module is disconnected.
    void TearDown() override {
        acceso.reset();
        shell::setCarpetaPrograma({});
        app::setCarpetaPrivada({});
        test::disconnectModule();
    }

    // Called again inside looping tests. Assigning the unique_ptr destroys the previous window
    // before the new one is shown.
    void abrir() {
        acceso = std::make_unique<app::Tfrmacceso>();
        acceso->show();
    }
    // In stage 1 the press connects to the chosen server and fills the database list. In stage 2
    // it tries to log in to the selected database.
    void ingresar(const QString& usuario, const QString& password) {
        acceso->tsIdUsuario->setText(usuario);
        acceso->tsPassword->setText(password);
        acceso->btnAdelante->click();
    }
    // Returns the list's texts in display order, so the sorting check sees exactly what the clerk
    // sees.
    QStringList bases() const {
        QStringList nombres;
        for (int i = 0; i < acceso->DBs->count(); ++i)
            nombres << acceso->DBs->item(i)->text();
        return nombres;
    }
    // Requires exactly one exact match for the name, then makes it the current item.
    void elegir(const std::string& base) {
        const auto items = acceso->DBs->findItems(texto(base), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << base;
        acceso->DBs->setCurrentItem(items.first());
    }
    /// Stage 1 with `usuario`, then the suite's database chosen.
    void hastaEtapa2(const QString& usuario, const QString& password) {
        ingresar(usuario, password);
        ASSERT_TRUE(acceso->enEtapa2()) << guion.dialogos().shown().size();
        elegir(kBase);
    }
    // Polls with events processed for up to 2000 ms. It is true once the window has hidden,
    // whether it was accepted or is ending the program.
    bool esperarCierre() {
        return QTest::qWaitFor([this] { return acceso->isHidden(); }, 2000);
    }

    // Records dialogs and supplies scripted answers instead of showing them. It is declared before
    // `acceso`, so members destroy in reverse order: the window goes first and guion last.
    test::Guion guion;
    QTemporaryDir carpetas;
    // Null until abrir; reset in TearDown.
    std::unique_ptr<app::Tfrmacceso> acceso;
};

// ------------------------------------------------------------------ display

TEST_F(AccesoTest, DisplayReadsTheFileAndLeavesNoPasswordInTheCopy) {
    // The file carries a SYSTEM section with the access server and the system path, plus one
    // DATA_BASE line built from the first test connection.
    const test::DbSettings db = test::dbSettings();
    guardarArchivo("[SYSTEM]\r\nSERV_ACCESO=10.9.9.9\r\nRUTA_SISTEMA=" + carpetas.path() +
                   "\r\n[DATA_BASE]\r\n" + app::LineaConexion(1, conexionesDePrueba()[0]) + "\r\n");
    // A main window is given as parent so the test can check that the title is copied onto it.
    shell::TfrmPrincipal principal;
    acceso = std::make_unique<app::Tfrmacceso>(&principal);
    // Text typed before show must be gone once the window is displayed.
    acceso->tsPassword->setText("escrito antes");
    acceso->show();
    EXPECT_EQ(acceso->cmbServer->count(), 1);
    EXPECT_EQ(acceso->cmbServer->currentText(), "Prueba");
    EXPECT_EQ(data::sesion().sServidor, "10.9.9.9");
    // The session keeps the system path with a "/" appended.
    EXPECT_EQ(data::sesion().sRutaSistema, carpetas.path() + "/");
    EXPECT_EQ(acceso->windowTitle(), "Orva Dazoduvav Versión:   [2025.1.0.0 ]");
    EXPECT_EQ(principal.windowTitle(), acceso->windowTitle());
    EXPECT_EQ(acceso->tsPassword->text(), "");
    EXPECT_FALSE(acceso->enEtapa2());
    // The copy at CopiaAcceso must hold neither section. A raw byte search then confirms the
    // database password is not in it in plain form.
    const platform::IniFile copia = platform::IniFile::load(app::CopiaAcceso());
    EXPECT_FALSE(copia.sections().contains("SYSTEM"));
    EXPECT_FALSE(copia.sections().contains("DATA_BASE"));
    QFile copiaPlana(app::CopiaAcceso());
    ASSERT_TRUE(copiaPlana.open(QIODevice::ReadOnly));
    EXPECT_FALSE(copiaPlana.readAll().contains(db.password.c_str()));
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
}

// With no connections file the combo is empty, and pressing Adelante gives a warning instead of a
// connection.
TEST_F(AccesoTest, WithoutTheFileTheServerBoxIsEmpty) {
    QFile::remove(app::ArchivoConexiones());
    abrir();
    EXPECT_EQ(acceso->cmbServer->count(), 0);
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
    ingresar("capturista", "Captura2026");
    EXPECT_EQ(guion.dialogos().last().kind, DialogKind::Warning);
    EXPECT_FALSE(acceso->enEtapa2());
    EXPECT_FALSE(data::connection().Uconnection.connected());
}

// The external tool is given the file path, the name, host, port, user and password. Its stderr is
// shown if it exits non-zero.
TEST_F(AccesoTest, TheFileRunShWritesShowsLocalSelected) {
    QFile::remove(app::ArchivoConexiones());
    const test::DbSettings db = test::dbSettings();
    QProcess herramienta;
    herramienta.start(ORVA_CONEXION_TOOL,
                      {app::ArchivoConexiones(), "Local", texto(db.host), QString::number(db.port),
                       texto(db.user), texto(db.password)});
    // Waits up to 10 seconds for the tool to finish.
    ASSERT_TRUE(herramienta.waitForFinished(10000));
    ASSERT_EQ(herramienta.exitCode(), 0) << herramienta.readAllStandardError().toStdString();
    abrir();
    EXPECT_EQ(acceso->cmbServer->currentIndex(), 0);
    EXPECT_EQ(acceso->cmbServer->currentText(), "Local");
    ingresar("capturista", "Captura2026");
    EXPECT_TRUE(acceso->enEtapa2());
}

// ------------------------------------------------------------------ stage 1

TEST_F(AccesoTest, StageOneListsTheServersSchemasSortedWithoutTheExcludedOnes) {
    // The schema names stage 1 must never offer.
    const char* const excluidas[] = {"mysql",      "information_schema", "test",   "chat",
                                     "chat_php",   "lm_drovek",          "joomla", "phpmyadmin",
                                     "adminzelta", "performance_schema"};
    // Every excluded name exists on the server for this test; a neighbour of one of them
    // is offered.
    QStringList creadas;
    // Creates the excluded names a plain server may lack. It also creates chat_php2, which shares
    // a prefix with chat_php, to show exclusion is by whole name.
    for (const char* nombre : {"test", "chat", "chat_php", "lm_drovek", "joomla", "phpmyadmin",
                               "adminzelta", "chat_php2"}) {
        test::runSql("mysql", std::string("CREATE DATABASE IF NOT EXISTS ") + nombre);
        creadas << nombre;
    }
    abrir();
    ingresar("capturista", "Captura2026");
    // The schemas are dropped before any assertion, so a failed check cannot leave them on the
    // server.
    for (const QString& nombre : creadas)
        test::runSql("mysql", "DROP DATABASE IF EXISTS " + nombre.toStdString());
    ASSERT_TRUE(acceso->enEtapa2());
    EXPECT_FALSE(acceso->dbGralExiste());
    const QStringList lista = bases();
    QStringList ordenada = lista;
    ordenada.sort();
    // The list must equal its own sorted copy.
    EXPECT_EQ(lista, ordenada);
    EXPECT_TRUE(lista.contains(texto(kBase)));
    for (const char* excluida : excluidas)
        EXPECT_FALSE(lista.contains(excluida)) << excluida;
    EXPECT_TRUE(lista.contains("chat_php2"));
    // After listing, exactly one row is selected and it is the first.
    EXPECT_EQ(acceso->DBs->selectedItems().size(), 1);
    EXPECT_EQ(acceso->DBs->currentRow(), 0);
    const data::SesionActual& s = data::sesion();
    // Stage 1 stores the server, port and database user in the session.
    EXPECT_EQ(s.sServidor, texto(test::dbSettings().host));
    EXPECT_EQ(s.iPuerto, static_cast<int>(test::dbSettings().port));
    EXPECT_EQ(s.sUsuarioBD, texto(test::dbSettings().user));
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
}

// Index 1 ("Caído") cannot be reached. There is one error dialog with the fixed text, and the
// session's server is cleared.
TEST_F(AccesoTest, UnreachableServerSaysSoAndForgetsTheServer) {
    abrir();
    acceso->cmbServer->setCurrentIndex(1);
    ingresar("capturista", "Captura2026");
    ASSERT_EQ(guion.dialogos().shown().size(), 1);
    EXPECT_EQ(guion.dialogos().last().kind, DialogKind::Error);
    EXPECT_EQ(guion.dialogos().last().title, "Orva");
    EXPECT_EQ(guion.dialogos().last().text,
              "No se Puede Conectar al Servidor.\r\nError EDatabaseError: Verificar que los datos "
              "de conexión sean correctos.");
    EXPECT_EQ(data::sesion().sServidor, "");
    EXPECT_FALSE(acceso->enEtapa2());
}

// Index 2 reaches the server but is refused. Unlike the unreachable case, the session keeps the
// server.
TEST_F(AccesoTest, RefusedAccountKeepsTheServer) {
    abrir();
    acceso->cmbServer->setCurrentIndex(2);
    ingresar("capturista", "Captura2026");
    ASSERT_EQ(guion.dialogos().shown().size(), 1);
    EXPECT_EQ(guion.dialogos().last().kind, DialogKind::Error);
    EXPECT_TRUE(guion.dialogos().last().text.startsWith("No se Puede Conectar al Servidor."));
    EXPECT_EQ(data::sesion().sServidor, texto(test::dbSettings().host));

    // The name "Admin" on the refused account gets an Information dialog about the administrator's
    // password instead of the error.
    ingresar("Admin", "algo");
    EXPECT_EQ(guion.dialogos().last().kind, DialogKind::Information);
    EXPECT_EQ(guion.dialogos().last().text, "No se Puede Conectar al Servidor.\r\nLa Contraseña "
                                            "del Administrador No es Correcta ");
    EXPECT_FALSE(acceso->enEtapa2());
}

// Typing one character into the name, or changing the server, leaves stage 2. Typing also empties
// the list, and changing the server clears the session's server.
TEST_F(AccesoTest, EditingTheNameOrChangingTheServerReturnsToStageOne) {
    abrir();
    ingresar("capturista", "Captura2026");
    ASSERT_TRUE(acceso->enEtapa2());
    QTest::keyClicks(acceso->tsIdUsuario, "x");
    EXPECT_FALSE(acceso->enEtapa2());
    EXPECT_EQ(acceso->DBs->count(), 0);

    ingresar("capturista", "Captura2026");
    ASSERT_TRUE(acceso->enEtapa2());
    acceso->cmbServer->setCurrentIndex(1);
    EXPECT_FALSE(acceso->enEtapa2());
    EXPECT_EQ(data::sesion().sServidor, "");
}

// db_gral is dropped right after stage 1 because the list has already been built from it. The
// login that follows does not need it.
TEST_F(AccesoTest, WithDbGralOnlyTheUsersExistingDatabasesAreListed) {
    ponerDbGral();
    abrir();
    ingresar("capturista", "Captura2026");
    quitarDbGral();
    ASSERT_TRUE(acceso->enEtapa2());
    EXPECT_TRUE(acceso->dbGralExiste());
    // Of capturista's three assignments, "mysql" is excluded and "ya_no_existe" does not exist on
    // the server.
    EXPECT_EQ(bases(), QStringList({texto(kBase)})); // "mysql" is excluded, one is gone
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
    acceso->btnAdelante->click();
    ASSERT_TRUE(esperarCierre());
    EXPECT_EQ(data::sesion().sBaseDatos, texto(kBase));
    EXPECT_EQ(data::sesion().sUsuarioActual, "capturista");
}

// sinbases has no rows in user_bd, so stage 1 stops with one message.
TEST_F(AccesoTest, WithDbGralAUserWithoutDatabasesIsToldSo) {
    ponerDbGral();
    abrir();
    ingresar("sinbases", "x");
    ASSERT_EQ(guion.dialogos().shown().size(), 1);
    EXPECT_EQ(guion.dialogos().last().text,
              "Este usuario no tiene asignado ninguna BD. Vuelva a intentarlo");
    EXPECT_FALSE(acceso->enEtapa2());
    // Assigned databases that no longer exist: no list and no message.
    guion.dialogos().clearShown();
    ingresar("perdido", "x");
    quitarDbGral();
    EXPECT_FALSE(acceso->enEtapa2());
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
}

// ------------------------------------------------------------------ stage 2

TEST_F(AccesoTest, OrdinaryUserEntersWithBothLinksOnTheDatabase) {
    // A previous session with a contract and a profile shows that login replaces both with empty
    // values for an ordinary user.
    const int antes = filasKardex("Accede a sistema ", 2);
    data::SesionActual previa;
    previa.sContratoActual = "C-1";
    previa.sPerfilAcceso = "ACCESO_TOTAL";
    data::establecerSesion(previa);
    abrir();
    hastaEtapa2("capturista", "Captura2026");
    acceso->btnAdelante->click();
    ASSERT_TRUE(esperarCierre());
    EXPECT_FALSE(acceso->salir());
    EXPECT_EQ(acceso->result(), QDialog::Accepted);
    const data::SesionActual& s = data::sesion();
    EXPECT_EQ(s.IdUsuarioActual, 2);
    EXPECT_EQ(s.sUsuarioActual, "capturista");
    EXPECT_EQ(s.sNombreUsuario, "ROSA MARTINEZ ISLAS");
    EXPECT_EQ(s.sPerfilAcceso, "");
    EXPECT_EQ(s.sContratoActual, "");
    EXPECT_EQ(s.sBaseDatos, texto(kBase));
    data::Tconnection& m = data::connection();
    // Both module connections must point at the chosen database with the session's server and
    // database user.
    for (data::DbConnection* c : {&m.Uconnection, &m.zConnection}) {
        EXPECT_TRUE(c->connected()) << c->name().toStdString();
        EXPECT_EQ(c->database(), texto(kBase));
        EXPECT_EQ(c->server(), s.sServidor);
        EXPECT_EQ(c->username(), s.sUsuarioBD);
    }
    // An ordinary user's login adds exactly one log row for user 2.
    EXPECT_EQ(filasKardex("Accede a sistema ", 2), antes + 1);
    ASSERT_TRUE(m.uUsuario.isActive());
    EXPECT_EQ(m.uUsuario.recordCount(), 1);
    EXPECT_EQ(m.uUsuario.fieldByName("sUsuario").asString(), "capturista");
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
}

// Any letter case in the name and the password lets the administrator in as "ADMIN" with id 1 and
// full access, and writes no log row.
TEST_F(AccesoTest, AdministratorInAnyCaseEntersWithoutLogEntry) {
    struct Caso {
        const char* usuario;
        const char* password;
    };
    for (const Caso& c :
         {Caso{"admin", "Admin2026"}, Caso{"Admin", "ADMIN2026"}, Caso{"ADMIN", "admin2026"}}) {
        SCOPED_TRACE(c.usuario);
        // The previous round left a logged-in session and open connections, so both are reset each
        // round.
        data::establecerSesion({});
        test::disconnectModule();
        const int antes = filasKardex("Accede a sistema ", 1);
        abrir();
        hastaEtapa2(c.usuario, c.password);
        acceso->btnAdelante->click();
        ASSERT_TRUE(esperarCierre());
        const data::SesionActual& s = data::sesion();
        EXPECT_EQ(s.sUsuarioActual, "ADMIN");
        EXPECT_EQ(s.sNombreUsuario, "ADMINISTRADOR");
        EXPECT_EQ(s.sPerfilAcceso, "ACCESO_TOTAL");
        EXPECT_EQ(s.IdUsuarioActual, 1);
        EXPECT_EQ(filasKardex("Accede a sistema ", 1), antes);
        EXPECT_EQ(data::connection().uUsuario.recordCount(), 1);
    }
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
}

TEST_F(AccesoTest, AdministratorStoredWithTheKeyStillEnters) {
    // The users window stores passwords with the program's key; the administrator's row
    // saved there must still let the administrator in, in any case, and nothing else.
    test::runSql(kBase, "UPDATE master_usuarios SET sPassword = AES_ENCRYPT('Admin2026', "
                        "'RTV8493') WHERE IdUsuario = 1");
    // `entra` says whether that password should let the administrator in.
    struct Caso {
        const char* password;
        bool entra;
    };
    for (const Caso& c :
         {Caso{"Admin2026", true}, Caso{"ADMIN2026", true}, Caso{"Admin2025", false}}) {
        SCOPED_TRACE(c.password);
        guion.dialogos().clearShown();
        data::establecerSesion({});
        test::disconnectModule();
        abrir();
        hastaEtapa2("admin", c.password);
        acceso->btnAdelante->click();
        if (c.entra) {
            ASSERT_TRUE(esperarCierre());
            EXPECT_EQ(data::sesion().sUsuarioActual, "ADMIN");
            EXPECT_EQ(data::sesion().IdUsuarioActual, 1);
            EXPECT_TRUE(guion.dialogos().shown().isEmpty());
        } else {
            EXPECT_TRUE(acceso->isVisible());
            EXPECT_EQ(data::sesion().sUsuarioActual, "");
            EXPECT_FALSE(guion.dialogos().shown().isEmpty());
        }
    }
    // Restores the plain stored password so later tests find the row as loaded.
    test::runSql(kBase, "UPDATE master_usuarios SET sPassword = 'Admin2026' WHERE IdUsuario = 1");
}

TEST_F(AccesoTest, UsersSavedInTheUsersWindowLogIn) {
    // A new user with a role, and the administrator's own row saved again: both log in
    // with what was typed in the users window.
    test::connectModule(kBase);
    // The users window needs a module connection and a logged-in administrator before it can save.
    test::SesionDe(1, "admin", kBase);
    {
        shell::TfrmUsuario usuarios;
        // The window lives on the stack, so deleting itself on close would free it a second time.
        usuarios.setAttribute(Qt::WA_DeleteOnClose, false);
        usuarios.show();
        usuarios.FrmBarraSuperior1->btnAdd->click();
        usuarios.cxUsuario->setText("ventanilla");
        usuarios.cxNombre->setText("VERA VENTANILLA");
        usuarios.cxPassword->setText("Ventana2026");
        usuarios.cxRol->setEditorValue(2);
        usuarios.FrmBarraInferior1->btnPost->click();
        // editando() false after Post means the save went through. Any failure dialog shows up in
        // the check after the block.
        ASSERT_FALSE(usuarios.editando());
        ASSERT_TRUE(usuarios.uUsuarios.locate("sUsuario", "admin"));
        // Edit then Post with no changes saves the administrator's row again through the users
        // window.
        usuarios.FrmBarraSuperior1->btnEdit->click();
        usuarios.FrmBarraInferior1->btnPost->click();
        ASSERT_FALSE(usuarios.editando());
    }
    ASSERT_TRUE(guion.dialogos().shown().isEmpty()) << guion.dialogos().last().text.toStdString();
    struct Caso {
        const char* usuario;
        const char* password;
        const char* nombre;
    };
    for (const Caso& c : {Caso{"ventanilla", "Ventana2026", "VERA VENTANILLA"},
                          Caso{"admin", "Admin2026", "ADMINISTRADOR"}}) {
        SCOPED_TRACE(c.usuario);
        data::establecerSesion({});
        test::disconnectModule();
        abrir();
        hastaEtapa2(c.usuario, c.password);
        acceso->btnAdelante->click();
        ASSERT_TRUE(esperarCierre());
        EXPECT_EQ(data::sesion().sNombreUsuario, c.nombre);
    }
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
    // Removes the added user so the suite's database keeps only the loaded users.
    test::runSql(kBase, "DELETE FROM master_usuarios WHERE sUsuario = 'ventanilla'");
}

// Two wrong passwords give two warnings and a count of 2. An unknown name makes 3, and the fourth
// press ends the program.
TEST_F(AccesoTest, WrongPasswordsCountTowardTheAttemptLimit) {
    abrir();
    // A lowercase first letter makes an ordinary user's password wrong.
    hastaEtapa2("capturista", "captura2026"); // case counts for ordinary users
    for (int i = 0; i < 2; ++i)
        acceso->btnAdelante->click();
    EXPECT_EQ(guion.dialogos().texts(DialogKind::Warning), QStringList(2, "PASSWORD INCORRECTO "));
    EXPECT_EQ(acceso->iIntentos(), 2);
    EXPECT_TRUE(acceso->isVisible());
    EXPECT_TRUE(acceso->enEtapa2());
    // An unknown name counts with them; the next press ends the program even with the
    // right password.
    auto otraVez = [this](const char* usuario, const char* password) {
        acceso->DBs->hide(); // as typing another name does
        hastaEtapa2(usuario, password);
        acceso->btnAdelante->click();
    };
    otraVez("nadie", "x");
    EXPECT_EQ(guion.dialogos().last().text, "Ese Usuario No EXISTE");
    EXPECT_EQ(acceso->iIntentos(), 3);
    otraVez("capturista", "Captura2026");
    ASSERT_TRUE(esperarCierre());
    EXPECT_TRUE(acceso->salir());
    EXPECT_EQ(guion.dialogos().last().text,
              "Intento accesar en mas de 3 ocaciones. Saliendo del Sistema");
    EXPECT_EQ(data::sesion().sUsuarioActual, "");
}

// The administrator's wrong password also raises the count. A correct retry then closes the window
// without ending the program.
TEST_F(AccesoTest, TheAdministratorsWrongPasswordCountsToo) {
    abrir();
    hastaEtapa2("admin", "otra");
    acceso->btnAdelante->click();
    EXPECT_EQ(guion.dialogos().last().text, "PASSWORD INCORRECTO ");
    EXPECT_EQ(acceso->iIntentos(), 1);
    acceso->tsPassword->setText("Admin2026");
    acceso->btnAdelante->click();
    EXPECT_TRUE(esperarCierre());
    EXPECT_FALSE(acceso->salir());
}

// The 50 ms timer fires inside exec's own event loop. It checks that the reshown window is back at
// stage 1 with empty fields, then presses Salir so exec returns.
TEST_F(AccesoTest, ShownAgainForAChangeOfUserItStartsFromStageOne) {
    abrir();
    hastaEtapa2("capturista", "Captura2026");
    acceso->btnAdelante->click();
    ASSERT_TRUE(esperarCierre());
    ASSERT_FALSE(acceso->salir());
    bool revisado = false;
    QTimer::singleShot(50, acceso.get(), [this, &revisado] {
        revisado = true;
        EXPECT_TRUE(acceso->isVisible());
        EXPECT_FALSE(acceso->enEtapa2());
        EXPECT_TRUE(acceso->tsIdUsuario->text().isEmpty());
        EXPECT_TRUE(acceso->tsPassword->text().isEmpty());
        EXPECT_GT(acceso->cmbServer->count(), 0);
        acceso->btnAbortar->click();
    });
    // exec shows the window again after it was accepted.
    acceso->exec();
    EXPECT_TRUE(revisado);
    EXPECT_TRUE(acceso->salir());
}

// plano's password fails to decrypt. Neither an empty password nor the text stored in the column
// logs in, and each gives one warning.
TEST_F(AccesoTest, APasswordThatCannotBeDecryptedMatchesNothing) {
    for (const char* password : {"", "sin cifrar"}) {
        SCOPED_TRACE(password);
        guion.dialogos().clearShown();
        test::disconnectModule();
        abrir();
        hastaEtapa2("plano", password);
        acceso->btnAdelante->click();
        EXPECT_EQ(guion.dialogos().texts(DialogKind::Warning),
                  QStringList({"PASSWORD INCORRECTO "}));
        EXPECT_TRUE(acceso->isVisible());
        EXPECT_EQ(data::sesion().sUsuarioActual, "");
    }
}

// Three presses with an unknown name make a count of 3 without closing the window.
TEST_F(AccesoTest, ThreeUnknownNamesThenTheFourthPressEndsTheProgram) {
    abrir();
    hastaEtapa2("nadie", "x");
    for (int i = 0; i < 3; ++i)
        acceso->btnAdelante->click();
    EXPECT_EQ(guion.dialogos().texts(DialogKind::Warning), QStringList(3, "Ese Usuario No EXISTE"));
    EXPECT_EQ(acceso->iIntentos(), 3);
    EXPECT_TRUE(acceso->isVisible());
    // Whatever the fourth press holds.
    acceso->tsIdUsuario->setText("capturista");
    acceso->tsPassword->setText("Captura2026");
    acceso->btnAdelante->click();
    ASSERT_TRUE(esperarCierre());
    EXPECT_TRUE(acceso->salir());
    EXPECT_EQ(guion.dialogos().last().text,
              "Intento accesar en mas de 3 ocaciones. Saliendo del Sistema");
    EXPECT_EQ(data::sesion().sUsuarioActual, "");
}

// An inactive user and a quote-bearing name are both reported as unknown, and each counts as an
// attempt.
TEST_F(AccesoTest, InactiveAndInjectedNamesDoNotExist) {
    abrir();
    for (const char* nombre : {"inactivo", "x' or '1'='1"}) {
        acceso->tsIdUsuario->setText(nombre);
        acceso->tsPassword->setText("Inactivo1");
        acceso->btnAdelante->click(); // stage 1
        ASSERT_TRUE(acceso->enEtapa2());
        elegir(kBase);
        acceso->btnAdelante->click();
        EXPECT_EQ(guion.dialogos().last().text, "Ese Usuario No EXISTE") << nombre;
        // Hiding the list sends the next press back to stage 1, which the next round expects.
        acceso->DBs->hide();
    }
    EXPECT_EQ(acceso->iIntentos(), 2);
    EXPECT_EQ(data::sesion().sUsuarioActual, "");
}

// On a database without users, only the exact lowercase pair admin/admin enters, with id 0. A
// wrong password or a capitalised name is reported as unknown.
TEST_F(AccesoTest, FirstRunAdministratorOnADatabaseWithoutUsers) {
    struct Caso {
        const char* usuario;
        const char* password;
        bool entra;
    };
    const Caso casos[] = {
        {"admin", "otra", false}, {"Admin", "admin", false}, {"admin", "admin", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + "/" + c.password);
        guion.dialogos().clearShown();
        test::disconnectModule();
        abrir();
        acceso->tsIdUsuario->setText(c.usuario);
        acceso->tsPassword->setText(c.password);
        acceso->btnAdelante->click();
        elegir(kBaseVacia);
        acceso->btnAdelante->click();
        if (c.entra) {
            ASSERT_TRUE(esperarCierre());
            EXPECT_EQ(data::sesion().sUsuarioActual, "ADMIN");
            EXPECT_EQ(data::sesion().IdUsuarioActual, 0);
            EXPECT_TRUE(guion.dialogos().shown().isEmpty());
        } else {
            EXPECT_EQ(guion.dialogos().last().text, "Ese Usuario No EXISTE");
            EXPECT_TRUE(acceso->isVisible());
        }
    }
    // Where users exist, the same words do not open it.
    test::disconnectModule();
    data::establecerSesion({});
    abrir();
    hastaEtapa2("admin", "admin");
    acceso->btnAdelante->click();
    EXPECT_EQ(guion.dialogos().last().text, "PASSWORD INCORRECTO ");
    EXPECT_EQ(data::sesion().sUsuarioActual, "");
}

// ------------------------------------------------------------------ other controls

TEST_F(AccesoTest, SalirEndsWithoutDatabaseWork) {
    // Salir closes the window and marks it as ending the program, with no connection and no
    // dialog.
    abrir();
    acceso->btnAbortar->click();
    ASSERT_TRUE(esperarCierre());
    EXPECT_TRUE(acceso->salir());
    EXPECT_FALSE(data::connection().Uconnection.connected());
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
}

// Neither Escape nor a close request hides the window.
TEST_F(AccesoTest, EscapeAndTheCloseBoxDoNotLeave) {
    abrir();
    QTest::keyClick(acceso.get(), Qt::Key_Escape);
    acceso->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(acceso->isVisible());
}

TEST_F(AccesoTest, EnterWalksServerNamePasswordAndFocusColours) {
    abrir();
    // Focus moves only inside the active window, so the test waits for activation before pressing
    // keys.
    QApplication::setActiveWindow(acceso.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(acceso.get()));
    acceso->cmbServer->setFocus();
    QTest::keyClick(acceso->cmbServer, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), acceso->tsIdUsuario);
    // The focused field gets the highlight colour, and the field it left goes back to white.
    EXPECT_EQ(acceso->tsIdUsuario->palette().color(QPalette::Base), QColor("#00BDCD"));
    QTest::keyClick(acceso->tsIdUsuario, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), acceso->tsPassword);
    EXPECT_EQ(acceso->tsIdUsuario->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(acceso->tsPassword->palette().color(QPalette::Base), QColor("#00BDCD"));
    QTest::keyClick(acceso->tsPassword, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), acceso->btnAdelante);
    EXPECT_FALSE(acceso->enEtapa2()); // Enter moved there without pressing it
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
    // Enter on the focused button presses it.
    QTest::keyClick(acceso->btnAdelante, Qt::Key_Return);
    EXPECT_TRUE(acceso->enEtapa2());
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
}

// The first press gets a wrong code and an error. The second press has its input cancelled, so
// exactly three dialogs are shown.
TEST_F(AccesoTest, RegistrationNeedsTheAccessCode) {
    abrir();
    guion.dialogos().answerText("otra").answerCancel();
    acceso->btnConexion->click();
    acceso->btnConexion->click();
    const auto mostrados = guion.dialogos().shown();
    ASSERT_EQ(mostrados.size(), 3);
    EXPECT_EQ(mostrados[0].kind, DialogKind::Input);
    EXPECT_EQ(mostrados[0].title, "¡Registro de Host para conexiones!");
    EXPECT_EQ(mostrados[0].text, "Ingresar contraseña:");
    EXPECT_EQ(mostrados[1].kind, DialogKind::Error);
    EXPECT_EQ(mostrados[1].text, "Contraseña incorrecta, no puede acceder a conexiones!");
    EXPECT_EQ(mostrados[2].kind, DialogKind::Input); // cancelled: nothing more
}

TEST_F(AccesoTest, TheRightCodeOpensTheRegistrationAndASaveIsReadAgain) {
    abrir();
    int abiertas = 0;
    // Inside the registration window: add an entry and save everything.
    auto registrar = [&abiertas] {
        auto* alta = qobject_cast<app::TfrmAltaServidor*>(QApplication::activeModalWidget());
        if (!alta)
            return false;
        ++abiertas;
        alta->btnNuevaConexion->trigger();
        alta->tsConexion->setText("Nueva");
        alta->tsServidor->setText("10.0.0.8");
        alta->btnGuardar->trigger();
        alta->btnGuardarSalir->trigger();
        return true;
    };
    // The function captures itself by reference so it can schedule its own retry every 10 ms.
    std::function<void()> intentar = [&] {
        if (!registrar())
            QTimer::singleShot(10, intentar);
    };
    // Queued before the click, because the click opens the code dialog and then the modal window,
    // and returns only after they close.
    QTimer::singleShot(0, intentar);
    guion.dialogos().answerText(app::kCodigoRegistro);
    acceso->btnConexion->click();
    EXPECT_EQ(abiertas, 1);
    QStringList nombres;
    for (int i = 0; i < acceso->cmbServer->count(); ++i)
        nombres << acceso->cmbServer->itemText(i);
    // The combo is read again after the save, with the new entry last and the first entry
    // selected.
    EXPECT_EQ(nombres, QStringList({"Prueba", "Caído", "Cuenta mala", "Nueva"}));
    EXPECT_EQ(acceso->cmbServer->currentIndex(), 0);
    // After the save, neither temporary copy remains, while the connections file still exists.
    EXPECT_FALSE(QFile::exists(app::CopiaRelectura()));
    EXPECT_FALSE(QFile::exists(app::CopiaRegistro()));
    EXPECT_TRUE(app::ExisteArchivoConexiones());
}

} // namespace
