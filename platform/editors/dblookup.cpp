#include "platform/editors/dblookup.h"

#include "platform/grid/cursormodel.h"

#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>

namespace orva::platform {
namespace {

/// The lookup model as the list shows it: the same rows, with a clerk's caption over each
/// column instead of its field name; the field names stay readable by FieldNameRole.
class CaptionedModel : public QIdentityProxyModel {
public:
    CaptionedModel(QAbstractItemModel* source, QHash<QString, QString> captions, QObject* parent)
        : QIdentityProxyModel(parent), captions_(std::move(captions)) {
        setSourceModel(source);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal ||
            (role != Qt::DisplayRole && role != CursorModel::FieldNameRole))
            return QIdentityProxyModel::headerData(section, orientation, role);
        QVariant field =
            sourceModel()->headerData(section, orientation, CursorModel::FieldNameRole);
        if (!field.isValid() || field.toString().isEmpty())
            field = sourceModel()->headerData(section, orientation, Qt::DisplayRole);
        if (role == CursorModel::FieldNameRole)
            return field;
        return captions_.value(field.toString().toLower(), field.toString());
    }

private:
    QHash<QString, QString> captions_; ///< by field name in lower case
};

} // namespace

DbLookup::DbLookup(QWidget* parent) : QComboBox(parent) {
    auto* view = new QTreeView(this);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->header()->setStretchLastSection(true);
    setView(view);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
}

DbLookup::DbLookup(const QString& field, QWidget* parent) : DbLookup(parent) {
    setFieldName(field);
}

void DbLookup::setLookup(QAbstractItemModel* model, const QString& keyField,
                         const QStringList& listFields, const QStringList& captions) {
    if (lookup_)
        disconnect(lookup_, nullptr, this, nullptr);
    lookup_ = model;
    keyField_ = keyField;
    listFields_ = listFields;
    QHash<QString, QString> porCampo;
    for (qsizetype i = 0; i < std::min(listFields.size(), captions.size()); ++i)
        porCampo.insert(listFields[i].toLower(), captions[i]);
    // The previous proxy is a child of the box: QComboBox deletes it.
    setModel(new CaptionedModel(model, std::move(porCampo), this));
    findColumns();
    layoutColumns();
    // A reloaded lookup keeps the chosen key. A dataset opened after the box was given it
    // only now has the columns: the key and the shown columns are found again.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { kept_ = editorValue(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        findColumns();
        layoutColumns();
        setEditorValue(kept_);
    });
    setCurrentIndex(-1);
}

void DbLookup::findColumns() {
    keyColumn_ = columnOfField(lookup_, keyField_);
    // The box shows the first list field; while the model has no such column (a dataset
    // not yet open) it waits on column 0 and is set again at the next reset.
    const int shown = listFields_.isEmpty() ? -1 : columnOfField(lookup_, listFields_.first());
    const int wanted = shown >= 0 ? shown : 0;
    if (modelColumn() != wanted)
        setModelColumn(wanted);
}

void DbLookup::layoutColumns() {
    auto* tree = qobject_cast<QTreeView*>(view());
    if (!tree || !lookup_)
        return;
    tree->setHeaderHidden(listFields_.size() < 2);
    QList<int> shown;
    for (const QString& f : listFields_)
        shown << columnOfField(lookup_, f);
    for (int column = 0; column < lookup_->columnCount(); ++column)
        tree->setColumnHidden(column, !shown.contains(column));
    for (int i = 0; i < shown.size(); ++i)
        if (shown[i] >= 0)
            tree->header()->moveSection(tree->header()->visualIndex(shown[i]), i);
    tree->header()->resizeSections(QHeaderView::ResizeToContents);
    int width = 0;
    for (int column : shown)
        if (column >= 0)
            width += tree->header()->sectionSize(column);
    tree->setMinimumWidth(std::max(width + 24, this->width()));
}

QVariant DbLookup::keyAt(int row) const {
    if (!lookup_ || keyColumn_ < 0 || row < 0 || row >= lookup_->rowCount())
        return {};
    return lookup_->data(lookup_->index(row, keyColumn_), Qt::EditRole);
}

QVariant DbLookup::editorValue() const {
    const QVariant key = keyAt(currentIndex());
    return key.isValid() ? key : QVariant();
}

void DbLookup::setEditorValue(const QVariant& value) {
    if (!lookup_ || keyColumn_ < 0 || value.isNull() || !value.isValid()) {
        setCurrentIndex(-1);
        return;
    }
    const QString wanted = value.toString();
    for (int row = 0; row < lookup_->rowCount(); ++row)
        if (keyAt(row).toString() == wanted) {
            setCurrentIndex(row);
            return;
        }
    setCurrentIndex(-1);
}

} // namespace orva::platform
