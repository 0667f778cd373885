#pragma once
// Limits of a sheet and internal helpers shared by the workbook's files.
#include "workbook.h"

#include <QStringView>
#include <optional>

namespace orva::platform::workbook {

inline constexpr int maxRows = 1048576;
inline constexpr int maxColumns = 16384;

/// The cell of an address, or nothing when the text is not exactly one.
std::optional<CellRef> readCellAddress(QStringView text);

/// Key of a cell in hash tables.
inline quint64 cellKey(int row, int column) {
    return (static_cast<quint64>(row) << 16) | static_cast<quint64>(column);
}

/// The text "El archivo … está dañado" for a part that cannot be read.
[[noreturn]] void damaged(const QString& path);

} // namespace orva::platform::workbook
