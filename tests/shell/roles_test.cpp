// The roles window, the rights editor of a role and the structure assignment window,
// against the private server.
#include "catalogs/paneldatos.h"
#include "catalogs/registro.h"
#include "catalogs/ventanacatalogo.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "datatest.h"
#include "escenario.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dblookup.h"
#include "platform/grid/gridview.h"
#include "platform/ribbon/ribbon.h"
#include "platform/ribbon/ribboncommand.h"
#include "shell/asignacionestructuras.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "shell/comandos.h"
#include "shell/permisos.h"
#include "shell/permisosroles.h"
#include "shell/registrousuarios.h"
#include "shell/roles.h"
#include "shell/ventanas.h"
#include "support/testdb.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace orva;
using platform::DialogKind;

namespace {

// Name of the test database. SetUpTestSuite creates it once, and SetUp, valor and the helpers all
// reach it by this name, so rows written by one test stay for the later tests of the run.
const std::string kBase = "shell_roles";

// The database persists across tests, but each test gets a new fixture. That fixture has a new
// ribbon and a connection plus session as user 1 ("admin"), opened in that order by SetUp.
class RolesTest : public testing::Test {
protected:
    // Runs once before the suite. It adds four options, three of them with the ids the second test
    // treats as reserved and one on tab 0, two structures, and an assignment of structure 7 to
    // user 2. The structure test expects that assignment as the one row already there.
    static void SetUpTestSuite() {
        test::createDatabase(kBase);
        test::CargarUsuarios(kBase);
        test::runSql(kBase, R"SQL(
INSERT INTO master_opciones (IdOpcion, SNombreForm_Programa, SDescripcion, IdTab) VALUES
 (231, 'opcReservada231', 'Reservada 231', 3), (252, 'opcReservada252', 'Reservada 252', 3),
 (316, 'opcReservada316', 'Reservada 316', 4), (400, 'opcSinPestana', 'Sin pestaña', 0);
INSERT INTO activ_estructuras (IdEstructura, SCodigo, SDescripcion) VALUES
 (3, 'ETR000003', 'NORTE'), (7, 'ETR000007', 'SUR');
INSERT INTO activ_usuarios_estructuras (IdUsuario, IdEstructura) VALUES (2, 7);
)SQL");
    }
    // The ribbon built here is the one permisos hands to the rights editor, whose commands the
    // first tests expect to find as options.
    void SetUp() override {
        test::Conectar(kBase);
        test::SesionDe(1, QStringLiteral("admin"), kBase);
        shell::ConstruirRibbon(ribbon);
    }
    // Drops the module connection after each test so the next SetUp connects afresh.
    void TearDown() override { test::disconnectModule(); }

    // Reads the first column of the first row through a connection of its own, so checks see what
    // the windows have written to the database. An empty result gives a null QVariant, which toInt
    // turns into 0 and toString into an empty string.
    static QVariant valor(const QString& sql) {
        data::DbConnection otra;
        test::configure(otra, kBase);
        otra.connect();
        data::Dataset consulta(&otra);
        consulta.setSql(sql);
        consulta.open();
        return consulta.isEmpty() ? QVariant() : consulta.field(0).value();
    }
    // Returns 0 when no option has that program name, e.g. "btnComandoNuevo" before the editor
    // first opens.
    static int idOpcion(const QString& nombre) {
        return valor("SELECT IdOpcion FROM master_opciones WHERE SNombreForm_Programa = '" +
                     nombre + "'")
            .toInt();
    }
    // Opens and shows the rights editor for role rol. The tests read the database right after this
    // returns, expecting missing commands registered and the role's right rows filled by then.
    std::unique_ptr<shell::TfrmPermisosRoles> permisos(int rol) {
        auto w = std::make_unique<shell::TfrmPermisosRoles>(nullptr, &ribbon);
        w->setIdRol(rol);
        w->show();
        return w;
    }

