#include "assignments/consultas.h"

#include "data/binding.h"
#include "data/catalog.h"
#include "data/dataset.h"
#include "data/errors.h"

namespace orva::assignments {

void Asignar(data::Dataset& dataset, const char* consulta) {
    if (!data::AsignarConsulta(&dataset, QLatin1String(consulta), QStringLiteral("UPDATE"), true))
        throw data::Exception(QStringLiteral("No se encontró la consulta SQL %1 de tipo UPDATE")
                                  .arg(QLatin1String(consulta)));
}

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
    Asignar(orden, "update_activ_asignaciones_mov");
    if (enlace)
        orden.setConnection(enlace);
    data::FiltrarConsulta(orden, QStringLiteral("sINE,IdAsignacion,IdAsignacionActual,Estatus"),
                          {sINE, idAsignacion, idAsignacionActual, estatus});
    orden.execSql();
}

EstructurasUsuario LeerEstructurasUsuario(data::Dataset& zUsuariosEstructuras) {
    EstructurasUsuario leidas;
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
