#pragma once

namespace orva::reports {

/// Registers the activism reports window and the movement kardex with the main window.
void RegistrarReportes();

} // namespace orva::reports
