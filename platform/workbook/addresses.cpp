// Cell addresses in the spreadsheet program's A1 notation.
#include "workbook.h"

#include "internal.h"

namespace orva::platform::workbook {
namespace {

// The message quotes the text exactly as the caller passed it, before trimming.
[[noreturn]] void badAddress(const QString& text) {
    throw WorkbookError(QStringLiteral("La dirección de celda «%1» no es válida.").arg(text));
}

/// Reads "$AB$12" from `pos`; false when no complete address starts there.
bool readAddress(QStringView text, qsizetype& pos, CellRef& out) {
    // A `$` marker may come before the letters and before the digits, but it is skipped and not
    // recorded, so "$A$1" and "A1" give the same CellRef.
    auto skipDollar = [&] {
        if (pos < text.size() && text[pos] == u'$')
            ++pos;
    };
    skipDollar();
    qint64 column = 0;
    const qsizetype lettersFrom = pos;
    // Reads at most four letters, case-insensitively, as bijective base 26: "AB" gives 1*26 + 2 =
    // 28.
    while (pos < text.size() && pos - lettersFrom < 4) {
        const char16_t c = text[pos].toUpper().unicode();
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c - u'A' + 1);
        ++pos;
    }
    // No letters means no address, even when a `$` was already skipped.
    if (pos == lettersFrom)
        return false;
    skipDollar();
    qint64 row = 0;
    const qsizetype digitsFrom = pos;
    // isDigit alone would accept digits of other scripts, so the code also requires ASCII. At most
    // eight digits are read, which keeps `row` far below overflow until the range check.
    while (pos < text.size() && pos - digitsFrom < 8 && text[pos].isDigit() &&
           text[pos].unicode() < 128) {
        row = row * 10 + (text[pos].unicode() - u'0');
        ++pos;
    }
    // Rejects row 0 and anything past the sheet limits, for example "XFE1", whose column 16385
    // exceeds maxColumns.
    if (pos == digitsFrom || row < 1 || row > maxRows || column > maxColumns)
        return false;
    out = {static_cast<int>(row), static_cast<int>(column)};
    return true;
}

} // namespace

// Inverse of the letter reading: 28 gives digit 27 % 26 = 1 ('B'), then column (27) / 26 = 1 gives
// 'A', so the result is "AB". An out-of-range column gives an empty string.
QString columnName(int column) {
    if (column < 1 || column > maxColumns)
        return {};
    QString name;
    while (column > 0) {
        const int digit = (column - 1) % 26;
        name.prepend(QChar(u'A' + digit));
        column = (column - 1) / 26;
    }
    return name;
}

QString cellAddress(int row, int column) {
    return columnName(column) + QString::number(row);
}

std::optional<CellRef> readCellAddress(QStringView text) {
    qsizetype pos = 0;
    CellRef ref;
    // The address must cover the whole text, so "A1:B2" fails here because parsing stops at ':'.
    if (!readAddress(text, pos, ref) || pos != text.size())
        return std::nullopt;
    return ref;
}

CellRef parseAddress(const QString& address) {
    const auto ref = readCellAddress(QStringView(address).trimmed());
    if (!ref)
        badAddress(address);
    return *ref;
}

CellRange parseRange(const QString& range) {
    const QStringView text = QStringView(range).trimmed();
    qsizetype pos = 0;
    CellRef first, last;
    if (!readAddress(text, pos, first))
        badAddress(range);
    last = first;
    // With no ':' the range is the single cell.
    if (pos < text.size()) {
        if (text[pos] != u':')
            badAddress(range);
        ++pos;
        if (!readAddress(text, pos, last) || pos != text.size())
            badAddress(range);
    }
    // The corners are normalised, so "B5:A2" gives rows 2–5 and columns 1–2.
    return {std::min(first.row, last.row), std::min(first.column, last.column),
            std::max(first.row, last.row), std::max(first.column, last.column)};
}

} // namespace orva::platform::workbook
