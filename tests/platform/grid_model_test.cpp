/*
 * Exercises GridModel over the people model from test::peopleModel(): the find panel, the
 * per-column filter row, sorting, grouping with group rows, footer sums, display formats, cell
 * styling and how the model follows edits to its source. Each GridModelTest case gets a fresh
 * source and model in SetUp. A QAbstractItemModelTester in Warning mode watches the model for the
 * whole case, so a broken model contract is reported even when the explicit checks pass. Most
 * checks read the shown records through codes(), which walks the rows with forEachRow and skips
 * group rows, so one assertion works with or without grouping. foldForSearch, ColumnFilter and
 * formatNumber are also checked directly through parameterised tables.
 */
#include "gridfixture.h"

#include "platform/grid/columnfilter.h"
#include "platform/grid/displayformat.h"
#include "platform/grid/gridmodel.h"
#include "platform/grid/searchtext.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QFont>
#include <gtest/gtest.h>
#include <memory>

using namespace orva::platform;

namespace {

class GridModelTest : public testing::Test {
protected:
    void SetUp() override {
        // The source is owned by the fixture and only lent to the model, which reads it but does
        // not take it over.
        source.reset(test::peopleModel());
        model.setSourceModel(source.get());
        // The tester is attached after setSourceModel, so its checks start from the populated
        // model and then follow every later reset or change made by the case.
        tester = std::make_unique<QAbstractItemModelTester>(
            &model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }

    // Tests address columns by field name, so a case still points at the right column whatever
    // position the source gives it.
    int col(const char* field) const { return model.columnOf(field); }

    /// Codes of the displayed records, in display order.
    QStringList codes() const {
        QStringList result;
        // forEachRow yields rows as if every group were expanded; group rows are dropped here, so
        // the list keeps only records, in display order.
        model.forEachRow([&](const GridRowInfo& row) {
            if (!row.isGroup)
                result << model.displayText(row.sourceRow, 0);
        });
        return result;
    }

    // Members are destroyed in reverse order: the tester goes before the model it watches, and the
    // model before the source it reads.
    std::unique_ptr<QStandardItemModel> source;
    GridModel model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// ---------------------------------------------------------------- find panel

struct FindCase {
    const char* text;
    // The expected codes in display order; an empty list means no record may match.
    QStringList codes;
};

class FindPanel : public GridModelTest, public testing::WithParamInterface<FindCase> {};

TEST_P(FindPanel, SearchesVisibleColumnsIgnoringCaseAndAccents) {
    // fromUtf8 keeps accented cases such as JOSÉ intact on their way into the model.
    model.setFindText(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(codes(), GetParam().codes);
    // recordCount must agree with the records that forEachRow yields, not only with the displayed
    // rows.
    EXPECT_EQ(model.recordCount(), GetParam().codes.size());
}

// Empty text shows all five records. "jose" and "JOSÉ" give the same pair, so both the typed text
// and the cells are folded. "jose ruiz" and "  ruiz   jose " both keep only P0005: the text splits
// on runs of spaces, and each word must occur somewhere in the record, in any order. "2030" and
// "01/05/1980" match the displayed text of year and date cells.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindPanel,
    testing::Values(FindCase{"", {"P0001", "P0002", "P0003", "P0004", "P0005"}},
                    FindCase{"jose", {"P0001", "P0005"}}, FindCase{"JOSÉ", {"P0001", "P0005"}},
                    FindCase{"pena", {"P0003"}}, FindCase{"jal", {"P0001", "P0002"}},
                    FindCase{"jose ruiz", {"P0005"}}, FindCase{"  ruiz   jose ", {"P0005"}},
                    FindCase{"2030", {"P0001", "P0005"}}, FindCase{"01/05/1980", {"P0001"}},
                    FindCase{"zzz", {}}));

TEST_F(GridModelTest, HiddenColumnsAreNotSearched) {
    // Estado is the only column where "jal" occurs, so hiding it leaves no match.
    model.setColumnVisible(col("Estado"), false);
    model.setFindText("jal");
    EXPECT_EQ(codes(), QStringList{});
    // Showing the column again must redo the search without another setFindText call.
    model.setColumnVisible(col("Estado"), true);
    EXPECT_EQ(codes(), QStringList({"P0001", "P0002"}));
}

// Any reuse of the previous result while typing must still give what a model set once to the same
// text gives. This holds when the text grows, shrinks ("jos" after "josef") or turns aside ("ju"
// after "j").
TEST_F(GridModelTest, TypingOnAndBackGivesTheSameAsTypingAtOnce) {
    for (const char* text : {"j", "jo", "jos", "josef", "jos", "j", "ju", ""}) {
        model.setFindText(text);
        // fresh has no sort or grouping, so reading positions 0 to recordCount - 1 through
        // sourceRowAt gives its records in display order.
        GridModel fresh;
        fresh.setSourceModel(source.get());
        fresh.setFindText(text);
        QStringList expected;
        for (int p = 0; p < fresh.recordCount(); ++p)
            expected << fresh.displayText(fresh.sourceRowAt(p), 0);
        EXPECT_EQ(codes(), expected) << text;
    }
}

struct FoldCase {
    const char* text;
    const char* folded;
};

class Folding : public testing::TestWithParam<FoldCase> {};

// Accents are dropped and case lowered: Á→a, Ñ→n, Ŝ→s, ŭ→u. Letters with no separate mark, such as
// ß, æ and ø, are only lowercased. Digits and punctuation pass through unchanged.
TEST_P(Folding, IgnoresCaseAndAccents) {
    EXPECT_EQ(foldForSearch(QString::fromUtf8(GetParam().text)),
              QString::fromUtf8(GetParam().folded));
}

INSTANTIATE_TEST_SUITE_P(Cases, Folding,
                         testing::Values(FoldCase{"ÁÉÍÓÚÑÜ áéíóúñü", "aeiounu aeiounu"},
                                         FoldCase{"Peña Ávila", "pena avila"},
                                         FoldCase{"STRASSE Straße", "strasse straße"},
                                         FoldCase{"ÆØ", "æø"}, FoldCase{"Ŝŭ", "su"},
                                         FoldCase{"(33)1234-5678", "(33)1234-5678"}));

// ---------------------------------------------------------------- filter row

struct FilterCase {
    const char* field;
    const char* filter;
    QStringList codes;
};

class FilterRow : public GridModelTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(FilterRow, FiltersOneColumn) {
    // col() maps the field name; the filter text goes through fromUtf8 so "=ana" and accented
    // filters reach ColumnFilter as typed.
    model.setColumnFilter(col(GetParam().field), QString::fromUtf8(GetParam().filter));
    EXPECT_EQ(codes(), GetParam().codes) << GetParam().filter;
}

// Plain text is a contains match, so "jo" takes JOSÉ and JOSEFA. "=" asks for the whole cell, so
// "=jos" keeps nothing, and "<>" negates. "*" and "?" match the whole cell, so "j*" takes JOSÉ,
// JUAN and JOSEFA. Comparisons on years and amounts are numeric: ">99" keeps 100.5, 200 and 1000.
// "a..b" is inclusive, so "2029..2030" keeps three years. Dates read day/month/year. "=" alone
// keeps no record here, while "<>" alone keeps all five.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterRow,
    testing::Values(FilterCase{"SNombre", "jo", {"P0001", "P0005"}},
                    FilterCase{"SNombre", "=ana", {"P0004"}}, FilterCase{"SNombre", "=jos", {}},
                    FilterCase{"SNombre", "<>ana", {"P0001", "P0002", "P0003", "P0005"}},
                    FilterCase{"SNombre", "j*", {"P0001", "P0003", "P0005"}},
                    FilterCase{"SNombre", "?uan", {"P0003"}},
                    FilterCase{"SNombre", ">m", {"P0002"}},
                    FilterCase{"IVigencia", ">2029", {"P0001", "P0003", "P0005"}},
                    FilterCase{"IVigencia", "<=2029", {"P0002", "P0004"}},
                    FilterCase{"IVigencia", "2029..2030", {"P0001", "P0004", "P0005"}},
                    FilterCase{"Monto", ">=200", {"P0002", "P0005"}},
                    FilterCase{"Monto", ">99", {"P0001", "P0002", "P0005"}},
                    FilterCase{"DFecha", "<01/01/1980", {"P0003"}},
                    FilterCase{"DFecha", "1/1/1985..31/12/1990", {"P0002", "P0005"}},
                    FilterCase{"SAPaterno", "=", {}},
                    FilterCase{"SAPaterno", "<>", {"P0001", "P0002", "P0003", "P0004", "P0005"}}));

TEST_F(GridModelTest, FiltersAndFindCombine) {
    // The filter and the find text must both hold: Estado COLIMA keeps two records, and "jose"
    // among them leaves only P0005.
    model.setColumnFilter(col("Estado"), "colima");
    model.setFindText("jose");
    EXPECT_EQ(codes(), QStringList{"P0005"});
    // clearFilters also drops the find text; otherwise "jose" alone would still leave two records.
    model.clearFilters();
    EXPECT_EQ(model.recordCount(), 5);
}

struct CellCase {
    const char* filter;
    // The cell's display text, folded by the test before matching, as the model does.
    const char* cell;
    // The underlying value, used by comparisons and ranges; an invalid QVariant makes the cell
    // pure text.
    QVariant value;
    bool matches;
};

class ColumnFilterCells : public testing::TestWithParam<CellCase> {};

TEST_P(ColumnFilterCells, Matches) {
    const ColumnFilter f(QString::fromUtf8(GetParam().filter));
    const QString folded = foldForSearch(QString::fromUtf8(GetParam().cell));
    // matches takes the folded text and the raw value separately, so text and value tests can
    // disagree on purpose.
    EXPECT_EQ(f.matches(folded, GetParam().value), GetParam().matches)
        << GetParam().filter << " / " << GetParam().cell;
}

// An empty filter matches anything. "peñ" and "pen" both match PEÑA, so the filter is folded too.
// ">1,000" reads its thousands separator and compares with 1500. ">10" fails on "abc" instead of
// falling back to text order. ">=" and ">" differ on the equal date. "*ez" needs the cell to end
// in EZ. "." is a literal character, so "a.b" rejects AXB.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnFilterCells,
    testing::Values(CellCase{"", "x", {}, true}, CellCase{"peñ", "PEÑA", {}, true},
                    CellCase{"pen", "PEÑA", {}, true}, CellCase{"=peña", "PENA", {}, true},
                    CellCase{">10", "9", QVariant(9), false},
                    CellCase{">10", "11", QVariant(11), true},
                    // numbers compare as numbers, not as text ("9" > "10" as text)
                    CellCase{"<10", "9", QVariant(9), true},
                    CellCase{">1,000", "$1,500.00", QVariant(1500.0), true},
                    CellCase{">10", "abc", QVariant("abc"), false},
                    CellCase{">=05/03/2024", "05/03/2024", QVariant(QDate(2024, 3, 5)), true},
                    CellCase{">05/03/2024", "05/03/2024", QVariant(QDate(2024, 3, 5)), false},
                    CellCase{"a..c", "b", QVariant("b"), true},
                    CellCase{"a..c", "d", QVariant("d"), false}, CellCase{"*ez", "PÉREZ", {}, true},
                    CellCase{"*ez", "PEREZA", {}, false}, CellCase{"a.b", "AXB", {}, false},
                    CellCase{"a.b", "A.B", {}, true}));

// ---------------------------------------------------------------- sorting

struct SortCase {
    const char* field;
    SortState state;
    QStringList codes;
};

class Sorting : public GridModelTest, public testing::WithParamInterface<SortCase> {};

TEST_P(Sorting, OrdersByValueType) {
    // SortState::None must bring back the source order, as the last case checks.
    model.setSortState(col(GetParam().field), GetParam().state);
    EXPECT_EQ(codes(), GetParam().codes);
}

// Names sort with accents folded: ANA, JOSÉ, JOSEFA, JUAN, MARÍA. Amounts sort by value: P0004 has
// 0, P0003 50.25, P0001 100.5, P0002 200 and P0005 1000. In the descending year case P0001 and
// P0005 share 2030 and stay in source order, so equal keys are not reversed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sorting,
    testing::Values(
        SortCase{"SNombre", SortState::Ascending, {"P0004", "P0001", "P0005", "P0003", "P0002"}},
        SortCase{"SNombre", SortState::Descending, {"P0002", "P0003", "P0005", "P0001", "P0004"}},
        // numbers by value: 0 < 50.25 < 100.5 < 200 < 1000
        SortCase{"Monto", SortState::Ascending, {"P0004", "P0003", "P0001", "P0002", "P0005"}},
        SortCase{"DFecha", SortState::Ascending, {"P0003", "P0001", "P0005", "P0002", "P0004"}},
        // equal years keep the source order
        SortCase{"IVigencia", SortState::Descending, {"P0003", "P0001", "P0005", "P0004", "P0002"}},
        SortCase{"SNombre", SortState::None, {"P0001", "P0002", "P0003", "P0004", "P0005"}}));

