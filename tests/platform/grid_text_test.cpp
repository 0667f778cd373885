// What users type into the filter row and what a column's display format asks for, at
// their edges: emoji and many wildcards, and decimal counts far beyond a double.
#include "platform/grid/columnfilter.h"
#include "platform/grid/displayformat.h"
#include "platform/grid/searchtext.h"

#include <gtest/gtest.h>

using namespace orva::platform;

namespace {

struct WildcardCell {
    const char* filter;
    const char* cell;
    bool matches;
};

void PrintTo(const WildcardCell& c, std::ostream* os) {
    *os << c.filter << " / " << c.cell;
}

class FilterRowWildcards : public testing::TestWithParam<WildcardCell> {};

TEST_P(FilterRowWildcards, MatchByCharacters) {
    const ColumnFilter f(QString::fromUtf8(GetParam().filter));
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
    const QString zeros = QStringLiteral("0.") + QString(100000, u'0');
    EXPECT_EQ(formatNumber(0.5, zeros), QStringLiteral("0.500000000000000"));
    EXPECT_EQ(printfDecimals(QStringLiteral("%.100000000m")), kMaxDecimals);
    EXPECT_EQ(printfDecimals(QStringLiteral("%.4m")), 4);
}

} // namespace
