/*
 * Drives GridView as a user would, through QTest keyboard and mouse events on a shown window. It
 * checks the record counter, the filter row under the header, the find panel, header-click sorting
 * and grouping, selection order, kept group expansion, the column info used for printing, the
 * column chooser, footer cells, column widths and row heights. GridViewTest shows an 800×400 grid
 * over the people model and waits until it is exposed, because clicks and geometry need a laid-out
 * window. Inputs that apply after a typing pause are checked with waitFor, which polls the event
 * loop. PeopleCursor is a CursorModel with its own current row, so the last case can check that
 * the grid's focus and the cursor follow each other.
 */
#include "gridfixture.h"

#include "platform/grid/columnchooser.h"
#include "platform/grid/cursormodel.h"
#include "platform/grid/filterheader.h"
#include "platform/grid/gridfooter.h"
#include "platform/grid/gridview.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

using namespace orva::platform;

namespace {

/// A table with a current row, like a dataset's cursor.
class PeopleCursor : public CursorModel {
public:
    explicit PeopleCursor(QStringList names) : names_(std::move(names)) {}
    // A valid parent gets no rows, so the model is a flat table of two columns.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(names_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        // Column 0 gives row + 1 as the id, column 1 the name.
        return index.column() == 0 ? QVariant(index.row() + 1) : QVariant(names_.at(index.row()));
    }
    QVariant headerData(int section, Qt::Orientation, int role) const override {
        // Field names come through FieldNameRole as well as DisplayRole.
        if (role == FieldNameRole || role == Qt::DisplayRole)
            return section == 0 ? "IdPersonal" : "SNombre";
        return {};
    }
    int currentRow() const override { return current_; }
    void setCurrentRow(int row) override {
        // Moving to the row already current does nothing and emits nothing. A grid that answers
        // currentRowChanged with setCurrentRow(row) stops here instead of looping.
        if (row == current_)
            return;
        current_ = row;
        ++moves;
        emit currentRowChanged(row);
    }
    // Counts only real moves, each of which emitted currentRowChanged.
    int moves = 0;

private:
    QStringList names_;
    int current_ = -1;
};

/// A double click as the user makes it: click, then the second press.
void doubleClick(QWidget* widget, QPoint at) {
    // mouseDClick alone would skip the first click; sending one first gives the press order of a
    // real double click.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
}

/// Waits for the event loop until `done` or two seconds pass.
template <typename F> bool waitFor(F done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 2000)
        QTest::qWait(10);
    // done() is checked once more, so success in the final wait still counts.
    return done();
}