// ---------------------------------------------------------------- grouping

TEST_F(GridModelTest, GroupsWithGroupRowsAndCounts) {
    // One group column makes every top-level row a group, one per distinct Estado, ordered
    // ascending.
    model.setGroupColumns({col("Estado")});
    ASSERT_EQ(model.rowCount(), 3);
    QStringList groups;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QModelIndex g = model.index(r, 0);
        EXPECT_TRUE(model.isGroup(g));
        groups << g.data().toString();
    }
    // Captions read "field: value (n registros)", with the singular "registro" when n is 1.
    EXPECT_EQ(groups, QStringList({"Estado: COLIMA (2 registros)", "Estado: JALISCO (2 registros)",
                                   "Estado: NAYARIT (1 registro)"}));
    const QModelIndex colima = model.index(0, 0);
    ASSERT_EQ(model.rowCount(colima), 2);
    // Within COLIMA, child row 1, column 1 (SNombre) is JOSEFA, source row 4.
    EXPECT_EQ(model.index(1, 1, colima).data().toString(), "JOSEFA");
    EXPECT_EQ(model.sourceRow(model.index(1, 1, colima)), 4);
    // indexOfSourceRow must find the same child index that sourceRow was read from, and its parent
    // must be the group row.
    EXPECT_EQ(model.indexOfSourceRow(4, 1), model.index(1, 1, colima));
    EXPECT_EQ(model.parent(model.index(1, 1, colima)), colima);
}

