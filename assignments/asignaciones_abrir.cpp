// Opening the assignment window: its lists, the structure filter, the list commands of
// the toolbar and the lists of people read again after a person is saved elsewhere.
#include "assignments/asignaciones.h"
#include "assignments/consultas.h"
#include "data/errors.h"
#include "data/session.h"
#include "exchange/exportargrid.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dialogs/dialogs.h"
#include "platform/editors/dblookup.h"
#include "platform/grid/gridview.h"
#include "platform/report/imprimirgrid.h"

#include <QLabel>

namespace orva::assignments {

// The window is loaded only on its first show: abierta_ keeps a later show (after a minimize, say)
// from reading every list again and hiding a data panel left open.
void TfrmAsignaciones::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!abierta_) {
        abierta_ = true;
        FormShow();
    }
}

void TfrmAsignaciones::FormShow() {
    // This window does not apply the module rights: every user of it adds and edits.
    cargar();
    mostrarPanel(false);
}

// The opens run inside showingErrors, and its result becomes listasLeidas_, so an open failing
// partway leaves the flag false and the next releerLista calls cargar again.
void TfrmAsignaciones::cargar() {
    listasLeidas_ = platform::showingErrors([&] {
        abrirListas();
        // The user's structures must be read before aplicarFiltroEstructuras, whose filter text is
        // applied to uEstructuras a few lines below.
        Abrir(zUsuariosEstructuras, "activ_usuarios_estructuras", QStringLiteral("IdUsuario"),
              {data::sesion().IdUsuarioActual});
        aplicarFiltroEstructuras();
        // The current user's id and "Si" are passed as the IdUsuario and EActualMov parameters.
        Abrir(uAsignaciones, "activ_asignaciones",
              QStringLiteral("IdAsignacion,DFechaMovimiento,ETipoMovimiento,SFaceBook,STwitter,"
                             "IdEstructura,IdUsuario,EActualMov"),
              {-1, -1, -1, -1, -1, 0, data::sesion().IdUsuarioActual, QStringLiteral("Si")});
        Abrir(uEstructuras, "activ_estructuras", QStringLiteral("IdEstructura"), {-1});
        // Filtering is switched off before the filter text changes and switched on only when there
        // is a text, so an empty filter shows every structure.
        uEstructuras.setFiltered(false);
        uEstructuras.setFilter(filtroEstructuras_);
        uEstructuras.setFiltered(!filtroEstructuras_.isEmpty());
        Abrir(uPromovido, "master_personal_promovido");
    });
    const struct {
        platform::DbLookup* lista;
        data::Dataset* dataset;
        const char* llave;
        QStringList textos;
        QStringList titulos; ///< headers of a list of several columns
    } listas[] = {
        {lcbPromovido, &uPromovido, "IdPersonal", {"Nombre", "SINE"}, {"Nombre", "INE"}},
        {lcbEstructura, &uEstructuras, "IdEstructura", {"SDescripcion"}, {}},
        {lcbCargo, &uCargos, "IdCargo", {"SDescripcion"}, {}},
        {lcbLider, &uActivista, "IdPersonal", {"SNombreCompleto"}, {}},
        {lcbCoordinador, &uActivista, "IdPersonal", {"SNombreCompleto"}, {}},
        {lcbCoordinadorIndep, &uActivista, "IdPersonal", {"SNombreCompleto"}, {}},
        {lcbActivista, &uActivista, "IdPersonal", {"SNombreCompleto"}, {}},
        {lcbMotivo, &uMotivos, "IdMotivo", {"sDescripcion"}, {}},
        {lcbZona, &uZonas, "IdZona", {"SDescripcion"}, {}},
        {lcbGradoEstudios, &uGradoEstudios, "IdGradoEstudios", {"sDescripcion"}, {}},
        {lcbEstadoCivil, &uEstadoCivil, "IdEstadoCivil", {"SDescripcion"}, {}},
    };
    // A lookup gets a new model only when it has none or its model's parent is another dataset. A
    // repeated cargar therefore keeps the models it made. The four superior boxes share
    // uActivista, but each gets its own model.
    for (const auto& l : listas)
        if (!l.lista->lookupModel() || l.lista->lookupModel()->parent() != l.dataset)
            l.lista->setLookup(new platform::DatasetModel(l.dataset, l.dataset),
                               QLatin1String(l.llave), l.textos, l.titulos);
}

