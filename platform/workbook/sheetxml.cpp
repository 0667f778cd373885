/*
 * Reads a worksheet part's XML into a lookup of cells keyed by position, along with the row and
 * column styles that empty cells take and the range the cells cover. Each cell's raw value becomes
 * a typed value according to its "t" attribute. Shared string indexes are looked up in the list
 * read beforehand from the shared strings part. Numbers are flagged as dates when their style's
 * number format shows a date. Rows and cells without a written position are counted on from the
 * previous one, as the marking does.
 */
#include "sheetxml.h"

#include "internal.h"

#include <QDateTime>
#include <QXmlStreamReader>
#include <cmath>

namespace orva::platform::workbook {
namespace {

/// A row or column number from an attribute, or the one after `previous` when it has none.
int rowNumber(const QXmlStreamAttributes& attributes, int previous) {
    const auto text = attributes.value(QLatin1String("r"));
    // A row without "r" follows the previous one, so a first unnumbered row is row 1.
    if (text.isEmpty())
        return previous + 1;
    bool ok = false;
    const int row = text.toInt(&ok);
    if (!ok || row < 1 || row > maxRows)
        throw BadPart{};
    return row;
}

CellRef cellPosition(const QXmlStreamAttributes& attributes, int row, int previousColumn) {
    const auto text = attributes.value(QLatin1String("r"));
    if (text.isEmpty()) {
        // An unnumbered cell takes the next column; one before any row (row 0), or one that would
        // pass the last column, cannot be placed.
        if (previousColumn >= maxColumns || row == 0)
            throw BadPart{};
        return {row, previousColumn + 1};
    }
    // A written address is taken as it stands, even if its row differs from the enclosing row
    // element's.
    const auto ref = readCellAddress(text);
    if (!ref)
        throw BadPart{};
    return *ref;
}

void grow(CellRange& range, int row, int column) {
    // An empty range takes the first cell as both corners; later cells only widen it.
    if (range.isEmpty()) {
        range = {row, column, row, column};
        return;
    }
    range.firstRow = std::min(range.firstRow, row);
    range.lastRow = std::max(range.lastRow, row);
    range.firstColumn = std::min(range.firstColumn, column);
    range.lastColumn = std::max(range.lastColumn, column);
}

/// A date written as ISO text ("2024-03-05T10:30:00") as its day number.
std::optional<double> isoDateSerial(const QString& text) {
    QDateTime value = QDateTime::fromString(text, Qt::ISODateWithMs);
    // A text with no date part, such as "10:30:00", is taken as a fraction of a day, here 0.4375.
    if (!value.isValid()) {
        const QTime time = QTime::fromString(text, Qt::ISODateWithMs);
        if (!time.isValid())
            return std::nullopt;
        return time.msecsSinceStartOfDay() / 86400000.0;
    }
    // Day numbers count from 1899-12-30, so 1899-12-31 is 1 and noon on that day is 1.5.
    const qint64 days = QDate(1899, 12, 30).daysTo(value.date());
    return static_cast<double>(days) + value.time().msecsSinceStartOfDay() / 86400000.0;
}

CellValue cellValue(const QString& type, const QString& raw, bool hasValue, const QString& inline_,
                    const std::vector<QString>& sharedStrings) {
    CellValue out;
    // Inline strings are handled before the value check because their text lives in the "is"
    // element, not in "v".
    if (type == QLatin1String("inlineStr")) {
        out.type = CellValue::Type::Text;
        out.text = inline_;
        return out;
    }
    if (!hasValue)
        return out;
    if (type == QLatin1String("s")) {
        bool ok = false;
        const qint64 index = raw.trimmed().toLongLong(&ok);
        // An index that is not a number, or falls outside the shared strings list, makes the part
        // unreadable.
        if (!ok || index < 0 || index >= static_cast<qint64>(sharedStrings.size()))
            throw BadPart{};
        out.type = CellValue::Type::Text;
        out.text = sharedStrings[static_cast<std::size_t>(index)];
    } else if (type == QLatin1String("str")) {
        out.type = CellValue::Type::Text;
        out.text = decodeEscapes(raw);
    } else if (type == QLatin1String("e")) {
        out.type = CellValue::Type::Error;
        out.text = raw;
    } else if (type == QLatin1String("b")) {
        out.type = CellValue::Type::Boolean;
        // Any value but "1" reads as false.
        out.number = raw.trimmed() == QLatin1String("1") ? 1 : 0;
    } else if (type == QLatin1String("d")) {
        const auto serial = isoDateSerial(raw.trimmed());
        if (!serial)
            throw BadPart{};
        out.type = CellValue::Type::Number;
        out.number = *serial;
        out.isDate = true;
    } else {
        // Untyped and numeric cells land here: blank text leaves the cell empty, while text that
        // is not a finite number makes the part unreadable.
        if (raw.trimmed().isEmpty())
            return out;
        bool ok = false;
        out.number = raw.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(out.number))
            throw BadPart{};
        out.type = CellValue::Type::Number;
    }
    return out;
}

int styleAttribute(const QXmlStreamAttributes& attributes, const QLatin1String& name) {
    bool ok = false;
    const int style = attributes.value(name).toInt(&ok);
    // A missing, non-numeric or negative index falls back to style 0.
    return ok && style >= 0 ? style : 0;
}

} // namespace

