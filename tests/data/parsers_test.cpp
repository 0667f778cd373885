// Texts users and the catalogue hand to the data core, at their edges: the client
// filter's LIKE and nesting, NULL under NOT, the wildcard matcher, and the parameter
// scanner against the server's lexical rules.
#include "data/errors.h"
#include "data/fieldinfo.h"
#include "data/filterexpr.h"
#include "data/sqlparams.h"
#include "data/wildcard.h"

#include <gtest/gtest.h>

using namespace orva::data;

namespace {

// Joins `times` copies of `piece`; a count of zero or less gives an empty string. The nesting and
// long-chain tests build their texts with it.
QString repeat(const char* piece, int times) {
    QString out;
    for (int i = 0; i < times; ++i)
        out += QString::fromUtf8(piece);
    return out;
}

// ------------------------------------------------------------------ wildcard matcher

struct WildcardCase {
    const char* pattern;
    const char* text;
    bool caseInsensitive;
    bool matches;
};

// GoogleTest calls this overload to name a failing parameter, so the report shows pattern and text
// rather than the raw bytes of the struct.
void PrintTo(const WildcardCase& c, std::ostream* os) {
    *os << c.pattern << " / " << c.text;
}

class Wildcards : public testing::TestWithParam<WildcardCase> {};

// '%' stands for any run of characters and '_' for exactly one. An emoji takes two UTF-16 units in
// a QString, yet "a_b" must match "a😀b" and "a__b" must not, so a surrogate pair has to count as
// one character.
TEST_P(Wildcards, MatchTheWholeTextByCodePoints) {
    const WildcardCase& c = GetParam();
    const WildcardPattern p(QString::fromUtf8(c.pattern), u'%', u'_', c.caseInsensitive);
    EXPECT_EQ(p.matches(QString::fromUtf8(c.text)), c.matches) << c.pattern << " / " << c.text;
}

// "%%%%%%%m%" finds the M of the upper-case text only when case-insensitive, and "ma_ía" also
// needs the accented letter folded. "ab%bc" fails on "abc" because its fixed head and tail would
// share the b, while "abbc" gives each its own. The empty pattern matches only the empty text, and
// "_%" needs at least one character.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wildcards,
    testing::Values(
        // An emoji is one character, for "_" as for a literal.
        WildcardCase{"%😀_", "a😀b", false, true}, WildcardCase{"a_b", "a😀b", false, true},
        WildcardCase{"a__b", "a😀b", false, false}, WildcardCase{"%😀%", "x😀", false, true},
        WildcardCase{"_", "😀", false, true}, WildcardCase{"😀", "😁", false, false},
        // Many wildcards still find what is there.
        WildcardCase{"%%%%%%%m%", "MARIA GUADALUPE HERNANDEZ GONZALEZ", true, true},
        WildcardCase{"%%%%%%m%", "MARIA GUADALUPE HERNANDEZ GONZALEZ", true, true},
        WildcardCase{"%%%%%%%m%", "MARIA GUADALUPE HERNANDEZ GONZALEZ", false, false},
        WildcardCase{"%a%a%a%a%a%a%a%a%a%a%b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false, false},
        WildcardCase{"%a%a%a%a%a%a%a%a%a%a%", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false, true},
        // Anchors at both ends, and pieces that must not overlap.
        WildcardCase{"a%a", "a", false, false}, WildcardCase{"a%a", "aa", false, true},
        WildcardCase{"ab%bc", "abc", false, false}, WildcardCase{"ab%bc", "abbc", false, true},
        WildcardCase{"%", "", false, true}, WildcardCase{"", "", false, true},
        WildcardCase{"", "x", false, false}, WildcardCase{"_%", "", false, false},
        WildcardCase{"%ab_d%", "xxabcabxdyy", false, true},
        WildcardCase{"%ab_d", "xxabcabxd", false, true}, WildcardCase{"ma_ía", "MARÍA", true, true},
        WildcardCase{"ma_ía", "MARÍA", false, false},
        // Regular-expression characters are plain characters.
        WildcardCase{"a.*", "a.*", false, true}, WildcardCase{"a.*", "ab", false, false},
        WildcardCase{"(%)", "(x)", false, true}, WildcardCase{"[_]", "[x]", false, true}));

// ------------------------------------------------------------------ client filter

/// Rows of (a integer, b text, n text with NULLs).
class FilterRows {
public:
    FilterRows() {
        fields_ = {FieldInfo::declared("a", FieldType::Integer),
                   FieldInfo::declared("b", FieldType::String),
                   FieldInfo::declared("n", FieldType::String)};
        add({"1", "a😀b", "x"});
        add({"2", "MARIA GUADALUPE HERNANDEZ GONZALEZ", std::nullopt});
        add({"3", "ana", "y"});
        add({std::nullopt, std::nullopt, std::nullopt});
    }
    /// The values of `a` (or "-" for NULL) of the rows that pass.
    QStringList passing(const QString& expression, bool caseInsensitive = true) const {
        // Parsing happens in the constructor, which is where the DeepNesting cases expect a
        // too-deep text to throw. `bind` then resolves a, b and n against `fields_` and sets case
        // sensitivity before any row is matched.
        FilterExpression e(expression);
        e.bind(fields_, caseInsensitive);
        QStringList out;
        // Rows are visited in insertion order, so each expected list follows that order, e.g.
        // {"2", "-"} for the second and fourth rows.
        for (const PackedRow& r : rows_)
            if (e.matches(r))
                out << (r.isNull(0) ? QStringLiteral("-") : QString::fromUtf8(r.cell(0)));
        return out;
    }

private:
    // A std::nullopt among the values becomes a NULL cell, which `passing` detects with
    // `isNull(0)` for the last row.
    void add(std::vector<CellText> values) { rows_.push_back(PackedRow::fromValues(values)); }
    std::vector<FieldInfo> fields_;
    std::vector<PackedRow> rows_;
};

struct FilterCase {
    const char* expression;
    QStringList passing;
};

void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.expression;
}

class ClientFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(ClientFilter, PassesTheRightRows) {
    EXPECT_EQ(FilterRows().passing(QString::fromUtf8(GetParam().expression)), GetParam().passing)
        << GetParam().expression;
}

// For "not (n = 'x' and a = 1)": row 1 is true and true, negated false; row 2 is unknown and
// false, so false, negated true; row 3 is false, negated true; row 4 is unknown, stays unknown
// under NOT and is left out, giving {"2", "3"}. In "a not in (1, null)" the comparison of 2 with
// null is unknown, so no row passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClientFilter,
    testing::Values(
        FilterCase{"b like '%😀_'", {"1"}}, FilterCase{"b like 'a_b'", {"1"}},
        FilterCase{"b like '%%%%%%%m%'", {"2"}}, FilterCase{"b like '%%%%%%m%'", {"2"}},
        FilterCase{"b not like '%%%%%%%m%'", {"1", "3"}},
        // NULL matches only IS NULL: NOT keeps an unknown comparison unknown.
        FilterCase{"not (n = 'x')", {"3"}}, FilterCase{"not n = 'x'", {"3"}},
        FilterCase{"not (n <> 'x')", {"1"}}, FilterCase{"not (n like 'x%')", {"3"}},
        FilterCase{"not (n in ('x'))", {"3"}}, FilterCase{"not (n between 'a' and 'x')", {"3"}},
        FilterCase{"not (not (n = 'x'))", {"1"}}, FilterCase{"not (n = 'x' and a = 1)", {"2", "3"}},
        FilterCase{"not (n = 'x' or a = 2)", {"3"}},
        FilterCase{"not (n = 'x') or a = 2", {"2", "3"}}, FilterCase{"not (n is null)", {"1", "3"}},
        FilterCase{"not (n is not null)", {"2", "-"}}, FilterCase{"n is null", {"2", "-"}},
        FilterCase{"n = null", {"2", "-"}}, FilterCase{"a not in (1, null)", {}},
        FilterCase{"a in (1, null)", {"1"}}, FilterCase{"not (a in (1, null))", {}}));

// Forty thousand OR or AND terms must not count as nesting, although 101 parentheses are refused.
// In the AND chain the all-NULL row is unknown both for b <> 'z' and for a > 1, so only rows 2 and
// 3 pass.
TEST(ClientFilter, LongChainsOfOrAndAndAreOneLevel) {
    const QString ors = repeat("a = 1 or ", 40000) + QStringLiteral("a = 3");
    EXPECT_EQ(FilterRows().passing(ors), (QStringList{"1", "3"}));
    const QString ands = repeat("b <> 'z' and ", 40000) + QStringLiteral("a > 1");
    EXPECT_EQ(FilterRows().passing(ands), (QStringList{"2", "3"}));
}

// A hundred levels are accepted. A hundred NOTs is an even count, so the result is that of a = 1.
TEST(ClientFilter, ModerateNestingIsRead) {
    const QString text = repeat("(", 100) + QStringLiteral("a = 1") + repeat(")", 100);
    EXPECT_EQ(FilterRows().passing(text), QStringList{"1"});
    EXPECT_EQ(FilterRows().passing(repeat("not ", 100) + QStringLiteral("a = 1")),
              (QStringList{"1"}));
}

class DeepNesting : public testing::TestWithParam<QString> {};

// Only the constructor runs, so the refusal must come from parsing; reaching FAIL means the text
// was accepted.
TEST_P(DeepNesting, IsRefusedWithASpanishText) {
    try {
        FilterExpression e(GetParam());
        FAIL() << "se aceptó una expresión anidada " << GetParam().size() << " veces";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(u"La expresión de filtro no es válida"));
        EXPECT_TRUE(e.message().contains(u"anidados")) << qPrintable(e.message().right(80));
    }
}

