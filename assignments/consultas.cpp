#include "assignments/consultas.h"

#include "data/binding.h"
#include "data/catalog.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/dbconnection.h"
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

ColumnasMovimiento LeerMovimiento(data::Dataset& lista) {
    ColumnasMovimiento columnas;
    for (int i = 0; i < lista.fieldCount(); ++i) {
        const data::FieldInfo& campo = lista.fieldInfo(i);
        if (campo.orgTable.compare(u"activ_asignaciones", Qt::CaseInsensitive) == 0 &&
            !campo.orgName.isEmpty())
            columnas.append({campo.orgName, lista.field(i).value()});
    }
    return columnas;
}

void ConservarMovimiento(const ColumnasMovimiento& movimiento, data::DbConnection* enlace) {
    if (movimiento.isEmpty())
        return;
    // Column names come from the server's description of the table; the values are bound.
    QString nombres;
    QString valores;
    for (qsizetype i = 0; i < movimiento.size(); ++i) {
        const QString sep = i ? QStringLiteral(", ") : QString();
        nombres += sep + QString::fromUtf8(data::quoteIdentifier(movimiento[i].first));
        valores += sep + QStringLiteral(":v%1").arg(i);
    }
    data::Dataset orden(enlace ? enlace : &data::connection().Uconnection);
    orden.setSql(QStringLiteral("INSERT INTO activ_asignaciones (") + nombres +
                 QStringLiteral(") VALUES (") + valores + u')');
    for (qsizetype i = 0; i < movimiento.size(); ++i) {
        const bool actual = movimiento[i].first.compare(u"EActualMov", Qt::CaseInsensitive) == 0;
        orden.setParam(QStringLiteral("v%1").arg(i),
                       actual ? QVariant(QStringLiteral("No")) : movimiento[i].second);
    }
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