    // Records the dialogs shown during a test and hands out the answers queued with answerYes and
    // answerNo. Tests read the dialogs back by kind.
    test::Guion guion;
    platform::Ribbon ribbon;
};

// ------------------------------------------------------------------ rights editor

TEST_F(RolesTest, ANewCommandBecomesAnOptionFullyGrantedForTheRoleOpened) {
    // First group of the third tab (index 2). The button's last argument, 3, is what the test
    // later finds stored as the option's IdTab ("Comando Nuevo/3/Si").
    platform::RibbonGroup* grupo = ribbon.tabs().at(2)->groups().first();
    grupo->addButton("btnComandoNuevo", "Comando Nuevo", 3);
    // The command is not yet an option, so any row found after the editor opens was created by it.
    ASSERT_EQ(idOpcion("btnComandoNuevo"), 0);
    auto w = permisos(2);
    // On failure, the streamed text shows the last dialog's message.
    ASSERT_TRUE(guion.dialogos().shown().isEmpty()) << guion.dialogos().last().text.toStdString();
    const int id = idOpcion("btnComandoNuevo");
    ASSERT_GT(id, 0);
    // CONCAT joins description, tab and active flag, so one string compare checks all three.
    EXPECT_EQ(valor("SELECT CONCAT(SDescripcion, '/', IdTab, '/', EActivo) FROM master_opciones "
                    "WHERE IdOpcion = " +
                    QString::number(id))
                  .toString(),
              "Comando Nuevo/3/Si");
    // The six rights in the order acceder, insertar, editar, eliminar, imprimir, exportar, all
    // "Si" for the new option.
    EXPECT_EQ(valor("SELECT CONCAT(acceder, insertar, editar, eliminar, imprimir, exportar) FROM "
                    "admin_permisos_roles WHERE IdRol = 2 AND IdOpcion = " +
                    QString::number(id))
                  .toString(),
              "SiSiSiSiSiSi");
    // Shown under its module with every box ticked.
    QTreeWidgetItem* fila = w->fila(id);
    // fila maps an option id to its tree row. Column 0 holds the name and columns 1 to 6 the
    // rights, in the same order as the CONCAT above.
    ASSERT_NE(fila, nullptr);
    EXPECT_EQ(fila->text(0), "Comando Nuevo");
    EXPECT_EQ(fila->parent()->text(0), "Gestión Dazoduvav");
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(fila->checkState(c), Qt::Checked);
    // Opened again, nothing is registered twice.
    w.reset();
    // Reopening runs the registration again. The count of 1 shows that an existing name is not
    // inserted a second time.
    auto otra = permisos(2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM master_opciones WHERE SNombreForm_Programa = "
                    "'btnComandoNuevo'")
                  .toInt(),
              1);
}

