#pragma once
// The polling-station window, made known to the main window by form name.

namespace orva::casillas {

/// Registers frmCasillas as a single-instance child window of the main window.
void RegistrarCasillas();

} // namespace orva::casillas
