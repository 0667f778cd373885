/*
 * Asks whether to save before a record window with an open edit closes.
 */
#include "platform/record/closeguard.h"

#include "platform/dialogs/dialogs.h"

namespace orva::platform {

bool mayClose(const OpenEdit& edit) {
    if (!edit.editing || !edit.editing())
        return true;
    switch (dialogs().yesNoCancel(QStringLiteral("¿Desea guardar los cambios?"))) {
    case Answer::Yes:
        edit.save();
        break;
    case Answer::No:
        edit.discard();
        break;
    case Answer::Cancel:
        return false;
    }
    // A save that failed leaves the window editing, so the answer is false.
    return !edit.editing();
}

} // namespace orva::platform