TEST_F(RolesTest, CommandsTaggedZeroOr123AndReservedOptionsAreSkipped) {
    // Opening the editor for role 3 fills in that role's missing right rows, which the checks
    // below read.
    auto w = permisos(3);
    // Window arrangement (tag 0) and "Acoplar"/"Cerrar Todo"/skins (123) are never options.
    for (const char* nombre : {"cascada", "mosaicohorizontal", "AcoplarDesacoplar", "Cerrar_Todo"})
        EXPECT_EQ(idOpcion(nombre), 0) << nombre;
    // Options 231, 252 and 316 get no right row; the others, tab 0 included, do.
    for (int reservada : {231, 252, 316})
        EXPECT_EQ(valor("SELECT COUNT(*) FROM admin_permisos_roles WHERE IdRol = 3 AND IdOpcion "
                        "= " +
                        QString::number(reservada))
                      .toInt(),
                  0)
            << reservada;
    // Option 400 sits on tab 0 yet still gets a right row; only the three reserved ids are left
    // out.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM admin_permisos_roles WHERE IdRol = 3 AND IdOpcion = 400")
                  .toInt(),
              1);
    // Counts options outside the reserved ids that still lack a role 3 right. Zero means every gap
    // was filled, not just the seeded options.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM master_opciones o WHERE o.IdOpcion NOT IN (231, 252, "
                    "316) AND NOT EXISTS (SELECT 1 FROM admin_permisos_roles p WHERE p.IdRol = 3 "
                    "AND p.IdOpcion = o.IdOpcion)")
                  .toInt(),
              0);
    // The role kept what it had: Insertar "No" on dxOptPartidos.
    EXPECT_EQ(valor("SELECT insertar FROM admin_permisos_roles WHERE IdRol = 3 AND IdOpcion = " +
                    QString::number(idOpcion("dxOptPartidos")))
                  .toString(),
              "No");
    // "Aceptar" walks the options without stopping at the reserved ones or tab 0.
    w->FrmBarraInferior1->btnPost->click();
    // No dialog at all, so neither the reserved options nor the tab 0 option stopped the save with
    // a message.
    EXPECT_TRUE(guion.dialogos().shown().isEmpty());
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(RolesTest, ARightSetToNoDisablesThatButtonForTheRolesUsers) {
    catalogs::RegistrarCatalogos();
    const int estados = idOpcion("dxOptEstados");
    {
        // The editor lives in this block so it is destroyed before the session switches to user 2.
        auto w = permisos(2);
        QTreeWidgetItem* fila = w->fila(estados);
        ASSERT_NE(fila, nullptr);
        // The row is made current first, since the editor writes a row's boxes only when the user
        // leaves it.
        w->cxGrid->setCurrentItem(fila);
        fila->setCheckState(2, Qt::Unchecked); // Insertar
        // Written when the user moves to another row.
        EXPECT_EQ(valor("SELECT insertar FROM admin_permisos_roles WHERE IdRol = 2 AND IdOpcion "
                        "= " +
                        QString::number(estados))
                      .toString(),
                  "Si");
        // Leaving the Estados row is what writes it: insertar reads "Si" before this line and "No"
        // after it.
        w->cxGrid->setCurrentItem(w->fila(idOpcion("dxOptZonas")));
        EXPECT_EQ(valor("SELECT insertar FROM admin_permisos_roles WHERE IdRol = 2 AND IdOpcion "
                        "= " +
                        QString::number(estados))
                      .toString(),
                  "No");
        // A box changed on the last row is written by "Aceptar".
        fila->setCheckState(6, Qt::Unchecked); // Exportar
        // "Aceptar" also saves the current row, giving "SiNoSiSiSiNo": Insertar (second) and
        // Exportar (sixth) are off.
        w->FrmBarraInferior1->btnPost->click();
        EXPECT_EQ(valor("SELECT CONCAT(acceder, insertar, editar, eliminar, imprimir, exportar) "
                        "FROM admin_permisos_roles WHERE IdRol = 2 AND IdOpcion = " +
                        QString::number(estados))
                      .toString(),
                  "SiNoSiSiSiNo");
    }
    // From here the test runs as user 2, whose buttons it expects to follow the role 2 rights just
    // edited.
    test::SesionDe(2, QStringLiteral("capturista"), kBase);
    // zModulosPermisos is closed before reloading and again at the end, so rights loaded under one
    // session do not carry into the next.
    data::connection().zModulosPermisos.close();
    shell::AbrirPermisosUsuario();
    QWidget* ventana = shell::AbrirVentana("frmEstados", "dxOptEstados");
    auto* estadosVentana = qobject_cast<catalogs::TfrmCatalogo*>(ventana);
    ASSERT_NE(estadosVentana, nullptr);
    estadosVentana->show();
    // Add and Export are off because Insertar and Exportar are "No"; Edit and Print stay on
    // because their rights are "Si".
    EXPECT_FALSE(estadosVentana->FrmBarraSuperior1->btnAdd->isEnabled());
    EXPECT_TRUE(estadosVentana->FrmBarraSuperior1->btnEdit->isEnabled());
    EXPECT_FALSE(estadosVentana->FrmBarraSuperior1->btnExporta->isEnabled());
    EXPECT_TRUE(estadosVentana->FrmBarraSuperior1->btnPrinter->isEnabled());
    delete ventana;
    data::connection().zModulosPermisos.close();
}

