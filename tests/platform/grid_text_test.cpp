// What users type into the filter row and what a column's display format asks for, at
// their edges: emoji and many wildcards, and decimal counts far beyond a double.
#include "platform/grid/columnfilter.h"
#include "platform/grid/displayformat.h"
#include "platform/grid/searchtext.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <random>

using namespace orva::platform;

namespace {

struct WildcardCell {
    const char* filter;
    const char* cell;
    bool matches;
};

// gtest calls PrintTo to name a failing parameter, so a failure shows the filter and cell rather
// than raw bytes.
void PrintTo(const WildcardCell& c, std::ostream* os) {
    *os << c.filter << " / " << c.cell;
}

class FilterRowWildcards : public testing::TestWithParam<WildcardCell> {};

TEST_P(FilterRowWildcards, MatchByCharacters) {
    const ColumnFilter f(QString::fromUtf8(GetParam().filter));
    // An invalid value makes the filter treat the cell as text only.
    EXPECT_EQ(f.matches(foldForSearch(QString::fromUtf8(GetParam().cell)), {}), GetParam().matches)
        << GetParam().filter << " / " << GetParam().cell;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterRowWildcards,
    testing::Values(WildcardCell{"*😀*", "a😀b", true}, WildcardCell{"a?b", "a😀b", true},
                    WildcardCell{"a??b", "a😀b", false}, WildcardCell{"*😀", "a😀b", false},
                    WildcardCell{"*******m*", "MARIA GUADALUPE HERNANDEZ GONZALEZ", true},
                    WildcardCell{"******m*", "MARIA GUADALUPE HERNANDEZ GONZALEZ", true},
                    WildcardCell{"*g*z*z*", "MARIA GUADALUPE HERNANDEZ GONZALEZ", true},
                    WildcardCell{"*g*z*z*q*", "MARIA GUADALUPE HERNANDEZ GONZALEZ", false},
                    WildcardCell{"*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b",
                                 "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", false},
                    WildcardCell{"m*ez", "MÉNDEZ", true}, WildcardCell{"?", "", false},
                    WildcardCell{"*", "", true}, WildcardCell{"(*)", "(x)", true},
                    WildcardCell{"a.*", "ab", false}));

struct DecimalsCase {
    const char* pattern;
    double value;
    const char* shown;
};

void PrintTo(const DecimalsCase& c, std::ostream* os) {
    *os << c.pattern;
}

class HugeDecimalCounts : public testing::TestWithParam<DecimalsCase> {};

TEST_P(HugeDecimalCounts, AreCapped) {
    // A decimal count beyond what a double carries is capped at fifteen. "%.100000000m" and a
    // count too large for any integer both show fifteen decimals, as does "%.16f". "%.-3f" shows
    // none.
    EXPECT_EQ(formatNumber(GetParam().value, QString::fromUtf8(GetParam().pattern)),
              QString::fromUtf8(GetParam().shown))
        << GetParam().pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HugeDecimalCounts,
    testing::Values(DecimalsCase{"%.100000000m", 1234.5, "$1,234.500000000000000"},
                    DecimalsCase{"%.99999999999999999999m", 1.5, "$1.500000000000000"},
                    DecimalsCase{"%.15f", 0.25, "0.250000000000000"},
                    DecimalsCase{"%.16f", 0.25, "0.250000000000000"},
                    DecimalsCase{"%.-3f", 2.4, "2"}, DecimalsCase{"%.2m", 1234.5, "$1,234.50"},
                    DecimalsCase{"%d", 7.6, "8"}));

TEST(HugeDecimalCounts, DelphiPatternsAreCappedToo) {
    // A pattern with 100000 zero decimals is capped like the printf forms: 0.5 shows fifteen
    // decimals.
    const QString zeros = QStringLiteral("0.") + QString(100000, u'0');
    EXPECT_EQ(formatNumber(0.5, zeros), QStringLiteral("0.500000000000000"));
    // printfDecimals reads the count after "%." and clamps it, so the huge request gives
    // kMaxDecimals and "%.4m" gives 4.
    EXPECT_EQ(printfDecimals(QStringLiteral("%.100000000m")), kMaxDecimals);
    EXPECT_EQ(printfDecimals(QStringLiteral("%.4m")), 4);
}

// Money and dates are written by hand for speed; they must read exactly as Qt writes
// them, ties rounded away from zero included.
TEST(PrintfForms, ReadAsQtWritesThem) {
    struct Case {
        double value;
        const char* pattern;
        const char* shown;
    };
    // Ties round away from zero: 0.125 and -0.125 go to .13, and 2.5 and -2.5 to 3 and -3. -0.004
    // rounds to zero and loses its minus. 999.995 carries into a new thousands group. 1e22 is
    // grouped in full even though it is larger than a 64-bit integer.
    const Case cases[] = {{0.125, "%2.2m", "$0.13"},
                          {-0.125, "%.2f", "-0.13"},
                          {2.5, "%d", "3"},
                          {-2.5, "%d", "-3"},
                          {-0.004, "%m", "$0.00"},
                          {1234567.891, "%n", "1,234,567.89"},
                          {999.995, "%m", "$1,000.00"},
                          {123456789.125, "%m", "$123,456,789.13"},
                          {100, "%m", "$100.00"},
                          {1000, "%.0n", "1,000"},
                          {-1000000, "%m", "-$1,000,000.00"},
                          {0, "%.3f", "0.000"},
                          {1e22, "%.0m", "$10,000,000,000,000,000,000,000"}};
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromLatin1(c.pattern)),
                  QString::fromLatin1(c.shown))
            << c.value << " " << c.pattern;
    // A fixed seed makes the 200000 random cases the same on every run.
    std::mt19937_64 random(20261213);
    for (int i = 0; i < 200000; ++i) {
        // Amounts with up to four decimals: ties at two decimals come often.
        const double value = static_cast<double>(random() % 1000000000) / 10000.0;
        const int decimals = static_cast<int>(random() % 4);
        const QString pattern = QStringLiteral("%.%1f").arg(decimals);
        // QString::number with 'f' is the reference. ASSERT stops at the first mismatch instead of
        // reporting thousands.
        ASSERT_EQ(formatNumber(value, pattern), QString::number(value, 'f', decimals))
            << value << " " << decimals;
    }
}

