/*
 * Serves the binder's reads, writes and text limits by field name on the dataset's current row.
 */
#include "platform/dataset/datasetrecord.h"

#include "data/dataset.h"

namespace orva::platform {

QVariant DatasetRecord::value(const QString& field) const {
    const data::Field f = dataset_.findField(field);
    // A field that exists still reads invalid when there is no current row.
    return f.isValid() && dataset_.currentRow() >= 0 ? f.value() : QVariant();
}

TextLimit DatasetRecord::textLimit(const QString& field) const {
    const int index = dataset_.fieldIndex(field);
    // An unknown field gets the default TextLimit.
    if (index < 0)
        return {};
    const data::FieldInfo& info = dataset_.fieldInfo(index);
    return {static_cast<int>(info.maxChars), static_cast<qint64>(info.maxBytes)};
}

void DatasetRecord::setValue(const QString& field, const QVariant& value) {
    dataset_.setValue(field, value);
}

} // namespace orva::platform
