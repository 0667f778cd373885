// The assignment window as a clerk works it: every step a click or a key delivered to
// the window, every list opened and read as it shows, every result checked in the
// database. Lists that open empty, edits that cannot be saved, motives of the wrong type,
// rows left behind by a find text and people made their own superior all fail here.
#include "asignacionesprueba.h"
#include "assignments/asignaciones.h"
#include "assignments/historial.h"
#include "data/connection.h"
#include "datatest.h"
#include "people/listafija.h"
#include "platform/editors/dbdateedit.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dblookup.h"
#include "platform/grid/gridview.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "support/testdb.h"
#include "support/userinput.h"

#include <QCheckBox>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace orva;
using platform::DialogKind;
using test::choose;
using test::click;
using test::popupRows;
using test::press;
using test::shown;
using test::typeInto;

namespace {

// Drives the assignment window against one database built once for the whole suite; before each
// test the fixture only logs in and opens the window, so rows a test saves are still there for the
// tests after it. Helpers wrap the toolbar buttons, collect the error texts shown, and read one
// row of activ_asignaciones as a single slash-joined string, so a whole record compares in one
// check. A save is expected to insert a new movement row, so each test takes MAX(IdAsignacion)+1
// before pressing Aceptar and then reads that id back.
const std::string kBase = "assignments_captura";

// Besides the suites' movements: row 12 (P8, motive 1) has its four superiors set, and
// row 13 (P9, in B) is an "Alta" of the second Alta motive, 5.
const QString kAna = QStringLiteral("LUNA SOTO ANA");
// Names as the lookups show them; choosing kAna, kP7 and kP8 stores ids 1, 7 and 8, as the first
// test's expected row shows.
const QString kP7 = QStringLiteral("AP7 AM7 P7");
const QString kP8 = QStringLiteral("AP8 AM8 P8");

class Captura : public test::PruebaAsignaciones {
protected:
    // Row 12's superiors are set to 1, 7, 7, 7 so that the edit test can read them back as kAna,
    // kP7, kP7, kP7 and check that a save carries them over unchanged.
    static void SetUpTestSuite() {
        test::CrearBaseAsignaciones(kBase, test::MovimientosVentana());
        test::runSql(kBase, R"SQL(
INSERT INTO activ_motivos (IdMotivo, SCodigo, sDescripcion, ETipoMovimiento) VALUES
 (5, 'MOT000005', 'RECOMENDADO', 'Alta');
UPDATE activ_asignaciones SET IdMotivo = 5 WHERE IdAsignacion = 13;
UPDATE activ_asignaciones SET IdLider = 1, IdCoordinador = 7, IdCoordinadorIndep = 7,
  IdActivista = 7 WHERE IdAsignacion = 12;
)SQL");
    }
    // The database is not rebuilt here, so each test sees whatever earlier tests of the suite
    // saved.
    void SetUp() override {
        entrar(kBase);
        abrir();
    }

    QTreeView* lista() const { return w->cxGridViewAsignaciones->treeView(); }
    /// Clicks the row of the person with that voter key.
    void enfocar(const QString& ine) {
        test::clickCell(lista(), test::rowWithText(lista(), ine));
        // Guards every later step: the grid click must have moved the dataset's current record to
        // that person, otherwise edits would act on another row.
        ASSERT_EQ(w->uAsignaciones.fieldByName(QStringLiteral("SINE")).asString(), ine);
    }
    void agregar() { click(w->FrmBarraSuperior1->btnAdd); }
    void editar() { click(w->FrmBarraSuperior1->btnEdit); }
    void aceptar() { click(w->FrmBarraInferior1->btnPost); }
    void cancelar() { click(w->FrmBarraInferior1->btnCancel); }
    /// Clicks "Aceptar": saved when the panel closed and nothing was said.
    testing::AssertionResult guardado() {
        aceptar();
        // A panel still open means Aceptar was refused; an error dialog also counts as a failure
        // even if the panel closed.
        if (w->editando() || !errores().isEmpty())
            return testing::AssertionFailure()
                   << "not saved: " << errores().join(u';').toStdString();
        return testing::AssertionSuccess();
    }
    // Error texts collected so far; they accumulate until d().clearShown(), which the cancel test
    // relies on to check that a message was shown only once.
    QStringList errores() { return d().texts(DialogKind::Error); }
    // CONCAT_WS joins the listed columns with '/', e.g. "IdLider, IdCoordinador" of row 12 gives
    // "1/7"; it skips NULL columns, while an empty string still leaves an empty slot, as in
    // "/Alta/No". The column list is pasted into the SQL as is.
    static QString fila(const char* columnas, int idAsignacion) {
        return test::Valor(QStringLiteral("SELECT CONCAT_WS('/', %1) FROM activ_asignaciones "
                                          "WHERE IdAsignacion = %2")
                               .arg(QLatin1String(columnas))
                               .arg(idAsignacion))
            .toString();
    }
    // Must be read before the save; afterwards it would point one past the row just inserted.
    static int siguienteId() {
        return test::Valor(QStringLiteral("SELECT MAX(IdAsignacion) + 1 FROM activ_asignaciones"))
            .toInt();
    }
};

} // namespace