TEST_F(GridModelTest, DescendingGroupOrder) {
    model.setGroupColumns({col("Estado")});
    // Only the group order is reversed. Records inside each group keep source order, so NAYARIT's
    // P0004 comes first, then JALISCO's P0001 and P0002, then COLIMA's P0003 and P0005.
    model.setGroupDescending(true);
    EXPECT_EQ(model.index(0, 0).data().toString(), "Estado: NAYARIT (1 registro)");
    EXPECT_EQ(codes(), QStringList({"P0004", "P0001", "P0002", "P0003", "P0005"}));
}

TEST_F(GridModelTest, WalksNestedGroupsExpanded) {
    // Groups nest in the order given, and the year groups stay ascending under each state. The
    // descending name sort only orders records inside the innermost groups.
    model.setGroupColumns({col("Estado"), col("IVigencia")});
    model.setSortState(col("SNombre"), SortState::Descending);
    QStringList walk;
    model.forEachRow([&](const GridRowInfo& row) {
        // level counts depth from 0 and indents two spaces per level; caption is the grouped
        // field, text its value.
        walk << (row.isGroup ? QStringLiteral("%1%2=%3 (%4)")
                                   .arg(QString(row.level * 2, ' '), row.caption, row.text)
                                   .arg(row.recordCount)
                             : QStringLiteral("    %1").arg(model.displayText(row.sourceRow, 1)));
    });
    EXPECT_EQ(walk,
              QStringList({"Estado=COLIMA (2)", "  IVigencia=2030 (1)", "    JOSEFA",
                           "  IVigencia=2031 (1)", "    JUAN", "Estado=JALISCO (2)",
                           "  IVigencia=2028 (1)", "    MARÍA", "  IVigencia=2030 (1)", "    JOSÉ",
                           "Estado=NAYARIT (1)", "  IVigencia=2029 (1)", "    ANA"}));
}

