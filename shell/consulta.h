#pragma once
// Giving a window's dataset a catalogued statement of kind "UPDATE" and its parameters,
// as the users, roles and rights windows do for every list they show.
#include <QString>
#include <QVariantList>

namespace orva::data {
class Dataset;
}

namespace orva::shell {

/// Assigns the statement `consulta` and binds `parametros` (comma-separated) to
/// `valores`; the dataset is left closed. Throws a Spanish Exception when the catalogue
/// has no such statement.
void PrepararConsulta(data::Dataset& dataset, const QString& consulta,
                      const QString& parametros = {}, const QVariantList& valores = {});

/// PrepararConsulta, then open.
void AbrirConsulta(data::Dataset& dataset, const QString& consulta, const QString& parametros = {},
                   const QVariantList& valores = {});

} // namespace orva::shell
