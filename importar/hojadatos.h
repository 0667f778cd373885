#pragma once
// The values of the template's first worksheet, read once when the import starts: the
// passes and the window's grid read them here, from any thread, while only the window
// writes the marks into the workbook itself.
#include "platform/workbook/workbook.h"

#include <QString>
#include <vector>

namespace orva::importar {

class HojaDatos {
public:
    HojaDatos() = default;
    /// `filas` rows of `columnas` empty cells.
    HojaDatos(int filas, int columnas);

    int filas() const { return filas_; }
    int columnas() const { return columnas_; }
    /// The cell's value; empty outside the sheet. Rows from 1, columns from 0 (A).
    const platform::workbook::CellValue& valor(int fila, int columna) const;
    /// The value as text (see CellValue::toText).
    QString texto(int fila, int columna) const { return valor(fila, columna).toText(); }
    void ponerValor(int fila, int columna, const platform::workbook::CellValue& valor);

    /// The first `columnas` columns of the used rows of a worksheet.
    static HojaDatos Leer(const platform::workbook::Worksheet& hoja, int columnas);

    /// Filled cells of column A from row 1 down to the first blank one (the header
    /// included): row 2 up to this number are the data rows.
    int ContarColumnaA() const;

private:
    int filas_ = 0;
    int columnas_ = 0;
    std::vector<platform::workbook::CellValue> celdas_;
};

} // namespace orva::importar
