#pragma once
// The people module's windows, made known to the main window by form name.

namespace orva::people {

/// Registers frmColaboradores and the two credential lists, frmColaboradores_vigencia
/// and frmColaboradores_tramite (child windows of the main window), and the fingerprint
/// window frmConfBiometrico (a window of its own).
void RegistrarPersonas();

} // namespace orva::people
