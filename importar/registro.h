#pragma once
// The import window, made known to the main window by form name.

namespace orva::importar {

/// Registers frmImportarDatos_Roziradad (a child window of the main window).
void RegistrarImportacion();

} // namespace orva::importar
