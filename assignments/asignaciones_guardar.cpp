// Saving and cancelling in the assignment window. Every save is a movement of its own:
// the row takes the next id, and unless it is an additional position it becomes the
// person's only current movement, in the same transaction as the row and its log entry.
#include "assignments/asignaciones.h"
#include "assignments/consultas.h"
#include "data/dataset.h"
#include "data/errors.h"
#include "data/notices.h"
#include "people/listafija.h"
#include "platform/dialogs/dialogs.h"
#include "platform/editors/dbdateedit.h"
#include "platform/editors/dblookup.h"

namespace orva::assignments {

void TfrmAsignaciones::btnPostClick() {
    if (!editando())
        return;
    const bool nuevoPuesto = sAccion == u"Nuevo Puesto";
    platform::RecordSaver::Steps pasos;
    pasos.newKeyOnEdit = true;
    // The movement an edit replaces stays as history under its id; the flag below leaves
    // it no longer current.
    pasos.keepReplacedRow = true;
    // Lists that came up empty (read while the server was gone) leave these empty.
    pasos.required = {QStringLiteral("IdPersonal"), QStringLiteral("IdEstructura"),
                      QStringLiteral("IdCargo"), QStringLiteral("ETipoMovimiento"),
                      QStringLiteral("IdMotivo")};
    pasos.validate = [this] {
        conservarNoOfrecidos();
        return !altaRechazada() && !sinMotivo() && !propioSuperior() && !fechaAntesDeAlta();
    };
    pasos.withinSave = [this, nuevoPuesto] {
        const QString clave = uAsignaciones.fieldByName(QStringLiteral("SINE")).asString();
        const QVariant id = uAsignaciones.value(QStringLiteral("IdAsignacion"));
        data::DbConnection* enlace = uAsignaciones.connection();
        // The movement saved is the current one, whatever another workstation did to the
        // flag of the row while it was being edited (an update writes only what changed).
        MarcarMovimiento(clave, id, -1, QStringLiteral("Si"), enlace);
        if (!nuevoPuesto)
            MarcarMovimiento(clave, -1, id, QStringLiteral("No"), enlace);
        ComprobarMovimientoActual(uAsignaciones.value(QStringLiteral("IdPersonal")),
                                  uAsignaciones.value(QStringLiteral("IdCargo")), enlace);
    };
    pasos.logText = [this] {
        return sAccion + QStringLiteral(" Asignación - Movimiento: ") +
               uAsignaciones.fieldByName(QStringLiteral("ETipoMovimiento")).asString() +
               QStringLiteral(" - Colaborador ") + nombrePromovido();
    };
    try {
        if (!guardado_.save(pasos))
            return;
    } catch (const std::exception& error) {
        // Still editing with everything as typed.
        platform::dialogs().error(data::errorText(error));
        return;
    }
    emit data::changeNotices().tableChanged(QStringLiteral("activ_asignaciones"));
    releerLista();
    volverANavegar();
    lcbCargo->setEnabled(false);
}

void TfrmAsignaciones::btnCancelClick() {
    platform::showingErrors([&] { guardado_.cancel(); });
    releerLista();
    volverANavegar();
    lcbCargo->setEnabled(true);
}

void TfrmAsignaciones::volverANavegar() {
    mostrarPanel(false);
    lcbTipoMovimiento->setEnabled(true);
    lcbPromovido->setEnabled(true);
    cxFechaMovimiento->setEnabled(true);
    sAccion.clear();
}

} // namespace orva::assignments
