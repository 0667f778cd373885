/*
 * Lays out a grid printout in a report template and derives its sort order. WidestWords first
 * scans the rows for each visible column's widest caption and value words. BuildGridReport sizes
 * the columns from the grid's widths and those words through fitColumns, turns the first page to
 * landscape when they overflow portrait, and appends the column header, group header, data and
 * group footer bands to the last page. GridSortText gives the row order, and DatasetOrder trims it
 * to the fields a dataset has.
 */
#include "platform/report/gridreport.h"

#include "data/errors.h"
#include "platform/progress/backgroundwork.h"
#include "platform/report/reportexpr.h"
#include "platform/report/textmetrics.h"

#include <algorithm>

namespace orva::platform::report {
namespace {

// Values of GridColumnInfo::tag: justified cells, and cells printed and measured with
// kMoneyFormat.
constexpr int kTagJustified = 7;
constexpr int kTagMoney = 8;
const QString kMoneyFormat = QStringLiteral("%2.2m");
constexpr double kHeaderTop = 500;
constexpr double kHeaderHeight = 25;
constexpr double kGroupHeight = 25;
constexpr double kDataHeight = 30;
constexpr double kCellHeight = 18;

QFont arial(double points) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    return font;
}

QString fieldExpression(const QString& field) {
    return QStringLiteral("%1.\"%2\"").arg(kGridSourceName, field);
}

// Anything not Ascending, unsorted columns included, is written as descending.
QString direction(const GridColumnInfo& column) {
    return column.sort == SortState::Ascending ? QStringLiteral("asc") : QStringLiteral("desc");
}

/// Grey of a group level: the outermost lightest.
QColor groupFill(int level) {
    // Every level past the second shares one grey.
    if (level == 0)
        return QColor(224, 224, 224);
    if (level == 1)
        return QColor(177, 177, 177);
    return QColor(208, 214, 215);
}

void placeRule(ReportObject& rule, double top) {
    rule.bounds = QRectF(0, top, 100, 1);
    rule.fullWidth = true;
}

/// Width a column needs at `points` for its widest words to stand whole.
double neededWidth(const ColumnWords& words, const TextMeasure& measure) {
    // Zero when both words are empty, so the grid's own width stands; otherwise the widest word,
    // kGapX on each side and one unit, rounded up.
    const double widest = std::max(measure.width(words.caption), measure.width(words.value));
    return widest > 0 ? std::ceil(widest + 2 * kGapX + 1) : 0;
}

/// The widest word of `text` when wider than `widest` (measured `widestWidth`).
void widerWord(const QString& text, const TextMeasure& measure, QString& widest,
               double& widestWidth) {
    if (text.isEmpty() || measure.width(text) <= widestWidth)
        return; // no word of it can be wider than the whole
    // Split on blanks, then on line breaks, so a caption of two lines counts a line at a time; on
    // ties the earlier word stays.
    for (const QStringView word : QStringView(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        for (const QStringView part : word.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const double w = measure.width(part);
            if (w > widestWidth) {
                widestWidth = w;
                widest = part.toString();
            }
        }
    }
}

/// Column widths and type size for the page: the grid's widths widened to the widest
/// words; when wider together than `room`, widths and type scaled down together (the
/// type to `kGridFloorPoints` at least); at the floor, columns whose words no longer fit
/// take the room from columns that have some to spare.
std::vector<double> fitColumns(const QList<GridColumnInfo>& visible,
                               const QList<ColumnWords>& words, double room, double& points) {
    const TextMeasure base(arial(kGridPoints));
    std::vector<double> widths;
    double total = 0;
    for (qsizetype i = 0; i < visible.size(); ++i) {
        const double need = i < words.size() ? neededWidth(words[i], base) : 0;
        widths.push_back(std::max<double>(visible[i].width, need));
        total += widths.back();
    }
    points = kGridPoints;
    // total <= 0 covers no columns or all-zero widths, where scale would divide by zero.
    if (total <= room || total <= 0)
        return widths;
    // Example: widths 100, 200 and 300 in 400 of room give scale 2/3, type 6 points and widths
    // 66.7, 133.3 and 200; if at 6 points the words need 80, 100 and 150, the deficit is 13.3, the
    // slack 83.3 and share 0.16, so the widths become 80, 128 and 192, again 400 in all.
    const double scale = room / total;
    points = std::max(kGridFloorPoints, kGridPoints * scale);
    for (double& w : widths)
        w *= scale;
    // Needs are measured again at the reduced size, which asks less width than the first pass
    // found.
    const TextMeasure at(arial(points));
    std::vector<double> needs;
    double deficit = 0, slack = 0;
    for (qsizetype i = 0; i < visible.size(); ++i) {
        needs.push_back(i < words.size() ? neededWidth(words[i], at) : 0);
        const double w = widths[static_cast<std::size_t>(i)];
        if (w < needs.back())
            deficit += needs.back() - w;
        else
            slack += w - needs.back();
    }
    if (deficit <= 0)
        return widths;
    // Short columns grow to their need; the others give up the same fraction of their spare width,
    // which covers the deficit exactly. With less slack than deficit, share is 1: each column
    // takes its need and the total passes room.
    const double share = slack > 0 ? std::min(1.0, deficit / slack) : 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (widths[i] < needs[i])
            widths[i] = needs[i];
        else
            widths[i] -= (widths[i] - needs[i]) * share;
    }
    return widths;
}

} // namespace

