/*
 * Reproduces the shown grid's filtering on a second dataset by building a throwaway grid model
 * over it with the same columns, column filters, find text and sort. It then reads which source
 * rows that model keeps, in its order. Both models are local and gone on return; only row numbers
 * leave.
 */
#include "reports/filasrejilla.h"

#include "data/dataset.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/grid/gridmodel.h"
#include "platform/grid/gridview.h"

namespace orva::reports {

std::vector<int> FilasFiltradas(const platform::GridView& grid, data::Dataset& dataset) {
    const platform::GridModel& mostrado = *grid.gridModel();
    platform::DatasetModel filas(&dataset);
    platform::GridModel filtro;
    filtro.setSourceModel(&filas);
    QList<platform::GridColumn> columnas;
    for (int c = 0; c < mostrado.columnCount(); ++c)
        columnas << mostrado.column(c);
    // Columns go in before the filters because filters are set by column index, which must name
    // the same column in both models.
    filtro.setColumns(columnas);
    for (int c = 0; c < mostrado.columnCount(); ++c)
        if (!mostrado.columnFilter(c).isEmpty())
            filtro.setColumnFilter(c, mostrado.columnFilter(c));
    filtro.setFindText(mostrado.findText());
    if (mostrado.sortColumn() >= 0)
        filtro.setSortState(mostrado.sortColumn(), mostrado.sortState(mostrado.sortColumn()));

    std::vector<int> resultado;
    resultado.reserve(static_cast<std::size_t>(filtro.recordCount()));
    for (int posicion = 0; posicion < filtro.recordCount(); ++posicion)
        resultado.push_back(filtro.sourceRowAt(posicion));
    return resultado;
}

} // namespace orva::reports
