// The mass assignment and its leader-change dialog against a real database: the holders
// and the rows under each, the dialog of each button, the rows written with their log
// entries, and what the user is told when a row is refused halfway.
#include "asignacionesprueba.h"
#include "assignments/asignacionmasiva.h"
#include "assignments/cambiarlideres.h"
#include "assignments/consultas.h"
#include "data/binding.h"
#include "data/connection.h"
#include "datatest.h"
#include "platform/editors/dblookup.h"
#include "platform/grid/gridview.h"
#include "platform/progress/backgroundwork.h"
#include "platform/progress/progressstrip.h"
#include "shell/barrasuperior.h"
#include "shell/ventanas.h"
#include "support/testdb.h"
#include "support/userinput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace orva;
using assignments::ModoCambio;
using assignments::TfrmCambiar_Lideres;
using platform::DialogKind;

namespace {

// Names the suite's database, which SetUpTestSuite builds once for all tests. SetUp then restores
// only the rows from 200 up and the log.
const std::string kBase = "assignments_masiva";

// Holders in structure A (3): leaders 7 and 8, coordinator 9, activist 10; leader 11 in B.
// The base rows add leaders 1 (A), 2 (B) and 3 (C, not the user's).
const std::string kTitulares = R"SQL(
 (100, 7, 3, 1, '2025-01-01', 'Alta', 1, 'Si'),
 (101, 8, 3, 1, '2025-01-01', 'Alta', 1, 'Si'),
 (102, 9, 3, 2, '2025-01-01', 'Alta', 1, 'Si'),
 (103, 10, 3, 3, '2025-01-01', 'Alta', 1, 'Si'),
 (104, 11, 7, 1, '2025-01-01', 'Alta', 1, 'Si'))SQL";

/// People 20 to 31 ("AP20 AM20 P20" …) placed in A under leader 7 (rows 200 to 211), the
/// first four also under coordinator 9 and the first two under activist 10; row 212 is an
/// earlier movement of person 20 under leader 7. Put back before every test.
std::string Colaboradores() {
    std::string personas;
    std::string filas;
    // Person n gets row 180 + n, so people 20 to 31 fill rows 200 to 211. For example, person 25
    // gets row 205 with key "PERSONA000000025".
    for (int n = 20; n <= 31; ++n) {
        const std::string id = std::to_string(n);
        personas += std::string(personas.empty() ? "" : ",") + "(" + id + ", 'PER00000" + id +
                    "', 'P" + id + "', 'AP" + id + "', 'AM" + id +
                    "', 'Hombre', '1990-01-01', 'PERSONA0000000" + id +
                    "', 2030, 'No', 'CALLE', 1, 1, 100, 1, 'Si', '2025-01-01')";
        // Persons below 24 (rows 200 to 203) also get coordinator 9, and those below 22 (rows 200
        // and 201) get activist 10. Everyone else gets 0 in those columns.
        filas += std::string(filas.empty() ? "" : ",") + "(" + std::to_string(180 + n) + ", " + id +
                 ", 'PERSONA0000000" + id + "', 3, 4, 7, " + (n < 24 ? "9" : "0") + ", " +
                 (n < 22 ? "10" : "0") + ", '2025-02-01', 'Alta', 1, 'Si')";
    }
    // Clears the log and every row from 200 up before inserting, so each test starts from the same
    // rows and a row a test added at 200 or above goes too. People use INSERT IGNORE because they
    // survive between tests.
    return "DELETE FROM kardex_sistema;\n"
           "DELETE FROM activ_asignaciones WHERE IdAsignacion >= 200;\n"
           "INSERT IGNORE INTO master_personal (IdPersonal, SCodigo, SNombre, SAPaterno, "
           "SAMaterno, ESexo, DFechaNacimiento, SINE, IVigencia, ETramiteINE, SDomicilio, "
           "IdCodigoPostal, IdMunicipio, IdSeccion, IdLocalidad, Activo, FechaAlta) VALUES " +
           personas +
           ";\n"
           "INSERT INTO activ_asignaciones (IdAsignacion, IdPersonal, SINE, IdEstructura, "
           "IdCargo, IdLider, IdCoordinador, IdActivista, DFechaMovimiento, ETipoMovimiento, "
           "IdMotivo, EActualMov) VALUES " +
           filas +
           ", (212, 20, 'PERSONA000000020', 3, 4, 7, 0, 0, '2024-01-01', 'Alta', 1, 'No');\n";
}

QString Texto(const char* texto) {
    // The accented literals in this file are UTF-8, so they are decoded as such before being
    // compared with the window's texts.
    return QString::fromUtf8(texto);
}

QVariant Valor(const std::string& sql) {
    return test::Valor(QString::fromStdString(sql));
}

/// IdAsignacion of the rows whose `columna` is `valor`, in order.
QList<QVariant> FilasCon(const char* columna, int valor) {
    QList<QVariant> ids;
    // Only current rows (EActualMov = 'Si') count. When none match, GROUP_CONCAT yields NULL, the
    // string is empty, and SkipEmptyParts turns it into an empty list.
    const QString lista =
        Valor(std::string("SELECT GROUP_CONCAT(IdAsignacion ORDER BY IdAsignacion) FROM "
                          "activ_asignaciones WHERE EActualMov = 'Si' AND ") +
              columna + " = " + std::to_string(valor))
            .toString();
    for (const QString& id : lista.split(u',', Qt::SkipEmptyParts))
        ids << id.toInt();
    return ids;
}

