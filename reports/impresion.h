#pragma once
// Printing a report from its template over chosen rows of a dataset: the rows go to the
// template as "frxDBReporte", the report header row of the connection module as
// "contrato"; the pages are made with the window's progress strip and shown in the
// preview.
#include <QString>
#include <vector>

class QWidget;

namespace orva::data {
class Dataset;
}

namespace orva::reports {

/// The name the templates give the report's rows.
inline const QString kOrigenReporte = QStringLiteral("frxDBReporte");
/// The name the templates give the report header row.
inline const QString kOrigenContrato = QStringLiteral("contrato");

/// Reads the template `plantilla` (raises data::Exception when it is missing or not a
/// template), makes its pages over `filas` of `datos` in that order and presents them.
/// Returns quietly when the user cancels the preparation.
void ImprimirReporte(QWidget* ventana, const QString& plantilla, const QString& titulo,
                     const data::Dataset& datos, std::vector<int> filas);

} // namespace orva::reports
