#pragma once
// A worksheet part: its cells' values and styles read for lookup, and its text rewritten
// with new style indexes for marked cells, everything else left as written.
#include "stylesheet.h"
#include "workbook.h"

#include <QHash>
#include <QString>
#include <map>
#include <vector>

namespace orva::platform::workbook {

struct SheetCell {
    CellValue value;
    int style = 0;
};

struct SheetData {
    QHash<quint64, SheetCell> cells; ///< by cellKey()
    QHash<int, int> rowStyles;       ///< rows whose empty cells take a style of their own
    struct Columns {
        int first, last, style;
    };
    std::vector<Columns> columnStyles;
    CellRange used;

    /// The style an empty cell shows: its row's, else its column's, else the default.
    int emptyCellStyle(int row, int column) const;
};

/// Texts of the shared strings part, in order. Raises BadPart.
std::vector<QString> readSharedStrings(const QByteArray& xml);

/// The cells of a worksheet part's text. Raises BadPart.
SheetData readSheet(const QString& text, const std::vector<QString>& sharedStrings,
                    const StyleSheet& styles);

/// New style index by row, then by column.
using SheetMarks = std::map<int, std::map<int, int>>;

/// The worksheet text with each marked cell given its new style index (empty cells and rows
/// written where missing, in order) and the sheet's dimension grown to cover them.
QString markSheet(const QString& text, const SheetMarks& marks);

} // namespace orva::platform::workbook