QList<QVariant> Ids(int desde, int hasta) {
    QList<QVariant> ids;
    // Both ends are included, so Ids(200, 209) holds ten ids; desde greater than hasta gives an
    // empty list.
    for (int id = desde; id <= hasta; ++id)
        ids << id;
    return ids;
}

/// Counts the times a widget was shown.
class Apariciones : public QObject {
public:
    explicit Apariciones(QWidget* w) { w->installEventFilter(this); }
    int veces = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Counts every Show event, including a second showing of the same widget. Returning false
        // lets the event through unchanged.
        if (event->type() == QEvent::Show)
            ++veces;
        return false;
    }
};

class AsignacionMasiva : public testing::Test {
protected:
    // Runs once per suite. Structures D and E exist so the tests can tell "the user's" apart from
    // "active": user 1 is given D, which is inactive, and E is active but belongs to nobody here.
    static void SetUpTestSuite() {
        test::CrearBaseAsignaciones(kBase, kTitulares);
        // D (11) is the user's but inactive; E (12) is active but not the user's.
        test::runSql(kBase, R"SQL(
INSERT INTO activ_estructuras (IdEstructura, SCodigo, SDescripcion, EActivo) VALUES
 (11, 'ETR000011', 'D', 'No'), (12, 'ETR000012', 'E', 'Si');
INSERT INTO activ_usuarios_estructuras (IdUsuario, IdEstructura) VALUES (1, 11);
)SQL");
    }
    void SetUp() override {
        // Restores the rows before connecting, then logs in as user 1 ("admin"), whose structures
        // are A, B and D.
        test::runSql(kBase, Colaboradores());
        test::Conectar(kBase);
        test::Entrar(1, QStringLiteral("admin"), kBase);
    }
    void TearDown() override {
        // After the window goes, pending deleteLater calls are delivered so its dialogs are
        // destroyed before the connection they read from is closed.
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        data::connection().uUsuario.close();
        test::disconnectModule();
    }
    void abrir() {
        w = std::make_unique<assignments::TfrmAsignacion_masiva>();
        // Unlike PruebaAsignaciones::abrir, this does not wait for the window to become active.
        w->resize(1024, 768);
        w->show();
    }
    /// Focuses that holder on the left, as a click would.
    void enfocar(int idPersonal) {
        // Moves the holders' cursor first and then makes the grid's current row match it. A holder
        // missing from the list fails the test here.
        ASSERT_TRUE(w->uCargos.locate(QStringLiteral("IdPersonal"), idPersonal));
        w->cxGridViewCargos->setCurrentSourceRow(w->uCargos.currentRow());
    }
    /// Selects these rows on the right.
    void seleccionar(const QList<QVariant>& ids) {
        // Cleared first, so exactly the given rows end up selected.
        w->cxGridViewAsignaciones->treeView()->clearSelection();
        const QList<QVariant> filas =
            test::Columna(w->uAsignaciones, QStringLiteral("IdAsignacion"));
        for (const QVariant& id : ids) {
            // indexOf gives -1 for an id not in the right list, and the assertion then reports
            // that id.
            const int fila = static_cast<int>(filas.indexOf(id));
            ASSERT_GE(fila, 0) << id.toInt();
            // Maps the dataset row to the view's index through the grid model, because grouping or
            // sorting can put a row at a different place in the view.
            w->cxGridViewAsignaciones->treeView()->selectionModel()->select(
                w->cxGridViewAsignaciones->gridModel()->indexOfSourceRow(fila),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    /// The dialog a button opened last.
    TfrmCambiar_Lideres* dialogo() {
        const auto abiertos = w->findChildren<TfrmCambiar_Lideres*>();
        // Returns null when no dialog is a child of the window. A dialog closed and already
        // deleted no longer appears.
        return abiertos.isEmpty() ? nullptr : abiertos.last();
    }
    /// From the rows as at the start: the window open on leader 7, his first ten rows
    /// (200 to 209) selected and the leader dialog open on leader 8.
    TfrmCambiar_Lideres* diezFilasAlLider8() {
        // Restores the rows and clears the dialogs seen so far, so each case of a looping test
        // starts fresh and counts only its own messages.
        test::runSql(kBase, Colaboradores());
        d().clearShown();
        abrir();
        enfocar(7);
        w->cxAsignarLider->click();
        TfrmCambiar_Lideres* dlg = dialogo();
        // Uses EXPECT and an explicit return because a fatal assertion cannot return a value from
        // this function.
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return nullptr;
        // The new leader is chosen before the rows are selected, matching the order in which the
        // user acts.
        dlg->cxAsignarLider->setEditorValue(8);
        seleccionar(Ids(200, 209));
        return dlg;
    }
    /// Presses "Aceptar" and lets a closed dialog go.
    void aceptar(TfrmCambiar_Lideres* d) {
        d->cxAceptar->click();
        // Delivers deferred deletions, so a dialog that closed itself after "Aceptar" is really
        // gone and any QPointer to it reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    platform::ScriptedDialogs& d() { return guion.dialogos(); }

    test::Guion guion;
    std::unique_ptr<assignments::TfrmAsignacion_masiva> w;
};

} // namespace

TEST_F(AsignacionMasiva, OpensWithTheHoldersGroupedByPositionDescending) {
    abrir();
    EXPECT_EQ(w->objectName(), "frmAsignacion_masiva");
    EXPECT_EQ(w->windowTitle(), "Asignaciones Masivas");
    EXPECT_EQ(w->cxLblEstructuras->text(), "ESTRUCTURAS ASIGNADAS: [A ,B ,D]");
    // The filter lists all three of the user's structures, including the inactive D.
    EXPECT_EQ(w->filtroEstructuras(),
              " (IdEstructura = 3) or (IdEstructura = 7) or (IdEstructura = 11)");
    EXPECT_TRUE(d().shown().isEmpty());
    QStringList grupos;
    // Collects only the group header rows, in the order the grid shows them.
    w->cxGridViewCargos->forEachDisplayedRow([&](const platform::GridRowInfo& fila) {
        if (fila.isGroup)
            grupos << fila.text;
    });
    EXPECT_EQ(grupos, QStringList({Texto("LÍDER"), "COORDINADOR", "ACTIVISTA"}));
    EXPECT_FALSE(test::Columna(w->uCargos, QStringLiteral("IdPersonal")).contains(3))
        << "structure C is not the user's";
    // The right list is the first holder's.
    const int primero = w->uCargos.fieldByName(QStringLiteral("IdPersonal")).asInteger();
    // Position 1 focused means the right list is read by leader, and the "Lider" column is
    // highlighted.
    EXPECT_EQ(w->cargoEnfocado(), 1);
    EXPECT_EQ(test::Columna(w->uAsignaciones, QStringLiteral("IdAsignacion")),
              FilasCon("IdLider", primero));
    EXPECT_EQ(w->columnaResaltada(), "Lider");
    EXPECT_FALSE(w->panelProgreso->isVisible());
    QStringList visibles;
    for (const auto& c : w->cxGridViewAsignaciones->visibleColumns())
        visibles << c.caption;
    EXPECT_EQ(visibles, QStringList({"INE", "Nombre", "Cargo", "Estructura", Texto("Género"),
                                     Texto("Líder"), "Coordinador", "Activista", "Localidad"}));
    visibles.clear();
    for (const auto& c : w->cxGridViewCargos->visibleColumns())
        visibles << c.caption;
    EXPECT_EQ(visibles, QStringList({"Nombre", "Cargo", "Estructura"}));
}

TEST_F(AsignacionMasiva, AUserWithoutStructuresIsToldAndSeesNoHolder) {
    // Logs in again as user 2, who has no structures, before the window is opened.
    test::Entrar(2, QStringLiteral("capturista"), kBase);
    abrir();
    EXPECT_EQ(d().texts(DialogKind::Error),
              QStringList({"El administrador no ha asignado Estructuras para este Usuario!"}));
    EXPECT_EQ(w->cxLblEstructuras->text(), "ESTRUCTURAS ASIGNADAS: [ NINGUNA ]");
    EXPECT_TRUE(w->filtroEstructuras().isEmpty());
    EXPECT_EQ(w->uCargos.recordCount(), 0);
    EXPECT_FALSE(w->cxAsignarLider->isEnabled());
    // Only the structure button stays enabled when there is no holder.
    EXPECT_TRUE(w->cxAsignarEstructura->isEnabled());
}

TEST_F(AsignacionMasiva, AHolderShowsTheRowsUnderItAndEnablesOnlyItsButton) {
    const struct {
        int titular;
        const char* columna;   // column that points to the holder
        const char* resaltada; // highlighted grid field
        const char* parametro; // the parameter bound to the holder
        QList<QVariant> filas;
        bool lider, coordinador, activista;
    } casos[] = {
        {7, "IdLider", "Lider", "IdLider", Ids(200, 211), true, false, false},
        {9, "IdCoordinador", "Coordinador", "IdCoordinador", Ids(200, 203), false, true, false},
        {10, "IdActivista", "Activista", "IdActivista", Ids(200, 201), false, false, true},
        {8, "IdLider", "Lider", "IdLider", {}, true, false, false},
    };
    abrir();
    // Leader 8 has no rows, so its list is empty but its button is still enabled. Every case also
    // leaves the structure parameter at "-1".
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.titular);
        enfocar(caso.titular);
        EXPECT_EQ(test::Columna(w->uAsignaciones, QStringLiteral("IdAsignacion")), caso.filas);
        EXPECT_EQ(FilasCon(caso.columna, caso.titular), caso.filas);
        EXPECT_EQ(w->uAsignaciones.param(QLatin1String(caso.parametro)).toString(),
                  QString::number(caso.titular));
        EXPECT_EQ(w->uAsignaciones.param(QStringLiteral("IdEstructura")).toString(), "-1");
        EXPECT_EQ(w->columnaResaltada(), caso.resaltada);
        EXPECT_EQ(w->cxAsignarLider->isEnabled(), caso.lider);
        EXPECT_EQ(w->cxAsignarCoordinador->isEnabled(), caso.coordinador);
        EXPECT_EQ(w->cxAsignarActivista->isEnabled(), caso.activista);
        EXPECT_TRUE(w->cxAsignarEstructura->isEnabled());
    }
}

TEST_F(AsignacionMasiva, EachButtonOpensTheDialogInItsMode) {
    const struct {
        int titular;
        // A pointer to a member lets one loop click a different button per case.
        QPushButton* assignments::TfrmAsignacion_masiva::*boton;
        ModoCambio modo;
        const char* actual;
        const char* asignar;
        QList<QVariant> actuales; // keys of the current list
        QList<QVariant> nuevos;   // keys offered
    } casos[] = {
        {7,
         &assignments::TfrmAsignacion_masiva::cxAsignarLider,
         ModoCambio::Lider,
         "Líder Actual:",
         "Asignar a Líder:",
         {7},
         {1, 7, 8}},
        {9,
         &assignments::TfrmAsignacion_masiva::cxAsignarCoordinador,
         ModoCambio::Coordinador,
         "Coordinador Actual:",
         "Asignar a Coordinador:",
         {9},
         {9}},
        {10,
         &assignments::TfrmAsignacion_masiva::cxAsignarActivista,
         ModoCambio::Activista,
         "Activista Actual:",
         "Asignar a Activista:",
         {10},
         {10}},
        {7,
         &assignments::TfrmAsignacion_masiva::cxAsignarEstructura,
         ModoCambio::Estructura,
         "Estructura Actual:",
         "Asignar a Estructura:",
         {3},
         {3, 7}},
    };
    abrir();
    for (const auto& caso : casos) {
        SCOPED_TRACE(static_cast<int>(caso.modo));
        enfocar(caso.titular);
        // Sets another module first, so the check below shows that the click itself switched to
        // "dxAsignaciones".
        shell::setModuloActual(QStringLiteral("dxColaboradores"));
        (w.get()->*caso.boton)->click();
        TfrmCambiar_Lideres* dlg = dialogo();
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(shell::ModuloActual(), "dxAsignaciones");
        EXPECT_EQ(dlg->modo(), caso.modo);
        EXPECT_TRUE(dlg->isWindow());
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->windowTitle(), "Asignar Masivo");
        EXPECT_EQ(dlg->lblTitulo->text(), Texto("Asingación masiva"));
        const bool estructura = caso.modo == ModoCambio::Estructura;
        EXPECT_EQ(dlg->cxLayEstructuraActual->isVisible(), estructura);
        EXPECT_EQ(dlg->cxLayAsignarEstructura->isVisible(), estructura);
        EXPECT_EQ(dlg->cxLayLiderActual->isVisible(), !estructura);
        EXPECT_EQ(dlg->cxLayAsignarLider->isVisible(), !estructura);
        EXPECT_EQ((estructura ? dlg->lblEstructuraActual : dlg->lblLiderActual)->text(),
                  Texto(caso.actual));
        EXPECT_EQ((estructura ? dlg->lblAsignarEstructura : dlg->lblAsignarLider)->text(),
                  Texto(caso.asignar));
        data::Dataset& actual = estructura ? dlg->uEstructuras : dlg->uLider;
        data::Dataset& nuevo = estructura ? dlg->uAsignar_estructura : dlg->uAsignar_lider;
        const QString llave =
            estructura ? QStringLiteral("IdEstructura") : QStringLiteral("IdPersonal");
        // In leader mode, leader 7 sees 1, 7 and 8, the leaders of A. In structure mode only A and
        // B are offered, because C and E are not the user's and D is inactive.
        EXPECT_EQ(test::Columna(actual, llave), caso.actuales);
        EXPECT_EQ(test::Columna(nuevo, llave), caso.nuevos);
        // The box shows what "Aceptar" takes when the user chooses nothing: the first row.
        platform::DbLookup* caja = estructura ? dlg->cxAsignarEstructura : dlg->cxAsignarLider;
        EXPECT_EQ(caja->editorValue().toInt(), caso.nuevos.first().toInt());
        dlg->cxCancelar->click();
        // Cancels and delivers deferred deletions, so the next case starts with no dialog open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dialogo(), nullptr);
    }
}

