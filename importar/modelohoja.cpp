/*
 * Presents a shared worksheet as a Qt table model whose grid row 0 is sheet row 1, and colours
 * each marked cell by its kind. Marks are kept twice: in a hash for lookup by cell and in a list
 * in the order they were made. Putting in a new sheet resets the model and clears both.
 */
#include "importar/modelohoja.h"

#include "importar/plantilla.h"

#include <QBrush>
#include <QFont>

namespace orva::importar {

ModeloHoja::ModeloHoja(QObject* parent) : QAbstractTableModel(parent) {}

void ModeloHoja::ponerHoja(std::shared_ptr<const HojaDatos> hoja) {
    beginResetModel();
    hoja_ = std::move(hoja);
    marcas_.clear();
    orden_.clear();
    endResetModel();
}

void ModeloHoja::marcar(const Marca& marca) {
    // A second mark on the same cell replaces the kind in the hash but still adds a list entry, so
    // marcas() counts both.
    marcas_.insert(llave(marca.fila, marca.columna), marca.tipo);
    orden_.push_back(marca);
    // Marks use sheet rows from 1, so the model row is one less; a mark outside the sheet gets an
    // invalid index and causes no repaint.
    const QModelIndex celda = index(marca.fila - 1, marca.columna);
    if (celda.isValid())
        emit dataChanged(celda, celda);
}

int ModeloHoja::marca(int fila, int columna) const {
    return marcas_.value(llave(fila, columna), 0);
}

int ModeloHoja::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !hoja_ ? 0 : hoja_->filas();
}

int ModeloHoja::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !hoja_ ? 0 : hoja_->columnas();
}

QVariant ModeloHoja::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !hoja_)
        return {};
    // Model row 0 is sheet row 1, the numbering the marks are stored under.
    const int fila = index.row() + 1;
    const int tipo = marca(fila, index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return hoja_->texto(fila, index.column());
    case Qt::BackgroundRole:
        return tipo ? QVariant(QBrush(EstiloDeMarca(tipo).relleno)) : QVariant();
    case Qt::ForegroundRole:
        return tipo ? QVariant(QBrush(EstiloDeMarca(tipo).fuente)) : QVariant();
    case Qt::FontRole:
        return tipo ? QVariant(QFont(QStringLiteral("Arial"))) : QVariant();
    default:
        return {};
    }
}

QVariant ModeloHoja::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Column headers are letters, with section 0 as "A"; row headers count from 1, matching sheet
    // rows.
    return orientation == Qt::Horizontal ? QVariant(LetraColumna(section)) : QVariant(section + 1);
}

} // namespace orva::importar
