// The assignment window against a real database: the list, adds, edits and new
// positions with the ids and current-movement flags they leave, the refusals the user
// sees, and the context menu that re-links the selected rows.
#include "asignacionesprueba.h"
#include "assignments/asignaciones.h"
#include "data/connection.h"
#include "data/notices.h"
#include "datatest.h"
#include "people/listafija.h"
#include "platform/editors/dbdateedit.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dblookup.h"
#include "platform/grid/gridview.h"
#include "platform/progress/progressstrip.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "support/testdb.h"
#include "support/userinput.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

using namespace orva;
using assignments::Rol;
using platform::DialogKind;

namespace {

// The database this suite creates once. Tests that add rows of their own delete them again so
// later tests see the same data.
const std::string kBase = "assignments_asignaciones";

class Asignaciones : public test::PruebaAsignaciones {
protected:
    // The database is filled once for the whole suite with test::MovimientosVentana.
    static void SetUpTestSuite() { test::CrearBaseAsignaciones(kBase, test::MovimientosVentana()); }
    void SetUp() override { entrar(kBase); }
    /// The voter-key cell of that movement's row in the grid.
    QModelIndex celda(int idAsignacion) {
        const int fila = static_cast<int>(
            test::Columna(w->uAsignaciones, QStringLiteral("IdAsignacion")).indexOf(idAsignacion));
        if (fila < 0)
            return {};
        platform::GridView* grid = w->cxGridViewAsignaciones;
        const QModelIndex i = grid->gridModel()->indexOfSourceRow(fila);
        return i.sibling(i.row(), grid->column(QStringLiteral("SINE")));
    }
    /// Clicks the row of that movement.
    void enfocar(int idAsignacion) {
        // The click must also move the dataset's current record to that movement, or later steps
        // would act on another row.
        test::clickCell(w->cxGridViewAsignaciones->treeView(), celda(idAsignacion));
        ASSERT_EQ(w->uAsignaciones.value(QStringLiteral("IdAsignacion")).toInt(), idAsignacion);
    }
    /// "Asignar Nuevo Puesto" on that movement's row, answered Sí: the window adds.
    void nuevoPuesto(int idAsignacion) {
        enfocar(idAsignacion);
        d().answerYes();
        test::click(w->cxNuevoPuesto);
        ASSERT_TRUE(w->editando());
    }
    /// Adds the row of that movement to the grid's selection, with Ctrl and a click.
    void seleccionar(int idAsignacion) {
        test::clickCell(w->cxGridViewAsignaciones->treeView(), celda(idAsignacion),
                        Qt::ControlModifier);
    }
    /// Opens the grid's menu on that movement's row and reads whether a role's item is
    /// enabled; the menu is closed again.
    bool habilitado(int idAsignacion, Rol rol, int cual) {
        test::rightClickCell(w->cxGridViewAsignaciones->treeView(), celda(idAsignacion));
        const bool si = item(rol, cual)->isEnabled();
        // Escape is pressed until no popup remains, closing any open submenu as well as the menu.
        while (QApplication::activePopupWidget())
            test::press(Qt::Key_Escape);
        return si;
    }
    /// Chooses a role's item from the grid's menu on that movement's row.
    void menu(int idAsignacion, Rol rol, int cual) {
        test::rightClickCell(w->cxGridViewAsignaciones->treeView(), celda(idAsignacion));
        // The path is the role's group caption from TablaRoles, then the item's caption.
        test::chooseMenu(
            {QString::fromUtf8(assignments::TablaRoles()[static_cast<std::size_t>(rol)].grupo),
             item(rol, cual)->text()});
    }
    static QString sql(const char* texto) { return QString::fromUtf8(texto); }
    static QVariant valor(const QString& consulta) { return test::Valor(consulta); }
    // The id the next saved movement is expected to take. Comparing it before and after a save
    // shows whether anything was written.
    static int siguienteId() {
        return valor(sql("SELECT MAX(IdAsignacion) + 1 FROM activ_asignaciones")).toInt();
    }
    // The movement's EActualMov value, "Si" or "No".
    static QString actual(int idAsignacion) {
        return valor(QStringLiteral("SELECT EActualMov FROM activ_asignaciones WHERE "
                                    "IdAsignacion = %1")
                         .arg(idAsignacion))
            .toString();
    }
    // Roles come in the order Líder, Coordinador, Coordinador Independiente, Activista, and each
    // has 0 Seleccionar, 1 Aplicar and 2 Omitir, as the captions test expects.
    QAction* item(Rol rol, int cual) {
        return w->accionesRol[static_cast<std::size_t>(rol)][static_cast<std::size_t>(cual)];
    }
};

} // namespace

