// The users window against the private server: adding a user with a role and password,
// editing without touching the password, the administrator's row, cancel and delete.
#include "data/connection.h"
#include "data/dataset.h"
#include "datatest.h"
#include "escenario.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dblookup.h"
#include "platform/editors/dbmaskedit.h"
#include "platform/grid/gridview.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "shell/usuarios.h"
#include "support/testdb.h"
#include "support/userinput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

using namespace orva;
using platform::DialogKind;

namespace {

// Shared database name used by the suite setup, each test's connection and the separate connection
// that valor opens.
const std::string kBase = "shell_usuarios";

// Reads one value through a connection of its own, apart from the window's, so it sees only what
// the window actually stored. It returns the first field after opening, or a null QVariant when
// the query yields no rows; such a null reads as 0 through toInt and as empty through toString.
QVariant valor(const QString& sql) {
    data::DbConnection otra;
    test::configure(otra, kBase);
    otra.connect();
    data::Dataset consulta(&otra);
    consulta.setSql(sql);
    consulta.open();
    return consulta.isEmpty() ? QVariant() : consulta.field(0).value();
}

class UsuariosTest : public testing::Test {
protected:
    // The database is created and loaded once per suite, so rows written by one test stay there
    // for the tests that follow.
    static void SetUpTestSuite() {
        test::createDatabase(kBase);
        test::CargarUsuarios(kBase);
    }
    // The connection and session as user 1 are set up before the window is built. WA_DeleteOnClose
    // is cleared so closing the window cannot delete the object the unique_ptr still owns. The
    // window is shown so isVisible checks and clicks work on real widgets.
    void SetUp() override {
        test::Conectar(kBase);
        test::SesionDe(1, QStringLiteral("admin"), kBase);
        w = std::make_unique<shell::TfrmUsuario>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->resize(1024, 700);
        w->show();
    }
    // The window is destroyed first, while the connection it used is still open.
    void TearDown() override {
        w.reset();
        test::disconnectModule();
    }
    // Moves the list's current record to the row whose sUsuario equals the name. A false result
    // means no such row, and the tests turn that into a fatal assertion.
    bool ir(const QString& usuario) {
        return w->uUsuarios.locate(QStringLiteral("sUsuario"), usuario);
    }
    void aceptar() { w->FrmBarraInferior1->btnPost->click(); }

    // Records the dialogs the window raises and supplies scripted answers to confirmations. An
    // empty shown() means the window raised no message.
    test::Guion guion;
    std::unique_ptr<shell::TfrmUsuario> w;
};

TEST_F(UsuariosTest, OpensTheListWithThePanelHiddenAndEveryButtonEnabled) {
    EXPECT_EQ(w->windowTitle(), "Usuarios");
    EXPECT_EQ(w->lblTitulo->text(), "CATALOGO DE USUARIOS");
    EXPECT_EQ(w->uUsuarios.recordCount(), 5);
    EXPECT_FALSE(w->PanelDatos->isVisible());
    // Only visible record buttons are checked; hidden ones are allowed to be disabled.
    for (QToolButton* b : w->FrmBarraSuperior1->botonesDeRegistro()) {
        if (!b->isHidden()) {
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        }
    }
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
}

TEST_F(UsuariosTest, AddingStoresThePasswordForTheLoginAndTheRoleLink) {
    w->FrmBarraSuperior1->btnAdd->click();
    ASSERT_TRUE(w->PanelDatos->isVisible());
    EXPECT_FALSE(w->cxGrid->isEnabled());
    EXPECT_EQ(w->operacion(), "Agregar");
    EXPECT_EQ(w->cxPassword->echoMode(), QLineEdit::Password);
    w->cxUsuario->setText("nuevo");
    w->cxNombre->setText("NORA NUEVA");
    w->cxCorreo->setText("nora@orva.mx");
    w->cxTelefono->setEditorValue("(771)123-4567");
    w->cxPassword->setText("Nueva2026");
    w->cxRol->setEditorValue(2);
    aceptar();
    // If a dialog did appear, its text is printed to explain why the save failed.
    ASSERT_TRUE(guion.dialogos().shown().isEmpty()) << guion.dialogos().last().text.toStdString();
    EXPECT_FALSE(w->PanelDatos->isVisible());
    EXPECT_TRUE(w->cxGrid->isEnabled());
    EXPECT_EQ(w->operacion(), "Agregar"); // kept until the next add or edit
    // The loaded users take ids 1 to 5, so the new one is 6; this holds only while no earlier test
    // has added a row.
    EXPECT_EQ(valor("SELECT IdUsuario FROM master_usuarios WHERE sUsuario = 'nuevo'").toInt(), 6);
    // The stored password is encrypted: decrypting it with the key in the query must give back the
    // typed text.
    EXPECT_EQ(valor("SELECT CONVERT(AES_DECRYPT(sPassword, 'RTV8493') USING utf8mb4) FROM "
                    "master_usuarios WHERE sUsuario = 'nuevo'")
                  .toString(),
              "Nueva2026");
    EXPECT_EQ(valor("SELECT Telefono FROM master_usuarios WHERE sUsuario = 'nuevo'").toString(),
              "(771)123-4567");
    // The form never sets EActivo, yet the saved row must hold "Si".
    EXPECT_EQ(valor("SELECT EActivo FROM master_usuarios WHERE sUsuario = 'nuevo'").toString(),
              "Si");
    // The link row takes the user's id as its own id, so "6/2" means IdRolUsuario 6 and IdRol 2,
    // the role chosen above.
    EXPECT_EQ(valor("SELECT CONCAT(IdRolUsuario, '/', IdRol) FROM admin_roles_usuarios WHERE "
                    "IdUsuario = 6")
                  .toString(),
              "6/2");
    // The save writes exactly one log line in kardex_sistema, built as "Agrega Usuario - sNombre:
    // " + login + " - " + name.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM kardex_sistema WHERE SDescripcion = "
                    "'Agrega Usuario - sNombre: nuevo - NORA NUEVA'")
                  .toInt(),
              1);
    // The list shows the saved row with its role.
    EXPECT_EQ(w->uUsuarios.fieldByName("sUsuario").asString(), "nuevo");
    EXPECT_EQ(w->uUsuarios.fieldByName("Departamento").asString(), "ESTADOS");
    // The list carries the readable password in PasswordDecript.
    EXPECT_EQ(w->uUsuarios.fieldByName("PasswordDecript").asString(), "Nueva2026");
}

