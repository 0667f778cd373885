/*
 * Lets each user be given structures. The left grid lists master_usuarios, and moving its current
 * row sets FIdUsuarioSel and reopens uAsignadas filtered by that user. The lookup lists
 * activ_estructuras, and the two buttons insert or delete one activ_usuarios_estructuras row for
 * the selected user and the chosen or current structure. After every statement the list is
 * reopened and a table-changed notice is emitted. The datasets are opened only on the first show,
 * so the buttons find a user of 0 until then and refuse to act.
 */
#include "shell/asignacionestructuras.h"

#include "data/connection.h"
#include "data/errors.h"
#include "data/notices.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dialogs/dialogs.h"
#include "platform/editors/dblookup.h"
#include "platform/grid/gridview.h"
#include "shell/consulta.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orva::shell {
namespace {

// The table both statements write and the name sent in the change notice, so listeners of
// changeNotices are told which table moved.
const QString kTabla = QStringLiteral("activ_usuarios_estructuras");

// Builds a grid column from a field name and a UTF-8 caption, so captions with accents reach the
// header intact.
platform::GridColumn Columna(const char* campo, const char* titulo) {
    platform::GridColumn c;
    c.fieldName = QLatin1String(campo);
    c.caption = QString::fromUtf8(titulo);
    return c;
}

} // namespace

// All three datasets share the one application connection; each grid's model is parented to the
// window and so is destroyed with it.
TfrmAsignacionEstructuras::TfrmAsignacionEstructuras(QWidget* parent)
    : QWidget(parent, Qt::Window), uEstructuras(&data::connection().Uconnection),
      uUsuarios(&data::connection().Uconnection), uAsignadas(&data::connection().Uconnection) {
    setObjectName(QLatin1String(Forma));
    setWindowTitle(QStringLiteral("Asignacion de Estructuras"));
    // The window deletes itself when closed, taking its datasets and models with it.
    setAttribute(Qt::WA_DeleteOnClose);
    uEstructuras.setObjectName(QStringLiteral("uEstructuras"));
    uUsuarios.setObjectName(QStringLiteral("uUsuarios"));
    uAsignadas.setObjectName(QStringLiteral("uAsignadas"));

    cxGridUsuarios = new platform::GridView;
    cxGridUsuarios->setObjectName(QStringLiteral("cxGridUsuarios"));
    cxGridUsuarios->setModel(new platform::DatasetModel(&uUsuarios, this));
    cxGridUsuarios->setColumns({Columna("sUsuario", "Usuario"), Columna("sNombre", "Nombre")});

    cxEstructura = new platform::DbLookup(QStringLiteral("IdEstructura"));
    cxEstructura->setObjectName(QStringLiteral("cxEstructura"));
    btnAsignar = new QPushButton(QStringLiteral("Asignar"));
    btnAsignar->setObjectName(QStringLiteral("btnAsignar"));
    btnEliminar = new QPushButton(QStringLiteral("Eliminar"));
    btnEliminar->setObjectName(QStringLiteral("btnEliminar"));
    cxGridAsignadas = new platform::GridView;
    cxGridAsignadas->setObjectName(QStringLiteral("cxGridAsignadas"));
    cxGridAsignadas->setModel(new platform::DatasetModel(&uAsignadas, this));
    cxGridAsignadas->setColumns({Columna("NombreEstructura", "Estructuras Asignadas")});

    auto* eleccion = new QHBoxLayout;
    eleccion->addWidget(new QLabel(QStringLiteral("Estructura")));
    eleccion->addWidget(cxEstructura, 1);
    eleccion->addWidget(btnAsignar);
    eleccion->addWidget(btnEliminar);
    auto* derecha = new QVBoxLayout;
    derecha->addLayout(eleccion);
    derecha->addWidget(cxGridAsignadas, 1);
    auto* raiz = new QHBoxLayout(this);
    raiz->addWidget(cxGridUsuarios, 1);
    raiz->addLayout(derecha, 1);
    resize(900, 560);

    connect(cxGridUsuarios, &platform::GridView::currentSourceRowChanged, this,
            &TfrmAsignacionEstructuras::seleccionarUsuario);
    // The structure list follows what the user picks or types in the lookup.
    connect(cxEstructura, &QComboBox::currentTextChanged, this, [this](const QString& texto) {
        // The lookup changes its text before FormShow opens the datasets, for example on
        // setCurrentIndex(-1), so the locate runs only once the dataset is open.
        if (uEstructuras.isActive())
            uEstructuras.locate(QStringLiteral("SDescripcion"), texto);
    });
    connect(btnAsignar, &QPushButton::clicked, this, &TfrmAsignacionEstructuras::btnAsignarClick);
    connect(btnEliminar, &QPushButton::clicked, this, &TfrmAsignacionEstructuras::btnEliminarClick);
}

TfrmAsignacionEstructuras::~TfrmAsignacionEstructuras() = default;

void TfrmAsignacionEstructuras::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later shows, such as restoring a minimised window, keep the loaded data and the current
    // selection.
    if (mostrada_)
        return;
    mostrada_ = true;
    FormShow();
}

void TfrmAsignacionEstructuras::FormShow() {
    try {
        // Opens with the IdEstructura parameter bound to -1; the same pattern opens the users
        // below with three parameters at -1.
        AbrirConsulta(uEstructuras, QStringLiteral("activ_estructuras"),
                      QStringLiteral("IdEstructura"), {-1});
        // The list learns its columns from the open dataset.
        cxEstructura->setLookup(new platform::DatasetModel(&uEstructuras, &uEstructuras),
                                QStringLiteral("IdEstructura"), {QStringLiteral("SDescripcion")});
        // Starts with no structure chosen, so "Asignar" warns until the user picks one.
        cxEstructura->setCurrentIndex(-1);
        AbrirConsulta(uUsuarios, QStringLiteral("master_usuarios"),
                      QStringLiteral("IdUsuario,IdEstructura,EActivo"), {-1, -1, -1});
        // Puts the users list on its first row so seleccionarUsuario below has a user to read.
        uUsuarios.first();
    } catch (const std::exception& e) {
        platform::dialogs().error(data::errorText(e));
    }
    // Runs even when opening failed: with uUsuarios closed the selected user becomes 0 and the
    // assigned list opens for user 0.
    seleccionarUsuario();
}

