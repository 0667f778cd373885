// Addresses, palette colours and the conversions of a cell's value.
#include "platform/workbook/workbook.h"

#include <gtest/gtest.h>

using namespace orva::platform::workbook;
using Type = CellValue::Type;

namespace {

// Rows are 1-based and columns follow letters: AA = 26+1 = 27, AB = 28, and XFD = 24·676 + 6·26 +
// 4 = 16384, the last column. 1048576 is the last row. "$" markers, lowercase letters and
// surrounding spaces are accepted.
TEST(Addresses, ReadAndWritten) {
    const struct {
        const char* text;
        int row, column;
    } good[] = {{"A1", 1, 1},     {"B7", 7, 2},   {"$B$7", 7, 2},
                {"aa10", 10, 27}, {"AB2", 2, 28}, {"XFD1048576", 1048576, 16384},
                {" C3 ", 3, 3},   {"Z9", 9, 26}};
    for (const auto& g : good) {
        SCOPED_TRACE(g.text);
        EXPECT_EQ(parseAddress(QString::fromLatin1(g.text)), (CellRef{g.row, g.column}));
        const QString plain = QString::fromLatin1(g.text).trimmed().remove(u'$');
        // cellAddress writes uppercase without "$" or spaces, so only inputs that are already
        // uppercase after trimming are compared; "aa10" is skipped.
        if (plain == plain.toUpper()) {
            EXPECT_EQ(cellAddress(g.row, g.column), plain);
        }
    }
    // These cover missing parts, row 0, letters after digits, column or row one past the last,
    // non-ASCII letters, full-width digits, a negative row and five letters.
    for (const char* bad :
         {"", "A", "7", "A0", "1A", "XFE1", "A1048577", "A-1", "A1B", "ÑA1", "A１", "AAAAA1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parseAddress(QString::fromUtf8(bad)), WorkbookError);
    }
    // Outside columns 1 to 16384, columnName gives an empty string; 702 = 26·26 + 26 is ZZ and the
    // next column starts three letters.
    EXPECT_EQ(columnName(0), QString());
    EXPECT_EQ(columnName(16385), QString());
    EXPECT_EQ(columnName(702), QStringLiteral("ZZ"));
    EXPECT_EQ(columnName(703), QStringLiteral("AAA"));
}

TEST(Addresses, Ranges) {
    EXPECT_EQ(parseRange(QStringLiteral("B7")), (CellRange{7, 2, 7, 2}));
    EXPECT_EQ(parseRange(QStringLiteral("A1:C3")), (CellRange{1, 1, 3, 3}));
    // Corners are ordered by row and by column separately, so "C1:A3" gives the same range as
    // "A1:C3".
    EXPECT_EQ(parseRange(QStringLiteral("C3:A1")), (CellRange{1, 1, 3, 3}));
    EXPECT_EQ(parseRange(QStringLiteral("C1:A3")), (CellRange{1, 1, 3, 3}));
    // A range needs exactly one colon with an address on each side and no inner spaces.
    for (const char* bad : {"A1:", ":A1", "A1:B2:C3", "A1-B2", "A1 :B2"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parseRange(QString::fromLatin1(bad)), WorkbookError);
    }
    // Fields are first row, first column, last row, last column: rows 2 to 3 and columns 2 to 4,
    // so row 1 falls outside.
    const CellRange r{2, 2, 3, 4};
    EXPECT_TRUE(r.contains(3, 4));
    EXPECT_FALSE(r.contains(1, 2));
    EXPECT_FALSE(r.isEmpty());
    EXPECT_TRUE(CellRange{}.isEmpty());
}

TEST(Palette, DefaultColours) {
    // Palette indexes run from 1 to 56; 0 and 57 give 0.
    EXPECT_EQ(paletteColor(1), 0x000000u);
    EXPECT_EQ(paletteColor(2), 0xFFFFFFu);
    EXPECT_EQ(paletteColor(3), 0xFF0000u);
    EXPECT_EQ(paletteColor(5), 0x0000FFu);
    EXPECT_EQ(paletteColor(6), 0xFFFF00u);
    EXPECT_EQ(paletteColor(56), 0x333333u);
    EXPECT_EQ(paletteColor(0), 0u);
    EXPECT_EQ(paletteColor(57), 0u);
}

CellValue number(double n) {
    CellValue v;
    v.type = Type::Number;
    v.number = n;
    return v;
}

CellValue text(const char* t) {
    CellValue v;
    v.type = Type::Text;
    v.text = QString::fromUtf8(t);
    return v;
}

TEST(CellValues, AsTextAndAsWholeNumber) {
    CellValue yes;
    yes.type = Type::Boolean;
    yes.number = 1;
    CellValue error;
    error.type = Type::Error;
    error.text = QStringLiteral("#N/A");
    // Each case gives a value with its expected text, whole number (nullopt where none) and
    // blankness.
    const struct {
        const char* why;
        CellValue value;
        const char* asText;
        std::optional<qint64> asInteger;
        bool blank;
    } cases[] = {
        {"empty", CellValue{}, "", std::nullopt, true},
        {"whole number", number(12345), "12345", 12345, false},
        {"negative", number(-7), "-7", -7, false},
        {"fraction", number(12.5), "12.5", 12, false}, // halves to even
        {"fraction up", number(13.5), "13.5", 14, false},
        {"fifteen digits", number(0.1 + 0.2), "0.3", 0, false},
        {"large", number(1e20), "1e+20", std::nullopt, false},
        {"text number", text(" 2030 "), " 2030 ", 2030, false},
        {"text decimal", text("31111.0"), "31111.0", 31111, false},
        {"text word", text("dos mil"), "dos mil", std::nullopt, false},
        {"blank text", text("   "), "   ", std::nullopt, true},
        {"boolean", yes, "VERDADERO", 1, false},
        {"error", error, "#N/A", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.value.toText(), QString::fromUtf8(c.asText));
        EXPECT_EQ(c.value.toInteger(), c.asInteger);
        EXPECT_EQ(c.value.isBlank(), c.blank);
    }
}

} // namespace
