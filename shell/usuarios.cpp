/*
 * Builds the users window: a filterable grid over uUsuarios above a data panel that stays hidden
 * while browsing, with the top toolbar and the bottom accept/cancel bar wired to the slots below.
 * On the first show, cargar opens the four datasets and gives cxRol its list of roles. Add and
 * Edit both go through editar, which locks the grid, shows the panel, runs a lambda that readies
 * uUsuarios and a cached uRolesUsuarios, and loads both binders. Post hands guardado_ its steps,
 * so the password statement and the role-link row are written inside the saver's save. Cancel
 * undoes both datasets, and Delete goes through the same saver.
 */
#include "shell/usuarios.h"
#include "platform/record/closeguard.h"

#include "data/connection.h"
#include "data/errors.h"
#include "data/newrowkeys.h"
#include "data/notices.h"
#include "data/records.h"
#include "exchange/exportargrid.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/datasetrecord.h"
#include "platform/dialogs/dialogs.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dblookup.h"
#include "platform/editors/dbmaskedit.h"
#include "platform/editors/dbswitch.h"
#include "platform/focus/editorfocus.h"
#include "platform/grid/gridview.h"
#include "platform/report/imprimirgrid.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "shell/consulta.h"
#include "shell/ventanas.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orva::shell {
namespace {

// Used for the next key, the change notice and the delete log. guardado_ in the header and cargar
// each spell the same table name on their own, so a rename has to change all three.
const QString kTabla = QStringLiteral("master_usuarios");
// sOperacion holds one of these words. btnPostClick only tests for kAgregar, so any other value,
// kEdit included, is logged as "Edita".
const QString kAgregar = QStringLiteral("Agregar");
const QString kEdit = QStringLiteral("Edit");
const QString kElimina = QStringLiteral("Elimina");
const QString kTelefono = QStringLiteral("!\\(999\\)000-0000;1;_");

// Names the widget and hands back the same pointer with its own type, so creating, naming and
// storing a member fit in one expression.
template <class Editor> Editor* Nombrado(Editor* editor, const char* nombre) {
    editor->setObjectName(QLatin1String(nombre));
    return editor;
}

/// Lets the next workstation take its key however the save ends.
struct LiberarLlaves {
    // A reference: the guard must be declared after the keys object it releases, so that it is
    // destroyed first.
    data::NewRowKeys& llaves;
    // Runs on every exit from the enclosing scope, including when saveRow throws, so the key is
    // released whether or not the role link was written.
    ~LiberarLlaves() { llaves.release(); }
};

} // namespace

// All four datasets share the one application connection. The order below matters: crearPanelDatos
// creates FrmBarraInferior1 before its buttons are connected, and mostrarPanel at the end needs
// both the splitter and the panel to exist.
TfrmUsuario::TfrmUsuario(QWidget* parent)
    : QWidget(parent), uUsuarios(&data::connection().Uconnection),
      uEstructuras(&data::connection().Uconnection),
      uRolesUsuarios(&data::connection().Uconnection), uRoles(&data::connection().Uconnection) {
    setObjectName(QLatin1String(Forma));
    setWindowTitle(QStringLiteral("Usuarios"));
    // The widget is deleted when it is closed, so a later opening builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    uUsuarios.setObjectName(QStringLiteral("uUsuarios"));
    uEstructuras.setObjectName(QStringLiteral("uEstructuras"));
    uRolesUsuarios.setObjectName(QStringLiteral("uRolesUsuarios"));
    uRoles.setObjectName(QStringLiteral("uRoles"));

    auto* arriba = new QHBoxLayout;
    lblTitulo = Nombrado(new QLabel(QStringLiteral("CATALOGO DE USUARIOS")), "lblTitulo");
    QFont grande = lblTitulo->font();
    grande.setBold(true);
    // The title is 1.4 times the default size: for example, a 9-point font becomes 12.6 points.
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    lblTitulo->setFont(grande);
    FrmBarraSuperior1 = Nombrado(new TFrmBarraSuperior(this), "FrmBarraSuperior1");
    btnAsignarEstructuras =
        Nombrado(new QPushButton(QStringLiteral("Asignar Estructuras")), "btnAsignarEstructuras");
    arriba->addWidget(lblTitulo);
    arriba->addStretch();
    arriba->addWidget(btnAsignarEstructuras);
    arriba->addWidget(FrmBarraSuperior1);

    cxSplitDatos = Nombrado(new QSplitter(Qt::Vertical, this), "cxSplitDatos");
    cxSplitDatos->setChildrenCollapsible(false);
    cxGrid = Nombrado(new platform::GridView(cxSplitDatos), "cxGrid");
    // The model is parented to the window, so it is freed with it. It must be set before
    // declararColumnas, which works on this grid.
    cxGrid->setModel(new platform::DatasetModel(&uUsuarios, this));
    cxGrid->setFilterRowVisible(true);
    declararColumnas();
    cxSplitDatos->addWidget(cxGrid);
    cxSplitDatos->addWidget(crearPanelDatos());
    // Index 0 is the grid, so extra height goes to the list and not to the data panel.
    cxSplitDatos->setStretchFactor(0, 1);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->addLayout(arriba);
    raiz->addWidget(cxSplitDatos, 1);

    TFrmBarraSuperior* b = FrmBarraSuperior1;
    connect(b->btnAdd, &QToolButton::clicked, this, &TfrmUsuario::btnAddClick);
    connect(b->btnEdit, &QToolButton::clicked, this, &TfrmUsuario::btnEditClick);
    connect(b->btnDelete, &QToolButton::clicked, this, &TfrmUsuario::btnDeleteClick);
    connect(b->btnRefresh, &QToolButton::clicked, this, &TfrmUsuario::btnRefreshClick);
    connect(b->btnExporta, &QToolButton::clicked, this, &TfrmUsuario::btnExportaClick);
    connect(b->btnPrinter, &QToolButton::clicked, this, &TfrmUsuario::btnPrinterClick);
    connect(FrmBarraInferior1->btnPost, &QPushButton::clicked, this, &TfrmUsuario::btnPostClick);
    connect(FrmBarraInferior1->btnCancel, &QPushButton::clicked, this,
            &TfrmUsuario::btnCancelClick);
    connect(btnAsignarEstructuras, &QPushButton::clicked, this,
            &TfrmUsuario::btnAsignarEstructurasClick);
    // The window starts in browsing mode, with the panel and its splitter handle hidden.
    mostrarPanel(false);
}