TEST_F(AsignacionMasiva, TenRowsMovedToANewLeaderLeaveTheOldLeadersList) {
    abrir();
    enfocar(7);
    // Takes a snapshot of every column the run must leave alone, to compare after the run.
    const QVariant fechas = Valor("SELECT GROUP_CONCAT(CONCAT_WS('/', IdAsignacion, "
                                  "ETipoMovimiento, DFechaMovimiento, IdMotivo, EActualMov, "
                                  "IdCoordinador, IdActivista) ORDER BY IdAsignacion) FROM "
                                  "activ_asignaciones WHERE IdAsignacion >= 200");
    w->cxAsignarLider->click();
    TfrmCambiar_Lideres* dlg = dialogo();
    ASSERT_NE(dlg, nullptr);
    QPointer<TfrmCambiar_Lideres> vivo(dlg);
    dlg->cxAsignarLider->setEditorValue(8);
    EXPECT_EQ(dlg->uAsignar_lider.fieldByName(QStringLiteral("IdPersonal")).asInteger(), 8);
    seleccionar(Ids(200, 209));
    // Installed before "Aceptar" so it counts only the showings during the run.
    Apariciones tira(w->panelProgreso);
    aceptar(dlg);

    EXPECT_EQ(tira.veces, 1) << "the progress strip is shown while the rows are written";
    EXPECT_EQ(FilasCon("IdLider", 8), Ids(200, 209));
    EXPECT_EQ(FilasCon("IdLider", 7), QList<QVariant>({210, 211}));
    // Every entry begins with the new leader's name and "a Colaborador", so this prefix counts all
    // ten; the next check ties one entry to person 25 (row 205).
    EXPECT_EQ(test::EntradasBitacora(Texto("Asignación de Líder AP8 AM8 P8 a Colaborador AP")), 10);
    EXPECT_EQ(test::EntradasBitacora(Texto("Asignación de Líder AP8 AM8 P8 a Colaborador AP25 AM25 "
                                           "P25")),
              1);
    EXPECT_EQ(test::EntradasBitacora(QString()), 10) << "one entry per row, nothing else";
    // Nothing else of the rows changed: movement, date, motive, key, flag, other superiors.
    EXPECT_EQ(Valor("SELECT GROUP_CONCAT(CONCAT_WS('/', IdAsignacion, ETipoMovimiento, "
                    "DFechaMovimiento, IdMotivo, EActualMov, IdCoordinador, IdActivista) ORDER "
                    "BY IdAsignacion) FROM activ_asignaciones WHERE IdAsignacion >= 200"),
              fechas);
    // Row 212 is not current, so it is not in the list and keeps leader 7.
    EXPECT_EQ(Valor("SELECT IdLider FROM activ_asignaciones WHERE IdAsignacion = 212").toInt(), 7)
        << "an earlier movement is not among the rows shown";
    // The old leader's list was read again: the rows moved are gone from it.
    EXPECT_EQ(test::Columna(w->uAsignaciones, QStringLiteral("IdAsignacion")),
              QList<QVariant>({210, 211}));
    EXPECT_TRUE(w->cxGridViewAsignaciones->selectedSourceRows().isEmpty());
    EXPECT_FALSE(w->panelProgreso->isVisible());
    EXPECT_TRUE(d().shown().isEmpty()) << "no message after a run without refusals";
    EXPECT_TRUE(vivo.isNull()) << "the dialog closed";
}