TEST_F(Asignaciones, ListsTheCurrentMovementsOfTheUsersStructures) {
    abrir();
    EXPECT_EQ(w->objectName(), "frmAsignaciones");
    // Only current movements in the user's structures are listed: 3 belongs to structure C and 18
    // is an earlier movement.
    EXPECT_EQ(w->cxLblEstructuras->text(), "ESTRUCTURAS ASIGNADAS: [A ,B]");
    const QList<QVariant> ids = test::Columna(w->uAsignaciones, QStringLiteral("IdAsignacion"));
    EXPECT_TRUE(ids.contains(1) && ids.contains(2) && ids.contains(17));
    EXPECT_FALSE(ids.contains(3)) << "structure C is not the user's";
    EXPECT_FALSE(ids.contains(18)) << "an earlier movement is not listed";
    EXPECT_EQ(test::Columna(w->uEstructuras, QStringLiteral("IdEstructura")),
              QList<QVariant>({3, 7}));
    EXPECT_FALSE(w->PanelDatos->isVisible());
    // Opening shows neither the data panel nor the progress panel, and no dialog.
    EXPECT_FALSE(w->panelProgreso->isVisible());
    EXPECT_TRUE(d().shown().isEmpty());
    const QStringList visibles = [this] {
        QStringList t;
        for (const auto& c : w->cxGridViewAsignaciones->visibleColumns())
            t << c.caption;
        return t;
    }();
    EXPECT_EQ(visibles, QStringList({"INE", "Nombre", "Cargo", "Estructura", "Tipo Movimiento",
                                     "Grado Estudios", "Edad", "Género", "Zona", "Líder",
                                     "Coordinador", "Activista", "Motivo", "Localidad"}));
}

TEST_F(Asignaciones, AUserWithoutStructuresIsToldAndSeesNone) {
    // User 2 has no structures. The window reports it and lists no movements, but the structures
    // list holds all 3 because its filter is empty.
    test::Entrar(2, QStringLiteral("capturista"), kBase);
    abrir();
    EXPECT_EQ(d().texts(DialogKind::Error),
              QStringList({"El administrador no ha asignado Estructuras para este Usuario!"}));
    EXPECT_EQ(w->cxLblEstructuras->text(), "ESTRUCTURAS ASIGNADAS: [ NINGUNA ]");
    EXPECT_EQ(w->uAsignaciones.recordCount(), 0);
    EXPECT_EQ(w->uEstructuras.recordCount(), 3) << "an empty filter restricts nothing";
}