class GridViewTest : public testing::Test {
protected:
    void SetUp() override {
        source.reset(test::peopleModel());
        // Sized before show so the first layout already has the final width.
        grid.resize(800, 400);
        grid.setModel(source.get());
        grid.show();
        // An ASSERT in SetUp stops the case if the window is never exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // Declared before grid, so the grid is destroyed first while its model still exists.
    std::unique_ptr<QStandardItemModel> source;
    GridView grid;
};

TEST_F(GridViewTest, CounterShowsFocusedRecordAndCount) {
    // The counter is the focused record's 1-based position among the shown records, then their
    // count.
    EXPECT_EQ(grid.counterText(), "Registro 1 de 5");
    // With no sort, source row 3 is shown fourth.
    grid.setCurrentSourceRow(3);
    EXPECT_EQ(grid.counterText(), "Registro 4 de 5");
    grid.setFindText("jal");
    // "jal" hides the focused record, so the focus falls to the first of the two left.
    EXPECT_EQ(grid.counterText(), "Registro 1 de 2");
    grid.setFindText("zzz");
    // With nothing shown, both numbers are 0.
    EXPECT_EQ(grid.counterText(), "Registro 0 de 0");
    EXPECT_EQ(grid.findChild<QLabel*>("contador")->text(), "Registro 0 de 0");
}

TEST_F(GridViewTest, FocusedRecordSurvivesFilteringWhenStillShown) {
    grid.setCurrentSourceRow(4); // JOSEFA
    // JOSEFA is still shown after "jose" and keeps the focus; it is second after JOSÉ, so the
    // counter reads 2 of 2.
    grid.setFindText("jose");
    EXPECT_EQ(grid.currentSourceRow(), 4);
    EXPECT_EQ(grid.counterText(), "Registro 2 de 2");
    grid.setFindText("");
    EXPECT_EQ(grid.currentSourceRow(), 4);
}

TEST_F(GridViewTest, FilterRowWaitsForATypingPause) {
    FilterHeader* header = grid.filterHeader();
    // Each column has its own filter edit, visible and with a tooltip.
    QLineEdit* edit = header->filterEdit(grid.column("Estado"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_FALSE(edit->toolTip().isEmpty());
    QTest::keyClicks(edit, "coli");
    // Typing alone does not filter until the pause passes.
    EXPECT_EQ(grid.recordCount(), 5); // not yet: the pause has not passed
    EXPECT_TRUE(waitFor([&] { return grid.recordCount() == 2; }));
    QTest::keyClick(edit, Qt::Key_X);
    // Enter applies at once, without waiting for the pause.
    QTest::keyClick(edit, Qt::Key_Return); // Enter applies at once: "colix" matches nothing
    EXPECT_EQ(grid.recordCount(), 0);
    edit->clear();
    // Clearing the edit and pressing Enter removes the filter.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(grid.recordCount(), 5);
}

TEST_F(GridViewTest, FilterEditsStayUnderTheirColumnsWhenScrolled) {
    grid.setAutoColumnWidths(false);
    for (int column = 0; column < 7; ++column)
        grid.setColumnWidth(column, 300);
    QTreeView* tree = grid.treeView();
    // Lets the new widths reach the header before scrolling.
    QTest::qWait(20);
    tree->horizontalScrollBar()->setValue(250);
    const int estado = grid.column("Estado");
    EXPECT_EQ(grid.filterHeader()->filterEdit(estado)->x(),
              tree->header()->sectionViewportPosition(estado));
    // Estado is logical column 3: 3 × 300 − 250 = 650, and its filter edit must sit at the same x.
    EXPECT_EQ(tree->header()->sectionViewportPosition(estado), 3 * 300 - 250);
}

// Typing in a filter cell keeps the grid where the clerk scrolled it: the column being
// filtered stays in view while the rows change.
TEST_F(GridViewTest, FilteringKeepsTheGridScrolledWhereItWas) {
    grid.setAutoColumnWidths(false);
    for (int column = 0; column < 7; ++column)
        grid.setColumnWidth(column, 300);
    grid.setColumnVisible(grid.column("SCodigo"), false); // the first column, hidden as keys are
    QTreeView* tree = grid.treeView();
    QTest::qWait(20);
    tree->horizontalScrollBar()->setValue(250);
    QLineEdit* edit = grid.filterHeader()->filterEdit(grid.column("SAPaterno"));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, "p");
    // Enter applies "p" at once; it matches three surnames.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(grid.recordCount(), 3); // PÉREZ, LÓPEZ, PEÑA
    // Rebuilding the rows must not reset the horizontal scroll.
    EXPECT_EQ(tree->horizontalScrollBar()->value(), 250);
}

TEST_F(GridViewTest, FindPanelAppliesAfterAPause) {
    // Typed text with an accent goes through the same pause as the filter row before it applies.
    QTest::keyClicks(grid.findEdit(), "PEÑA");
    EXPECT_EQ(grid.recordCount(), 5);
    EXPECT_TRUE(waitFor([&] { return grid.recordCount() == 1; }));
    EXPECT_EQ(grid.findText(), "PEÑA");
}

TEST_F(GridViewTest, CtrlFFindsAndEscapeClears) {
    // Shortcuts and focus need the grid to be the active window.
    QApplication::setActiveWindow(&grid);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.treeView()->setFocus();
    // Ctrl+F in the tree moves focus to the find edit.
    QTest::keyClick(grid.treeView(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(grid.findEdit()->hasFocus());
    grid.setFindText("jose");
    grid.findEdit()->setFocus();
    // Escape in the find edit clears the text and shows every record again.
    QTest::keyClick(grid.findEdit(), Qt::Key_Escape);
    EXPECT_EQ(grid.findText(), "");
    EXPECT_EQ(grid.recordCount(), 5);
}

TEST_F(GridViewTest, SortsOnHeaderClick) {
    const int nombre = grid.column("SNombre");
    QHeaderView* header = grid.treeView()->header();
    // Clicks go to the middle of the SNombre section, 5 px below the header's top.
    const QPoint centre(header->sectionViewportPosition(nombre) + header->sectionSize(nombre) / 2,
                        5);
    ASSERT_TRUE(header->sectionsClickable());
    ASSERT_EQ(header->logicalIndexAt(centre), nombre);
    // The first click sorts ascending (ANA first), the second descending (MARÍA first).
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(grid.gridModel()->sortState(nombre), SortState::Ascending);
    EXPECT_EQ(grid.displayText(grid.gridModel()->sourceRowAt(0), nombre), "ANA");
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(grid.gridModel()->sortState(nombre), SortState::Descending);
    EXPECT_EQ(grid.displayText(grid.gridModel()->sourceRowAt(0), nombre), "MARÍA");
}

TEST_F(GridViewTest, SelectsSeveralRecordsInDisplayOrder) {
    grid.sortBy(grid.column("SNombre"), SortState::Ascending);
    QTreeView* tree = grid.treeView();
    tree->selectionModel()->clearSelection();
    // Rows are selected in a different order from how they are shown.
    for (int row : {4, 0, 2})
        tree->selectionModel()->select(grid.gridModel()->indexOfSourceRow(row),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Display order by name: ANA(3) JOSÉ(0) JOSEFA(4) JUAN(2) MARÍA(1)
    EXPECT_EQ(grid.selectedSourceRows(), QList<int>({0, 4, 2}));
}

TEST_F(GridViewTest, GroupingKeepsExpansionAcrossFilters) {
    // Group rows start collapsed here; expandAll opens them all.
    grid.setGroupColumns({grid.column("Estado")});
    grid.expandAll();
    QTreeView* tree = grid.treeView();
    EXPECT_TRUE(tree->isExpanded(grid.gridModel()->index(0, 0)));
    // A find rebuilds the groups, yet the expanded ones stay open.
    grid.setFindText("jose");
    for (int r = 0; r < grid.gridModel()->rowCount(); ++r)
        EXPECT_TRUE(tree->isExpanded(grid.gridModel()->index(r, 0)));
    grid.collapseAll();
    // After collapseAll, clearing the find keeps the groups closed.
    grid.setFindText("");
    EXPECT_FALSE(tree->isExpanded(grid.gridModel()->index(0, 0)));
    tree->expand(grid.gridModel()->indexOfGroupPath("JALISCO"));
    grid.setFindText("a");
    // Expansion follows the group's path, not its row: JALISCO stays open and COLIMA closed after
    // "a" rebuilds the rows.
    EXPECT_TRUE(tree->isExpanded(grid.gridModel()->indexOfGroupPath("JALISCO")));
    EXPECT_FALSE(tree->isExpanded(grid.gridModel()->indexOfGroupPath("COLIMA")));
}

TEST_F(GridViewTest, PrintingReadsVisibleColumnsInScreenOrder) {
    QList<GridColumn> columns(4);
    // The fields used by the checks, in order: field name, caption, visibility, width and tag;
    // displayFormat is sixth.
    columns[0] = {"SCodigo", "Código", true, 80, 0, {}, false, {}};
    columns[1] = {"SNombre", "Nombres", true, 0, 7, {}, false, {}};
    columns[2] = {"SAPaterno", "Apellido Paterno", false, 0, 0, {}, false, {}};
    columns[3] = {"Monto", "Monto", true, 0, 8, "#,##0.00", true, {}};
    grid.setColumns(columns);
    grid.setAutoColumnWidths(false);
    // moveSection changes only the visual order; visibleColumns must follow it.
    grid.treeView()->header()->moveSection(3, 0); // the user drags "Monto" first
    // Column 1 (Nombres) becomes the group column.
    grid.setGroupColumns({1});
    grid.sortBy(0, SortState::Descending);

    const QList<GridColumnInfo> visible = grid.visibleColumns();
    // SAPaterno is hidden, so three columns remain, in screen order: Monto, Código, Nombres.
    ASSERT_EQ(visible.size(), 3);
    EXPECT_EQ(visible[0].caption, "Monto");
    EXPECT_EQ(visible[0].tag, 8);
    EXPECT_EQ(visible[0].displayFormat, "#,##0.00");
    EXPECT_EQ(visible[1].caption, "Código");
    EXPECT_EQ(visible[1].width, 80);
    EXPECT_EQ(visible[1].sort, SortState::Descending);
    EXPECT_EQ(visible[2].fieldName, "SNombre");
    EXPECT_EQ(visible[2].groupIndex, 0);
    // A grouped column reports its group index and an ascending order even though the sort is on
    // Código.
    EXPECT_EQ(visible[2].sort, SortState::Ascending);
    for (const GridColumnInfo& c : visible)
        EXPECT_GT(c.width, 0);
    EXPECT_EQ(grid.groupedColumns().size(), 1);

    grid.setColumnVisible(2, true);
    EXPECT_EQ(grid.visibleColumns().size(), 4);
}

TEST(GridViewColumns, DeclaredBeforeTheModelArrives) {
    std::unique_ptr<QStandardItemModel> people(test::peopleModel());
    GridView grid;
    grid.setAutoColumnWidths(false);
    // Columns declared before any model exist are kept when the model arrives.
    grid.setColumns({{"SNombre", "Nombres", true, 90, 3, {}, false, {}},
                     {"Estado", "Estado", false, 0, 0, {}, false, {}}});
    grid.setModel(people.get());
    const QList<GridColumnInfo> visible = grid.visibleColumns();
    ASSERT_EQ(visible.size(), 1);
    EXPECT_EQ(visible[0].caption, "Nombres");
    EXPECT_EQ(visible[0].width, 90);
    EXPECT_EQ(visible[0].tag, 3);
    // Declared columns replace the source's layout: column 0 is now SNombre, so source row 0 reads
    // JOSÉ.
    EXPECT_EQ(grid.displayText(0, 0), "JOSÉ");
}

TEST_F(GridViewTest, ColumnChooserShowsHiddenColumns) {
    grid.setColumnVisible(grid.column("SAPaterno"), false);
    grid.showColumnChooser();
    auto* chooser = grid.findChild<ColumnChooser*>();
    ASSERT_NE(chooser, nullptr);
    // The chooser lists every column in model order, checked when visible.
    QListWidgetItem* item = chooser->list()->item(grid.column("SAPaterno"));
    EXPECT_EQ(item->checkState(), Qt::Unchecked);
    // A column with no caption is listed by its field name.
    EXPECT_EQ(item->text(), "SAPaterno");
    // Ticking the item shows the column in the grid and its header at once.
    item->setCheckState(Qt::Checked);
    EXPECT_TRUE(grid.isColumnVisible(grid.column("SAPaterno")));
    EXPECT_FALSE(grid.treeView()->header()->isSectionHidden(grid.column("SAPaterno")));
    chooser->close();
}

TEST_F(GridViewTest, FooterSumsAreShown) {
    grid.setFooterSum(grid.column("Monto"), true, "#,##0.00");
    // The grid shows the model's sum: 1,350.75 over all five records.
    EXPECT_EQ(grid.gridModel()->footerText(grid.column("Monto")), "1,350.75");
}

// A caption under a narrow column ("Total MXN" beside the sum) was drawn inside that
// column only and read "tal MXN".
TEST_F(GridViewTest, AFooterCaptionWiderThanItsColumnIsReadWhole) {
    QHeaderView* header = grid.treeView()->header();
    const int caption = grid.column("IVigencia");
    const int sum = grid.column("Monto");
    grid.setFooterSum(sum, true, "#,##0.00");
    grid.setFooterCaption(caption, QStringLiteral("Total MXN"));
    // Twenty pixels is far narrower than the caption text.
    header->resizeSection(caption, 20);
    auto* footer = grid.findChild<GridFooter*>();
    ASSERT_NE(footer, nullptr);
    QFont bold = footer->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const std::vector<GridFooter::Cell> cells = footer->cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].column, caption);
    // The caption cell spreads past its own narrow column until it holds the whole text.
    EXPECT_GE(cells[0].rect.width(), metrics.horizontalAdvance(QStringLiteral("Total MXN")));
    // The sum keeps its own column, after the caption's, and neither covers the other.
    EXPECT_EQ(cells[1].column, sum);
    EXPECT_GT(cells[1].rect.left(), cells[0].rect.right());
    EXPECT_GE(cells[1].rect.width(), metrics.horizontalAdvance(QStringLiteral("1,350.75")));
    // A caption of an earlier column bounds it on the left.
    grid.setFooterCaption(grid.column("Estado"), QStringLiteral("Suma"));
    const std::vector<GridFooter::Cell> three = footer->cells();
    ASSERT_EQ(three.size(), 3u);
    // With a caption in Estado, the IVigencia caption starts after it and no longer covers it.
    EXPECT_GT(three[1].rect.left(), three[0].rect.right());
    EXPECT_EQ(three[1].column, caption);
}

TEST_F(GridViewTest, TheSortArrowShowsOnlyTheRealOrder) {
    QHeaderView* header = grid.treeView()->header();
    // The rows come in the source's own order: no column claims it.
    EXPECT_EQ(header->sortIndicatorSection(), -1);
    const int nombre = grid.column("SNombre");
    const QPoint centre(header->sectionViewportPosition(nombre) + header->sectionSize(nombre) / 2,
                        5);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(header->sortIndicatorSection(), nombre);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // sortBy(-1, None) clears the arrow and brings back the source order, with JOSÉ first.
    grid.sortBy(-1, SortState::None);
    EXPECT_EQ(header->sortIndicatorSection(), -1);
    EXPECT_EQ(grid.displayText(grid.gridModel()->sourceRowAt(0), nombre), "JOSÉ");
    // New columns drop the order, and the arrow with it.
    grid.sortBy(nombre, SortState::Ascending);
    GridColumn codigo;
    codigo.fieldName = "SCodigo";
    GridColumn nombres;
    nombres.fieldName = "SNombre";
    // New columns clear the sort in the model and remove the arrow.
    grid.setColumns({codigo, nombres});
    EXPECT_EQ(grid.gridModel()->sortColumn(), -1);
    EXPECT_EQ(header->sortIndicatorSection(), -1);
    // Clicking a grouped column reverses the groups, not a sort.
    grid.setGroupColumns({1});
    const QPoint grupo(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, 5);
    // Clicking the grouped column reverses the groups and shows no sort arrow.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, grupo);
    EXPECT_EQ(header->sortIndicatorSection(), -1);
}

TEST_F(GridViewTest, RowsAreOneLineAndColumnsFitTheirContent) {
    const QString key = "GOMZRS85031509H700";
    // A long key in row 2 of column 0, wider than the other codes.
    source->setData(source->index(2, 0), key);
    // The grid is far narrower than the columns need, so the columns keep their content width and
    // a horizontal scroll bar appears.
    grid.resize(300, 400); // far narrower than the columns' content
    grid.setAutoColumnWidths(true);
    grid.setModel(source.get());
    QTest::qWait(20);
    QTreeView* tree = grid.treeView();
    const QFontMetrics fm(tree->font());
    EXPECT_GE(tree->header()->sectionSize(0), fm.horizontalAdvance(key));
    EXPECT_GE(tree->header()->sectionSize(2), fm.horizontalAdvance("GARCÍA"));
    EXPECT_TRUE(tree->horizontalScrollBar()->maximum() > 0);
    EXPECT_FALSE(grid.rowHeightFitsContent());
    const int height = tree->visualRect(grid.gridModel()->indexOfSourceRow(0, 0)).height();
    // Rows stay one line high unless fitting to content is turned on.
    EXPECT_LT(height, 2 * fm.lineSpacing());
}

TEST_F(GridViewTest, AutomaticWidthsFillTheGrid) {
    grid.setAutoColumnWidths(true);
    QTest::qWait(20);
    int total = 0;
    for (const GridColumnInfo& c : grid.visibleColumns())
        total += c.width;
    // When there is room, automatic widths must add up to the viewport width exactly.
    EXPECT_EQ(total, grid.treeView()->viewport()->width());
}

TEST_F(GridViewTest, DoubleClickTogglesRowHeightFittedToContent) {
    // Three lines in one cell, to see the row grow.
    source->setData(source->index(0, 2), "PÉREZ\nDE LA\nO");
    grid.setDoubleClickTogglesRowHeight(true);
    QTreeView* tree = grid.treeView();
    const QModelIndex cell = grid.gridModel()->indexOfSourceRow(0, 2);
    const int oneLine = tree->visualRect(cell).height();
    int clickedRow = -1;
    QObject::connect(&grid, &GridView::cellDoubleClicked, [&](int row, int) { clickedRow = row; });
    const QPoint at = tree->visualRect(cell).center();
    int treeClicks = 0;
    QObject::connect(tree, &QTreeView::doubleClicked, [&] { ++treeClicks; });
    doubleClick(tree->viewport(), at);
    // The extra click first must not add a second doubleClicked from the tree.
    EXPECT_EQ(treeClicks, 1);
    // cellDoubleClicked reports the source row.
    EXPECT_EQ(clickedRow, 0);
    EXPECT_TRUE(grid.rowHeightFitsContent());
    // The row must grow to at least two lines to show more of the text.
    EXPECT_GE(tree->visualRect(grid.gridModel()->indexOfSourceRow(0, 2)).height(), oneLine * 2);
    doubleClick(tree->viewport(),
                tree->visualRect(grid.gridModel()->indexOfSourceRow(0, 2)).center());
    EXPECT_FALSE(grid.rowHeightFitsContent());
    // A second double click turns fitting off and the row goes back to exactly one line.
    EXPECT_EQ(tree->visualRect(grid.gridModel()->indexOfSourceRow(0, 2)).height(), oneLine);
}

TEST(GridViewCursor, FocusAndCurrentRowStayTheSameBothWays) {
    PeopleCursor people({"ANA", "JOSÉ", "JUAN", "MARÍA", "JOSEFA"});
    // The tester checks PeopleCursor's model contract while the grid uses it.
    QAbstractItemModelTester tester(&people,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    people.setCurrentRow(2);
    GridView grid;
    grid.setModel(&people);
    grid.show();
    // The grid opens on the cursor's current row.
    EXPECT_EQ(grid.currentSourceRow(), 2); // the grid opens on the dataset's row

    grid.setCurrentSourceRow(4); // the user moves in the grid
    // A move in the grid moves the cursor.
    EXPECT_EQ(people.currentRow(), 4);
    people.setCurrentRow(1); // the window moves the dataset (a locate)
    // A move of the cursor moves the grid's focus and its counter.
    EXPECT_EQ(grid.currentSourceRow(), 1);
    EXPECT_EQ(grid.counterText(), "Registro 2 de 5");

    grid.setFindText("jos"); // JOSÉ stays focused
    // JOSÉ still matches "jos", so neither side moves.
    EXPECT_EQ(people.currentRow(), 1);
    grid.setFindText("juan"); // JOSÉ filtered out: the first record takes the focus
    // JOSÉ is filtered out; the first record shown, JUAN (source row 2), takes the focus and the
    // cursor follows.
    EXPECT_EQ(grid.currentSourceRow(), 2);
    EXPECT_EQ(people.currentRow(), 2);
    people.setCurrentRow(3); // a row the grid does not show: the focus stays
    // The cursor moved to MARÍA, which the grid does not show, so the grid keeps JUAN focused.
    EXPECT_EQ(grid.currentSourceRow(), 2);
}

} // namespace
