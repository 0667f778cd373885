/*
 * Builds the column lists of the assignment grids from fixed tables of field name, caption and a
 * flag, each passed to platform::gridColumns. The current-movement and history lists share one
 * table, and the history adds the EActualMov column at the end. The mass assignment's two grids
 * each have a table of their own.
 */
#include "assignments/columnas.h"

namespace orva::assignments {

// The order of kColumnas is the grid's column order; with conMovimientoActual set, EActualMov
// follows Localidad as the last column.
QList<platform::GridColumn> ColumnasAsignaciones(bool conMovimientoActual) {
    // The static tables are built once and reused by every call; only the GridColumn list is
    // rebuilt each time.
    static const platform::ColumnSpec kColumnas[] = {
        {"DFechaMovimiento", "Fecha Asignación", false},
        {"sCodigopersonal", "Código", false},
        {"SINE", "INE", true},
        {"SNombreCompleto", "Nombre", true},
        {"Cargo", "Cargo", true},
        {"Estructura", "Estructura", true},
        {"ETipoMovimiento", "Tipo Movimiento", true},
        {"GradoEstudios", "Grado Estudios", true},
        {"Edad", "Edad", true},
        {"sGenero", "Género", true},
        {"Zona", "Zona", true},
        {"Lider", "Líder", true},
        {"Coordinador", "Coordinador", true},
        {"Activista", "Activista", true},
        {"Personal", "Promovido", false},
        {"Motivo", "Motivo", true},
        {"Localidad", "Localidad", true},
    };
    static const platform::ColumnSpec kMovimientoActual[] = {
        {"EActualMov", "Mov. Actual", false},
    };
    // EActualMov is kept in its own table so that the current list can leave it out without a
    // second copy of the shared columns.
    QList<platform::GridColumn> columnas = platform::gridColumns(kColumnas);
    if (conMovimientoActual)
        columnas << platform::gridColumns(kMovimientoActual);
    return columnas;
}

// Only the fields that identify a holder are listed, so the left-hand grid stays narrow.
QList<platform::GridColumn> ColumnasTitulares() {
    static const platform::ColumnSpec kColumnas[] = {
        {"SINE", "INE", false},
        {"SNombreCompleto", "Nombre", true},
        {"Cargo", "Cargo", true},
        {"Estructura", "Estructura", true},
    };
    return platform::gridColumns(kColumnas);
}

// Unlike ColumnasAsignaciones, this table always ends with EActualMov and has no date, schooling
// or age columns; some shared columns also carry a different flag here.
QList<platform::GridColumn> ColumnasAsignacionMasiva() {
    static const platform::ColumnSpec kColumnas[] = {
        {"sCodigopersonal", "Código", false},
        {"SINE", "INE", true},
        {"SNombreCompleto", "Nombre", true},
        {"Cargo", "Cargo", true},
        {"Estructura", "Estructura", true},
        {"ETipoMovimiento", "Tipo Movimiento", false},
        {"sGenero", "Género", true},
        {"Zona", "Zona", false},
        {"Lider", "Líder", true},
        {"Coordinador", "Coordinador", true},
        {"Activista", "Activista", true},
        {"Personal", "Promovido", false},
        {"Motivo", "Motivo", false},
        {"Localidad", "Localidad", true},
        {"EActualMov", "Mov. Actual", false},
    };
    return platform::gridColumns(kColumnas);
}

} // namespace orva::assignments