TEST_F(Asignaciones, AddingStartsAnAltaWithItsDefaultsAndSavesIt) {
    abrir();
    // An add takes the next id at once, before anything is saved.
    const int id = siguienteId();
    test::click(w->FrmBarraSuperior1->btnAdd);
    ASSERT_TRUE(w->editando());
    EXPECT_EQ(w->accion(), "Agrega");
    EXPECT_TRUE(w->PanelDatos->isVisible());
    EXPECT_FALSE(w->cxGridViewAsignaciones->isEnabled());
    // The record buttons wait while the row is being added.
    EXPECT_FALSE(w->FrmBarraSuperior1->btnAdd->isEnabled());
    EXPECT_FALSE(w->FrmBarraSuperior1->btnDelete->isEnabled());
    EXPECT_EQ(w->uAsignaciones.value(QStringLiteral("IdAsignacion")).toInt(), id);
    // An add is always an Alta dated today, and the motives offered are only the one of type Alta.
    EXPECT_EQ(w->lcbTipoMovimiento->currentText(), "Alta");
    EXPECT_FALSE(w->lcbTipoMovimiento->isEnabled());
    EXPECT_EQ(w->cxFechaMovimiento->date(), QDate::currentDate());
    EXPECT_EQ(w->lcbCargo->editorValue().toInt(), 4);
    EXPECT_EQ(w->lcbMotivo->editorValue().toInt(), 1);
    EXPECT_EQ(w->lcbMotivo->count(), 1) << "only motives of type Alta";
    EXPECT_EQ(w->lcbZona->editorValue().toInt(), 1);
    EXPECT_EQ(w->lcbGradoEstudios->editorValue().toInt(), 1);
    EXPECT_EQ(w->lcbEstadoCivil->editorValue().toInt(), 1);
    EXPECT_EQ(w->lcbEstructura->editorValue().toInt(), 3) << "no structure 1: the list's own";
    // Only people without a current movement are offered.
    EXPECT_EQ(test::Columna(w->uPromovido, QStringLiteral("IdPersonal")).size(), 2);
    // Candidate superiors of A: its current leaders, coordinators and activists.
    EXPECT_TRUE(test::Columna(w->uActivista, QStringLiteral("IdPersonal")).contains(8));

    // Choosing the person fills the elector key from their record.
    test::choose(w->lcbPromovido, QStringLiteral("AP13 AM13 P13"));
    EXPECT_EQ(w->cxClaveElector->text(), "PERSONA00000000013");
    test::click(w->FrmBarraInferior1->btnPost);
    EXPECT_FALSE(w->editando());
    EXPECT_TRUE(d().texts(DialogKind::Error).isEmpty())
        << d().texts(DialogKind::Error).join(';').toStdString();
    // The saved row holds person 13, key, Alta, position 4 and "Si".
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT(IdPersonal, SINE, ETipoMovimiento, IdCargo, "
                                   "EActualMov) FROM activ_asignaciones WHERE IdAsignacion = %1")
                        .arg(id))
                  .toString(),
              "13PERSONA00000000013Alta4Si");
    // The log entry names the action, the movement type and the person.
    EXPECT_EQ(test::EntradasBitacora(
                  sql("Agrega Asignación - Movimiento: Alta - Colaborador AP13 AM13 P13")),
              1);
    EXPECT_TRUE(w->uAsignaciones.locate(QStringLiteral("IdAsignacion"), id))
        << "the list was read again";
}

// An edit writes a new row with the next id instead of changing row 11. Leader 5 is set beforehand
// so the edit is seen to keep a superior who is no longer a candidate.
TEST_F(Asignaciones, AnEditedAssignmentTakesTheNextIdAndIsThePersonsOnlyCurrentOne) {
    // A leader who is no longer a candidate of the structure: the edit keeps him.
    test::runSql(kBase, "UPDATE activ_asignaciones SET IdLider = 5 WHERE IdAsignacion = 11");
    abrir();
    enfocar(11);
    const int id = siguienteId();
    test::click(w->FrmBarraSuperior1->btnEdit);
    ASSERT_TRUE(w->editando());
    EXPECT_EQ(w->accion(), "Edita");
    EXPECT_FALSE(w->lcbCargo->isEnabled()) << "an edit does not change the position";
    EXPECT_FALSE(w->lcbPromovido->currentText().isEmpty());
    test::typeInto(w->cxFaceBook, QStringLiteral("p7.face"));
    test::click(w->FrmBarraInferior1->btnPost);
    ASSERT_FALSE(w->editando()) << d().texts(DialogKind::Error).join(';').toStdString();
    // The movement replaced stays as history under its id, no longer current.
    EXPECT_EQ(actual(11), "No");
    // The new row holds person 7, position 2, the typed Facebook and "Si"; row 11 stays as "No".
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT(IdPersonal, IdCargo, SFaceBook, EActualMov) "
                                   "FROM activ_asignaciones WHERE IdAsignacion = %1")
                        .arg(id))
                  .toString(),
              "72p7.faceSi");
    EXPECT_EQ(valor(QStringLiteral("SELECT IdLider FROM activ_asignaciones WHERE IdAsignacion "
                                   "= %1")
                        .arg(id)),
              5);
    // Person 7's other current row, 10, also loses its flag, while row 12 of person 8 keeps its
    // own.
    EXPECT_EQ(actual(10), "No") << "the person's other row lost the flag";
    EXPECT_EQ(actual(12), "Si") << "other people keep theirs";
    EXPECT_EQ(test::EntradasBitacora(
                  sql("Edita Asignación - Movimiento: Modificación - Colaborador AP7 AM7 P7")),
              1);
}

