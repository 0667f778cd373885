#pragma once
// Writes a walked grid to a legacy Excel workbook (.xls). A sheet holds 65,536 rows:
// longer grids go on in further sheets, each starting with the captions again.
#include <QString>

namespace orva::platform {
class GridView;
class WorkControl;
} // namespace orva::platform

namespace orva::exchange {

/// Raises data::Exception when the file cannot be written or the grid has more
/// visible columns than a sheet holds.
/// With `work`, counts the records and stops with WorkCanceled (nothing written) when
/// the user cancels.
void writeGridXls(const platform::GridView& grid, const QString& path,
                  platform::WorkControl* work = nullptr);

} // namespace orva::exchange