TEST_F(Captura, AnAddStoresThePersonAndTheFourSuperiorsChosenFromTheirLists) {
    agregar();
    ASSERT_TRUE(w->editando());
    // Each superior list shows the structure's candidates by name.
    for (platform::DbLookup* caja :
         {w->lcbLider, w->lcbCoordinador, w->lcbCoordinadorIndep, w->lcbActivista}) {
        SCOPED_TRACE(caja->objectName().toStdString());
        // All four superior lookups offer the same three candidates, in this order.
        EXPECT_EQ(popupRows(caja), QStringList({kP7, kP8, kAna}));
    }
    // The people offered, with the voter key under its caption.
    const QStringList promovidos = popupRows(w->lcbPromovido);
    EXPECT_TRUE(promovidos.contains(QStringLiteral("AP13 AM13 P13 | PERSONA00000000013")))
        << promovidos.join(u';').toStdString();
    // Collects the headers of the popup's visible columns only, so hidden key columns do not
    // count.
    QStringList titulos;
    auto* vista = qobject_cast<QTreeView*>(w->lcbPromovido->view());
    for (int c = 0; c < vista->model()->columnCount(); ++c)
        if (!vista->isColumnHidden(c))
            titulos << vista->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"Nombre", "INE"}));

    const int id = siguienteId();
    choose(w->lcbPromovido, QStringLiteral("AP13 AM13 P13"));
    // Choosing the person fills in their voter key on its own.
    EXPECT_EQ(shown(w->cxClaveElector), "PERSONA00000000013");
    choose(w->lcbLider, kAna);
    choose(w->lcbCoordinador, kP7);
    choose(w->lcbCoordinadorIndep, kP8);
    // The keyboard walks the list by name, never by number.
    click(w->lcbActivista);
    press(Qt::Key_Escape);
    press(Qt::Key_Down);
    EXPECT_TRUE(QStringList({kP7, kP8, kAna}).contains(shown(w->lcbActivista)))
        << shown(w->lcbActivista).toStdString();
    choose(w->lcbActivista, kP7);
    // Checks that working the Activista box did not disturb a box chosen earlier.
    EXPECT_EQ(shown(w->lcbLider), kAna);
    ASSERT_TRUE(guardado());
    // Person 13, Ana as 1, P7 as 7, P8 as 8, P7 as 7; an add defaults to Alta with motive 1,
    // current.
    EXPECT_EQ(fila("IdPersonal, IdLider, IdCoordinador, IdCoordinadorIndep, IdActivista, "
                   "ETipoMovimiento, IdMotivo, EActualMov",
                   id),
              "13/1/7/8/7/Alta/1/Si");
    // Exactly one log entry, so a save writes the log once.
    EXPECT_EQ(test::EntradasBitacora(QStringLiteral(
                  "Agrega Asignación - Movimiento: Alta - Colaborador AP13 AM13 P13")),
              1);
}

TEST_F(Captura, AnAltaRowIsEditedKeepingItsSuperiorsAndItsHistory) {
    // Motive 1 fixes the type and the date; another Alta motive leaves them free.
    struct Caso {
        const char* ine;
        int idAsignacion;
        bool tipoFijo;
    };
    // Row 12 has motive 1, which locks type and date; row 13 has motive 5, which leaves both
    // editable.
    const Caso casos[] = {{"PERSONA00000000008", 12, true}, {"PERSONA00000000009", 13, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ine);
        // Clears the errors collected during the previous case so that guardado() judges this case
        // alone.
        d().clearShown();
        enfocar(QLatin1String(c.ine));
        // Snapshot before the edit; the new row must carry exactly these values.
        const QString antes = fila("IdLider, IdCoordinador, IdCoordinadorIndep, IdActivista, "
                                   "DFechaMovimiento, IdMotivo",
                                   c.idAsignacion);
        editar();
        ASSERT_TRUE(w->editando());
        EXPECT_EQ(w->lcbTipoMovimiento->isEnabled(), !c.tipoFijo);
        EXPECT_EQ(w->cxFechaMovimiento->isEnabled(), !c.tipoFijo);
        EXPECT_EQ(shown(w->lcbTipoMovimiento), "Alta");
        // Only row 12 had its superiors set during setup.
        if (c.idAsignacion == 12) {
            EXPECT_EQ(shown(w->lcbLider), kAna);
            EXPECT_EQ(shown(w->lcbCoordinador), kP7);
            EXPECT_EQ(shown(w->lcbCoordinadorIndep), kP7);
            EXPECT_EQ(shown(w->lcbActivista), kP7);
        }
        const int id = siguienteId();
        typeInto(w->cxTwitter, QStringLiteral("@nuevo"));
        ASSERT_TRUE(guardado());
        // Editing only the Twitter field copies superiors, date and motive into the new row.
        EXPECT_EQ(fila("IdLider, IdCoordinador, IdCoordinadorIndep, IdActivista, "
                       "DFechaMovimiento, IdMotivo",
                       id),
                  antes);
        EXPECT_EQ(fila("STwitter, ETipoMovimiento, EActualMov", id), "@nuevo/Alta/Si");
        // The movement replaced stays as history, no longer current.
        EXPECT_EQ(fila("STwitter, ETipoMovimiento, EActualMov", c.idAsignacion), "/Alta/No");
    }
}