// 101 is one past the hundred accepted above. The last case has 60 NOTs and 60 parentheses, each
// within the limit on its own, so its refusal shows that both kinds add up to a single depth of
// 120.
INSTANTIATE_TEST_SUITE_P(Cases, DeepNesting,
                         testing::Values(repeat("(", 25000), repeat("not ", 50000),
                                         repeat("(", 101) + "a = 1" + repeat(")", 101),
                                         repeat("not ", 101) + "a = 1",
                                         repeat("not (", 60) + "a = 1" + repeat(")", 60)));

// ------------------------------------------------------------------ parameter scanner

struct LexCase {
    const char* sql;
    QStringList names;
    const char* bound; ///< each parameter replaced by <name>; nullptr: refused
};

void PrintTo(const LexCase& c, std::ostream* os) {
    *os << c.sql;
}

class ServerLexis : public testing::TestWithParam<LexCase> {};

// Names are checked even where binding is refused: the scanner reports what it finds, and only
// bindSqlParams refuses. The callback turns each name into "<name>", so the result shows where
// every value landed.
TEST_P(ServerLexis, ScansAsTheServerReads) {
    const LexCase& c = GetParam();
    const QString sql = QString::fromUtf8(c.sql);
    EXPECT_EQ(sqlParamNames(sql), c.names) << c.sql;
    auto bind = [&] { return bindSqlParams(sql, [](const QString& n) { return '<' + n + '>'; }); };
    // A null `bound` means the call must throw an Exception carrying the Spanish refusal text. The
    // return keeps the comparison below from reading a null pointer.
    if (!c.bound) {
        try {
            bind();
            FAIL() << "se enlazó " << c.sql;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().startsWith(u"No se pueden poner los valores en la sentencia "
                                               u"SQL"))
                << qPrintable(e.message());
        }
        return;
    }
    EXPECT_EQ(bind(), QString::fromUtf8(c.bound)) << c.sql;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerLexis,
    testing::Values(
        // The server runs what is inside /*! */: a quote there opens a text.
        LexCase{"SELECT 1 /*!'*/ :p", {}, "SELECT 1 /*!'*/ :p"},
        LexCase{"SELECT 1 /*! , :p */", {"p"}, "SELECT 1 /*! , <p> */"},
        LexCase{"SELECT 1 /*M! , :p */ , :q", {"p", "q"}, "SELECT 1 /*M! , <p> */ , <q>"},
        LexCase{"SELECT 1 /*!*/ , :p", {"p"}, "SELECT 1 /*!*/ , <p>"},
        // With a version it may be run or skipped: it must read the same both ways.
        LexCase{"SELECT 1 /*!50001 , 2 */ , :p", {"p"}, "SELECT 1 /*!50001 , 2 */ , <p>"},
        LexCase{"SELECT 1 /*!99999 ' */ ' :p", {}, nullptr},
        LexCase{"SELECT 1 /*!50001 , :p */", {}, nullptr},
        LexCase{"SELECT 1 /*M!100000 # */ , :p", {"p"}, nullptr},
        LexCase{"SELECT 1 /*! /* x */ , :p", {"p"}, nullptr},
        // "--" starts a comment before a blank or any control character, DEL included.
        LexCase{"SELECT 1 --\x7f :x\n, :y", {"y"}, "SELECT 1 --\x7f :x\n, <y>"},
        LexCase{"SELECT 1 --\x01:x\n, :y", {"y"}, "SELECT 1 --\x01:x\n, <y>"},
        LexCase{"SELECT 1 --\t:x\n, :y", {"y"}, "SELECT 1 --\t:x\n, <y>"},
        LexCase{"SELECT 1 --", {}, "SELECT 1 --"},
        LexCase{"SELECT 1 --\u00a0:x", {"x"}, nullptr}, // no blank for the server: "- -" then x
        // A value is one text of its own: nothing glued to it may change how it reads.
        LexCase{"SELECT :a:b", {"a", "b"}, nullptr}, LexCase{"SELECT 'x':c", {"c"}, nullptr},
        LexCase{"SELECT :c'x'", {"c"}, nullptr}, LexCase{"SELECT \"x\":c", {"c"}, nullptr},
        LexCase{"SELECT X:d", {"d"}, nullptr}, LexCase{"SELECT _latin1:d", {"d"}, nullptr},
        LexCase{"SELECT @:e", {"e"}, nullptr},
        LexCase{"SELECT :a, :b", {"a", "b"}, "SELECT <a>, <b>"},
        LexCase{"SELECT (:a)+(:b)", {"a", "b"}, "SELECT (<a>)+(<b>)"},
        LexCase{"SELECT 2--:x", {"x"}, "SELECT 2--<x>"},
        LexCase{"SELECT :::a", {"a"}, "SELECT :<a>"}));

// A NUL character makes binding throw, even inside a # comment where no parameter would be
// replaced.
TEST(ServerLexis, ANullCharacterIsRefused) {
    const QString sql = QStringLiteral("SELECT 1 # ") + QChar(0) + QStringLiteral("\n, :p");
    EXPECT_THROW(bindSqlParams(sql, [](const QString&) { return QStringLiteral("'v'"); }),
                 Exception);
}

} // namespace