QString BuildGridReport(Report& report, const QList<GridColumnInfo>& visible,
                        const QList<GridColumnInfo>& grouped, const QString& title,
                        const QList<ColumnWords>& words) {
    ReportObject* titleObject = report.findObject(kTitleObject);
    ReportObject rule;
    // A missing title or rule object, or a template with no pages, stops with an exception; rule
    // is then placed in the header band below.
    if (!titleObject || !report.takeObject(kRuleObject, rule) || report.pages.empty())
        throw data::Exception(
            QStringLiteral("La plantilla de reporte no tiene los objetos «%1» y «%2».")
                .arg(kTitleObject, kRuleObject));
    titleObject->text = title;

    ReportPage& first = report.pages.front();
    first.landscape = false;
    const TextMeasure base(arial(kGridPoints));
    double total = 0;
    // Landscape is decided on the first page from the unscaled widths; fitColumns fits to the last
    // page, the one that receives the bands.
    for (qsizetype i = 0; i < visible.size(); ++i)
        total +=
            std::max<double>(visible[i].width, i < words.size() ? neededWidth(words[i], base) : 0);
    // Wider than the portrait page between its margins: landscape. Wider still than the
    // landscape page: columns and type are scaled down rather than cut off at the edge.
    if (total > first.printableWidth())
        first.landscape = true;
    ReportPage& page = report.pages.back();
    double points = kGridPoints;
    const std::vector<double> widths = fitColumns(visible, words, page.printableWidth(), points);

    // Column header band with the captions and the rule under them.
    Band header;
    header.name = QStringLiteral("Header1");
    header.kind = BandKind::ColumnHeader;
    header.top = kHeaderTop;
    header.height = kHeaderHeight;
    header.stretch = true;
    double edge = 0;
    for (qsizetype i = 0; i < visible.size(); ++i) {
        const GridColumnInfo& column = visible[i];
        const double width = widths[static_cast<std::size_t>(i)];
        ReportObject caption;
        caption.name = QStringLiteral("Cabecera%1").arg(header.objects.size() + 1);
        caption.text = column.caption;
        // Captions and cells both start one unit left of the column edge, so each caption stands
        // over its cells.
        caption.bounds = QRectF(edge - 1, 2, width, kHeaderHeight);
        caption.hAlign = HAlign::Left;
        // A caption of two lines shows both: the header grows with it.
        caption.stretch = StretchMode::MaxHeight;
        caption.font = arial(points);
        caption.color = QColor(0, 1, 94);
        header.objects.push_back(caption);
        edge += width;
    }
    placeRule(rule, header.height + 10);
    header.objects.push_back(rule);
    page.bands.push_back(header);

    // Group headers, outermost first.
    double top = kHeaderTop + kHeaderHeight;
    for (int level = 0; level < grouped.size(); ++level) {
        const GridColumnInfo& column = grouped[level];
        Band group;
        group.name = QStringLiteral("GroupHeader%1").arg(level + 1);
        group.kind = BandKind::GroupHeader;
        group.top = top;
        group.height = kGroupHeight;
        // The condition and the bracketed part of the text use the same field expression.
        group.condition = fieldExpression(column.fieldName);
        ReportObject text;
        text.name = QStringLiteral("Grupo%1").arg(level + 1);
        text.text =
            QStringLiteral("%1: [%2]").arg(column.caption, fieldExpression(column.fieldName));
        text.bounds = QRectF(0, 0, 100, kGroupHeight);
        text.fullWidth = true;
        text.stretch = StretchMode::MaxHeight;
        text.font = arial(10);
        text.hAlign = HAlign::Left;
        text.fill = groupFill(level);
        group.objects.push_back(text);
        page.bands.push_back(group);
        top += kGroupHeight;
    }

    // The data band: one cell per visible column.
    Band master;
    master.name = QStringLiteral("MasterData1");
    master.kind = BandKind::MasterData;
    master.top = top;
    master.dataSet = kGridSourceName;
    master.stretch = true;
    double height = kDataHeight;
    edge = 0;
    for (qsizetype i = 0; i < visible.size(); ++i) {
        const GridColumnInfo& column = visible[i];
        const double width = widths[static_cast<std::size_t>(i)];
        ReportObject cell;
        cell.name = QStringLiteral("Dato%1").arg(master.objects.size() + 1);
        if (!column.fieldName.isEmpty()) {
            cell.dataSet = kGridSourceName;
            cell.dataField = column.fieldName;
        }
        cell.stretch = StretchMode::MaxHeight;
        cell.bounds = QRectF(edge - 1, 0, width, kCellHeight);
        cell.font = arial(points);
        cell.frame.bottom = true;
        cell.frame.width = 0.5;
        cell.frame.style = Qt::SolidLine;
        if (column.tag == kTagJustified)
            cell.hAlign = HAlign::Justify;
        else if (column.tag == kTagMoney)
            cell.displayFormat = kMoneyFormat;
        // Cells are all kCellHeight high, so the band stays kDataHeight unless that constant
        // passes it.
        height = std::max(height, cell.bounds.height());
        master.objects.push_back(cell);
        edge += width;
    }
    master.height = height;
    page.bands.push_back(master);
    top += height;

    for (int level = 0; level < grouped.size(); ++level) {
        Band footer;
        footer.name = QStringLiteral("GroupFooter%1").arg(level + 1);
        footer.kind = BandKind::GroupFooter;
        // No height or objects; each footer lies one unit below the one of the previous level.
        footer.top = top + level;
        footer.height = 0;
        page.bands.push_back(footer);
    }

    return GridSortText(visible, grouped);
}

