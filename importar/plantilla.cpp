/*
 * Maps template column numbers, counted from 0, to the spreadsheet's letters and cell addresses,
 * which count from 1, and holds the column lists the import checks.
 */
#include "importar/plantilla.h"

#include "platform/workbook/workbook.h"

namespace orva::importar {

QString LetraColumna(int columna) {
    return platform::workbook::columnName(columna + 1);
}

QString Celda(int columna, int fila) {
    // The row passes as is and the column shifts by one, so Celda(1, 7) asks the workbook for row
    // 7, column 2.
    return platform::workbook::cellAddress(fila, columna + 1);
}

const std::vector<int>& ColumnasRequeridas() {
    static const std::vector<int> columnas = {kSeccion,      kCargo,    kGradoEstudios, kLocalidad,
                                              kZona,         kPartido,  kEstructura,    kMotivo,
                                              kCodigoPostal, kMunicipio};
    return columnas;
}

const std::vector<int>& ColumnasNumericas() {
    static const std::vector<int> columnas = {kSeccion, kVigencia, kNacimiento};
    return columnas;
}

QString ClaveElector(const QString& texto) {
    return texto.trimmed().toUpper();
}

} // namespace orva::importar
