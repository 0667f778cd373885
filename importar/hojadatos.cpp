/*
 * Holds a fixed grid of cell values copied from a worksheet, stored row by row in one flat vector,
 * so readers never touch the workbook. Rows count from 1 and columns from 0, matching the sheet's
 * row numbers and column A. Reads outside the grid give a shared empty value, and writes outside
 * it are ignored.
 */
#include "importar/hojadatos.h"

namespace orva::importar {

using platform::workbook::CellValue;

HojaDatos::HojaDatos(int filas, int columnas)
    : filas_(filas), columnas_(columnas),
      celdas_(static_cast<std::size_t>(filas) * static_cast<std::size_t>(columnas)) {}

HojaDatos HojaDatos::Leer(const platform::workbook::Worksheet& hoja, int columnas) {
    const platform::workbook::CellRange usado = hoja.usedRange();
    // An empty used range gives zero rows. Otherwise there are lastRow rows counted from row 1.
    HojaDatos datos(usado.isEmpty() ? 0 : usado.lastRow, columnas);
    for (int fila = 1; fila <= datos.filas(); ++fila)
        for (int columna = 0; columna < columnas; ++columna)
            datos.ponerValor(fila, columna, hoja.value(fila, columna + 1));
    return datos;
}

const CellValue& HojaDatos::valor(int fila, int columna) const {
    static const CellValue vacio;
    if (fila < 1 || fila > filas_ || columna < 0 || columna >= columnas_)
        return vacio;
    // Row 3, column 2 of a 10-column grid is element (3-1)*10+2 = 22.
    return celdas_[static_cast<std::size_t>(fila - 1) * static_cast<std::size_t>(columnas_) +
                   static_cast<std::size_t>(columna)];
}

void HojaDatos::ponerValor(int fila, int columna, const CellValue& valor) {
    if (fila < 1 || fila > filas_ || columna < 0 || columna >= columnas_)
        return;
    celdas_[static_cast<std::size_t>(fila - 1) * static_cast<std::size_t>(columnas_) +
            static_cast<std::size_t>(columna)] = valor;
}

int HojaDatos::ContarColumnaA() const {
    int n = 0;
    // This stops at the first blank or at the last row. With A1 to A5 filled and A6 blank, it
    // gives 5.
    while (n < filas_ && !valor(n + 1, 0).isBlank())
        ++n;
    return n;
}

} // namespace orva::importar