QString GridSortText(const QList<GridColumnInfo>& visible, const QList<GridColumnInfo>& grouped) {
    QStringList items;
    const auto add = [&items](const GridColumnInfo& column) {
        items << QStringLiteral("%1 %2").arg(column.fieldName, direction(column));
    };
    // Grouped columns lead, in the same order as the group header bands.
    for (const GridColumnInfo& column : grouped)
        add(column);
    // The columns the user sorted by come first, so the printout keeps their order.
    for (const GridColumnInfo& column : visible)
        if (column.sort != SortState::None)
            add(column);
    for (const GridColumnInfo& column : visible)
        if (column.sort == SortState::None)
            add(column);
    return items.join(QLatin1Char(','));
}

QList<ColumnWords> WidestWords(const ReportSource& source, const QList<GridColumnInfo>& visible,
                               WorkControl* work) {
    // Measured at kGridPoints, the size of fitColumns' first pass.
    const TextMeasure measure(arial(kGridPoints));
    QList<ColumnWords> words;
    std::vector<int> fields;
    std::vector<double> valueWidths(static_cast<std::size_t>(visible.size()), 0);
    for (const GridColumnInfo& column : visible) {
        ColumnWords w;
        double captionWidth = 0;
        widerWord(column.caption, measure, w.caption, captionWidth);
        words << w;
        // -1 marks a column without a field: it has no values and keeps only its caption word.
        fields.push_back(column.fieldName.isEmpty() ? -1 : source.fieldIndex(column.fieldName));
    }
    const int rows = source.rowCount();
    for (int row = 0; row < rows; ++row) {
        // Cancellation is checked every 1024 rows: at rows 1023, 2047 and so on.
        if (work && (row & 1023) == 1023)
            work->checkCanceled();
        for (qsizetype c = 0; c < visible.size(); ++c) {
            const int field = fields[static_cast<std::size_t>(c)];
            if (field < 0)
                continue;
            // Measured as the data band prints it, so money widths fit the formatted text.
            const QString text = visible[c].tag == kTagMoney
                                     ? FormatValue(source.value(row, field), kMoneyFormat, {})
                                     : source.text(row, field);
            // valueWidths keeps each column's widest width so far, so widerWord skips rows whose
            // whole text is no wider.
            widerWord(text, measure, words[c].value, valueWidths[static_cast<std::size_t>(c)]);
        }
    }
    return words;
}

QString DatasetOrder(const QString& sortText, const QStringList& datasetFields) {
    QStringList items;
    for (const QString& item : sortText.split(QLatin1Char(','))) {
        // Example: "Region asc,Date desc, desc" with fields {region, date} gives "Region asc, Date
        // desc": the last item, from a column without a field, is one word after simplifying and
        // is dropped, and names match regardless of case.
        const QStringList words = item.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() == 2 && datasetFields.contains(words[0], Qt::CaseInsensitive))
            items << words.join(QLatin1Char(' '));
    }
    return items.join(QStringLiteral(", "));
}

} // namespace orva::platform::report
