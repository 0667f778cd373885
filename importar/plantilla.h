#pragma once
// The import template: the first worksheet, a header in row 1, one person per row from
// row 2 down to the first row whose voter key (column A) is blank, columns A to AC.
#include <QString>
#include <QStringList>
#include <vector>

namespace orva::importar {

/// Columns of the template, numbered from 0 (A) to 28 (AC).
enum Columna : int {
    kINE = 0,             // A voter key
    kSeccion = 1,         // B section number
    kVigencia = 2,        // C validity year
    kCargo = 3,           // D position
    kAPaterno = 4,        // E
    kAMaterno = 5,        // F
    kNombre = 6,          // G
    kSexo = 7,            // H
    kNacimiento = 8,      // I birth date as a day number
    kGradoEstudios = 9,   // J
    kEstadoCivil = 10,    // K
    kTelefono = 11,       // L
    kLocalidad = 15,      // P
    kZona = 16,           // Q
    kDomicilio = 17,      // R
    kPartido = 18,        // S
    kLider = 19,          // T
    kCoordinador = 20,    // U
    kActivista = 21,      // V
    kEstructura = 22,     // W
    kTipoMovimiento = 23, // X
    kMotivo = 24,         // Y
    kCodigoPostal = 26,   // AA
    kMunicipio = 27,      // AB
    kEstado = 28,         // AC
};
constexpr int kColumnasPlantilla = 29;

/// Letters of a column as the spreadsheet writes them: 0 "A", 26 "AA".
QString LetraColumna(int columna);
/// "B7" for column 1, row 7.
QString Celda(int columna, int fila);

/// The cells a row cannot be imported without, in the order they are checked.
const std::vector<int>& ColumnasRequeridas();
/// The cells that must hold a whole number (section, validity year, birth-date number):
/// a blank or a text there would stop the import halfway, after rows were stored.
const std::vector<int>& ColumnasNumericas();

/// A voter key as the database compares it (trimmed, upper case): the same key written
/// in another case is the same person.
QString ClaveElector(const QString& texto);

} // namespace orva::importar
