// The grid's display formats translated into spreadsheet format codes.
#include "exchange/gridexport_formats.h"

#include <gtest/gtest.h>

using namespace orva::exchange;

// Each case pairs a grid pattern and tag with the expected code: the money tag supplies a currency
// code only when the column has no pattern of its own, printf-style %m, %n, %f and %d map to fixed
// codes, literal text is put in quotes, and plain text such as "texto" yields no code.
TEST(GridExportFormats, NumberPatternsAndTheMoneyTag) {
    struct Case {
        QString pattern;
        int tag;
        QString expected;
    } cases[] = {
        {"", 0, ""},
        {"", moneyTag, "$#,##0.00"},
        {"#,##0.00", 0, "#,##0.00"},
        {"#,##0.00", moneyTag, "#,##0.00"}, // a column's own format wins over the tag
        {"$#,##0.00", 0, "$#,##0.00"},
        {"0", 0, "0"},
        {"%2.2m", 0, "$#,##0.00"},
        {"%m", 0, "$#,##0.00"},
        {"%.0n", 0, "#,##0"},
        {"%n", 0, "#,##0.00"},
        {"%.3f", 0, "0.000"},
        {"%d", 0, "0"},
        {"0.0 %", 0, "0.0\" %\""}, // the grid copies the sign; the spreadsheet would multiply
        {"Folio 000", 0, "\"Folio \"000"},
        {"#,##0.00;(#,##0.00)", 0, "#,##0.00;(#,##0.00)"},
        {"texto", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spreadsheetNumberFormat(c.pattern, c.tag), c.expected)
            << c.pattern.toStdString() << " / " << c.tag;
}

// Decimal counts stop at 15, whether written as a printf count (even one too large for any integer
// type) or as a run of 0 or # after the point; a negative count gives no decimals.
TEST(GridExportFormats, HugeDecimalCountsAreCapped) {
    const QString fifteen = QStringLiteral("0.") + QString(15, u'0');
    EXPECT_EQ(spreadsheetNumberFormat("%.100000000m", 0), "$#,##0." + QString(15, u'0'));
    EXPECT_EQ(spreadsheetNumberFormat("%.100000000f", 0), fifteen);
    EXPECT_EQ(spreadsheetNumberFormat("%.99999999999999999999n", 0), "#,##0." + QString(15, u'0'));
    EXPECT_EQ(spreadsheetNumberFormat("%.-2f", 0), "0");
    EXPECT_EQ(spreadsheetNumberFormat("0." + QString(100000, u'0'), 0), fifteen);
    // Forty # after the point become fifteen, and the trailing unit text is still quoted.
    EXPECT_EQ(spreadsheetNumberFormat("0." + QString(40, u'#') + " kg", 0),
              "0." + QString(15, u'#') + "\" kg\"");
}

// Qt letters become spreadsheet ones: MM to mm, HH to hh, AP to AM/PM, zzz to 000, and quoted
// literals to double quotes; an empty pattern falls back to day/month/year, with hours when
// withTime is set.
TEST(GridExportFormats, QtDatePatterns) {
    struct Case {
        QString pattern;
        bool withTime;
        QString expected;
    } cases[] = {
        {"", false, "dd/mm/yyyy"},
        {"", true, "dd/mm/yyyy hh:mm:ss"},
        {"dd/MM/yyyy", false, "dd/mm/yyyy"},
        {"dd/MM/yyyy HH:mm:ss", true, "dd/mm/yyyy hh:mm:ss"},
        {"d 'de' MMMM 'de' yyyy", false, "d \"de\" mmmm \"de\" yyyy"},
        {"ddd dd-MMM-yy", false, "ddd dd-mmm-yy"},
        {"h:mm AP", true, "h:mm AM/PM"},
        {"hh:mm:ss.zzz", true, "hh:mm:ss.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spreadsheetDateFormat(c.pattern, c.withTime), c.expected)
            << c.pattern.toStdString();
}
