#pragma once
// The grid's model of a catalog window: the rows of its dataset and, for a parent whose
// name the loaded table does not carry, a column with the name its lookup list gives
// for the row's key; after them, the columns a window computes from the row.
#include "platform/dataset/datasetmodel.h"

#include <functional>
#include <vector>

namespace orva::catalogs {

class ListasCatalogo;

class ModeloCatalogo : public platform::DatasetModel {
    Q_OBJECT
public:
    ModeloCatalogo(data::Dataset* dataset, const ListasCatalogo& listas, QObject* parent = nullptr);

    /// The value of a computed column for a row of the model and a role.
    using Calculo = std::function<QVariant(int fila, int rol)>;
    /// Adds a column named `campo` whose cells `calculo` gives; it follows the row's
    /// changes.
    void agregarColumna(const QString& campo, Calculo calculo);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    /// Positions in the lists' definitions of the parents whose name column is missing.
    QList<qsizetype> faltantes() const;

    struct Calculada {
        QString campo;
        Calculo calculo;
    };

    const ListasCatalogo& listas_;
    std::vector<Calculada> calculadas_;
};

} // namespace orva::catalogs