TfrmUsuario::~TfrmUsuario() = default;

// Each bound editor carries the name of its field. cxPassword is a plain line edit and is not
// bound: add and edit fill it by hand, and btnPostClick reads it.
QWidget* TfrmUsuario::crearPanelDatos() {
    PanelDatos = Nombrado(new QWidget, "PanelDatos");
    cxUsuario = Nombrado(new platform::DbEdit(QStringLiteral("sUsuario")), "cxUsuario");
    cxCorreo = Nombrado(new platform::DbEdit(QStringLiteral("sMail")), "cxCorreo");
    cxNombre = Nombrado(new platform::DbEdit(QStringLiteral("sNombre")), "cxNombre");
    cxTelefono =
        Nombrado(new platform::DbMaskEdit(QStringLiteral("Telefono"), kTelefono), "cxTelefono");
    cxActivo = Nombrado(new platform::DbSwitch(QStringLiteral("EActivo"), QStringLiteral("Activo")),
                        "cxActivo");
    cxPassword = Nombrado(new QLineEdit, "cxPassword");
    cxPassword->setEchoMode(QLineEdit::Password);
    cxRol = Nombrado(new platform::DbLookup(QStringLiteral("IdRol")), "cxRol");

    auto* izquierda = new QFormLayout;
    izquierda->addRow(QStringLiteral("Usuario"), cxUsuario);
    izquierda->addRow(QStringLiteral("Correo"), cxCorreo);
    izquierda->addRow(QStringLiteral("Nombre"), cxNombre);
    auto* derecha = new QFormLayout;
    derecha->addRow(QStringLiteral("Teléfono"), cxTelefono);
    derecha->addRow(QStringLiteral("Contraseña"), cxPassword);
    derecha->addRow(QStringLiteral("Rol"), cxRol);
    derecha->addRow(QString(), cxActivo);
    auto* columnas = new QHBoxLayout;
    columnas->addLayout(izquierda, 1);
    columnas->addLayout(derecha, 1);
    FrmBarraInferior1 = Nombrado(new TFrmBarraInferior(PanelDatos), "FrmBarraInferior1");
    auto* v = new QVBoxLayout(PanelDatos);
    v->addLayout(columnas);
    v->addWidget(FrmBarraInferior1);

    // binder_ maps the fields of the uUsuarios row. cxRol and cxPassword are left out.
    for (platform::BoundEditor* e : std::initializer_list<platform::BoundEditor*>{
             cxUsuario, cxCorreo, cxNombre, cxTelefono, cxActivo})
        binder_.add(e);
    // The role editor has its own binder because IdRol belongs to the uRolesUsuarios row. editar
    // loads it from that dataset and guardarPasswordYRol stores it back.
    binderRol_.add(cxRol);
    // Enter moves on and the focused editor is highlighted, in the data panel only.
    (new platform::EditorFocus(this))->watch(PanelDatos);
    return PanelDatos;
}