TEST_F(Asignaciones, ANewPositionKeepsThePersonsOtherCurrentRow) {
    abrir();
    enfocar(12);
    const int id = siguienteId();
    // Answered No, the question is still shown but no editing starts.
    d().answerNo();
    test::click(w->cxNuevoPuesto);
    EXPECT_FALSE(w->editando()) << "answered No";
    EXPECT_EQ(d().last().text, sql("¿Desea Agregar un Nuevo Puesto para \"AP8 AM8 P8\" ?"));
    d().answerYes();
    test::click(w->cxNuevoPuesto);
    ASSERT_TRUE(w->editando());
    // A new position locks the person, frees the position and sets Modificación, copying the key
    // and structure 3 from row 12.
    EXPECT_EQ(w->accion(), "Nuevo Puesto");
    EXPECT_FALSE(w->lcbPromovido->isEnabled());
    EXPECT_TRUE(w->lcbCargo->isEnabled());
    EXPECT_EQ(w->lcbTipoMovimiento->currentText(), sql("Modificación"));
    EXPECT_EQ(w->cxClaveElector->text(), "PERSONA00000000008");
    EXPECT_EQ(w->lcbEstructura->editorValue().toInt(), 3);
    test::choose(w->lcbCargo, QStringLiteral("COORDINADOR"));
    test::click(w->FrmBarraInferior1->btnPost);
    ASSERT_FALSE(w->editando()) << d().texts(DialogKind::Error).join(';').toStdString();
    // Person 8 ends with two current rows, 12 and the new one.
    EXPECT_EQ(valor(sql("SELECT COUNT(*) FROM activ_asignaciones WHERE IdPersonal = 8 AND "
                        "EActualMov = 'Si'")),
              2);
    // The copied motive was an "Alta" one: the movement takes a motive of its own type.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT(IdCargo, ETipoMovimiento, IdUsuarioRealizo, "
                                   "IdMotivo) FROM activ_asignaciones WHERE IdAsignacion = %1")
                        .arg(id))
                  .toString(),
              sql("2Modificación13"));
    EXPECT_EQ(actual(12), "Si");
    EXPECT_EQ(test::EntradasBitacora(sql(
                  "Nuevo Puesto Asignación - Movimiento: Modificación - Colaborador AP8 AM8 P8")),
              1);
}