TEST_F(Captura, AnAltaTurnedIntoAModificacionTakesAMotiveOfItsType) {
    enfocar(QStringLiteral("PERSONA00000000009"));
    // Row 13, or the movement an earlier test of the suite replaced it with.
    const int anterior = w->uAsignaciones.value(QStringLiteral("IdAsignacion")).toInt();
    editar();
    ASSERT_TRUE(w->editando());
    // An Alta offers both Alta motives by name: INGRESO (id 1) and RECOMENDADO (id 5).
    EXPECT_EQ(popupRows(w->lcbMotivo), QStringList({"INGRESO", "RECOMENDADO"}));
    choose(w->lcbTipoMovimiento, QStringLiteral("Modificación"));
    // Switching the type narrows the motives to CAMBIO and selects it, stored as id 3.
    EXPECT_EQ(popupRows(w->lcbMotivo), QStringList({"CAMBIO"}));
    EXPECT_EQ(shown(w->lcbMotivo), "CAMBIO");
    // The date is typed as ddMMyyyy digits; Tab leaves the box so the value is committed before
    // saving.
    typeInto(w->cxFechaMovimiento, QStringLiteral("01062025"));
    press(Qt::Key_Tab);
    const int id = siguienteId();
    ASSERT_TRUE(guardado());
    EXPECT_EQ(fila("ETipoMovimiento, IdMotivo, DFechaMovimiento, EActualMov", id),
              "Modificación/3/2025-06-01/Si");
    // The replaced row keeps its Alta type and motive 5 and only stops being current.
    EXPECT_EQ(fila("ETipoMovimiento, IdMotivo, EActualMov", anterior), "Alta/5/No");
    // In force between the two dates: the earlier movement.
    assignments::TfrmAsignaciones_historial h;
    h.resize(1024, 768);
    h.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h));
    // Checking "vigentes" filters the history to movements in force on the date typed next.
    click(h.chkVigentes);
    typeInto(h.cxFechaVigente, QStringLiteral("01032025"));
    press(Qt::Key_Tab);
    // Confirms the digits were read as 1 March 2025, which lies before the new movement's 1 June
    // date.
    EXPECT_EQ(shown(h.cxFechaVigente), "01/03/2025");
    const QList<QVariant> vigentes = test::Columna(h.uAsignaciones, QStringLiteral("IdAsignacion"));
    EXPECT_TRUE(vigentes.contains(anterior)) << "the Alta was in force in March";
    EXPECT_FALSE(vigentes.contains(id)) << "the Modificación starts in June";
}

TEST_F(Captura, AltaChosenForAModificacionIsRefusedOnceAndCancelStillWorks) {
    enfocar(QStringLiteral("PERSONA00000000006"));
    editar();
    ASSERT_TRUE(w->editando());
    // Person 6's row is a Modificación, so only its motive is listed.
    EXPECT_EQ(popupRows(w->lcbMotivo), QStringList({"CAMBIO"}));
    EXPECT_TRUE(errores().isEmpty()) << "opening the type list says nothing";
    // Choosing Alta while editing is refused with an error, and the type box returns to its
    // previous value.
    choose(w->lcbTipoMovimiento, QStringLiteral("Alta"));
    const QString texto = QStringLiteral(
        "No se puede asignar movimiento de Alta a una Edición ó nueva asingación de Puesto!");
    EXPECT_EQ(errores(), QStringList({texto}));
    EXPECT_EQ(shown(w->lcbTipoMovimiento), "Modificación") << "back to the row's type";
    cancelar();
    EXPECT_FALSE(w->editando());
    // Cancelling does not repeat the message; the list still holds the single earlier text.
    EXPECT_EQ(errores(), QStringList({texto})) << "said once";
    agregar();
    EXPECT_TRUE(w->editando());
    // A new add does not raise the message again either.
    EXPECT_EQ(errores(), QStringList({texto}));
    press(Qt::Key_Escape);
    EXPECT_FALSE(w->editando()) << "Escape cancels";
}