// uMotivos is opened here with every motive; motivosDelTipo later reopens it with the motives of
// one movement type.
void TfrmAsignaciones::abrirListas() {
    Abrir(uCargos, "activ_cargos", QStringLiteral("IdCargo"), {-1});
    Abrir(uPersonal, "master_personal", QStringLiteral("IdPersonal"), {-1});
    Abrir(uMotivos, "activ_motivos", QStringLiteral("IdMotivo"), {-1});
    Abrir(uLocalidad, "master_localidades", QStringLiteral("IdLocalidad"), {-1});
    Abrir(uZonas, "activ_zonas", QStringLiteral("IdZona"), {-1});
    Abrir(uGradoEstudios, "activ_grado_estudios", QStringLiteral("IdGradoEstudios"), {-1});
    Abrir(uEstadoCivil, "activ_estado_civil", QStringLiteral("IdEstadoCivil"), {-1});
}

// filtroEstructuras_ is replaced even when no structure comes back, so a filter from an earlier
// read never survives. For example, the names {"Norte","Sur"} give the label "ESTRUCTURAS
// ASIGNADAS: [Norte ,Sur]".
void TfrmAsignaciones::aplicarFiltroEstructuras() {
    const EstructurasUsuario leidas = LeerEstructurasUsuario(zUsuariosEstructuras);
    filtroEstructuras_ = leidas.filtro;
    const QStringList& nombres = leidas.nombres;
    if (nombres.isEmpty()) {
        platform::dialogs().error(
            QStringLiteral("El administrador no ha asignado Estructuras para este Usuario!"));
        cxLblEstructuras->setText(QStringLiteral("ESTRUCTURAS ASIGNADAS: [ NINGUNA ]"));
    } else {
        cxLblEstructuras->setText(QStringLiteral("ESTRUCTURAS ASIGNADAS: [") +
                                  nombres.join(QStringLiteral(" ,")) + u']');
    }
}

void TfrmAsignaciones::releerLista() {
    // A window opened (or read again) while the server was gone holds lists never read:
    // all of them are read again, not only the one shown.
    if (!listasLeidas_ || !uAsignaciones.isActive()) {
        cargar();
        return;
    }
    // When every list was read, only the assignment rows are refreshed; the other lists keep what
    // they hold.
    platform::showingErrors([&] { uAsignaciones.refresh(); });
}

void TfrmAsignaciones::personasCambiaron(const QString& tabla) {
    // A person saved in the collaborator window: the people offered here follow.
    if (tabla != u"master_personal")
        return;
    platform::showingErrors([&] {
        // Only lists already open are refreshed; a closed one stays closed until the next cargar,
        // add or edit opens it.
        for (data::Dataset* lista : {&uActivista, &uPromovido})
            if (lista->isActive())
                lista->refresh();
    });
}

// While a row is in Insert or Edit state, refreshing is ignored, so the row being worked on is
// left as it stands.
void TfrmAsignaciones::btnRefreshClick() {
    if (!editando())
        releerLista();
}

// An export error is shown to the user rather than leaving the slot.
void TfrmAsignaciones::btnExportaClick() {
    platform::showingErrors([&] { exchange::ExportarGridExcel(*cxGridViewAsignaciones); });
}

void TfrmAsignaciones::btnPrinterClick() {
    platform::showingErrors([&] {
        platform::ImprimirGrid(*cxGridViewAsignaciones, QStringLiteral("Módulo de Asignaciones"));
    });
}

// Deleting is refused for every row: only the message appears, and the dataset is not touched.
void TfrmAsignaciones::btnDeleteClick() {
    platform::dialogs().error(
        QStringLiteral("No se puede Eliminar Registro, notifique a administrador"));
}

} // namespace orva::assignments
