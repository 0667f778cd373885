// Deleting a person: refused while the person has assignment history; a refusal of the
// server puts the row back and keeps it selected.
#include "data/binding.h"
#include "data/catalog.h"
#include "data/connection.h"
#include "data/errors.h"
#include "data/notices.h"
#include "data/records.h"
#include "people/colaboradores.h"
#include "platform/dialogs/dialogs.h"

namespace orva::people {
namespace {

// Any row in the assignment history of the person is enough to block deletion; a missing query
// throws.
bool TieneHistorial(qlonglong idPersonal) {
    data::Dataset consulta(&data::connection().Uconnection);
    if (!data::AsignarConsulta(&consulta, QStringLiteral("activ_asignaciones_historico"),
                               QStringLiteral("UPDATE"), false))
        throw data::Exception(
            QStringLiteral("No se encontró la consulta SQL activ_asignaciones_historico"));
    data::FiltrarConsulta(consulta, QStringLiteral("IdPersonal"), {idPersonal});
    consulta.open();
    return !consulta.isEmpty();
}

} // namespace

// Nothing is deleted while adding or editing, nor without the user's confirmation.
void TfrmColaboradores::btnDeleteClick() {
    if (!uColaboradores.isActive() || uColaboradores.isEmpty() || editando())
        return;
    if (!platform::dialogs().confirm(QStringLiteral("¿Desea eliminar el registro seleccionado?")))
        return;
    try {
        if (TieneHistorial(uColaboradores.fieldByName(QStringLiteral("IdPersonal")).asInteger())) {
            platform::dialogs().error(QStringLiteral(
                "No se puede eliminar Colaborador, Tiene asignción de Puesto y Estructura."));
            return;
        }
        // sAccion feeds the log text. Example: code "C-7" for "ANA RUIZ" gives "Elimina
        // Colaborador - Código: C-7 - ANA RUIZ".
        sAccion = QStringLiteral("Elimina");
        const QString codigo = uColaboradores.fieldByName(QStringLiteral("SCodigo")).asString();
        const QString nombre =
            uColaboradores.fieldByName(QStringLiteral("SNombreCompleto")).asString();
        guardado_.remove(sAccion + QStringLiteral(" Colaborador - Código: ") + codigo +
                         QStringLiteral(" - ") + nombre);
        // Other windows are notified only after the removal succeeded.
        emit data::changeNotices().tableChanged(QStringLiteral("master_personal"));
    } catch (const data::DatabaseError& error) {
        // A referenced-row refusal gets a plain warning; any other database error goes to
        // ManejarError with the window's name and "Eliminar".
        if (error.isReferenced())
            platform::dialogs().warning(QStringLiteral(
                "No se puede eliminar el colaborador porque está relacionado con otros "
                "registros."));
        else
            data::ManejarError(error, objectName(), QStringLiteral("Eliminar"), 0);
    } catch (const std::exception& error) {
        platform::dialogs().error(data::errorText(error));
    }
    // Cleared after every outcome that follows the history check.
    sAccion.clear();
}

} // namespace orva::people