int SheetData::emptyCellStyle(int row, int column) const {
    // A row's own style wins over any column's; of overlapping column ranges, the first listed
    // wins.
    if (const auto it = rowStyles.constFind(row); it != rowStyles.cend())
        return *it;
    for (const auto& columns : columnStyles)
        if (column >= columns.first && column <= columns.last)
            return columns.style;
    return 0;
}

std::vector<QString> readSharedStrings(const QByteArray& xml) {
    std::vector<QString> out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        // Each "si" element is one entry, so its position in the list is the index that cells
        // refer to.
        if (r.isStartElement() && r.name() == QLatin1String("si"))
            out.push_back(readRunText(r));
    }
    if (r.hasError())
        throw BadPart{};
    return out;
}

SheetData readSheet(const QString& text, const std::vector<QString>& sharedStrings,
                    const StyleSheet& styles) {
    SheetData sheet;
    QXmlStreamReader r(text);
    int row = 0, column = 0;
    // dataDepth is -1 before the sheet data, its depth while inside it and -2 once it has ended,
    // so a second sheet data is rejected.
    int depth = 0, dataDepth = -1;
    // Rows are the sheet data's children and cells the rows' children, as the marking
    // finds them; anything deeper is not a cell.
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement()) {
            if (depth == dataDepth)
                dataDepth = -2; // one sheet data only
            --depth;
            continue;
        }
        if (!r.isStartElement())
            continue;
        ++depth;
        const auto name = r.name();
        if (depth == 2 && name == QLatin1String("sheetData")) {
            if (dataDepth != -1)
                throw BadPart{};
            dataDepth = depth;
        } else if (depth == 3 && name == QLatin1String("col")) {
            const auto a = r.attributes();
            const int first = a.value(QLatin1String("min")).toInt();
            const int last = a.value(QLatin1String("max")).toInt();
            if (a.hasAttribute(QLatin1String("style")))
                sheet.columnStyles.push_back(
                    {first, last, styleAttribute(a, QLatin1String("style"))});
        } else if (dataDepth > 0 && depth == dataDepth + 1 && name == QLatin1String("row")) {
            const QXmlStreamAttributes attributes = r.attributes();
            row = rowNumber(attributes, row);
            column = 0;
            const auto custom = attributes.value(QLatin1String("customFormat"));
            // Only rows flagged with a custom format give their style to empty cells.
            if (custom == QLatin1String("1") || custom == QLatin1String("true"))
                sheet.rowStyles.insert(row, styleAttribute(attributes, QLatin1String("s")));
        } else if (dataDepth > 0 && depth == dataDepth + 2 && name == QLatin1String("c")) {
            const QXmlStreamAttributes attributes = r.attributes();
            const CellRef at = cellPosition(attributes, row, column);
            column = at.column;
            SheetCell cell;
            cell.style = styleAttribute(attributes, QLatin1String("s"));
            const QString type = attributes.value(QLatin1String("t")).toString();
            QString raw, inlineText;
            bool hasValue = false;
            // The cell's content, up to its end (which ends the cell's depth too).
            while (!r.atEnd()) {
                r.readNext();
                if (r.isEndElement())
                    break;
                if (!r.isStartElement())
                    continue;
                if (r.name() == QLatin1String("v")) {
                    raw = r.readElementText(QXmlStreamReader::IncludeChildElements);
                    hasValue = true;
                } else if (r.name() == QLatin1String("f")) {
                    cell.value.isFormula = true;
                    r.skipCurrentElement();
                } else if (r.name() == QLatin1String("is")) {
                    inlineText = readRunText(r);
                } else {
                    r.skipCurrentElement();
                }
            }
            --depth;
            // An error leaves the outer loop; the check after it rejects the part.
            if (r.hasError())
                break;
            // The formula flag is kept across cellValue, which builds a fresh value.
            const bool formula = cell.value.isFormula;
            cell.value = cellValue(type, raw, hasValue, inlineText, sharedStrings);
            cell.value.isFormula = formula;
            // A date can come either from the "d" type or from the number format of the cell's
            // style.
            if (cell.value.type == CellValue::Type::Number && !cell.value.isDate)
                cell.value.isDate = styles.isDate(cell.style);
            grow(sheet.used, at.row, at.column);
            // A cell written twice keeps the later one, since QHash::insert replaces an existing
            // value.
            sheet.cells.insert(cellKey(at.row, at.column), std::move(cell));
        }
    }
    // A sheet without any sheet data is rejected too.
    if (r.hasError() || dataDepth == -1)
        throw BadPart{};
    return sheet;
}

} // namespace orva::platform::workbook