TEST_F(AsignacionMasiva, WithNoRowSelectedNothingChangesAndTheListIsReadAgain) {
    abrir();
    enfocar(7);
    w->cxAsignarLider->click();
    TfrmCambiar_Lideres* dlg = dialogo();
    ASSERT_NE(dlg, nullptr);
    QPointer<TfrmCambiar_Lideres> vivo(dlg);
    dlg->cxAsignarLider->setEditorValue(8);
    w->cxGridViewAsignaciones->treeView()->clearSelection();
    // Another workstation places one more person under leader 7 meanwhile.
    test::runSql(kBase, "UPDATE activ_asignaciones SET IdLider = 7 WHERE IdAsignacion = 101;");
    aceptar(dlg);
    EXPECT_EQ(FilasCon("IdLider", 8), QList<QVariant>());
    EXPECT_EQ(test::EntradasBitacora(QString()), 0);
    EXPECT_TRUE(test::Columna(w->uAsignaciones, QStringLiteral("IdAsignacion")).contains(101));
    EXPECT_TRUE(d().shown().isEmpty());
    EXPECT_TRUE(vivo.isNull());
    // Puts row 101 back, because SetUp restores only the rows from 200 up.
    test::runSql(kBase, "UPDATE activ_asignaciones SET IdLider = 0 WHERE IdAsignacion = 101;");
}