TEST_F(UsuariosTest, EditingWithoutTouchingThePasswordKeepsIt) {
    // One user to edit, the password the form must show for it, and how its row stores that
    // password.
    struct Caso {
        const char* usuario;
        const char* password;
        const char* guardada; ///< how the row keeps it
    };
    // The capturista row holds encrypted bytes and the admin row holds plain text ("tal cual").
    // Both must come through an edit that only changes the mail.
    for (const Caso& c :
         {Caso{"capturista", "Captura2026", "cifrada"}, Caso{"admin", "Admin2026", "tal cual"}}) {
        SCOPED_TRACE(c.usuario);
        ASSERT_TRUE(ir(c.usuario));
        w->FrmBarraSuperior1->btnEdit->click();
        EXPECT_EQ(w->operacion(), "Edit");
        // Editing fills the password box with the readable password, so posting that text back
        // unchanged must leave the stored value as it was.
        EXPECT_EQ(w->cxPassword->text(), c.password);
        w->cxCorreo->setText(QStringLiteral("cambio@orva.mx"));
        aceptar();
        ASSERT_TRUE(guion.dialogos().shown().isEmpty());
        const QString donde = QStringLiteral(" FROM master_usuarios WHERE sUsuario = '%1'")
                                  .arg(QLatin1String(c.usuario));
        // COALESCE reads either form: AES_DECRYPT yields NULL for the plain-text row, so the raw
        // column is used instead.
        EXPECT_EQ(valor("SELECT COALESCE(CONVERT(AES_DECRYPT(sPassword, 'RTV8493') USING "
                        "utf8mb4), CONVERT(sPassword USING utf8mb4))" +
                        donde)
                      .toString(),
                  c.password);
        EXPECT_EQ(valor("SELECT sMail" + donde).toString(), "cambio@orva.mx");
        // The role link is kept, one per user.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM admin_roles_usuarios ru JOIN master_usuarios u ON "
                        "u.IdUsuario = ru.IdUsuario WHERE u.sUsuario = '" +
                        QLatin1String(c.usuario) + "'")
                      .toInt(),
                  1);
    }
}

TEST_F(UsuariosTest, ChangingTheRoleMovesTheLink) {
    // The user partidos has IdUsuario 3 and starts with role 3.
    ASSERT_TRUE(ir("partidos"));
    w->FrmBarraSuperior1->btnEdit->click();
    EXPECT_EQ(w->cxRol->editorValue().toInt(), 3);
    w->cxRol->setEditorValue(4);
    aceptar();
    ASSERT_TRUE(guion.dialogos().shown().isEmpty());
    // GROUP_CONCAT over every link of user 3 gives "4" only if the old link was replaced rather
    // than joined by a second one.
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(IdRol) FROM admin_roles_usuarios WHERE IdUsuario = 3")
                  .toString(),
              "4");
}

