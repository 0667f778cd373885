#include "platform/editors/dbedit.h"

#include "platform/dialogs/dialogs.h"

#include <limits>

namespace orva::platform {

namespace {
/// What a line editor takes when nobody set a limit: a paste beyond it is cut silently.
constexpr int kQtDefaultLength = 32767;
} // namespace

DbEdit::DbEdit(QWidget* parent) : QLineEdit(parent) {
    // The user's edits are signalled before the change of text; before_ still holds
    // the text as it was while the edit is fitted.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (upperCase_) {
            const QString upper = text.toUpper();
            if (upper != text) {
                const int cursor = cursorPosition();
                setText(upper);
                setCursorPosition(cursor);
            }
        }
        fitToLimit();
    });
    connect(this, &QLineEdit::textChanged, this, [this] { before_ = QLineEdit::text(); });
}

void DbEdit::limitLength(const TextLimit& limit) {
    limit_ = limit;
    // A window's own smaller limit stays; otherwise the field's limit is the only one.
    if (maxLength() == kQtDefaultLength)
        setMaxLength(std::numeric_limits<int>::max());
    if (limit.characters > 0 && limit.characters * 2 < maxLength())
        setMaxLength(limit.characters * 2); // UTF-16 units: room for characters of two
}

void DbEdit::fitToLimit() {
    const FittedEdit fitted = fitEdit(before_, QLineEdit::text(), limit_);
    if (!fitted.cut)
        return;
    const bool pasted = QLineEdit::text().size() - before_.size() > 1;
    setText(fitted.text);
    setCursorPosition(fitted.cursor);
    if (pasted)
        dialogs().warning(cutPasteMessage(caption(), fitted.text));
}

DbEdit::DbEdit(const QString& field, QWidget* parent) : DbEdit(parent) {
    setFieldName(field);
}

void DbEdit::setUpperCase(bool on) {
    upperCase_ = on;
}

void DbEdit::setEditorValue(const QVariant& value) {
    setText(value.isNull() ? QString() : value.toString());
    setCursorPosition(0);
}

} // namespace orva::platform
