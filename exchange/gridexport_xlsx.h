#pragma once
// Writes a walked grid to an Excel workbook (.xlsx) through libxlsxwriter.
#include <QString>

namespace orva::platform {
class GridView;
class WorkControl;
} // namespace orva::platform

namespace orva::exchange {

/// Raises data::Exception when the file cannot be written.
/// With `work`, counts the records and stops with WorkCanceled (nothing written) when
/// the user cancels.
void writeGridXlsx(const platform::GridView& grid, const QString& path,
                   platform::WorkControl* work = nullptr);

} // namespace orva::exchange