// The grid also lists fields that the panel does not edit (Departamento, Estructura), shown as
// "Rol" and "Estructuras". Captions are read as UTF-8 because some carry accents.
void TfrmUsuario::declararColumnas() {
    static const struct {
        const char* campo;
        const char* titulo;
    } kColumnas[] = {
        {"sUsuario", "Usuario"},  {"sNombre", "Nombre"},   {"sMail", "Correo"},
        {"Telefono", "Teléfono"}, {"Departamento", "Rol"}, {"Estructura", "Estructuras"},
        {"EActivo", "Activo"},
    };
    QList<platform::GridColumn> columnas;
    for (const auto& c : kColumnas) {
        platform::GridColumn g;
        g.fieldName = QLatin1String(c.campo);
        g.caption = QString::fromUtf8(c.titulo);
        columnas << g;
    }
    cxGrid->setColumns(columnas);
}

// Show and close ------------------------------------------------------------------------------

void TfrmUsuario::showEvent(QShowEvent* event) {
    // mostrada_ makes FormShow run only on the first show. A later show, such as a restore after
    // minimizing, does not reload or drop what is being typed.
    QWidget::showEvent(event);
    if (mostrada_)
        return;
    mostrada_ = true;
    FormShow();
}

// A public slot, so calling it again reloads every dataset and returns the panel to hidden.
void TfrmUsuario::FormShow() {
    cargar();
    mostrarPanel(false);
}

// The first query that throws skips the ones after it, and the error is shown. Any dataset already
// opened stays open.
void TfrmUsuario::cargar() {
    try {
        AbrirConsulta(uUsuarios, QStringLiteral("master_usuarios"),
                      QStringLiteral("IdUsuario,IdEstructura,EActivo"), {-1, -1, -1});
        AbrirConsulta(uEstructuras, QStringLiteral("activ_estructuras"),
                      QStringLiteral("IdEstructura"), {-1});
        AbrirConsulta(uRolesUsuarios, QStringLiteral("admin_roles_usuarios"),
                      QStringLiteral("IdRolUsuario,IdRol,IdUsuario"), {-1, -1, -1});
        AbrirConsulta(uRoles, QStringLiteral("admin_roles"), QStringLiteral("IdRol"), {-1});
        // The list learns its columns from the open dataset.
        if (!cxRol->lookupModel() || cxRol->lookupModel()->parent() != &uRoles)
            cxRol->setLookup(new platform::DatasetModel(&uRoles, &uRoles), QStringLiteral("IdRol"),
                             {QStringLiteral("SDescripcion")});
    } catch (const std::exception& e) {
        // Any std::exception from opening or from building the lookup ends up in this single
        // message.
        platform::dialogs().error(data::errorText(e));
    }
}