TEST_F(Captura, AFindTextLeavesNoPhantomRow) {
    // Row count before filtering; the same count must return after the refresh.
    const int filas = w->uAsignaciones.recordCount();
    typeInto(w->cxGridViewAsignaciones->findEdit(), QStringLiteral("AP8"));
    press(Qt::Key_Return);
    // Waits until the find text has narrowed the grid to person 8's row.
    ASSERT_TRUE(QTest::qWaitFor([this] { return lista()->model()->rowCount() == 1; }));
    agregar();
    EXPECT_TRUE(w->editando());
    cancelar();
    click(w->FrmBarraSuperior1->btnRefresh);
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u';').toStdString();
    // An add cancelled over a filtered grid must not leave an extra record behind.
    EXPECT_EQ(w->uAsignaciones.recordCount(), filas);

    // A new position for the one person found.
    test::clickCell(lista(), test::rowWithText(lista(), QStringLiteral("PERSONA00000000008")));
    // The answer is set before the click because the question is asked during it.
    d().answerYes();
    click(w->cxNuevoPuesto);
    ASSERT_TRUE(w->editando()) << errores().join(u';').toStdString();
    EXPECT_EQ(shown(w->lcbTipoMovimiento), "Modificación");
    EXPECT_EQ(shown(w->lcbMotivo), "CAMBIO") << "a motive of its type, not the Alta's";
    EXPECT_EQ(shown(w->lcbLider), kAna) << "the superiors copied show";
    choose(w->lcbCargo, QStringLiteral("COORDINADOR"));
    const int id = siguienteId();
    ASSERT_TRUE(guardado());
    // Person 8, COORDINADOR as cargo 2, Modificación with CAMBIO (3), and leader 1 copied from the
    // current row.
    EXPECT_EQ(fila("IdPersonal, IdCargo, ETipoMovimiento, IdMotivo, IdLider, EActualMov", id),
              "8/2/Modificación/3/1/Si");
    // The earlier position stays current beside the new one.
    EXPECT_EQ(test::Valor(QStringLiteral("SELECT COUNT(*) FROM activ_asignaciones WHERE "
                                         "IdPersonal = 8 AND EActualMov = 'Si'"))
                  .toInt(),
              2)
        << "a new position keeps the other";
    click(w->FrmBarraSuperior1->btnRefresh);
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u';').toStdString();
}

TEST_F(Captura, NobodyIsMadeHisOwnSuperior) {
    // In the data panel.
    enfocar(QStringLiteral("PERSONA00000000008"));
    editar();
    ASSERT_TRUE(w->editando());
    // Person 8 chosen as his own leader.
    choose(w->lcbLider, kP8);
    aceptar();
    // Aceptar is refused and the panel stays open for correction.
    EXPECT_TRUE(w->editando());
    EXPECT_EQ(errores(),
              QStringList({QStringLiteral("El colaborador no puede ser su propio Líder.")}));
    cancelar();
    // Through the context menu, with his own row among the selected.
    d().clearShown();
    test::rightClickCell(lista(), test::rowWithText(lista(), QStringLiteral("PERSONA00000000008")));
    // Marks person 8 as the leader to apply, which seleccionado() reports as 8.
    test::chooseMenu({QStringLiteral("Líder"), QStringLiteral("Seleccionar Líder")});
    EXPECT_EQ(w->seleccionado(assignments::Rol::Lider), 8);
    // Ctrl adds person 7 to the selection, which still holds person 8.
    test::clickCell(lista(), test::rowWithText(lista(), QStringLiteral("PERSONA00000000007")),
                    Qt::ControlModifier);
    test::rightClickCell(lista(), test::rowWithText(lista(), QStringLiteral("PERSONA00000000007")));
    test::chooseMenu({QStringLiteral("Líder"), QStringLiteral("Aplicar Líder a selecionados")});
    EXPECT_EQ(errores(),
              QStringList({QStringLiteral(
                  "AP8 AM8 P8 no puede ser su propio Líder; quítelo de la selección.")}));
    // The whole application is refused: not even person 7's row receives leader 8.
    EXPECT_EQ(
        test::Valor(QStringLiteral("SELECT COUNT(*) FROM activ_asignaciones WHERE IdLider = 8"))
            .toInt(),
        0);
}
