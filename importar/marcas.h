#pragma once
// How a faulty cell is marked: its font colour, the font "Arial" and a fill from the
// spreadsheet's default palette, by kind. The import marks with kind 2.
#include <QColor>
#include <QString>

namespace orva::platform::workbook {
class Worksheet;
}

namespace orva::importar {

struct EstiloMarca {
    QColor fuente;
    int indiceRelleno; ///< index in the default palette of the spreadsheet program
    QColor relleno;
};

/// The style of kind 1 (white) … 5 (yellow); kind 1 for an unknown kind.
EstiloMarca EstiloDeMarca(int tipo);

/// Marks the range from cell `sFila` to cell `sColumna` (the import gives the same cell
/// twice) with the style of `iTipo`. `sMensaje` names the mark ("Linea") and is not
/// written into the workbook.
void ColoresErrorExcel(platform::workbook::Worksheet& hoja, const QString& sFila,
                       const QString& sColumna, int iTipo, const QString& sMensaje);

/// The kind every empty or unreadable cell of the template is marked with.
constexpr int kTipoMarcaImportacion = 2;

/// A marked cell: row from 1, column from 0.
struct Marca {
    int fila = 0;
    int columna = 0;
    int tipo = kTipoMarcaImportacion;
};

} // namespace orva::importar
