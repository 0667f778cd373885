/*
 * Plain-text editor bound to a field that keeps every user edit within the field's text limit:
 * each textChanged runs fitToLimit, which hands the new text and the copy kept in before_ to
 * fitEdit. Text set by the program raises fitting_, so the handler leaves it alone.
 */
#include "platform/editors/dbmemo.h"

#include "platform/dialogs/dialogs.h"

#include <QTextCursor>

namespace orva::platform {

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!fitting_)
            fitToLimit();
    });
}

void DbMemo::setEditorValue(const QVariant& value) {
    fitting_ = true;
    setPlainText(value.isNull() ? QString() : value.toString());
    fitting_ = false;
    before_ = toPlainText();
}

void DbMemo::fitToLimit() {
    const QString edited = toPlainText();
    const FittedEdit fitted = fitEdit(before_, edited, limit_);
    if (fitted.cut) {
        fitting_ = true;
        setPlainText(fitted.text);
        QTextCursor cursor = textCursor();
        cursor.setPosition(fitted.cursor);
        setTextCursor(cursor);
        fitting_ = false;
        // Only an edit that grew the text by more than one UTF-16 unit, such as a paste, warns; a
        // one-unit keystroke that did not fit is dropped silently.
        if (edited.size() - before_.size() > 1)
            dialogs().warning(cutPasteMessage(caption(), fitted.text));
    }
    before_ = toPlainText();
}

DbMemo::DbMemo(const QString& field, QWidget* parent) : DbMemo(parent) {
    setFieldName(field);
}

} // namespace orva::platform