TEST_F(Asignaciones, ASavedMovementIsThePersonsOneCurrentMovementInItsPosition) {
    // Person 13 holds positions 3 (row 30) and 2 (row 31) in A for this test only.
    test::runSql(kBase, R"SQL(
INSERT INTO activ_asignaciones (IdAsignacion, IdPersonal, SINE, IdEstructura, IdCargo,
  DFechaMovimiento, ETipoMovimiento, IdMotivo, EActualMov) VALUES
 (30, 13, 'PERSONA00000000013', 3, 3, '2025-01-01', 'Alta', 1, 'Si'),
 (31, 13, 'PERSONA00000000013', 3, 2, '2025-01-01', 'Alta', 1, 'Si');
)SQL");
    abrir();
    enfocar(30);
    test::click(w->FrmBarraSuperior1->btnEdit);
    ASSERT_TRUE(w->editando());
    // Another workstation (an older program, or SQL typed by hand) takes the flag off the
    // movement being edited.
    test::runSql(kBase, "UPDATE activ_asignaciones SET EActualMov = 'No' WHERE IdAsignacion = 30");
    const int id = siguienteId();
    test::typeInto(w->cxFaceBook, QStringLiteral("p13.face"));
    test::click(w->FrmBarraInferior1->btnPost);
    ASSERT_FALSE(w->editando()) << d().texts(DialogKind::Error).join(';').toStdString();
    EXPECT_EQ(actual(id), "Si") << "the new movement is the current one";
    EXPECT_EQ(actual(30), "No");
    EXPECT_TRUE(test::Columna(w->uAsignaciones, QStringLiteral("IdAsignacion")).contains(id))
        << "the person is still listed";

    // A new position the person already holds would leave two current movements in it.
    test::runSql(kBase, "UPDATE activ_asignaciones SET EActualMov = 'Si' WHERE IdAsignacion = 31");
    test::click(w->FrmBarraSuperior1->btnRefresh);
    ASSERT_NO_FATAL_FAILURE(nuevoPuesto(31));
    test::choose(w->lcbCargo, QStringLiteral("COORDINADOR"));
    const int antes = siguienteId();
    test::click(w->FrmBarraInferior1->btnPost);
    EXPECT_TRUE(w->editando()) << "refused, still editing";
    EXPECT_EQ(d().texts(DialogKind::Error),
              QStringList(sql("La persona ya tiene un movimiento actual en este puesto; no se "
                              "guardó. Elija otro puesto o edite el movimiento que ya tiene.")));
    EXPECT_EQ(siguienteId(), antes) << "nothing written";
    EXPECT_EQ(test::EntradasBitacora(sql("Nuevo Puesto Asignación - Movimiento: Modificación - "
                                         "Colaborador AP13")),
              0);
    test::click(w->FrmBarraInferior1->btnCancel);
    // Person 13's rows are removed so later tests see the suite's data.
    test::runSql(kBase, "DELETE FROM activ_asignaciones WHERE IdPersonal = 13");
}

TEST_F(Asignaciones, ListsLostWithTheServerAreReadAgainAndAnEmptyPositionIsRefused) {
    abrir();
    {
        // The server goes while the list is read again: the positions are lost with it.
        test::SinServidor caido;
        test::click(w->FrmBarraSuperior1->btnRefresh);
        EXPECT_FALSE(d().texts(DialogKind::Error).isEmpty());
    }
    d().clearShown();
    const int id = siguienteId();
    ASSERT_NO_FATAL_FAILURE(nuevoPuesto(12));
    // The position list was lost, so the position stays empty. Saving is refused, focus goes to
    // lcbCargo and no row is written.
    test::click(w->FrmBarraInferior1->btnPost);
    EXPECT_TRUE(w->editando());
    EXPECT_EQ(d().texts(DialogKind::Error),
              QStringList(sql("El campo Cargo debe tener un valor.")));
    EXPECT_EQ(QApplication::focusWidget(), w->lcbCargo);
    EXPECT_EQ(siguienteId(), id) << "nothing written";
    test::click(w->FrmBarraInferior1->btnCancel);

    // Refrescar reads every list of the window again, not only the movements.
    d().clearShown();
    // A second refresh with the server back reads the positions again, so LÍDER can be chosen and
    // is saved as position 1.
    test::click(w->FrmBarraSuperior1->btnRefresh);
    ASSERT_NO_FATAL_FAILURE(nuevoPuesto(12));
    test::choose(w->lcbCargo, sql("LÍDER"));
    test::click(w->FrmBarraInferior1->btnPost);
    ASSERT_FALSE(w->editando()) << d().texts(DialogKind::Error).join(';').toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT IdCargo FROM activ_asignaciones WHERE IdAsignacion = %1")
                        .arg(id)),
              1);
    // The added row is deleted so the suite's data stays as it was.
    test::runSql(kBase, QStringLiteral("DELETE FROM activ_asignaciones WHERE IdAsignacion = %1")
                            .arg(id)
                            .toStdString());
}

