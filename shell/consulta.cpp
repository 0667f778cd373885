/*
 * Gives a window's dataset a catalogued "UPDATE" statement and binds its parameters, then
 * optionally opens the dataset; a missing statement throws a Spanish Exception.
 */
#include "shell/consulta.h"

#include "data/binding.h"
#include "data/catalog.h"
#include "data/dataset.h"
#include "data/errors.h"

namespace orva::shell {

void PrepararConsulta(data::Dataset& dataset, const QString& consulta, const QString& parametros,
                      const QVariantList& valores) {
    // The dataset is closed first, so the statement is always replaced on a closed dataset.
    dataset.close();
    if (!data::AsignarConsulta(&dataset, consulta, QStringLiteral("UPDATE"), true))
        throw data::Exception(
            QStringLiteral("No se encuentra la consulta SQL \"%1\" en el catálogo.").arg(consulta));
    // Empty parameter names skip binding, and any values passed are then ignored.
    if (!parametros.isEmpty())
        data::FiltrarConsulta(dataset, parametros, valores);
}

void AbrirConsulta(data::Dataset& dataset, const QString& consulta, const QString& parametros,
                   const QVariantList& valores) {
    PrepararConsulta(dataset, consulta, parametros, valores);
    dataset.open();
}

} // namespace orva::shell
