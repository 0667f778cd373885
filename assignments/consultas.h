#pragma once
// The catalogued statements of the assignment windows, given and bound in one place.
#include <QString>
#include <QStringList>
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

/// The structures a user works with, as the assignment windows restrict their lists to
/// them: the client filter " (IdEstructura = a) or (IdEstructura = b)…" (empty when the
/// user has none) and the structures' names, in the order of the open dataset
/// `zUsuariosEstructuras` (statement `activ_usuarios_estructuras`).
/// Inside a save's transaction on `enlace`: throws unless the person holds exactly one
/// current movement in that position, the one just saved.
void ComprobarMovimientoActual(const QVariant& idPersonal, const QVariant& idCargo,
                               data::DbConnection* enlace);

struct EstructurasUsuario {
    QString filtro;
    QStringList nombres;
};
EstructurasUsuario LeerEstructurasUsuario(data::Dataset& zUsuariosEstructuras);

} // namespace orva::assignments