TEST_F(Asignaciones, AnImpossibleDateIsToldAsSuchAndCancelarAnswersTheFirstClick) {
    abrir();
    enfocar(17); // a "Modificación": its date can be changed
    test::click(w->FrmBarraSuperior1->btnEdit);
    ASSERT_TRUE(w->editando());
    // The digits stand for 31/02/2026, a day that does not exist. Leaving the field with Tab
    // reports it.
    test::typeInto(w->cxFechaMovimiento, QStringLiteral("31022026"));
    test::press(Qt::Key_Tab);
    EXPECT_EQ(d().texts(DialogKind::Error),
              QStringList(sql("La fecha \"31022026\" en Fecha no existe. Escriba el día, el mes "
                              "y el año, por ejemplo 15/03/1985.")));
    // One click on Cancelar must end the edit even with the bad date still in the field.
    test::click(w->FrmBarraInferior1->btnCancel);
    EXPECT_FALSE(w->editando()) << "one click on Cancelar drops the edit";
}

TEST_F(Asignaciones, MotiveOneKeepsTheTypeAndDate) {
    abrir();
    // Row 2 has motive 1, so its type and date are locked while it is edited and free again after
    // Cancelar.
    enfocar(2);
    test::click(w->FrmBarraSuperior1->btnEdit);
    ASSERT_TRUE(w->editando());
    EXPECT_FALSE(w->lcbTipoMovimiento->isEnabled());
    EXPECT_FALSE(w->cxFechaMovimiento->isEnabled());
    test::click(w->FrmBarraInferior1->btnCancel);
    EXPECT_TRUE(w->lcbTipoMovimiento->isEnabled());
    EXPECT_TRUE(w->cxFechaMovimiento->isEnabled());
    EXPECT_TRUE(w->lcbCargo->isEnabled());
    // A motive other than 1 leaves them free.
    enfocar(17);
    test::click(w->FrmBarraSuperior1->btnEdit);
    EXPECT_TRUE(w->lcbTipoMovimiento->isEnabled());
    EXPECT_TRUE(w->cxFechaMovimiento->isEnabled());
    EXPECT_EQ(w->lcbMotivo->count(), 1) << "the motives of the row's own type";
}

TEST_F(Asignaciones, AMovementDatedBeforeThePersonsAltaIsRefused) {
    abrir();
    enfocar(17);
    test::click(w->FrmBarraSuperior1->btnEdit);
    ASSERT_TRUE(w->editando());
    const QString texto = sql("No se puede asignar una Fecha Menor a la fecha de \"Alta\" ");
    struct Caso {
        QDate fecha;
        bool rechazada;
    };
    // The person's Alta falls on 1 April 2025: 31 March is refused, while 1 April and later dates
    // are accepted.
    const Caso casos[] = {
        {QDate(2025, 3, 31), true}, {QDate(2025, 4, 1), false}, {QDate(2025, 6, 1), false}};
    for (const Caso& c : casos) {
        d().clearShown();
        // Typed as on paper, then left with Tab.
        test::typeInto(w->cxFechaMovimiento, c.fecha.toString(QStringLiteral("ddMMyyyy")));
        test::press(Qt::Key_Tab);
        EXPECT_EQ(d().texts(DialogKind::Error).contains(texto), c.rechazada)
            << c.fecha.toString(Qt::ISODate).toStdString();
    }
    // The date is typed without leaving the field, so only the save can refuse it. No row with the
    // next id may appear.
    test::typeInto(w->cxFechaMovimiento, QStringLiteral("01012025"));
    const int id = siguienteId();
    test::click(w->FrmBarraInferior1->btnPost);
    EXPECT_TRUE(w->editando()) << "the save is refused as well";
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM activ_asignaciones WHERE IdAsignacion "
                                   "= %1")
                        .arg(id)),
              0);
}

