/*
 * Extends the dataset's grid model with columns past the dataset's own. First comes one column for
 * each lookup definition whose name column the loaded rows lack; it shows the name the lists give
 * for the row's key. After those come the computed columns a window adds. Neither kind is stored:
 * each cell is derived when asked. The positions of the missing name columns are worked out again
 * on each call from the definitions and the dataset's current field names.
 */
#include "catalogs/modelocatalogo.h"

#include "catalogs/listas.h"
#include "data/dataset.h"

namespace orva::catalogs {

ModeloCatalogo::ModeloCatalogo(data::Dataset* dataset, const ListasCatalogo& listas,
                               QObject* parent)
    : DatasetModel(dataset, parent), listas_(listas) {
    // A changed row changes what is computed from it too.
    connect(this, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& desde, const QModelIndex& hasta) {
                if (calculadas_.empty())
                    return;
                // Computed columns sit last: with 7 columns, 2 of them computed, primera is 5, so
                // a change in columns 0–2 is sent again for columns 5–6 of the same rows.
                const int primera = columnCount() - static_cast<int>(calculadas_.size());
                // A range that already reaches the computed columns is not sent again, which also
                // keeps this handler from answering its own signal without end.
                if (hasta.column() >= primera)
                    return;
                emit dataChanged(index(desde.row(), primera),
                                 index(hasta.row(), columnCount() - 1));
            });
}

void ModeloCatalogo::agregarColumna(const QString& campo, Calculo calculo) {
    // The column count changes, so views are reset rather than told of an inserted column.
    beginResetModel();
    calculadas_.push_back({campo, std::move(calculo)});
    endResetModel();
}

QList<qsizetype> ModeloCatalogo::faltantes() const {
    QList<qsizetype> lista;
    // Before the dataset has any columns (not yet opened) no name column is reported, so the model
    // adds none.
    if (DatasetModel::columnCount() == 0)
        return lista;
    const QList<DefLista>& defs = listas_.definiciones();
    for (qsizetype i = 0; i < defs.size(); ++i)
        if (!defs[i].columnaNombre.isEmpty() && dataset()->fieldIndex(defs[i].columnaNombre) < 0)
            lista << i;
    return lista;
}

int ModeloCatalogo::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // Order of columns: dataset fields, then the missing name columns in definition order, then
    // the computed ones in the order they were added.
    return DatasetModel::columnCount() + static_cast<int>(faltantes().size()) +
           static_cast<int>(calculadas_.size());
}

QVariant ModeloCatalogo::data(const QModelIndex& index, int role) const {
    const int base = DatasetModel::columnCount();
    if (!index.isValid() || index.column() < base)
        return DatasetModel::data(index, role);
    const QList<qsizetype> extra = faltantes();
    const qsizetype i = index.column() - base;
    // With 4 dataset columns, 1 missing name column and 1 computed column, column 4 is the name
    // column (i 0) and column 5 gives j 0 for calculadas_[0].
    if (i >= extra.size()) {
        const auto j = static_cast<std::size_t>(i - extra.size());
        return j < calculadas_.size() ? calculadas_[j].calculo(index.row(), role) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const DefLista& d = listas_.definiciones()[extra[i]];
    const int llave = dataset()->fieldIndex(d.campo);
    if (llave < 0)
        return {};
    // The name is looked up from the key field's value in the same row, read through the base
    // model.
    return listas_.nombrePorLlave(d.campo, DatasetModel::data(index.siblingAtColumn(llave), role));
}

QVariant ModeloCatalogo::headerData(int section, Qt::Orientation orientation, int role) const {
    const int base = DatasetModel::columnCount();
    if (orientation != Qt::Horizontal || section < base)
        return DatasetModel::headerData(section, orientation, role);
    const QList<qsizetype> extra = faltantes();
    const qsizetype i = section - base;
    // Extra columns answer only the display and field-name roles, and both give the same name.
    if (role != Qt::DisplayRole && role != FieldNameRole)
        return {};
    if (i >= extra.size()) {
        const auto j = static_cast<std::size_t>(i - extra.size());
        return j < calculadas_.size() ? QVariant(calculadas_[j].campo) : QVariant();
    }
    return listas_.definiciones()[extra[i]].columnaNombre;
}

} // namespace orva::catalogs
