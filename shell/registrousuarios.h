#pragma once
// The windows that maintain users, roles, their rights and structures, made known to the
// main window by form name.

namespace orva::shell {

/// Registers frmUsuario and frmRoles (child windows of the main window) and
/// frmAsignacionEstructuras (an ordinary window, a new one at every opening).
void RegistrarUsuarios();

} // namespace orva::shell