TEST_F(Asignaciones, DeletingIsAlwaysRefused) {
    abrir();
    const int filas = valor(sql("SELECT COUNT(*) FROM activ_asignaciones")).toInt();
    // Delete never removes a row; it shows the message and the row count stays the same.
    test::click(w->FrmBarraSuperior1->btnDelete);
    EXPECT_EQ(d().texts(DialogKind::Error),
              QStringList({"No se puede Eliminar Registro, notifique a administrador"}));
    EXPECT_EQ(valor(sql("SELECT COUNT(*) FROM activ_asignaciones")).toInt(), filas);
}

TEST_F(Asignaciones, TheStructureGivesTheCandidateSuperiors) {
    abrir();
    test::click(w->FrmBarraSuperior1->btnAdd);
    ASSERT_TRUE(w->editando());
    // Choosing structure B reads its candidate superiors again: 2 and 6 but not 8. The leader and
    // activist lists offer exactly those rows.
    test::choose(w->lcbEstructura, QStringLiteral("B"));
    const QList<QVariant> b = test::Columna(w->uActivista, QStringLiteral("IdPersonal"));
    EXPECT_TRUE(b.contains(2) && b.contains(6));
    EXPECT_FALSE(b.contains(8)) << "8 is in A";
    EXPECT_EQ(w->lcbLider->count(), b.size());
    EXPECT_EQ(w->lcbActivista->count(), b.size());
}

TEST_F(Asignaciones, ApplyingAnActivistToFourRowsLogsEachAndMovesTheBarByQuarters) {
    abrir();
    enfocar(12); // person 8
    // Before any choice only Seleccionar is enabled. After person 8 is chosen from row 12, only
    // Aplicar is.
    ASSERT_TRUE(habilitado(12, Rol::Activista, 0));
    EXPECT_FALSE(habilitado(12, Rol::Activista, 1));
    menu(12, Rol::Activista, 0);
    EXPECT_EQ(w->seleccionado(Rol::Activista), 8);
    EXPECT_FALSE(habilitado(12, Rol::Activista, 0));
    EXPECT_TRUE(habilitado(12, Rol::Activista, 1));

    // Row 13 is focused and 14, 15 and 16 are added with Ctrl, giving four rows to apply the
    // activist to.
    enfocar(13);
    for (int id : {14, 15, 16})
        seleccionar(id);
    QList<int> barra;
    bool visible = false;
    // The bar counts rows; what it shows is the share done.
    QObject::connect(w->panelProgreso->bar(), &QProgressBar::valueChanged, w.get(), [&](int v) {
        // The bar counts rows, so its value is turned into a share of the maximum; max(1, …) keeps
        // an empty bar from dividing by zero. Four rows give 25, 50, 75 and 100.
        barra << v * 100 / std::max(1, w->panelProgreso->bar()->maximum());
        visible = visible || w->panelProgreso->isVisible();
    });
    const int antes = test::EntradasBitacora(sql("Asignación Activista"));
    menu(16, Rol::Activista, 1);
    EXPECT_EQ(test::EntradasBitacora(sql("Asignación Activista")) - antes, 4);
    EXPECT_EQ(test::EntradasBitacora(sql("Asignación Activista AP8 AM8 P8 - Promovido AP9 AM9 P9")),
              1);
    // Zeros come from the bar being reset and are not steps of the work.
    barra.removeAll(0);
    EXPECT_EQ(barra, QList<int>({25, 50, 75, 100}));
    EXPECT_TRUE(visible);
    EXPECT_FALSE(w->panelProgreso->isVisible());
    EXPECT_EQ(d().texts(DialogKind::Information),
              QStringList({sql("Proceso terminado con éxito.")}));
    EXPECT_EQ(valor(sql("SELECT COUNT(*) FROM activ_asignaciones WHERE IdActivista = 8 AND "
                        "IdAsignacion IN (13, 14, 15, 16)")),
              4);
    // After applying, the selection is cleared and the chosen activist goes back to 0, so
    // Seleccionar is offered again.
    EXPECT_TRUE(w->cxGridViewAsignaciones->selectedSourceRows().isEmpty());
    EXPECT_EQ(w->seleccionado(Rol::Activista), 0);
    EXPECT_TRUE(habilitado(13, Rol::Activista, 0)) << "Seleccionar Activista again";
    EXPECT_FALSE(habilitado(13, Rol::Activista, 1));
    // The list shows the new activist.
    ASSERT_TRUE(w->uAsignaciones.locate(QStringLiteral("IdAsignacion"), 13));
    EXPECT_EQ(w->uAsignaciones.fieldByName(QStringLiteral("Activista")).asString(), "AP8 AM8 P8");
}