TEST_F(GridModelTest, GroupsFollowTheFindPanel) {
    model.setGroupColumns({col("Estado")});
    // Groups are rebuilt from the found records: COLIMA keeps only JOSEFA, and groups with no
    // match disappear.
    model.setFindText("jose");
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 0).data().toString(), "Estado: COLIMA (1 registro)");
    EXPECT_EQ(model.recordPosition(model.index(1, 0)), 1);
    // groupPath names a group by its value, and indexOfGroupPath finds the row again from it.
    EXPECT_EQ(model.groupPath(model.index(1, 0)), "JALISCO");
    EXPECT_EQ(model.indexOfGroupPath("JALISCO"), model.index(1, 0));
}

// ---------------------------------------------------------------- sums, formats, styles

TEST_F(GridModelTest, FooterSumsFollowTheDisplayedRecords) {
    const int monto = col("Monto");
    // With all five records shown: 0 + 50.25 + 100.5 + 200 + 1000 = 1,350.75.
    model.setFooterSum(monto, true, "#,##0.00");
    EXPECT_EQ(model.footerText(monto), "1,350.75");
    // "jal" keeps P0001 and P0002, so the sum becomes 100.5 + 200 = 300.50; sums follow the shown
    // records, not the source.
    model.setFindText("jal");
    EXPECT_EQ(model.footerText(monto), "300.50");
    // A new format replaces the old one on the same column; "%2.2m" adds the currency sign.
    model.setFooterSum(monto, true, "%2.2m");
    EXPECT_EQ(model.footerText(monto), "$300.50");
    // A column with no sum and no caption gives empty footer text.
    EXPECT_EQ(model.footerText(col("IVigencia")), "");
    // A column without a sum may carry a fixed text beside the sums.
    QList<GridColumn> columns(2);
    columns[0].fieldName = "SCodigo";
    columns[1].fieldName = "Monto";
    // The find text is cleared first so the sum covers all five records again; after setColumns, 0
    // and 1 are the new SCodigo and Monto columns.
    model.setFindText({});
    model.setColumns(columns);
    model.setFooterCaption(0, "Total");
    // A two-section pattern: the first section serves positive numbers, the second negative ones.
    model.setFooterSum(1, true, "$,0.00;-$,0.00");
    EXPECT_EQ(model.footerText(0), "Total");
    EXPECT_EQ(model.footerText(1), "$1,350.75");
}

