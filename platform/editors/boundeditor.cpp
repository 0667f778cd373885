/*
 * Works out how messages name a bound editor, and which model column holds a field. Both are found
 * by reading text from labels or header data.
 */
#include "platform/editors/boundeditor.h"

#include "platform/grid/cursormodel.h"

#include <QAbstractItemModel>
#include <QLabel>

namespace orva::platform {

namespace {

/// The caption shown without its accelerator mark and trailing colon.
QString plainCaption(QString text) {
    // A caption "&Fecha: " becomes "Fecha": the accelerator mark goes first, then colons and
    // spaces are chopped from the end one at a time.
    text.remove(QLatin1Char('&'));
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

} // namespace

QString BoundEditor::caption() const {
    if (!caption_.isEmpty())
        return caption_;
    // widget() only hands out the editor itself; nothing is changed through it here.
    const QWidget* editor = const_cast<BoundEditor*>(this)->widget();
    // Searches every label in the editor's top-level window for one whose buddy is this editor;
    // the first one with text wins.
    if (const QWidget* top = editor ? editor->window() : nullptr)
        for (const QLabel* label : top->findChildren<QLabel*>())
            if (label->buddy() == editor && !label->text().isEmpty())
                return plainCaption(label->text());
    return fieldName();
}

int columnOfField(const QAbstractItemModel* model, const QString& field) {
    if (!model)
        return -1;
    for (int column = 0; column < model->columnCount(); ++column) {
        QVariant name = model->headerData(column, Qt::Horizontal, CursorModel::FieldNameRole);
        // A column without a name under FieldNameRole falls back to its display header, so plain
        // models match by their shown titles.
        if (!name.isValid() || name.toString().isEmpty())
            name = model->headerData(column, Qt::Horizontal, Qt::DisplayRole);
        if (name.toString().compare(field, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

} // namespace orva::platform
