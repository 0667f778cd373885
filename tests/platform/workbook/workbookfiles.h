#pragma once
// Workbooks for the workbook tests, made by real writers: libxlsxwriter for .xlsx, our own
// legacy writer for .xls; packages read entry by entry with libzip; cells read back by an
// independent reader (openpyxl, as the user's spreadsheet program would).
#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <ostream>

#include "platform/workbook/workbook.h"

namespace orva::platform::workbook {
/// Shown by the test framework when a comparison fails.
void PrintTo(const CellFormat& format, std::ostream* out);
void PrintTo(const CellRange& range, std::ostream* out);
} // namespace orva::platform::workbook

namespace orva::workbook::test {

/// Every kind of value on the first sheet "Datos" (see the table in the values test);
/// `inlineStrings` writes texts inline rather than in the shared table.
void writeValuesWorkbook(const QString& path, bool inlineStrings);

/// A template-like workbook: sheet "Personas" with a header, data rows, column widths, a
/// bold header, a date column, a formula and merged cells; a second sheet "Catalogos"
/// with its own values and a formula; document properties.
void writeTemplateWorkbook(const QString& path);

/// Every entry of a zip file, uncompressed, by name.
QMap<QString, QByteArray> zipEntries(const QString& path);

/// A zip file of the given entries (for hand-made packages).
void writeZip(const QString& path, const QMap<QString, QByteArray>& entries);

/// The font name, font colour ("FFRRGGBB"), solid fill ("FFRRGGBB"), boldness and number
/// format of cells as openpyxl reads them, with each cell's value: { "Hoja!B7": {"font":…,
/// "color":…, "fill":…, "bold":…, "format":…, "value":…} }.
QJsonObject readWithOpenpyxl(const QString& path, const QStringList& cells);
bool openpyxlAvailable();

} // namespace orva::workbook::test
