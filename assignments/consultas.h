#pragma once
// The catalogued statements of the assignment windows, given and bound in one place.
#include <QString>
#include <QVariantList>

namespace orva::data {
class Dataset;
class DbConnection;
} // namespace orva::data

namespace orva::assignments {

/// Gives `dataset` the statement `consulta` (kind "UPDATE", applied when posted); throws
/// the Spanish error when the catalogue lacks it.
void Asignar(data::Dataset& dataset, const char* consulta);
/// Gives, binds (`parametros` comma-separated, one value each) and opens.
void Abrir(data::Dataset& dataset, const char* consulta, const QString& parametros = {},
           const QVariantList& valores = {});

/// Sets the current-movement flag through `update_activ_asignaciones_mov`:
/// (sINE, -1, IdAsignacionActual, "No") leaves that row as the person's only current one;
/// (sINE, IdAsignacion, -1, "Si"/"No") sets one row's flag. `enlace` null: the module's
/// connection.
void MarcarMovimiento(const QString& sINE, const QVariant& idAsignacion,
                      const QVariant& idAsignacionActual, const QString& estatus,
                      data::DbConnection* enlace = nullptr);

} // namespace orva::assignments
