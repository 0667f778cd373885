/*
 * Gives a dataset a catalogued statement of kind UPDATE, binds the named parameters when there are
 * any, and opens it; the report windows fill their datasets through this call.
 */
#include "reports/consultas.h"

#include "data/binding.h"
#include "data/catalog.h"
#include "data/dataset.h"
#include "data/errors.h"

namespace orva::reports {

void AbrirConsulta(data::Dataset& dataset, const QString& consulta, const QString& parametros,
                   const QVariantList& valores) {
    dataset.close();
    if (!data::AsignarConsulta(&dataset, consulta, QStringLiteral("UPDATE"), true))
        throw data::Exception(
            QStringLiteral("No se encontró la consulta SQL %1 de tipo UPDATE").arg(consulta));
    if (!parametros.isEmpty())
        data::FiltrarConsulta(dataset, parametros, valores);
    dataset.open();
}

} // namespace orva::reports
