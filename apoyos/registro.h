#pragma once
// The support-delivery windows, made known to the main window by form name.

namespace orva::apoyos {

/// Registers frmApoyo (its documents window belongs to it and is not opened by name).
void RegistrarApoyos();

} // namespace orva::apoyos
