#pragma once
// The columns of the assignment lists: the current movements and the history, and the
// two lists of the mass assignment.
#include "platform/grid/gridcolumn.h"

namespace orva::assignments {

/// The assignment list's columns; the history adds the current-movement flag.
QList<platform::GridColumn> ColumnasAsignaciones(bool conMovimientoActual);

/// The position holders of the mass assignment (grouped by their position).
QList<platform::GridColumn> ColumnasTitulares();

/// The assignments under one holder, in the mass assignment.
QList<platform::GridColumn> ColumnasAsignacionMasiva();

} // namespace orva::assignments
