#pragma once
// Import templates written by a real spreadsheet writer (libxlsxwriter), and the
// database the import suites start from.
#include <QString>
#include <QVariant>
#include <map>
#include <string>
#include <vector>

namespace orva::test {

/// One template row: column letter -> value (a number when the QVariant holds one).
using FilaPlantilla = std::map<QString, QVariant>;

/// A complete, valid row for voter key `ine` whose names (E, F, G) are "PEREZ", "DIAZ" and
/// `nombre`, in section 44, locality CENTRO, municipality PACHUCA of HIDALGO, zone
/// "ZONA NORTE", structure "ESTRUCTURA A", reason "NUEVO", leader "GARCIA LOPEZ JUAN".
FilaPlantilla FilaValida(const QString& ine, const QString& nombre = QStringLiteral("ANA"));

/// Writes an .xlsx template at `ruta`: the header row, then `filas` from row 2; a second
/// sheet "Notas" holds one text cell (it must survive the marks).
void EscribirPlantilla(const QString& ruta, const std::vector<FilaPlantilla>& filas);

/// The same template in the legacy .xls format (the program's own BIFF8 writer).
void EscribirPlantillaXls(const QString& ruta, const std::vector<FilaPlantilla>& filas);

/// Creates `base`: states HIDALGO (1) and PUEBLA (2); municipalities PACHUCA (1, HIDALGO)
/// and SAN JUAN (2, PUEBLA); section 44; locality CENTRO; postal code 42000; zone
/// "ZONA NORTE"; structure "ESTRUCTURA A"; reason "NUEVO"; education "LICENCIATURA";
/// marital status "SOLTERO"; party "PARTIDO"; person 1 "GARCIA LOPEZ JUAN" with voter
/// key "EXISTE000000000001" and no assignment.
void CrearBaseImportacion(const std::string& base);

} // namespace orva::test