TEST_F(Asignaciones, TheIndependentCoordinatorFollowsItsOwnChoice) {
    abrir();
    enfocar(12);
    // Each coordinator kind has its own choice. Choosing the coordinator does not enable applying
    // an independent one.
    menu(12, Rol::Coordinador, 0);
    EXPECT_TRUE(habilitado(12, Rol::Coordinador, 1));
    EXPECT_FALSE(habilitado(12, Rol::Coordinador, 0));
    EXPECT_FALSE(habilitado(12, Rol::CoordinadorIndep, 1));
    EXPECT_TRUE(habilitado(12, Rol::CoordinadorIndep, 0));
    menu(12, Rol::CoordinadorIndep, 0);
    // Item 2, Omitir, forgets the coordinator, but the independent coordinator chosen as 8 stays.
    menu(12, Rol::Coordinador, 2); // forget the coordinator
    EXPECT_FALSE(habilitado(12, Rol::Coordinador, 1));
    EXPECT_TRUE(habilitado(12, Rol::CoordinadorIndep, 1));
    EXPECT_EQ(w->seleccionado(Rol::CoordinadorIndep), 8);
    EXPECT_EQ(w->seleccionado(Rol::Coordinador), 0);
}

TEST_F(Asignaciones, TheMenuCaptionsOfTheFourRoles) {
    abrir();
    QStringList textos;
    for (const auto& grupo : w->accionesRol)
        for (QAction* a : grupo)
            textos << a->text();
    // The captions must match exactly, in role order and item order.
    EXPECT_EQ(
        textos,
        QStringList({sql("Seleccionar Líder"), sql("Aplicar Líder a selecionados"),
                     sql("Omitir Seleccion Líder"), "Seleccionar Coordinador",
                     "Aplicar Coordinador a seleccionados", sql("Omitir Selección Coordinador"),
                     "Seleccionar Coordinador Independiente",
                     "Aplicar Coordinador Independiete a seleccionados",
                     "Omitir seleccionar Coordinador Independiente", "Seleccionar Activista",
                     "Aplicar Activista a seleccionados", sql("Omitir Selección Activista")}));
}

// A person inserted by SQL during an add becomes choosable only when master_personal is announced
// as changed. A notice for another table does not change the count.
TEST_F(Asignaciones, ASavedPersonReachesThePeopleOffered) {
    abrir();
    test::click(w->FrmBarraSuperior1->btnAdd);
    ASSERT_TRUE(w->editando());
    const int antes = w->uPromovido.recordCount();
    test::runSql(kBase, R"SQL(
INSERT INTO master_personal (IdPersonal, SCodigo, SNombre, SAPaterno, SAMaterno, ESexo,
  DFechaNacimiento, SINE, IVigencia, ETramiteINE, SDomicilio, IdCodigoPostal, IdMunicipio,
  IdSeccion, IdLocalidad, Activo, FechaAlta) VALUES
 (40, 'PER0000040', 'NUEVO', 'ALTA', 'RECIENTE', 'Hombre', '1990-01-01', 'PERSONA00000000040',
  2030, 'No', 'X', 1, 1, 100, 1, 'Si', '2025-01-01'))SQL");
    emit data::changeNotices().tableChanged(QStringLiteral("master_personal"));
    EXPECT_EQ(w->uPromovido.recordCount(), antes + 1);
    emit data::changeNotices().tableChanged(QStringLiteral("activ_zonas"));
    EXPECT_EQ(w->uPromovido.recordCount(), antes + 1);
}