TEST_F(UsuariosTest, ARefusedSaveKeepsWhatWasTypedAndWritesNothing) {
    // The log count is taken first so the test can prove a refused save writes no log line.
    const int kardex = valor("SELECT COUNT(*) FROM kardex_sistema").toInt();
    w->FrmBarraSuperior1->btnAdd->click();
    w->cxUsuario->setText("capturista"); // taken: the server refuses it
    w->cxNombre->setText("OTRA ROSA");
    w->cxPassword->setText("Otra1");
    w->cxRol->setEditorValue(1);
    aceptar();
    // The duplicate login brings exactly one error dialog.
    EXPECT_EQ(guion.dialogos().texts(DialogKind::Error).size(), 1);
    // The window stays in edit mode with the panel open and the typed values intact, so the clerk
    // can correct them.
    EXPECT_TRUE(w->editando());
    EXPECT_TRUE(w->PanelDatos->isVisible());
    EXPECT_EQ(w->cxNombre->text(), "OTRA ROSA");
    EXPECT_EQ(w->cxPassword->text(), "Otra1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM master_usuarios WHERE sNombre = 'OTRA ROSA'").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM kardex_sistema").toInt(), kardex);
    // Corrected, the same save goes through with its role link.
    w->cxUsuario->setText("otrarosa");
    aceptar();
    EXPECT_FALSE(w->editando());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM admin_roles_usuarios ru JOIN master_usuarios u ON "
                    "u.IdUsuario = ru.IdUsuario WHERE u.sUsuario = 'otrarosa' AND ru.IdRol = 1")
                  .toInt(),
              1);
}

TEST_F(UsuariosTest, CancelLeavesNothingBehind) {
    const int usuarios = valor("SELECT COUNT(*) FROM master_usuarios").toInt();
    const int enlaces = valor("SELECT COUNT(*) FROM admin_roles_usuarios").toInt();
    w->FrmBarraSuperior1->btnAdd->click();
    w->cxUsuario->setText("cancelado");
    w->FrmBarraInferior1->btnCancel->click();
    EXPECT_FALSE(w->editando());
    EXPECT_FALSE(w->PanelDatos->isVisible());
    // Cancelling an add leaves both the user count and the link count unchanged.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM master_usuarios").toInt(), usuarios);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM admin_roles_usuarios").toInt(), enlaces);
}

TEST_F(UsuariosTest, DeleteAsksThenLogsAndTakesTheLinksAlong) {
    // The user and its link are inserted directly on the server, so the list is refreshed before
    // it can find them.
    test::runSql(kBase, "INSERT INTO master_usuarios (IdUsuario, sUsuario, sNombre) VALUES "
                        "(50, 'borrable', 'BORIS BORRABLE');"
                        "INSERT INTO admin_roles_usuarios VALUES (50, 2, 50);");
    w->btnRefreshClick();
    ASSERT_TRUE(ir("borrable"));
    // The first answer is No, and the user must still be there afterwards.
    guion.dialogos().answerNo();
    w->FrmBarraSuperior1->btnDelete->click();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM master_usuarios WHERE IdUsuario = 50").toInt(), 1);
    guion.dialogos().answerYes();
    w->FrmBarraSuperior1->btnDelete->click();
    // Both attempts asked the same question, so two identical texts were recorded.
    EXPECT_EQ(guion.dialogos().texts(DialogKind::Confirm),
              QStringList(2, "¿Desea eliminar el registro seleccionado?"));
    EXPECT_EQ(w->operacion(), "Elimina");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM master_usuarios WHERE IdUsuario = 50").toInt(), 0);
    // Deleting the user also removes its role links.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM admin_roles_usuarios WHERE IdUsuario = 50").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM kardex_sistema WHERE SDescripcion = "
                    "'Elimina Usuario - sNombre: borrable - BORIS BORRABLE'")
                  .toInt(),
              1);
}

TEST_F(UsuariosTest, DeletingAUserAnotherAdministratorEditsSaysSoInSpanish) {
    test::runSql(kBase, "INSERT INTO master_usuarios (IdUsuario, sUsuario, sNombre) VALUES "
                        "(51, 'ocupado', 'OSCAR OCUPADO');");
    // Another workstation edits the user and holds its row lock.
    test::RowHeldElsewhere ajena(kBase, "select * from master_usuarios order by IdUsuario",
                                 "IdUsuario", 51);

    // Here the row is selected by real clicks on the grid's tree view rather than through locate.
    test::click(w->FrmBarraSuperior1->btnRefresh);
    test::clickCell(w->cxGrid->treeView(), test::rowWithText(w->cxGrid->treeView(), "ocupado"));
    ASSERT_EQ(w->uUsuarios.fieldByName("sUsuario").asString(), "ocupado");
    guion.dialogos().answerYes();
    test::click(w->FrmBarraSuperior1->btnDelete);
    // The lock makes the delete fail with this Spanish message, and the row remains.
    EXPECT_EQ(guion.dialogos().texts(DialogKind::Error),
              QStringList({"Otro usuario está modificando este registro. Intente más tarde."}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM master_usuarios WHERE IdUsuario = 51").toInt(), 1);
    // The lock is released explicitly, after the checks.
    ajena.release();
}

} // namespace
