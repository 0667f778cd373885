#pragma once

namespace orva::assignments {

/// Registers the assignment windows with the main window.
void RegistrarAsignaciones();

} // namespace orva::assignments
