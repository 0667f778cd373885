/*
 * Keeps the bound editors of one panel and moves values between them and a Record. load gives each
 * editor the field's text limit and then its value. store first checks every writable editor and
 * writes only when none refuses.
 */
#include "platform/editors/recordbinder.h"

#include <QWidget>

namespace orva::platform {

void RecordBinder::addAll(QWidget* panel) {
    // Walking the focus chain from the panel gives the tab order. Widgets outside the panel met on
    // the way are skipped, and the walk ends on coming back to the panel or at a null.
    for (QWidget* w = panel->nextInFocusChain(); w && w != panel; w = w->nextInFocusChain()) {
        if (!panel->isAncestorOf(w))
            continue;
        auto* editor = dynamic_cast<BoundEditor*>(w);
        if (editor && !editor->fieldName().isEmpty() && !editors_.contains(editor))
            editors_ << editor;
    }
    // Editors outside the focus chain (NoFocus) still bind.
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        auto* editor = dynamic_cast<BoundEditor*>(w);
        if (editor && !editor->fieldName().isEmpty() && !editors_.contains(editor))
            editors_ << editor;
    }
}

BoundEditor* RecordBinder::editor(const QString& field) const {
    for (BoundEditor* e : editors_)
        if (e->fieldName().compare(field, Qt::CaseInsensitive) == 0)
            return e;
    return nullptr;
}

void RecordBinder::load(const Record& record) const {
    for (BoundEditor* e : editors_) {
        // Typing stops at the field's size, so nothing is refused by the server later.
        if (const TextLimit limit = record.textLimit(e->fieldName()); limit.isLimited())
            e->limitLength(limit);
        e->setEditorValue(record.value(e->fieldName()));
    }
}

void RecordBinder::store(Record& record) const {
    for (BoundEditor* e : editors_) {
        if (e->isReadOnlyEditor())
            continue;
        if (const QString reason = e->invalidReason(); !reason.isEmpty()) {
            e->widget()->setFocus(Qt::OtherFocusReason);
            throw InvalidEntry(reason);
        }
    }
    // A second pass, so a refusal by any editor leaves the record untouched.
    for (BoundEditor* e : editors_)
        if (!e->isReadOnlyEditor())
            record.setValue(e->fieldName(), e->editorValue());
}

} // namespace orva::platform
