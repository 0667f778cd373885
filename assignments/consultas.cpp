/*
 * Wraps the catalogued SQL statements the assignment windows use, which are looked up, bound and
 * run through data helpers. Two routines mark or check a person's current movement inside a save,
 * and LeerEstructurasUsuario turns a user's structures into a client filter and a list of names.
 */
#include "assignments/consultas.h"

#include "data/binding.h"
#include "data/catalog.h"
#include "data/dataset.h"
#include "data/errors.h"

namespace orva::assignments {

// A missing catalogue entry becomes a data::Exception that names the statement, so callers never
// open a dataset without SQL.
void Asignar(data::Dataset& dataset, const char* consulta) {
    if (!data::AsignarConsulta(&dataset, QLatin1String(consulta), QStringLiteral("UPDATE"), true))
        throw data::Exception(QStringLiteral("No se encontró la consulta SQL %1 de tipo UPDATE")
                                  .arg(QLatin1String(consulta)));
}

// Binding is done only when names are given, and it comes before open so that the open query
// already uses the values.
void Abrir(data::Dataset& dataset, const char* consulta, const QString& parametros,
           const QVariantList& valores) {
    Asignar(dataset, consulta);
    if (!parametros.isEmpty())
        data::FiltrarConsulta(dataset, parametros, valores);
    dataset.open();
}

void MarcarMovimiento(const QString& sINE, const QVariant& idAsignacion,
                      const QVariant& idAsignacionActual, const QString& estatus,
                      data::DbConnection* enlace) {
    data::Dataset orden;
    // The statement is assigned before setConnection, so a null enlace keeps the dataset's default
    // connection.
    Asignar(orden, "update_activ_asignaciones_mov");
    if (enlace)
        orden.setConnection(enlace);
    data::FiltrarConsulta(orden, QStringLiteral("sINE,IdAsignacion,IdAsignacionActual,Estatus"),
                          {sINE, idAsignacion, idAsignacionActual, estatus});
    orden.execSql();
}

void ComprobarMovimientoActual(const QVariant& idPersonal, const QVariant& idCargo,
                               data::DbConnection* enlace) {
    data::Dataset cuenta(enlace);
    // The <=> operator makes a null :IdCargo match rows whose IdCargo is null, where = would match
    // none.
    cuenta.setSql(QStringLiteral(
        "SELECT COUNT(*) AS Actuales FROM activ_asignaciones WHERE IdPersonal = :IdPersonal "
        "AND IdCargo <=> :IdCargo AND EActualMov = 'Si'"));
    cuenta.setParam(QStringLiteral("IdPersonal"), idPersonal);
    cuenta.setParam(QStringLiteral("IdCargo"), idCargo);
    cuenta.open();
    const qlonglong actuales = cuenta.fieldByName(QStringLiteral("Actuales")).asInteger();
    // Exactly one current row passes. For example, 0 means the saved row lost its flag, and 2
    // means another current row already exists in that position.
    if (actuales == 0)
        throw data::Exception(QStringLiteral(
            "Otro usuario cambió los movimientos actuales de esta persona mientras se editaba; "
            "no se guardó. Cancele, refresque la lista y vuelva a capturar el movimiento."));
    if (actuales > 1)
        throw data::Exception(QStringLiteral(
            "La persona ya tiene un movimiento actual en este puesto; no se guardó. Elija otro "
            "puesto o edite el movimiento que ya tiene."));
}

EstructurasUsuario LeerEstructurasUsuario(data::Dataset& zUsuariosEstructuras) {
    EstructurasUsuario leidas;
    // This loop leaves the cursor at eof. Ids 3 and 7 give " (IdEstructura = 3) or (IdEstructura =
    // 7)", and an empty dataset gives an empty filter and no names.
    for (zUsuariosEstructuras.first(); !zUsuariosEstructuras.eof(); zUsuariosEstructuras.next()) {
        const QString id =
            zUsuariosEstructuras.fieldByName(QStringLiteral("IdEstructura")).asString();
        leidas.filtro += (leidas.filtro.isEmpty() ? QStringLiteral(" (IdEstructura = ")
                                                  : QStringLiteral(" or (IdEstructura = ")) +
                         id + u')';
        leidas.nombres
            << zUsuariosEstructuras.fieldByName(QStringLiteral("NombreEstructura")).asString();
    }
    return leidas;
}

} // namespace orva::assignments
