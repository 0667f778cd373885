/*
 * Presents a data::Dataset to Qt views. The constructor takes the dataset's row and field counts,
 * then follows its signals so that each reset, insertion, removal and row change reaches the views
 * in Qt's begin/end order. The dataset has already changed by the time it signals, so inserting_
 * and removing_ mark the row in flight. While they are set, datasetRow maps model rows onto the
 * dataset's new rows until rows_ catches up.
 */
#include "platform/dataset/datasetmodel.h"

#include "data/dataset.h"
#include "data/errors.h"
#include "platform/dialogs/dialogs.h"

namespace orva::platform {

DatasetModel::DatasetModel(data::Dataset* dataset, QObject* parent)
    : CursorModel(parent), dataset_(dataset) {
    reset();
    // A reset re-reads both counts between begin and end, so views never see a count that differs
    // from the data.
    connect(dataset, &data::Dataset::rowsReset, this, [this] {
        beginResetModel();
        reset();
        endResetModel();
    });
    connect(dataset, &data::Dataset::rowInserted, this, [this](int row) {
        // inserting_ is set only while beginInsertRows runs, when views may still ask for the old
        // rows. It is cleared before endInsertRows, by which point rows_ already counts the new
        // row.
        inserting_ = row;
        beginInsertRows({}, row, row);
        ++rows_;
        inserting_ = -1;
        endInsertRows();
    });
    connect(dataset, &data::Dataset::rowRemoved, this, [this](int row) {
        // During beginRemoveRows the leaving row reads as nothing and later rows read one place
        // back. Both stop once rows_ has dropped.
        removing_ = row;
        beginRemoveRows({}, row, row);
        --rows_;
        removing_ = -1;
        endRemoveRows();
    });
    connect(dataset, &data::Dataset::rowChanged, this, [this](int row) {
        // Rows outside the model's own count, or a dataset with no fields, produce no dataChanged,
        // because index() would be invalid.
        if (row >= 0 && row < rows_ && columns_ > 0)
            emit dataChanged(index(row, 0), index(row, columns_ - 1));
    });
    connect(dataset, &data::Dataset::currentRowChanged, this, &CursorModel::currentRowChanged);
}

void DatasetModel::reset() {
    const bool active = dataset_ && dataset_->isActive();
    rows_ = active ? dataset_->recordCount() : 0;
    columns_ = active ? dataset_->fieldCount() : 0;
}

int DatasetModel::datasetRow(int row) const {
    // Removing row 2 of 5: model row 2 gives -1, row 3 gives dataset row 2, row 1 stays 1.
    // Inserting at 2: model row 2 gives dataset row 3, and model row 4 gives 5.
    if (removing_ >= 0)
        return row == removing_ ? -1 : (row > removing_ ? row - 1 : row);
    if (inserting_ >= 0)
        return row >= inserting_ ? row + 1 : row;
    return row;
}

int DatasetModel::currentRow() const {
    return dataset_ ? dataset_->currentRow() : -1;
}

void DatasetModel::setCurrentRow(int row) {
    if (!dataset_ || row == dataset_->currentRow())
        return;
    // A row being added or edited belongs to its window until saved or cancelled: a view
    // that loses it (a find text that hides the new row) must not post it half filled.
    if (dataset_->state() == data::Dataset::State::Insert ||
        dataset_->state() == data::Dataset::State::Edit) {
        // Re-emitting the dataset's own row sends the grid's focus back to the record being
        // edited.
        emit currentRowChanged(dataset_->currentRow());
        return;
    }
    try {
        dataset_->setCurrentRow(row);
    } catch (const std::exception& e) {
        dialogs().error(data::errorText(e));
        emit currentRowChanged(dataset_->currentRow()); // the grid goes back to it
    }
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!dataset_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int row = datasetRow(index.row());
    // Covers the -1 of a removing row and any index past the dataset's current size.
    if (row < 0 || row >= dataset_->recordCount() || index.column() >= dataset_->fieldCount())
        return {};
    // Blob fields show blank in the grid, but the edit role still returns their value.
    if (role == Qt::DisplayRole &&
        dataset_->fieldInfo(index.column()).type == data::FieldType::Blob)
        return {};
    return dataset_->valueAt(row, index.column());
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!dataset_ || orientation != Qt::Horizontal || section < 0 || section >= columns_ ||
        (role != Qt::DisplayRole && role != FieldNameRole))
        return {};
    // FieldNameRole returns the same field name as the display role.
    return dataset_->fieldInfo(section).name;
}

} // namespace orva::platform