TEST_F(AsignacionMasiva, StructureModeOffersOnlyTheUsersActiveStructures) {
    abrir();
    enfocar(7);
    seleccionar({204, 205});
    w->cxAsignarEstructura->click();
    TfrmCambiar_Lideres* dlg = dialogo();
    ASSERT_NE(dlg, nullptr);
    // C is not the user's, D is inactive, E is not the user's.
    EXPECT_EQ(test::Columna(dlg->uAsignar_estructura, QStringLiteral("IdEstructura")),
              QList<QVariant>({3, 7}));
    EXPECT_EQ(dlg->cxAsignarEstructura->count(), 2);
    dlg->cxAsignarEstructura->setEditorValue(7);
    aceptar(dlg);
    EXPECT_EQ(Valor("SELECT GROUP_CONCAT(IdAsignacion ORDER BY IdAsignacion) FROM "
                    "activ_asignaciones WHERE IdEstructura = 7 AND IdAsignacion >= 200")
                  .toString(),
              "204,205");
    EXPECT_EQ(test::EntradasBitacora(Texto("Asignación de Estructura B a Colaborador AP24 AM24 "
                                           "P24")),
              1);
    EXPECT_EQ(test::EntradasBitacora(QString()), 2);
    // They keep their leader, so the list still shows them, in their new structure.
    ASSERT_TRUE(w->uAsignaciones.locate(QStringLiteral("IdAsignacion"), 204));
    EXPECT_EQ(w->uAsignaciones.fieldByName(QStringLiteral("Estructura")).asString(), "B");
}

TEST_F(AsignacionMasiva, AUserWithoutStructuresMayChooseAnyActiveStructure) {
    test::Entrar(2, QStringLiteral("capturista"), kBase);
    abrir();
    w->cxAsignarEstructura->click();
    TfrmCambiar_Lideres* dlg = dialogo();
    ASSERT_NE(dlg, nullptr);
    // The list skips 11 (D), which is inactive, even though no structure is the user's.
    EXPECT_EQ(test::Columna(dlg->uAsignar_estructura, QStringLiteral("IdEstructura")),
              QList<QVariant>({3, 7, 9, 12}));
}

