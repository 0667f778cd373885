#pragma once
// The catalogued statements of the report windows, given, bound and opened in one call.
#include <QString>
#include <QVariantList>

namespace orva::data {
class Dataset;
}

namespace orva::reports {

/// Gives `dataset` the statement `consulta` (kind "UPDATE"), binds `parametros`
/// (comma-separated, one value each) and opens it. Throws the Spanish error when the
/// catalogue lacks the statement or the statement lacks a parameter.
void AbrirConsulta(data::Dataset& dataset, const QString& consulta, const QString& parametros,
                   const QVariantList& valores);

} // namespace orva::reports
