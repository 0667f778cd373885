#pragma once
// A legacy `.xls` workbook read through FreeXL and turned into an `.xlsx` package that
// holds its sheets' values (texts, numbers, dates as day numbers with a date format), so
// that the marks can be applied and saved like those of any `.xlsx`.
#include <QByteArray>
#include <QString>

namespace orva::platform::workbook {

/// Raises WorkbookError with a Spanish text when FreeXL cannot read the file.
QByteArray legacyPackage(const QString& path);

} // namespace orva::platform::workbook