TEST_F(RolesTest, TheFilterRowHidesOtherPrograms) {
    auto w = permisos(1);
    // Typing in the filter hides every program row that does not match, and clearing it shows them
    // again.
    w->cxFiltro->setText("estados");
    QTreeWidgetItem* estados = w->fila(idOpcion("dxOptEstados"));
    QTreeWidgetItem* zonas = w->fila(idOpcion("dxOptZonas"));
    ASSERT_TRUE(estados && zonas);
    EXPECT_FALSE(estados->isHidden());
    EXPECT_TRUE(zonas->isHidden());
    w->cxFiltro->clear();
    EXPECT_FALSE(zonas->isHidden());
}

// ------------------------------------------------------------------ roles window

TEST_F(RolesTest, RolesAddWithFolioAndOpenTheirRights) {
    shell::RegistrarUsuarios();
    shell::setModuloActual("dxOptEstados"); // whatever came before: no rights apply here
    shell::TfrmRoles w;
    // Stops the close from deleting a window that lives on the stack.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Roles");
    EXPECT_EQ(w.lblTitulo->text(), "CATALOGO DE ROLES");
    EXPECT_TRUE(w.FrmBarraSuperior1->btnAdd->isEnabled());
    // The kardex count is taken before the insert. It is equal afterwards, so adding a role writes
    // no kardex row.
    const int kardex = valor("SELECT COUNT(*) FROM kardex_sistema").toInt();
    w.FrmBarraSuperior1->btnAdd->click();
    qobject_cast<QLineEdit*>(w.editor("SDescripcion"))->setText("SUPERVISOR");
    w.PanelDatos->findChild<shell::TFrmBarraInferior*>()->btnPost->click();
    ASSERT_TRUE(guion.dialogos().shown().isEmpty()) << guion.dialogos().last().text.toStdString();
    EXPECT_EQ(valor("SELECT CONCAT(IdRol, '/', EActivo) FROM admin_roles WHERE SDescripcion = "
                    "'SUPERVISOR'")
                  .toString(),
              "5/Si");
    // The folio code given to the new role begins with "ROL".
    EXPECT_TRUE(
        valor("SELECT SCodigo FROM admin_roles WHERE IdRol = 5").toString().startsWith("ROL"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM kardex_sistema").toInt(), kardex);

    // "Asignar Permisos": the editor of the current role, with its name, modal.
    QString rol;
    bool modal = false;
    // The editor opens modally, so the click below blocks in its event loop. This zero-delay timer
    // fires inside that loop, reads the active modal widget and cancels it so click() can return.
    // If no editor is found, modal and rol keep their defaults and the checks fail.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<shell::TfrmPermisosRoles*>(QApplication::activeModalWidget());
        if (!editor)
            return;
        modal = editor->isModal();
        rol = editor->cxRol->text();
        editor->FrmBarraInferior1->btnCancel->click();
    });
    w.btnAsignarPermisos->click();
    EXPECT_TRUE(modal);
    EXPECT_EQ(rol, "SUPERVISOR");

    // A role that users still have is not deleted, and says why.
    ASSERT_TRUE(w.uDatos->locate("IdRol", 2));
    // Yes is queued for the confirmation, so the refusal comes from the relation check, not from
    // the answer.
    guion.dialogos().answerYes();
    w.FrmBarraSuperior1->btnDelete->click();
    EXPECT_EQ(guion.dialogos().texts(DialogKind::Warning),
              QStringList{"No se puede eliminar el elemento seleccionado porque está relacionado "
                          "con otros registros."});
    // Role 2 is still in the table after the refused delete.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM admin_roles WHERE IdRol = 2").toInt(), 1);
}

// ------------------------------------------------------------------ structure assignment