struct NumberCase {
    double value;
    const char* pattern;
    const char* text;
};

class NumberFormat : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberFormat, Formats) {
    EXPECT_EQ(formatNumber(GetParam().value, QString::fromUtf8(GetParam().pattern)),
              QString::fromUtf8(GetParam().text));
}

// "#,##0.00" groups thousands and rounds 1234567.891 to .89. A minus goes before the currency sign
// (-$1,234.50). "0.###" drops trailing zeros, "000" pads to 007, and "#.##" gives ".5" with no
// leading zero. In "0 %" the percent is literal text and 99.5 rounds to 100. "%m" is money, "%n" a
// grouped number, and "%d" rounds 1234.5 to 1235. An empty pattern gives the plain number.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFormat,
    testing::Values(NumberCase{1234.5, "#,##0.00", "1,234.50"}, NumberCase{0, "#,##0.00", "0.00"},
                    NumberCase{1234567.891, "#,##0.00", "1,234,567.89"},
                    NumberCase{-1234.5, "$#,##0.00", "-$1,234.50"},
                    NumberCase{12.5, "0.###", "12.5"}, NumberCase{7, "000", "007"},
                    NumberCase{0.5, "#.##", ".5"}, NumberCase{99.5, "0 %", "100 %"},
                    NumberCase{1234.5, "%2.2m", "$1,234.50"}, NumberCase{1234.5, "%m", "$1,234.50"},
                    NumberCase{1234.567, "%n", "1,234.57"}, NumberCase{1234.5, "%d", "1235"},
                    NumberCase{2.5, "%.3f", "2.500"}, NumberCase{1234.5, "", "1234.5"}));

