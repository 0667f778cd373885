#pragma once
// Editors bound to a record's fields by name, and the record they read and write.
#include "platform/editors/textlimit.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

class QWidget;
class QAbstractItemModel;

namespace orva::platform {

/// A row whose fields are read and written by name (a dataset's current row, or a map
/// in tests). A missing field reads as an invalid QVariant.
class Record {
public:
    virtual ~Record() = default;
    virtual QVariant value(const QString& field) const = 0;
    virtual void setValue(const QString& field, const QVariant& value) = 0;
    /// The text the field takes (no limit when unknown).
    virtual TextLimit textLimit(const QString& field) const {
        Q_UNUSED(field);
        return {};
    }
};

/// A Record held in a map, for windows' own memory rows and for tests.
class MapRecord : public Record {
public:
    MapRecord() = default;
    explicit MapRecord(QVariantMap values) : values_(std::move(values)) {}
    QVariant value(const QString& field) const override { return values_.value(field); }
    void setValue(const QString& field, const QVariant& value) override { values_[field] = value; }
    const QVariantMap& values() const { return values_; }

private:
    QVariantMap values_;
};

/// What every data-bound editor offers the binder.
class BoundEditor {
public:
    virtual ~BoundEditor() = default;
    QString fieldName() const { return field_; }
    void setFieldName(const QString& field) { field_ = field; }
    /// The value to write to the field (null QVariant for an empty date or number).
    virtual QVariant editorValue() const = 0;
    virtual void setEditorValue(const QVariant& value) = 0;
    virtual QWidget* widget() = 0;
    /// Read-only editors show a value and never write it back.
    virtual bool isReadOnlyEditor() const { return false; }
    /// The field takes at most `limit`: text editors keep what is typed or pasted within
    /// it and say when a paste was cut (a window's own smaller limit stays). Other editors
    /// ignore it.
    virtual void limitLength(const TextLimit& limit) { Q_UNUSED(limit); }
    /// Why the typed value cannot be written (a date that does not exist), naming the
    /// box in Spanish; empty when it can.
    virtual QString invalidReason() const { return {}; }

    /// How messages name the box: the caption given, else the text of the label that
    /// stands for it (its buddy), else the field.
    QString caption() const;
    void setCaption(const QString& caption) { caption_ = caption; }

private:
    QString field_;
    QString caption_;
};

/// Fields of a model's columns: header data of CursorModel::FieldNameRole, else
/// Qt::DisplayRole. -1 when no column has that name (case-insensitive).

int columnOfField(const QAbstractItemModel* model, const QString& field);

} // namespace orva::platform
