#pragma once
// The columns both assignment lists show: the current movements and the history.
#include "platform/grid/gridcolumn.h"

namespace orva::assignments {

/// The assignment list's columns; the history adds the current-movement flag.
QList<platform::GridColumn> ColumnasAsignaciones(bool conMovimientoActual);

} // namespace orva::assignments