TEST_F(AsignacionMasiva, ARowRefusedHalfwayStopsAndTheUserIsToldHowManyChanged) {
    const struct {
        const char* caso;
        const char* antes;   // what another workstation or the server does first
        const char* despues; // puts it back
    } casos[] = {
        {"refused by the server",
         "ALTER TABLE activ_asignaciones ADD CONSTRAINT chk_prueba_masiva "
         "CHECK (IdAsignacion <> 203 OR IdLider <> 8);",
         "ALTER TABLE activ_asignaciones DROP CONSTRAINT chk_prueba_masiva;"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        TfrmCambiar_Lideres* dlg = nullptr;
        ASSERT_NO_FATAL_FAILURE(dlg = diezFilasAlLider8());
        ASSERT_NE(dlg, nullptr);
        test::runSql(kBase, caso.antes);
        aceptar(dlg);
        // Drops the constraint right after the run, so neither later cases nor later tests meet
        // it.
        test::runSql(kBase, caso.despues);

        EXPECT_EQ(FilasCon("IdLider", 8), Ids(200, 202)) << "the three rows before it stay";
        EXPECT_EQ(test::EntradasBitacora(QString()), 3) << "one entry per row changed";
        const QStringList errores = d().texts(DialogKind::Error);
        ASSERT_EQ(errores.size(), 1);
        EXPECT_TRUE(errores.first().startsWith(
            Texto("Se cambiaron 3 de 10 registros antes del error.\nNo se pudo cambiar el "
                  "registro 4 (AP23 AM23 P23): ")))
            << errores.first().toStdString();
        EXPECT_FALSE(w->panelProgreso->isVisible());
        // The list was read again: the rows moved left it, the others are still there.
        const QList<QVariant> filas =
            test::Columna(w->uAsignaciones, QStringLiteral("IdAsignacion"));
        EXPECT_FALSE(filas.contains(200));
        EXPECT_TRUE(filas.contains(204));
        EXPECT_TRUE(w->cxGridViewAsignaciones->selectedSourceRows().isEmpty());
        // The dialog stays, to try again once the cause is gone.
        EXPECT_EQ(dialogo(), dlg);
        EXPECT_TRUE(dlg->isVisible());
        // Destroys the window each case so the next call to diezFilasAlLider8 opens a new one.
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AsignacionMasiva, RowsAnotherWorkstationTookAwayAreLeftAsTheyAreAndReported) {
    const struct {
        const char* caso;
        const char* antes; // what another workstation does after the rows were listed
        const char* queda; // row 203 afterwards
    } casos[] = {
        {"deleted", "DELETE FROM activ_asignaciones WHERE IdAsignacion = 203;", ""},
        {"handed to leader 11",
         "UPDATE activ_asignaciones SET IdLider = 11 WHERE IdAsignacion = 203;", "11/Si"},
        {"no longer current",
         "UPDATE activ_asignaciones SET EActualMov = 'No' WHERE IdAsignacion = 203;", "7/No"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        TfrmCambiar_Lideres* dlg = nullptr;
        ASSERT_NO_FATAL_FAILURE(dlg = diezFilasAlLider8());
        ASSERT_NE(dlg, nullptr);
        QPointer<TfrmCambiar_Lideres> vivo(dlg);
        test::runSql(kBase, caso.antes);
        aceptar(dlg);

        QList<QVariant> movidas = Ids(200, 209);
        movidas.removeOne(203);
        EXPECT_EQ(FilasCon("IdLider", 8), movidas);
        EXPECT_EQ(test::EntradasBitacora(QString()), 9);
        EXPECT_EQ(Valor("SELECT CONCAT_WS('/', IdLider, EActualMov) FROM activ_asignaciones "
                        "WHERE IdAsignacion = 203")
                      .toString(),
                  Texto(caso.queda))
            << "the other workstation's change stands";
        // Unlike a refusal, a row taken away gives a warning, not an error; the other nine rows
        // are still written.
        EXPECT_EQ(d().texts(DialogKind::Warning),
                  QStringList(Texto("Se cambiaron 9 de 10 registros.\nEl registro 4 (AP23 AM23 "
                                    "P23) ya no pertenece a esta lista; no se cambió.")));
        EXPECT_TRUE(d().texts(DialogKind::Error).isEmpty());
        EXPECT_TRUE(vivo.isNull()) << "the run ended: the dialog closed";
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AsignacionMasiva, ARowMovedBetweenListingAndWritingIsReadAgainUnderItsLock) {
    // Workstation A has listed leader 7's rows; B hands row 201 to leader 11 and takes
    // row 202 out of the current movements before A writes.
    data::Dataset lista(&data::connection().Uconnection);
    // Calls the reassignment without the window. The list is opened before the second workstation
    // acts, so it still holds rows 201 and 202.
    assignments::Asignar(lista, "activ_asignaciones_activistas_lideres");
    data::FiltrarConsulta(lista, QStringLiteral("IdLider, IdEstructura"), {7, -1});
    lista.open();
    test::runSql(kBase,
                 "UPDATE activ_asignaciones SET IdLider = 11 WHERE IdAsignacion = 201;"
                 "UPDATE activ_asignaciones SET EActualMov = 'No' WHERE IdAsignacion = 202;");
    assignments::Reasignacion r;
    r.columna = QStringLiteral("IdLider");
    r.valor = 8;
    r.bitacora = QStringLiteral("Prueba ");
    r.columnaTitular = QStringLiteral("IdLider");
    r.titular = 7;
    for (int id : {200, 201, 202, 203})
        r.filas << assignments::FilaAsignada{id, QStringLiteral("N%1").arg(id)};
    const auto res = assignments::Reasignar(lista, r);
    EXPECT_EQ(res.cambiadas, 2);
    EXPECT_EQ(res.fallida, -1);
    // Positions start at 0. Rows 201 and 202 sit at 1 and 2, and the message below numbers them 2
    // and 3.
    EXPECT_EQ(res.ajenas, QList<int>({1, 2}));
    EXPECT_EQ(FilasCon("IdLider", 8), QList<QVariant>({200, 203}));
    EXPECT_EQ(FilasCon("IdLider", 11), QList<QVariant>({201}));
    EXPECT_EQ(Valor("SELECT CONCAT_WS('/', IdLider, EActualMov) FROM activ_asignaciones WHERE "
                    "IdAsignacion = 202")
                  .toString(),
              "7/No");
    EXPECT_EQ(test::EntradasBitacora(QString()), 2);
    EXPECT_EQ(assignments::MensajeRegistrosAjenos(r, res),
              Texto("Se cambiaron 2 de 4 registros.\nEl registro 2 (N201) ya no pertenece a esta "
                    "lista; no se cambió.\nEl registro 3 (N202) ya no pertenece a esta lista; no "
                    "se cambió."));
}

TEST_F(AsignacionMasiva, RefrescaReadsBothListsOfAWindowOpenedWithoutTheServer) {
    {
        // Opens the window while the links point at the dead port; the ports go back when this
        // scope ends.
        test::SinServidor caido;
        abrir();
        EXPECT_FALSE(d().texts(DialogKind::Error).isEmpty());
        EXPECT_FALSE(w->uCargos.isActive());
    }
    d().clearShown();
    // Waits for the window to be active before clicking its toolbar.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    test::click(w->FrmBarraSuperior1->btnRefresh);
    EXPECT_TRUE(d().texts(DialogKind::Error).isEmpty())
        << d().texts(DialogKind::Error).join(';').toStdString();
    ASSERT_TRUE(w->uCargos.isActive());
    EXPECT_FALSE(w->uCargos.isEmpty()) << "the holders are listed";
    EXPECT_TRUE(w->uAsignaciones.isActive()) << "and the rows of the first one";
}

TEST_F(AsignacionMasiva, AHolderOfAnotherPositionFocusedMeanwhileIsRefused) {
    abrir();
    enfocar(7);
    w->cxAsignarLider->click();
    TfrmCambiar_Lideres* dlg = dialogo();
    ASSERT_NE(dlg, nullptr);
    dlg->cxAsignarLider->setEditorValue(8);
    // The user goes on to a coordinator and selects rows under it.
    enfocar(9);
    seleccionar({200, 201});
    aceptar(dlg);
    EXPECT_EQ(FilasCon("IdLider", 8), QList<QVariant>());
    EXPECT_EQ(FilasCon("IdCoordinador", 8), QList<QVariant>());
    EXPECT_EQ(test::EntradasBitacora(QString()), 0);
    EXPECT_EQ(d().texts(DialogKind::Error).size(), 1);
    EXPECT_EQ(dialogo(), dlg);
}

TEST_F(AsignacionMasiva, CancelarWritesNothing) {
    abrir();
    enfocar(7);
    seleccionar({200, 201});
    w->cxAsignarLider->click();
    TfrmCambiar_Lideres* dlg = dialogo();
    ASSERT_NE(dlg, nullptr);
    dlg->cxAsignarLider->setEditorValue(8);
    dlg->cxCancelar->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogo(), nullptr);
    EXPECT_EQ(FilasCon("IdLider", 8), QList<QVariant>());
    EXPECT_EQ(test::EntradasBitacora(QString()), 0);
}

TEST_F(AsignacionMasiva, TheDialogsCloseWithTheWindow) {
    abrir();
    enfocar(7);
    w->cxAsignarLider->click();
    w->cxAsignarEstructura->click();
    // Two buttons open two separate dialogs. findChildren().first() is the first one and dialogo()
    // the last.
    QPointer<TfrmCambiar_Lideres> uno(w->findChildren<TfrmCambiar_Lideres*>().first());
    QPointer<TfrmCambiar_Lideres> otro(dialogo());
    EXPECT_NE(uno.data(), otro.data()) << "a new dialog for every button";
    // The dialogs are children of the window, so destroying the window destroys them and both
    // pointers become null.
    w.reset();
    EXPECT_TRUE(uno.isNull());
    EXPECT_TRUE(otro.isNull());
}

TEST_F(AsignacionMasiva, TheToolbarOnlyNotesAddAndEditAndRefreshReadsTheListAgain) {
    abrir();
    enfocar(7);
    w->FrmBarraSuperior1->btnAdd->click();
    EXPECT_EQ(w->accion(), "Agrega");
    w->FrmBarraSuperior1->btnEdit->click();
    EXPECT_EQ(w->accion(), "Edita");
    w->FrmBarraSuperior1->btnDelete->click();
    EXPECT_TRUE(d().shown().isEmpty());
    // Row 211 leaves leader 7, so Refresh must show only 200 to 210.
    test::runSql(kBase, "UPDATE activ_asignaciones SET IdLider = 0 WHERE IdAsignacion = 211;");
    w->FrmBarraSuperior1->btnRefresh->click();
    EXPECT_EQ(test::Columna(w->uAsignaciones, QStringLiteral("IdAsignacion")), Ids(200, 210));
}

TEST_F(AsignacionMasiva, ACanceledRunWritesNoFurtherRow) {
    data::Dataset lista(&data::connection().Uconnection);
    assignments::Asignar(lista, "activ_asignaciones_activistas_lideres");
    data::FiltrarConsulta(lista, QStringLiteral("IdLider, IdEstructura"), {7, -1});
    assignments::Reasignacion r;
    r.columna = QStringLiteral("IdLider");
    r.valor = 8;
    r.bitacora = QStringLiteral("Prueba ");
    for (int id : {200, 201, 202})
        r.filas << assignments::FilaAsignada{id, QStringLiteral("X")};
    platform::WorkControl control;
    // Cancelled before the call, so the run stops before writing any row.
    control.cancel();
    const auto res = assignments::Reasignar(lista, r, &control);
    EXPECT_TRUE(res.cancelada);
    EXPECT_EQ(res.cambiadas, 0);
    EXPECT_EQ(FilasCon("IdLider", 8), QList<QVariant>());
    EXPECT_EQ(test::EntradasBitacora(QString()), 0);
    EXPECT_EQ(assignments::MensajeReasignacionCancelada(r, res),
              QStringLiteral("Proceso cancelado: se cambiaron 0 de 3 registros; los demás "
                             "quedaron sin cambio."));
}

TEST_F(AsignacionMasiva, TheMessageOfARefusalNamesTheRowAndCountsTheRowsChanged) {
    assignments::Reasignacion r;
    // Every row shares id 1; the message builder uses only the names and the positions.
    for (const char* nombre : {"UNO", "DOS", "TRES"})
        r.filas << assignments::FilaAsignada{1, QLatin1String(nombre)};
    const struct {
        int cambiadas;
        int fallida;
        const char* texto;
    } casos[] = {
        {0, 0,
         "Se cambiaron 0 de 3 registros antes del error.\nNo se pudo cambiar el registro 1 "
         "(UNO): motivo\nLos registros siguientes quedaron sin cambio."},
        {2, 2,
         "Se cambiaron 2 de 3 registros antes del error.\nNo se pudo cambiar el registro 3 "
         "(TRES): motivo"},
    };
    for (const auto& caso : casos) {
        assignments::ResultadoReasignacion res;
        res.cambiadas = caso.cambiadas;
        res.fallida = caso.fallida;
        res.error = QStringLiteral("motivo");
        EXPECT_EQ(assignments::MensajeReasignacionInterrumpida(r, res), Texto(caso.texto));
    }
    // With a single row, the count reads "1 registro" in the singular.
    r.filas.resize(1);
    assignments::ResultadoReasignacion res;
    res.fallida = 0;
    res.error = QStringLiteral("motivo");
    EXPECT_EQ(assignments::MensajeReasignacionInterrumpida(r, res),
              "Se cambiaron 0 de 1 registro antes del error.\nNo se pudo cambiar el registro 1 "
              "(UNO): motivo");
}

TEST_F(AsignacionMasiva, AHolderOfAnotherPositionLeavesThePreviousRows) {
    // Person 12 holds a position of its own (0) in A; the row goes with the next SetUp.
    test::runSql(kBase, R"SQL(
INSERT IGNORE INTO activ_cargos (IdCargo, SCodigo, SDescripcion, EActivo) VALUES
 (0, 'CAR000000', 'OTRO', 'Si');
INSERT INTO activ_asignaciones (IdAsignacion, IdPersonal, IdEstructura, IdCargo,
  DFechaMovimiento, ETipoMovimiento, IdMotivo, EActualMov) VALUES
 (250, 12, 3, 0, '2025-01-01', 'Alta', 1, 'Si');
)SQL");
    abrir();
    enfocar(9);
    ASSERT_EQ(test::Columna(w->uAsignaciones, QStringLiteral("IdAsignacion")), Ids(200, 203));
    enfocar(12);
    EXPECT_EQ(w->cargoEnfocado(), 0);
    // Focusing person 12, whose position is 0, keeps the rows of coordinator 9, focused before,
    // and highlights no column.
    EXPECT_EQ(test::Columna(w->uAsignaciones, QStringLiteral("IdAsignacion")), Ids(200, 203));
    EXPECT_FALSE(w->cxAsignarLider->isEnabled());
    EXPECT_TRUE(w->cxAsignarCoordinador->isEnabled());
    EXPECT_TRUE(w->cxAsignarEstructura->isEnabled());
    EXPECT_TRUE(w->columnaResaltada().isEmpty());
    // Its rows cannot be handed to a coordinator: nothing is written.
    w->cxAsignarCoordinador->click();
    TfrmCambiar_Lideres* dlg = dialogo();
    ASSERT_NE(dlg, nullptr);
    seleccionar({200, 201});
    aceptar(dlg);
    EXPECT_EQ(test::EntradasBitacora(QString()), 0);
    EXPECT_EQ(FilasCon("IdCoordinador", 9), Ids(200, 203));
    EXPECT_EQ(d().texts(DialogKind::Error).size(), 1);
}

TEST_F(AsignacionMasiva, NobodyIsHandedToHimselfAsLeader) {
    // Leader 8 placed under leader 7 for this test.
    test::runSql(kBase, "UPDATE activ_asignaciones SET IdLider = 7 WHERE IdAsignacion = 101");
    abrir();
    enfocar(7);
    test::click(w->cxAsignarLider);
    TfrmCambiar_Lideres* dlg = dialogo();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
    EXPECT_NE(test::shown(dlg->cxAsignarLider), QStringLiteral("AP7 AM7 P7"))
        << "the holder is not offered first";
    const QString antes =
        Valor("SELECT GROUP_CONCAT(IdLider ORDER BY IdAsignacion) FROM activ_asignaciones")
            .toString();
    struct Caso {
        const char* nuevo;
        QList<QVariant> filas;
        const char* mensaje;
    };
    // The first case picks the current leader. The second includes row 101, leader 8's own row,
    // while picking leader 8 as the new leader. Each case gives one error and leaves the dialog
    // open.
    const Caso casos[] = {
        {"AP7 AM7 P7", {200}, "El nuevo Líder es el mismo que el actual; elija otro."},
        {"AP8 AM8 P8",
         {200, 101},
         "AP8 AM8 P8 no puede ser su propio Líder; quítelo de la selección."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nuevo);
        d().clearShown();
        seleccionar(c.filas);
        test::choose(dlg->cxAsignarLider, QString::fromUtf8(c.nuevo));
        test::click(dlg->cxAceptar);
        EXPECT_EQ(d().texts(DialogKind::Error), QStringList({QString::fromUtf8(c.mensaje)}));
        EXPECT_EQ(dialogo(), dlg) << "the dialog stays for another choice";
    }
    // Compares every row's leader with the snapshot, so neither refused attempt wrote anything.
    EXPECT_EQ(Valor("SELECT GROUP_CONCAT(IdLider ORDER BY IdAsignacion) FROM activ_asignaciones")
                  .toString(),
              antes);
    // Puts row 101 back, because SetUp does not restore rows below 200.
    test::runSql(kBase, "UPDATE activ_asignaciones SET IdLider = 0 WHERE IdAsignacion = 101");
}