TEST(DateCells, ReadAsQtWritesThem) {
    // Dates default to dd/MM/yyyy with the day and month zero-padded; year 5 is padded to four
    // digits.
    EXPECT_EQ(formatValue(QDate(2024, 2, 29), {}), QStringLiteral("29/02/2024"));
    EXPECT_EQ(formatValue(QDate(5, 1, 9), {}), QStringLiteral("09/01/0005"));
    EXPECT_EQ(formatValue(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)), {}),
              QStringLiteral("31/12/1999 23:59:58"));
    // Invalid dates and date-times give an empty string.
    EXPECT_EQ(formatValue(QDate(), {}), QString());
    EXPECT_EQ(formatValue(QDateTime(), {}), QString());
    EXPECT_EQ(formatValue(QDate(12000, 1, 1), {}),
              QDate(12000, 1, 1).toString(QStringLiteral("dd/MM/yyyy")));
    // An explicit format replaces the default.
    EXPECT_EQ(formatValue(QDate(2024, 3, 1), QStringLiteral("yyyy-MM")), QStringLiteral("2024-03"));
    // Dates are checked every 13 days from late 1899 through 2100, including month ends and leap
    // days.
    for (QDate day(1899, 12, 25); day.year() < 2101; day = day.addDays(13)) {
        ASSERT_EQ(formatValue(day, {}), day.toString(QStringLiteral("dd/MM/yyyy")));
        // The time is built from the date so hours, minutes and seconds vary and stay in range:
        // day % 24, month * 4 up to 48, and dayOfYear % 60.
        const QDateTime at(day, QTime(day.day() % 24, day.month() * 4, day.dayOfYear() % 60));
        ASSERT_EQ(formatValue(at, {}), at.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    }
}

} // namespace