// Sections "positive;negative;zero", and "," before the number grouping thousands.
INSTANTIATE_TEST_SUITE_P(Sections, NumberFormat,
                         testing::Values(NumberCase{1234567.5, "$,0.00;-$,0.00", "$1,234,567.50"},
                                         NumberCase{-1234.5, "$,0.00;-$,0.00", "-$1,234.50"},
                                         NumberCase{-0.001, "$,0.00;-$,0.00", "$0.00"},
                                         NumberCase{0, "$,0.00;-$,0.00", "$0.00"},
                                         NumberCase{-5, "0.00;(0.00)", "(5.00)"},
                                         NumberCase{0, "0.00;-0.00;cero", "cero"},
                                         NumberCase{-5, "#,##0.00;", "-5.00"}));

TEST_F(GridModelTest, DisplayFormatsApplyToCells) {
    // setColumns replaces the source's columns: only these three are shown, in this order.
    QList<GridColumn> columns(3);
    columns[0].fieldName = "SCodigo";
    columns[0].caption = "Código";
    columns[1].fieldName = "Monto";
    columns[1].displayFormat = "$#,##0.00";
    columns[2].fieldName = "DFecha";
    model.setColumns(columns);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Código");
    // A column with no caption shows its field name.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Monto");
    // Without sort or grouping, row 4 is P0005, whose 1000 takes the column's "$#,##0.00" format.
    EXPECT_EQ(model.index(4, 1).data().toString(), "$1,000.00");
    // A date column with no format shows dd/MM/yyyy.
    EXPECT_EQ(model.index(2, 2).data().toString(), "05/03/1975");
    // Numeric cells are right-aligned.
    EXPECT_EQ(model.index(4, 1).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    // The find panel searches the formatted text, so "1,000" finds the one amount shown that way.
    model.setFindText("1,000");
    EXPECT_EQ(model.recordCount(), 1);
}

TEST_F(GridModelTest, StyleCallbackColoursCells) {
    const int estado = col("Estado");
    // The styler gets a source row and column and fills a CellStyle. This one ignores the column,
    // so it styles every cell of a COLIMA record.
    model.setCellStyler([&](int sourceRow, int, CellStyle& style) {
        // The state is read straight from source column 3 (Estado), not through the grid model.
        if (source->index(sourceRow, 3).data().toString() == "COLIMA") {
            style.background = Qt::red;
            QFont f;
            f.setItalic(true);
            style.font = f;
        }
    });
    EXPECT_EQ(model.index(2, estado).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_TRUE(model.index(2, 0).data(Qt::FontRole).value<QFont>().italic());
    // Row 0 is JALISCO and gets no style, so BackgroundRole stays invalid and the view's default
    // applies.
    EXPECT_FALSE(model.index(0, 0).data(Qt::BackgroundRole).isValid());
}

// ---------------------------------------------------------------- source changes

TEST_F(GridModelTest, FollowsSourceChanges) {
    model.setSortState(col("SNombre"), SortState::Ascending);
    model.setFindText("jo");
    EXPECT_EQ(codes(), QStringList({"P0001", "P0005"}));
    // Renaming P0002 to JOAQUÍN makes it match "jo", and it sorts before JOSÉ.
    source->setData(source->index(1, 1), "JOAQUÍN");
    // processEvents lets a refresh that follows dataChanged run before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(codes(), QStringList({"P0002", "P0001", "P0005"}));

    QList<QStandardItem*> row;
    for (const char* text : {"P0006", "JORGE", "DÍAZ", "COLIMA"})
        row << new QStandardItem(QString::fromUtf8(text));
    // Inserted rows need no processEvents: the new P0006 JORGE matches "jo" and takes its place in
    // name order at once.
    source->insertRow(0, row);
    EXPECT_EQ(codes(), QStringList({"P0002", "P0006", "P0001", "P0005"}));
    source->removeRows(1, 2); // P0001 and P0002 of the source
    EXPECT_EQ(codes(), QStringList({"P0006", "P0005"}));
    // After the removal, source row 0 is still the inserted JORGE, and it is the first record
    // shown.
    EXPECT_EQ(model.displayText(model.sourceRowAt(0), 1), "JORGE");
}

} // namespace