// When mayClose refuses, the ignored event keeps the window open. CerrarVentanas then stops its
// round at this window.
void TfrmUsuario::closeEvent(QCloseEvent* event) {
    if (!platform::mayClose(platform::openEditOf(this))) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Browsing and editing ---------------------------------------------------------------------

bool TfrmUsuario::editando() const {
    // Only the users dataset decides this. The role-link dataset's state is not checked.
    return uUsuarios.state() == data::Dataset::State::Edit ||
           uUsuarios.state() == data::Dataset::State::Insert;
}

// Handle 1 is the splitter bar between the grid and the panel. It only exists once a second widget
// has been added, hence the count check.
void TfrmUsuario::mostrarPanel(bool visible) {
    PanelDatos->setVisible(visible);
    if (cxSplitDatos->count() > 1)
        cxSplitDatos->handle(1)->setVisible(visible);
}

// The panel is shown and the toolbar switched before preparar runs, and sOperacion is set first.
// If preparar or a binder load throws, btnCancelClick undoes whatever was started and returns to
// browsing, and then the error is shown.
void TfrmUsuario::editar(const std::function<void()>& preparar, const QString& operacion) {
    cxGrid->setEnabled(false);
    mostrarPanel(true);
    // The toolbar's own handler puts its buttons into editing mode. It is used for both add and
    // edit.
    FrmBarraSuperior1->btnAddClick();
    sOperacion = operacion;
    try {
        preparar();
        // The binders load after preparar, so the editors show the new or edited row rather than
        // the one that was current before.
        binder_.load(platform::DatasetRecord(uUsuarios));
        binderRol_.load(platform::DatasetRecord(uRolesUsuarios));
    } catch (const std::exception& e) {
        btnCancelClick();
        platform::dialogs().error(data::errorText(e));
        return;
    }
    cxUsuario->setFocus(Qt::OtherFocusReason);
}

void TfrmUsuario::volverANavegar() {
    cxGrid->setEnabled(true);
    mostrarPanel(false);
    // This window governs who may do what: its own toolbar is never limited by rights.
    FrmBarraSuperior1->btnActivarClick();
}

// The new user starts active. Its key is read now only to show it while typing.
void TfrmUsuario::btnAddClick() {
    editar(
        [this] {
            uUsuarios.append();
            uUsuarios.setValue(QStringLiteral("EActivo"), QStringLiteral("Si"));
            // Shown while typing; taken again under the table's lock at the save.
            uUsuarios.setValue(QStringLiteral("IdUsuario"),
                               data::SiguienteId(kTabla, QStringLiteral("IdUsuario")));
            // An empty list to append the new user's role link to.
            AbrirConsulta(uRolesUsuarios, QStringLiteral("admin_roles_usuarios"),
                          QStringLiteral("IdRolUsuario,IdRol,IdUsuario"), {-1, -9, -9});
            // Cached updates keep the appended link in the dataset until guardarPasswordYRol saves
            // it, and let btnCancelClick discard it with cancelUpdates.
            uRolesUsuarios.setCachedUpdates(true);
            uRolesUsuarios.append();
            // The unbound password box would otherwise still hold the last user's text.
            cxPassword->clear();
        },
        kAgregar);
}

// Nothing happens on a closed or empty list, so edit always has a current row.
void TfrmUsuario::btnEditClick() {
    if (!uUsuarios.isActive() || uUsuarios.isEmpty())
        return;
    editar(
        [this] {
            uUsuarios.edit();
            // Only the links of the current user are opened, filtered by its IdUsuario.
            AbrirConsulta(uRolesUsuarios, QStringLiteral("admin_roles_usuarios"),
                          QStringLiteral("IdRolUsuario,IdRol,IdUsuario"),
                          {-1, -1, uUsuarios.value(QStringLiteral("IdUsuario"))});
            uRolesUsuarios.setCachedUpdates(true);
            // A user without a role link yet gets one (edit starts an insert then).
            uRolesUsuarios.edit();
            // The box shows the stored password as the PasswordDecript field gives it.
            cxPassword->setText(
                uUsuarios.fieldByName(QStringLiteral("PasswordDecript")).asString());
        },
        kEdit);
}

// Runs inside the saver's save step. An exception from the statement or from saveRow propagates to
// btnPostClick, which shows it and keeps the editing state.
void TfrmUsuario::guardarPasswordYRol() {
    data::Dataset pass(&data::connection().Uconnection);
    // The typed password is passed twice, together with the user name as it stands in cxUsuario
    // (the typed text, not the dataset value).
    PrepararConsulta(pass, QStringLiteral("actualizaPass"),
                     QStringLiteral("backPass,backPassEsp,usuario"),
                     {cxPassword->text(), cxPassword->text(), cxUsuario->text()});
    pass.execSql();

    platform::DatasetRecord rol(uRolesUsuarios);
    binderRol_.store(rol);
    // Insert means the link row was appended, either by add or by edit on a user who had no link.
    // It then needs a fresh IdRolUsuario and the user's key.
    if (uRolesUsuarios.state() == data::Dataset::State::Insert) {
        data::NewRowKeys llaves(QStringLiteral("admin_roles_usuarios"),
                                QStringLiteral("IdRolUsuario"));
        LiberarLlaves liberar{llaves};
        llaves.assign(uRolesUsuarios);
        // The user's key is read from uUsuarios at the moment this step runs, not when the add
        // began.
        uRolesUsuarios.setValue(QStringLiteral("IdUsuario"),
                                uUsuarios.value(QStringLiteral("IdUsuario")));
        uRolesUsuarios.saveRow();
    } else {
        uRolesUsuarios.saveRow();
    }
}

// This does nothing unless the user row is in Edit or Insert.
void TfrmUsuario::btnPostClick() {
    if (!editando())
        return;
    platform::RecordSaver::Steps pasos;
    pasos.beforeWrite = [this] {
        // Stored as typed only within the save: the password statement below stores it
        // the way the login reads it before anything is committed.
        uUsuarios.setValue(QStringLiteral("sPassword"), cxPassword->text());
    };
    // Built from the typed user and name: for example, an added "ana" with the name "Ana Ruiz" is
    // logged as "Agrega Usuario - sNombre: ana - Ana Ruiz".
    pasos.logText = [this] {
        const QString palabra =
            sOperacion == kAgregar ? QStringLiteral("Agrega") : QStringLiteral("Edita");
        return palabra + QStringLiteral(" Usuario - sNombre: ") + cxUsuario->text() +
               QStringLiteral(" - ") + cxNombre->text();
    };
    pasos.withinSave = [this] { guardarPasswordYRol(); };
    try {
        // A false result leaves the window editing with no message here. Only a full success
        // reaches the steps after the try block.
        if (!guardado_.save(pasos))
            return;
    } catch (const std::exception& e) {
        // Still editing with everything as typed: "Aceptar" again once the cause is gone.
        platform::dialogs().error(data::errorText(e));
        return;
    }
    // The link dataset is closed after each save; the next add or edit reopens it with its own
    // filter.
    uRolesUsuarios.close();
    // Other windows that listen for changes to the users table can reload it.
    emit data::changeNotices().tableChanged(kTabla);
    volverANavegar();
}

// Also reached from editar's failure path. At that point the link dataset may not be open yet,
// hence the isActive check.
void TfrmUsuario::btnCancelClick() {
    try {
        guardado_.cancel();
        if (uRolesUsuarios.isActive()) {
            uRolesUsuarios.cancel();
            if (uRolesUsuarios.updatesPending())
                uRolesUsuarios.cancelUpdates();
        }
    } catch (const std::exception& e) {
        // The window returns to browsing even if undoing fails.
        platform::dialogs().error(data::errorText(e));
    }
    volverANavegar();
}

// Delete, refresh, export, print, structures ---------------------------------------------

void TfrmUsuario::btnDeleteClick() {
    // A delete is refused while a row is being edited, so the saver never removes a half-typed
    // record.
    if (!uUsuarios.isActive() || uUsuarios.isEmpty() || editando())
        return;
    if (!platform::dialogs().confirm(QStringLiteral("¿Desea eliminar el registro seleccionado?")))
        return;
    // The operation stays as kElimina after the delete, until the next add or edit changes it.
    sOperacion = kElimina;
    // The name fields are read before the row is removed, because they feed the log text.
    const QString usuario = uUsuarios.fieldByName(QStringLiteral("sUsuario")).asString();
    const QString nombre = uUsuarios.fieldByName(QStringLiteral("sNombre")).asString();
    try {
        guardado_.remove(kElimina + QStringLiteral(" Usuario - sNombre: ") + usuario +
                         QStringLiteral(" - ") + nombre);
    } catch (const data::DatabaseError& e) {
        // A row still referenced by other records gets a warning instead of an error.
        if (e.isReferenced())
            platform::dialogs().warning(
                QStringLiteral("No se puede eliminar el elemento seleccionado porque está "
                               "relacionado con otros registros."));
        else
            platform::dialogs().error(QStringLiteral("Error al eliminar: ") + data::errorText(e));
        return;
    } catch (const data::Exception& e) {
        // Expected refusals (another user holds the row, the row is gone) speak for
        // themselves.
        platform::dialogs().error(data::errorText(e));
        return;
    } catch (const std::exception& e) {
        platform::dialogs().error(QStringLiteral("Error inesperado: ") + data::errorText(e));
        return;
    }
    // Only a successful delete is announced.
    emit data::changeNotices().tableChanged(kTabla);
}

// If the list was never opened, this does a full load. Otherwise it refreshes only the users and
// the roles; the structures and role-link datasets are left as they are.
void TfrmUsuario::btnRefreshClick() {
    if (!uUsuarios.isActive()) {
        cargar();
        return;
    }
    try {
        uUsuarios.refresh();
        uRoles.refresh();
    } catch (const std::exception& e) {
        platform::dialogs().error(data::errorText(e));
    }
}

void TfrmUsuario::btnExportaClick() {
    try {
        exchange::ExportarGridExcel(*cxGrid);
    } catch (const std::exception& e) {
        platform::dialogs().error(data::errorText(e));
    }
}

void TfrmUsuario::btnPrinterClick() {
    try {
        platform::ImprimirGrid(*cxGrid, QStringLiteral("Catálogo de Usuarios"));
    } catch (const std::exception& e) {
        platform::dialogs().error(data::errorText(e));
    }
}

// No module key is passed, so the current module stays as it was.
void TfrmUsuario::btnAsignarEstructurasClick() {
    // An ordinary window, a new one at every click.
    AbrirVentana(QStringLiteral("frmAsignacionEstructuras"));
}

} // namespace orva::shell