void TfrmAsignacionEstructuras::seleccionarUsuario() {
    // Reads the id of the users dataset's current row; a closed or empty list gives 0, which both
    // buttons reject.
    FIdUsuarioSel =
        uUsuarios.isActive() && !uUsuarios.isEmpty()
            ? static_cast<int>(uUsuarios.fieldByName(QStringLiteral("IdUsuario")).asInteger())
            : 0;
    listarAsignadas();
}

// Reopens the assigned list for the selected user; a failure is shown in a dialog and not thrown,
// so callers carry on.
void TfrmAsignacionEstructuras::listarAsignadas() {
    try {
        AbrirConsulta(uAsignadas, kTabla, QStringLiteral("IdUsuario,IdEstructura"),
                      {FIdUsuarioSel, -1});
    } catch (const std::exception& e) {
        platform::dialogs().error(data::errorText(e));
    }
}

void TfrmAsignacionEstructuras::ejecutar(const QString& sql, int idEstructura) {
    // A throwaway dataset on the shared connection that only runs the statement; the window's
    // lists are not touched by it.
    data::Dataset comando(&data::connection().Uconnection);
    comando.setSql(sql);
    comando.setParam(QStringLiteral("U"), FIdUsuarioSel);
    comando.setParam(QStringLiteral("E"), idEstructura);
    // If this throws, the relisting and the notice below are skipped and the exception reaches the
    // button handler.
    comando.execSql();
    listarAsignadas();
    emit data::changeNotices().tableChanged(kTabla);
}

void TfrmAsignacionEstructuras::btnAsignarClick() {
    platform::Dialogs& d = platform::dialogs();
    // A user id of 0 or less means no user is selected or the lists never opened.
    if (FIdUsuarioSel <= 0) {
        d.warning(QStringLiteral("Seleccione primero un usuario válido."));
        return;
    }
    const QVariant elegida = cxEstructura->editorValue();
    // Both checks are needed: an index of -1 means nothing is chosen, and a null value means the
    // chosen row has no key.
    if (cxEstructura->currentIndex() < 0 || elegida.isNull()) {
        d.warning(QStringLiteral("Seleccione una estructura antes de asignar."));
        return;
    }
    bool esNumero = false;
    // The key is read as text and trimmed, so " 12" gives 12, while an empty or non-numeric value
    // fails and is reported instead of being inserted.
    const int idEstructura = elegida.toString().trimmed().toInt(&esNumero);
    if (!esNumero || idEstructura <= 0) {
        d.warning(QStringLiteral("No se pudo determinar el Id de la estructura seleccionada."));
        return;
    }
    // Checks the list already on screen first, so a known duplicate never reaches the database.
    if (uAsignadas.isActive() && uAsignadas.locate(QStringLiteral("IdEstructura"), idEstructura)) {
        d.information(QStringLiteral("La estructura ya está asignada a este usuario."));
        return;
    }
    try {
        ejecutar(QStringLiteral("INSERT INTO activ_usuarios_estructuras (IdUsuario, IdEstructura) "
                                "VALUES (:U, :E)"),
                 idEstructura);
    } catch (const data::DatabaseError& e) {
        // Assigned meanwhile from another workstation: the same as found in the list.
        if (e.isDuplicateKey()) {
            // Relists so the structure that another workstation assigned appears on the right.
            listarAsignadas();
            d.information(QStringLiteral("La estructura ya está asignada a este usuario."));
        } else {
            d.error(data::errorText(e));
        }
        return;
    } catch (const std::exception& e) {
        d.error(data::errorText(e));
        return;
    }
    // Shown only when the statement ran, because every failure path above returns first.
    d.information(QStringLiteral("Estructura asignada correctamente."));
}

void TfrmAsignacionEstructuras::btnEliminarClick() {
    platform::Dialogs& d = platform::dialogs();
    if (FIdUsuarioSel <= 0) {
        d.warning(QStringLiteral("Seleccione un usuario en la tabla izquierda."));
        return;
    }
    // The structure to remove is the current row of uAsignadas, so an empty or closed list leaves
    // nothing to remove.
    if (!uAsignadas.isActive() || uAsignadas.isEmpty()) {
        d.warning(QStringLiteral("Seleccione una estructura en la lista derecha para desasignar."));
        return;
    }
    const int idEstructura =
        static_cast<int>(uAsignadas.fieldByName(QStringLiteral("IdEstructura")).asInteger());
    // Rejects an id below 1 that an empty or null field would produce.
    if (idEstructura < 1) {
        d.warning(QStringLiteral("No se pudo determinar la estructura seleccionada."));
        return;
    }
    // Nothing is deleted unless the user confirms.
    if (!d.confirm(QStringLiteral("¿Desea desasignar la estructura seleccionada?")))
        return;
    try {
        ejecutar(QStringLiteral("DELETE FROM activ_usuarios_estructuras WHERE IdUsuario = :U AND "
                                "IdEstructura = :E"),
                 idEstructura);
    } catch (const std::exception& e) {
        d.error(data::errorText(e));
        return;
    }
    d.information(QStringLiteral("Estructura desasignada."));
}

} // namespace orva::shell
