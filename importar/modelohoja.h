#pragma once
// The template's first worksheet in a grid, the marked cells in their marking colours:
// what the user watches while the import runs, instead of the spreadsheet program.
#include "importar/hojadatos.h"
#include "importar/marcas.h"

#include <QAbstractTableModel>
#include <QHash>
#include <memory>
#include <vector>

namespace orva::importar {

class ModeloHoja : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloHoja(QObject* parent = nullptr);

    /// Shows another sheet, without marks.
    void ponerHoja(std::shared_ptr<const HojaDatos> hoja);
    void marcar(const Marca& marca);
    /// The kind of the cell's mark, 0 when unmarked.
    int marca(int fila, int columna) const;
    int marcas() const { return static_cast<int>(orden_.size()); }
    /// The marks in the order they were made.
    const std::vector<Marca>& listaMarcas() const { return orden_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    static quint64 llave(int fila, int columna) {
        return (static_cast<quint64>(static_cast<quint32>(fila)) << 32) |
               static_cast<quint32>(columna);
    }
    std::shared_ptr<const HojaDatos> hoja_;
    QHash<quint64, int> marcas_;
    std::vector<Marca> orden_;
};

} // namespace orva::importar
