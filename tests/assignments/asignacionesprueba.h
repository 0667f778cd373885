#pragma once
// What the assignment suites share: the collaborator suites' database plus the movement
// catalogs, more people and their movements, and helpers to read the rows back.
#include "ventanaprueba.h"

#include <QList>
#include <QString>
#include <string>

namespace orva::data {
class Dataset;
}

namespace orva::test {

/// The people database of the collaborator suites, and: motives 1 "INGRESO" (Alta),
/// 2 "RENUNCIA" (Baja), 3 "CAMBIO" (Modificación), 4 "REGRESO" (Reingreso); zone,
/// schooling and marital status 1; people 7 to 13 (voter key "PERSONA0000000000n",
/// names "APn" "AMn" "Pn"). Movements 1 to 3 of people 1 to 3 become "Alta" with motive 1
/// and their voter keys. `movimientos` is inserted as further rows of activ_asignaciones
/// (the VALUES of IdAsignacion, IdPersonal, IdEstructura, IdCargo, DFechaMovimiento,
/// ETipoMovimiento, IdMotivo, EActualMov).
void CrearBaseAsignaciones(const std::string& base, const std::string& movimientos);

/// The value of `campo` in every row of `lista`, in order.
QList<QVariant> Columna(data::Dataset& lista, const QString& campo);

/// Log entries whose text starts with `inicio`.
int EntradasBitacora(const QString& inicio);

} // namespace orva::test