TEST_F(RolesTest, StructuresAreAssignedOnceAndRemovedAfterTheQuestion) {
    shell::TfrmAsignacionEstructuras w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Asignacion de Estructuras");
    ASSERT_TRUE(w.uUsuarios.locate("sUsuario", "capturista"));
    // seleccionarUsuario takes the user from the current record of uUsuarios, so it follows the
    // locate. capturista has only structure 7, hence one assigned row.
    w.seleccionarUsuario();
    EXPECT_EQ(w.FIdUsuarioSel, 2);
    EXPECT_EQ(w.uAsignadas.recordCount(), 1);

    // Nothing chosen yet.
    w.btnAsignar->click();
    // Structure 3 is chosen. The first click assigns it; the second finds it already present and
    // only informs.
    w.cxEstructura->setEditorValue(3);
    w.btnAsignar->click();
    w.btnAsignar->click(); // the same one again: only told
    // A single warning, from the click made before any structure was chosen.
    EXPECT_EQ(guion.dialogos().texts(DialogKind::Warning),
              QStringList{"Seleccione una estructura antes de asignar."});
    EXPECT_EQ(guion.dialogos().texts(DialogKind::Information),
              QStringList({"Estructura asignada correctamente.",
                           "La estructura ya está asignada a este usuario."}));
    // The seeded 7 plus the new 3, in id order.
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(IdEstructura ORDER BY IdEstructura) FROM "
                    "activ_usuarios_estructuras WHERE IdUsuario = 2")
                  .toString(),
              "3,7");
    EXPECT_EQ(w.uAsignadas.recordCount(), 2);

    // Removing asks first.
    guion.dialogos().clearShown();
    ASSERT_TRUE(w.uAsignadas.locate("IdEstructura", 7));
    // No keeps both rows. The row is located again before the Yes attempt.
    guion.dialogos().answerNo();
    w.btnEliminar->click();
    EXPECT_EQ(w.uAsignadas.recordCount(), 2);
    ASSERT_TRUE(w.uAsignadas.locate("IdEstructura", 7));
    guion.dialogos().answerYes();
    w.btnEliminar->click();
    // Both attempts ask the same question, once each.
    EXPECT_EQ(guion.dialogos().texts(DialogKind::Confirm),
              QStringList(2, "¿Desea desasignar la estructura seleccionada?"));
    EXPECT_EQ(guion.dialogos().texts(DialogKind::Information),
              QStringList{"Estructura desasignada."});
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(IdEstructura) FROM activ_usuarios_estructuras WHERE "
                    "IdUsuario = 2")
                  .toString(),
              "3");

    // Another user with none: nothing to remove.
    guion.dialogos().clearShown();
    // This user has no assigned structure, so the right-hand list is empty and removal only warns.
    ASSERT_TRUE(w.uUsuarios.locate("sUsuario", "partidos"));
    w.seleccionarUsuario();
    w.btnEliminar->click();
    EXPECT_EQ(guion.dialogos().texts(DialogKind::Warning),
              QStringList{"Seleccione una estructura en la lista derecha para desasignar."});
}

// Each click on btnAsignarEstructuras must open a separate window rather than reuse one, so two
// clicks give two visible windows.
TEST_F(RolesTest, UsersWindowOpensANewStructureWindowAtEveryClick) {
    shell::RegistrarUsuarios();
    shell::AbrirVentana("frmUsuario");
    // The users window is found among top-level widgets by object name, since AbrirVentana's
    // result is not kept.
    QWidget* usuarios = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == "frmUsuario")
            usuarios = t;
    ASSERT_NE(usuarios, nullptr);
    auto* boton = usuarios->findChild<QPushButton*>("btnAsignarEstructuras");
    ASSERT_NE(boton, nullptr);
    boton->click();
    boton->click();
    int abiertas = 0;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == "frmAsignacionEstructuras" && t->isVisible()) {
            ++abiertas;
            t->close();
        }
    EXPECT_EQ(abiertas, 2);
    usuarios->close();
    // Runs pending deleteLater calls, so windows deleted on close are gone before the next test
    // starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
