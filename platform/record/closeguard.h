#pragma once
// A record window closing while it adds or edits a row (its ×, "Cerrar Todo", a change of
// user, leaving the program) asks before anything typed is dropped.
#include <functional>

namespace orva::platform {

/// What a window does with its open edit.
struct OpenEdit {
    std::function<bool()> editing; ///< whether a row is being added or edited
    std::function<void()> save;    ///< the window's "Aceptar": saves through the shared path
    std::function<void()> discard; ///< the window's "Cancelar"
};

/// True when the window may close: nothing is being edited, or the user answered
/// "¿Desea guardar los cambios?" with Sí and the save went through, or with No (the edit
/// is dropped). Cancelar, or a save that failed (its message already shown, everything
/// typed kept), keeps the window open.
bool mayClose(const OpenEdit& edit);

/// The open edit of a record window with the usual editando / btnPostClick /
/// btnCancelClick.
template <class Window> OpenEdit openEditOf(Window* window) {
    return {[window] { return window->editando(); }, [window] { window->btnPostClick(); },
            [window] { window->btnCancelClick(); }};
}

} // namespace orva::platform
