/*
 * Feeds a grid to a GridSink in three steps. First come the columns, one ExportColumn per visible
 * column, sized by its caption. Then each displayed row goes out as a group row or a record row.
 * Last come widths fitted to the longest value shown in each column. Spreadsheet formats are
 * worked out once per column into WalkColumn before any row is read. Record cells come from the
 * source model's EditRole data and are typed by cellFor; values it leaves untyped fall back to the
 * grid's display text.
 */
#include "exchange/gridexport_walker.h"

#include "exchange/gridexport_formats.h"
#include "platform/grid/displayformat.h"
#include "platform/grid/gridview.h"
#include "platform/progress/backgroundwork.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <optional>

namespace orva::exchange {
namespace {

/// Characters a cell shows for a value, roughly as the spreadsheet shows it.
qsizetype shownLength(const ExportCell& cell) {
    // Example: 12345.6 with format "$#,##0.00" gives "12345.60", which is 8 characters. Grouping
    // adds 8/3 = 2 and the '$' adds 1, for 11.
    switch (cell.value.typeId()) {
    case QMetaType::QString:
        return cell.value.toString().size();
    case QMetaType::QDate:
        return 10; // dd/mm/yyyy
    case QMetaType::QDateTime:
        return 19;
    case QMetaType::Double: {
        const double v = cell.value.toDouble();
        qsizetype digits =
            QString::number(v, 'f', cell.format.contains(QLatin1Char('.')) ? 2 : 0).size();
        if (cell.format.contains(QLatin1Char(',')))
            digits += digits / 3;
        if (cell.format.contains(QLatin1Char('$')))
            ++digits;
        return digits;
    }
    default:
        // Empty cells add nothing to a column's width.
        return 0;
    }
}

/// A visible column with its spreadsheet formats, worked out once per export.
struct WalkColumn {
    int gridColumn = -1;
    // Left at -1 when the grid has no source model; every cell of that column is then exported
    // empty.
    int sourceColumn = -1;
    QString numberFormat;
    QString dateFormat;
    QString dateTimeFormat;
};

/// The cell of a typed value; nothing for values exported as the grid shows them.
std::optional<ExportCell> cellFor(const QVariant& value, const WalkColumn& column) {
    // A null value gives an empty cell, not the grid's display text.
    if (!value.isValid() || value.isNull())
        return ExportCell{};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return ExportCell{value, column.dateFormat};
    case QMetaType::QDateTime:
        return ExportCell{value, column.dateTimeFormat};
    case QMetaType::QString:
        return ExportCell{value, {}};
    case QMetaType::QByteArray: // pictures and templates are not cell values
        return ExportCell{};
    default:
        break;
    }
    // Every numeric type is exported as a double with the column's number format.
    if (platform::isNumeric(value))
        return ExportCell{value.toDouble(), column.numberFormat};
    // The caller turns this into the grid's display text.
    return std::nullopt; // times, flags…
}

} // namespace

// Example: a 5-character caption with 11-character values gives 13; the width always stays between
// 6 and 80.
double FitWidth(qsizetype captionLength, qsizetype longestValue) {
    return std::clamp(static_cast<double>(std::max(captionLength, longestValue)) + 2, 6.0, 80.0);
}

void walkGrid(const platform::GridView& grid, GridSink& sink, platform::WorkControl* work) {
    const QList<platform::GridColumnInfo> visible = grid.visibleColumns();
    const platform::GridModel* model = grid.gridModel();
    const QAbstractItemModel* source = model->sourceModel();
    QList<ExportColumn> columns;
    QList<WalkColumn> walk;
    for (const platform::GridColumnInfo& c : visible) {
        // These first widths depend only on the caption; fitted widths are sent after the rows.
        columns << ExportColumn{c.caption, FitWidth(c.caption.size(), 0)};
        walk << WalkColumn{c.column, source ? model->sourceColumn(c.column) : -1,
                           spreadsheetNumberFormat(c.displayFormat, c.tag),
                           spreadsheetDateFormat(c.displayFormat, false),
                           spreadsheetDateFormat(c.displayFormat, true)};
    }
    sink.columns(columns);

    if (work) {
        // The total is the source model's row count.
        work->setTotal(model->sourceModel() ? model->sourceModel()->rowCount() : 0);
        work->setDone(0);
    }
    std::vector<qsizetype> longest(static_cast<std::size_t>(walk.size()), 0);
    int records = 0;
    grid.forEachDisplayedRow([&](const platform::GridRowInfo& row) {
        // Reports on the 1st, 1025th, 2049th… row. checkCanceled may throw out of walkGrid there,
        // so fitWidths is then never sent.
        if (work && (records++ & 1023) == 0) {
            work->setDone(records);
            work->checkCanceled();
        }
        // Group rows are not measured for column widths.
        if (row.isGroup) {
            sink.groupRow(row.level, row.caption + QStringLiteral(": ") + row.text);
            return;
        }
        QList<ExportCell> cells;
        cells.reserve(walk.size());
        for (const WalkColumn& c : walk) {
            if (c.sourceColumn < 0) {
                cells << ExportCell{};
                continue;
            }
            // EditRole gives the raw value, not formatted text, so the spreadsheet applies the
            // format itself.
            const QVariant value =
                source->data(source->index(row.sourceRow, c.sourceColumn), Qt::EditRole);
            const std::optional<ExportCell> cell = cellFor(value, c);
            cells << (cell ? *cell : ExportCell{grid.displayText(row.sourceRow, c.gridColumn), {}});
            // Exactly one cell is added per WalkColumn, so the last cell's index is also this
            // column's index in longest.
            qsizetype& most = longest[static_cast<std::size_t>(cells.size() - 1)];
            most = std::max(most, shownLength(cells.back()));
        }
        sink.recordRow(cells);
    });
    // Sent once, after the last row, from the longest values seen.
    QList<double> widths;
    for (qsizetype c = 0; c < columns.size(); ++c)
        widths << FitWidth(columns[c].caption.size(), longest[static_cast<std::size_t>(c)]);
    sink.fitWidths(widths);
}

} // namespace orva::exchange
