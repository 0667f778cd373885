#pragma once
// The program's own icon, shown by every window in place of the toolkit's logo.
#include <QIcon>

namespace orva::app {

/// The teal square with the white "O", drawn at the sizes window managers ask for.
QIcon IconoOrva();

} // namespace orva::app
