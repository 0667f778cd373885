/*
 * Puts a GridModel over the caller's source model and shows it in a QTreeView with a filter
 * header, a find panel, a grouping panel, a sum footer and a record counter. User actions on these
 * widgets are passed to the model's find, filter, sort and group setters. The view follows the
 * model's resets: aboutToReset saves the focused source row and the horizontal scroll, and
 * afterReset restores the expanded groups, column visibility and widths, the focus and the scroll.
 * When the source is a CursorModel, the focused record and the cursor's current row follow each
 * other, and syncing_ stops the two handlers from calling each other back. Column widths come from
 * the captions and a sample of the first displayed rows; with auto widths they are stretched to
 * fill the viewport.
 */
#include "platform/grid/gridview.h"

#include "platform/grid/columnchooser.h"
#include "platform/grid/cursormodel.h"
#include "platform/grid/filterheader.h"
#include "platform/grid/gridfooter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace orva::platform {
namespace {

// How many displayed records naturalWidths measures per column, taken from the start of the
// display order; rows past these do not affect a width.
constexpr int kSampleRows = 60;
// The lower bound of a natural width; fitColumns lets shared-out widths drop to half of it, 20
// pixels.
constexpr int kMinWidth = 40;
// The upper bound of a measured width; a width asked for through setColumns or setColumnWidth can
// still go past it.
constexpr int kMaxNaturalWidth = 350;

/// The records area: group rows are drawn as one band of text across the whole row.
class GridTree : public QTreeView {
public:
    GridTree(GridModel* model, QWidget* parent) : QTreeView(parent), model_(model) {}

protected:
    // The base class draws the row first (backgrounds, selection, branch). On a group row the
    // delegate has blanked every cell's text, so this paints the group's text once, in bold, from
    // the first visible column in visual order to 4 pixels short of the viewport's right edge.
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override {
        QTreeView::drawRow(painter, option, index);
        if (!model_->isGroup(index))
            return;
        // Walks visual positions so that moved or hidden columns do not misplace the band; when
        // every section is hidden, the band starts at 0.
        int firstLogical = -1;
        for (int v = 0; v < header()->count() && firstLogical < 0; ++v)
            if (!header()->isSectionHidden(header()->logicalIndex(v)))
                firstLogical = header()->logicalIndex(v);
        const int level = index.data(GridModel::GroupLevelRole).toInt();
        // Indents one indentation step per level plus one more step, then 4 pixels. For example,
        // with the section at x 0, an indentation of 20 and level 1, the band starts at 0 + 40 + 4
        // = 44.
        const int left = (firstLogical >= 0 ? header()->sectionViewportPosition(firstLogical) : 0) +
                         indentation() * (level + 1) + 4;
        const QRect band(left, option.rect.top(), viewport()->width() - left - 4,
                         option.rect.height());
        painter->save();
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        // The pen follows the selection state, so the text stays readable on the highlight.
        const bool selected = selectionModel() && selectionModel()->isSelected(index);
        painter->setPen(
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // The group's text is always read from column 0 of the same row and parent, and is elided
        // on the right to fit the band.
        const QString text = model_->data(model_->index(index.row(), 0, index.parent())).toString();
        painter->drawText(band, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(bold).elidedText(text, Qt::ElideRight, band.width()));
        painter->restore();
    }

private:
    GridModel* model_;
};

/// Leaves group rows' text to GridTree and wraps text when rows fit their content.
class GridDelegate : public QStyledItemDelegate {
public:
    // fitRows points at GridView::fitRows_, so toggling the flag reaches the delegate without a
    // call. The delegate is parented to the tree, which is a child of the view that owns the flag.
    GridDelegate(QTreeView* tree, const bool* fitRows)
        : QStyledItemDelegate(tree), tree_(tree), fitRows_(fitRows) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // There are three cases. Group rows show no cell text because GridTree paints it. With
        // fitted rows, the text wraps. Otherwise line separators become spaces so each record
        // stays one line high.
        if (index.data(GridModel::IsGroupRole).toBool())
            option->text.clear();
        else if (*fitRows_)
            option->features |= QStyleOptionViewItem::WrapText;
        else // one line per record until rows fit their content (the base class has
             // turned line breaks into line separators)
            option->text.replace(QChar::LineSeparator, QLatin1Char(' '));
    }

public:
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // In fit mode, the height grows to the wrapped text's height plus 6. The text is measured
        // at the column's current width less 8 (at least 20), in the cell's own font role when it
        // has one; a 108-pixel column, for example, is measured at 100. Group rows keep the base
        // size.
        if (*fitRows_ && !index.data(GridModel::IsGroupRole).toBool()) {
            QFont font = option.font;
            const QVariant f = index.data(Qt::FontRole);
            if (f.isValid())
                font = f.value<QFont>();
            const int width = std::max(20, tree_->header()->sectionSize(index.column()) - 8);
            const QRect bounds = QFontMetrics(font).boundingRect(
                QRect(0, 0, width, 100000), Qt::TextWordWrap, index.data().toString());
            size.setHeight(std::max(size.height(), bounds.height() + 6));
        }
        return size;
    }

private:
    QTreeView* tree_;
    const bool* fitRows_;
};

} // namespace

// The initializer list builds tree_ from model_ and header_ from tree_. The body lays out, from
// top to bottom: the find row, the group row (hidden until grouping), the tree, the footer (hidden
// until some column sums) and the counter.
GridView::GridView(QWidget* parent)
    : QWidget(parent), model_(new GridModel(this)), tree_(new GridTree(model_, this)),
      header_(new FilterHeader(tree_)), findEdit_(new QLineEdit(this)),
      findTimer_(new QTimer(this)), counter_(new QLabel(this)), groupPanel_(new QLabel(this)),
      ungroupButton_(new QPushButton(QStringLiteral("Quitar agrupación"), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    // Find panel, always shown.
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(new QLabel(QStringLiteral("Buscar:"), this));
    findEdit_->setObjectName(QStringLiteral("buscar"));
    findEdit_->setPlaceholderText(QStringLiteral("Escriba para buscar en las columnas visibles…"));
    findEdit_->setClearButtonEnabled(true);
    findRow->addWidget(findEdit_, 1);
    auto* findButton = new QPushButton(QStringLiteral("Buscar"), this);
    auto* clearButton = new QPushButton(QStringLiteral("Limpiar"), this);
    findRow->addWidget(findButton);
    findRow->addWidget(clearButton);
    layout->addLayout(findRow);

    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(groupPanel_, 1);
    groupRow->addWidget(ungroupButton_);
    groupPanel_->hide();
    ungroupButton_->hide();
    layout->addLayout(groupRow);

    tree_->setHeader(header_);
    tree_->setModel(model_);
    // The delegate gets the address of fitRows_; see GridDelegate.
    tree_->setItemDelegate(new GridDelegate(tree_, &fitRows_));
    // Uniform heights start on; setRowHeightFitsContent turns them off when the delegate's size
    // hints start to vary by row.
    tree_->setUniformRowHeights(true);
    // Branch decoration stays off while ungrouped; updateGroupPanel switches it with grouping.
    tree_->setRootIsDecorated(false);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree_->setAllColumnsShowFocus(true);
    tree_->setAlternatingRowColors(true);
    tree_->setExpandsOnDoubleClick(true);
    header_->setSectionsClickable(true); // the tree turns it off without its own sorting
    header_->setSortIndicatorShown(true);
    // A header starts with its arrow on the first column; the rows are in the dataset's
    // own order until the user sorts, so no arrow.
    header_->setSortIndicator(-1, Qt::AscendingOrder);
    header_->setContextMenuPolicy(Qt::CustomContextMenu);
    // With stretch off, fitColumns alone sets the last column's width, giving it whatever room is
    // left.
    header_->setStretchLastSection(false);
    layout->addWidget(tree_, 1);
    // Short enough to leave a data panel its room: the header and a few records.
    tree_->setMinimumHeight(4 * (tree_->fontMetrics().height() + 6));

    // The footer receives the model and the filter header; setFooterSum shows it once any column
    // sums.
    footer_ = new GridFooter(model_, header_, this);
    footer_->hide();
    layout->addWidget(footer_);
    counter_->setObjectName(QStringLiteral("contador"));
    layout->addWidget(counter_);

    // Each edit restarts a single-shot timer of findPause_ milliseconds, so the model refilters
    // when the user pauses rather than on every keystroke. Enter and the Buscar button stop the
    // timer and apply at once. textEdited is not emitted by setText, so setFindText never starts
    // the timer.
    findTimer_->setSingleShot(true);
    connect(findEdit_, &QLineEdit::textEdited, this, [this] { findTimer_->start(findPause_); });
    connect(findTimer_, &QTimer::timeout, this, [this] { model_->setFindText(findEdit_->text()); });
    auto findNow = [this] {
        findTimer_->stop();
        model_->setFindText(findEdit_->text());
    };
    connect(findEdit_, &QLineEdit::returnPressed, this, findNow);
    connect(findButton, &QPushButton::clicked, this, findNow);
    connect(clearButton, &QPushButton::clicked, this, [this] { setFindText({}); });
    // Header filter edits go straight to the model; the view's own setColumnFilter also writes the
    // header text.
    connect(header_, &FilterHeader::filterChanged, model_, &GridModel::setColumnFilter);
    // A click on a grouped column flips the group order instead of sorting. On any other column,
    // Ascending becomes Descending, and None or Descending becomes Ascending.
    connect(header_, &QHeaderView::sectionClicked, this, [this](int column) {
        if (model_->groupColumns().contains(column)) {
            setGroupDescending(!model_->groupDescending());
            showSortIndicator(); // the header flipped its arrow on its own
            return;
        }
        sortBy(column, model_->sortState(column) == SortState::Ascending ? SortState::Descending
                                                                         : SortState::Ascending);
    });
    connect(header_, &QWidget::customContextMenuRequested, this, &GridView::headerMenu);
    connect(ungroupButton_, &QPushButton::clicked, this, [this] { setGroupColumns({}); });

    // After the tree's own handling of the reset (connected first by setModel).
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &GridView::aboutToReset);
    connect(model_, &QAbstractItemModel::modelReset, this, &GridView::afterReset);
    // A change of current index drives cursor syncing and the counter.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentChanged(current); });
    // Expanded groups are kept by their path of values rather than by index, so afterReset can
    // expand them again in the rebuilt tree. Collapsing any group also clears allExpanded_, so the
    // next reset restores the saved set instead of expanding everything.
    connect(tree_, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { expanded_.insert(model_->groupPath(index)); });
    connect(tree_, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        expanded_.remove(model_->groupPath(index));
        allExpanded_ = false;
    });
    // Group rows (source row -1) are left to the tree's own expand-on-double-click. On records, a
    // double click may toggle row fitting and is reported with the source row and the grid column.
    connect(tree_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        const int row = model_->sourceRow(index);
        if (row < 0)
            return;
        if (toggleOnDoubleClick_)
            setRowHeightFitsContent(!fitRows_);
        emit cellDoubleClicked(row, index.column());
    });
    // The header's filter edits and the footer line up with the scrolled sections, so they are
    // placed again on every horizontal scroll.
    connect(tree_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        header_->placeEdits();
        footer_->update();
    });
    // Offsets the footer by the tree's frame so that its sums line up with the columns drawn
    // inside the frame.
    footer_->setLeftMargin(tree_->frameWidth());

    // Ctrl+F goes to the find panel; Esc there clears the search.
    auto* find = new QShortcut(QKeySequence::Find, this);
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        findEdit_->setFocus(Qt::ShortcutFocusReason);
        findEdit_->selectAll();
    });
    // The shortcut belongs to the edit alone (WidgetShortcut), so Esc keeps its usual meaning
    // elsewhere in the view.
    auto* clearFind = new QShortcut(QKeySequence(Qt::Key_Escape), findEdit_);
    clearFind->setContext(Qt::WidgetShortcut);
    connect(clearFind, &QShortcut::activated, this, [this] { setFindText({}); });
    // Gives the counter its text before any model is set.
    updateCounter();
}

GridView::~GridView() = default;

QTreeView* GridView::treeView() const {
    return tree_;
}
// Returns the caller's source model, not the GridModel the tree shows; treeView()->model() gives
// that one.
QAbstractItemModel* GridView::model() const {
    return source_;
}

// Only a CursorModel source is followed. The previous cursor's connections to this view are
// dropped first, so an old dataset can no longer move the focus.
void GridView::setModel(QAbstractItemModel* model) {
    if (cursor_)
        disconnect(cursor_, nullptr, this, nullptr);
    source_ = model;
    cursor_ = qobject_cast<CursorModel*>(model);
    if (cursor_)
        connect(cursor_, &CursorModel::currentRowChanged, this, &GridView::followCursor);
    model_->setSourceModel(model);
}

// widths_ keeps the asked widths in the list's column order; naturalWidths treats only positive
// values as asked widths.
void GridView::setColumns(const QList<GridColumn>& columns) {
    widths_.clear();
    for (const GridColumn& c : columns)
        widths_ << c.width;
    model_->setColumns(columns);
}

// ---------------------------------------------------------------- columns

void GridView::setColumnVisible(int column, bool visible) {
    // Columns out of range are ignored. Hiding a column first clears the filter text in its header
    // edit.
    if (column < 0 || column >= model_->columnCount())
        return;
    if (!visible)
        header_->setFilterText(column, {});
    model_->setColumnVisible(column, visible);
    header_->setSectionHidden(column, !visible);
    fitColumns();
}

bool GridView::isColumnVisible(int column) const {
    return model_->isColumnVisible(column);
}

// widths_ is padded with zeros, meaning no asked width, so a column past the list given to
// setColumns can still get one.
void GridView::setColumnWidth(int column, int width) {
    while (widths_.size() <= column)
        widths_ << 0;
    widths_[column] = width;
    fitColumns();
}

// After each change, every column is checked and the footer is shown while at least one of them
// sums.
void GridView::setFooterSum(int column, bool on, const QString& format) {
    model_->setFooterSum(column, on, format);
    bool any = false;
    for (int c = 0; c < model_->columnCount(); ++c)
        any = any || model_->column(c).footerSum;
    footer_->setVisible(any);
    footer_->update();
}

void GridView::setFooterCaption(int column, const QString& text) {
    model_->setFooterCaption(column, text);
    footer_->update();
}

void GridView::setAutoColumnWidths(bool on) {
    autoWidths_ = on;
    // Columns never shrink below their content, so a scroll bar may still be needed.
    tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fitColumns();
}

// For each column, takes the widest of the caption plus 28 and each sampled cell plus 14, clamps
// the result to 40..350, then raises it to any positive asked width. For example, a caption of 60
// gives 88 and a widest cell of 300 gives 314; an asked 100 leaves 314, while an asked 400 gives
// 400.
QList<int> GridView::naturalWidths() const {
    QList<int> widths;
    const QFontMetrics fm(tree_->font());
    // The sample is capped by the record count, so an empty or short result is never read past its
    // end.
    const int sample = std::min(model_->recordCount(), kSampleRows);
    for (int column = 0; column < model_->columnCount(); ++column) {
        int w = fm.horizontalAdvance(model_->column(column).caption) + 28;
        for (int p = 0; p < sample; ++p)
            w = std::max(
                w, fm.horizontalAdvance(model_->displayText(model_->sourceRowAt(p), column)) + 14);
        w = std::clamp(w, kMinWidth, kMaxNaturalWidth);
        // A width the window asks for is the least the column gets: its content still
        // shows whole (a voter key in a 100-pixel column was cut).
        if (column < widths_.size() && widths_[column] > 0)
            w = std::max(w, widths_[column]);
        widths << w;
    }
    return widths;
}

// Sizes visible columns only; hidden sections keep their sizes. fittedWithRows_ records whether
// any records were measured, so afterReset fits again once rows first appear.
void GridView::fitColumns() {
    const QList<int> natural = naturalWidths();
    QList<int> visible;
    int total = 0;
    for (int column = 0; column < natural.size(); ++column)
        if (model_->isColumnVisible(column)) {
            visible << column;
            total += natural[column];
        }
    fittedWithRows_ = model_->recordCount() > 0;
    const int available = tree_->viewport()->width();
    // Every column keeps the width of its content (first screenful of rows): a voter key
    // or a code is never cut. Only the room left over is shared out.
    if (!autoWidths_ || visible.isEmpty() || available <= 0 || total <= 0 || total >= available) {
        for (int column : visible)
            header_->resizeSection(column, natural[column]);
        return;
    }
    // Each visible column but the last gets natural * available / total, and the last takes the
    // remainder, so integer rounding is absorbed there. For example, naturals of 100 and 300 in an
    // 800-pixel viewport become 200 and 600.
    int used = 0;
    for (int i = 0; i < visible.size(); ++i) {
        const int column = visible[i];
        const int w = i + 1 == visible.size()
                          ? std::max(kMinWidth / 2, available - used)
                          : std::max(kMinWidth / 2, natural[column] * available / total);
        header_->resizeSection(column, w);
        used += w;
    }
}

// Refits on the next turn of the event loop, when the viewport has its new width.
void GridView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (autoWidths_)
        QTimer::singleShot(0, this, &GridView::fitColumns);
}

// ---------------------------------------------------------------- find, filter, sort, groups

void GridView::setFindText(const QString& text) {
    findTimer_->stop();
    findEdit_->setText(text);
    model_->setFindText(text);
}

// Writes both the header edit and the model, so filters set from code show in the filter row.
void GridView::setColumnFilter(int column, const QString& text) {
    header_->setFilterText(column, text);
    model_->setColumnFilter(column, text);
}

// Hiding the filter row first clears every filter, so no hidden filter keeps removing rows.
void GridView::setFilterRowVisible(bool visible) {
    if (!visible)
        for (int column = 0; column < model_->columnCount(); ++column)
            setColumnFilter(column, {});
    header_->setFilterRowVisible(visible);
}

// Column -1 with SortState::None removes sorting; the header arrow is then read back from the
// model.
void GridView::sortBy(int column, SortState state) {
    model_->setSortState(column, state);
    showSortIndicator();
}

// Only filters that are set are cleared, and the find text only when there is one.
void GridView::clearSortAndFilters() {
    sortBy(-1, SortState::None);
    for (int column = 0; column < model_->columnCount(); ++column)
        if (!model_->columnFilter(column).isEmpty())
            setColumnFilter(column, {});
    if (!findText().isEmpty()) {
        findEdit_->clear();
        setFindText({});
    }
}

// The arrow is taken from the model's state, not the header's; section -1 hides it.
void GridView::showSortIndicator() {
    const int column = model_->sortColumn();
    const SortState state = column >= 0 ? model_->sortState(column) : SortState::None;
    if (state == SortState::None)
        header_->setSortIndicator(-1, Qt::AscendingOrder);
    else
        header_->setSortIndicator(column, state == SortState::Ascending ? Qt::AscendingOrder
                                                                        : Qt::DescendingOrder);
}

// Saved paths belong to the old grouping, so the set is emptied and the new groups start
// collapsed.
void GridView::setGroupColumns(const QList<int>& columns) {
    expanded_.clear();
    allExpanded_ = false;
    model_->setGroupColumns(columns);
}

void GridView::setGroupDescending(bool descending) {
    model_->setGroupDescending(descending);
}

// allExpanded_ makes afterReset expand every group, including groups that appear after a later
// filter.
void GridView::expandAll() {
    allExpanded_ = true;
    tree_->expandAll();
}

void GridView::collapseAll() {
    allExpanded_ = false;
    expanded_.clear();
    tree_->collapseAll();
}

// Joins the grouping captions, outermost first, with " › ". The panel, the ungroup button and the
// branch decoration show only while grouping is on.
void GridView::updateGroupPanel() {
    const QList<int> groups = model_->groupColumns();
    QStringList captions;
    for (int column : groups)
        captions << model_->column(column).caption;
    groupPanel_->setText(
        QStringLiteral("Agrupado por: %1%2")
            .arg(captions.join(QStringLiteral(" › ")),
                 model_->groupDescending() ? QStringLiteral(" (descendente)") : QString()));
    groupPanel_->setVisible(!groups.isEmpty());
    ungroupButton_->setVisible(!groups.isEmpty());
    tree_->setRootIsDecorated(!groups.isEmpty());
}

// ---------------------------------------------------------------- focus and counter

void GridView::setRowHeightFitsContent(bool on) {
    // Word wrap and uniform heights switch together, because uniform heights would give every row
    // the first row's height. doItemsLayout makes the tree ask for size hints again.
    if (fitRows_ == on)
        return;
    fitRows_ = on;
    tree_->setWordWrap(on);
    tree_->setUniformRowHeights(!on);
    tree_->doItemsLayout();
    tree_->viewport()->update();
}

// Gives -1 for group rows and for no current index.
int GridView::currentSourceRow() const {
    return model_->sourceRow(tree_->currentIndex());
}

// Does nothing when the model has no index for the source row. Otherwise the row's enclosing
// groups are expanded first so the row can become current and visible.
void GridView::setCurrentSourceRow(int sourceRow) {
    const QModelIndex index = model_->indexOfSourceRow(sourceRow);
    if (!index.isValid())
        return;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        tree_->expand(p);
    tree_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    // The row comes into view; the columns stay where the user scrolled them (the index
    // is of the first column, which may be hidden or far to the side).
    QScrollBar* across = tree_->horizontalScrollBar();
    const int x = across->value();
    tree_->scrollTo(index);
    across->setValue(x);
}

// Keeps record rows only and orders them by display position, not by selection order.
QList<int> GridView::selectedSourceRows() const {
    QList<int> rows;
    for (const QModelIndex& index : tree_->selectionModel()->selectedRows())
        if (const int row = model_->sourceRow(index); row >= 0)
            rows << row;
    std::sort(rows.begin(), rows.end(),
              [this](int a, int b) { return model_->positionOf(a) < model_->positionOf(b); });
    return rows;
}

// syncing_ is set while the cursor moves, so followCursor, reached through currentRowChanged,
// returns at once. currentSourceRowChanged fires for records only.
void GridView::onCurrentChanged(const QModelIndex& current) {
    const int row = model_->sourceRow(current);
    if (row >= 0 && cursor_ && !syncing_ && cursor_->currentRow() != row) {
        syncing_ = true;
        cursor_->setCurrentRow(row);
        syncing_ = false;
    }
    updateCounter();
    if (row >= 0)
        emit currentSourceRowChanged(row);
}

// Returns when the row already matches or while this view is pushing its own change to the cursor.
void GridView::followCursor(int sourceRow) {
    if (syncing_ || sourceRow == currentSourceRow())
        return;
    syncing_ = true;
    setCurrentSourceRow(sourceRow);
    syncing_ = false;
}

// Before the reset, keeps the cursor's current row when there is a cursor (otherwise the focused
// record) and the horizontal scroll.
void GridView::aboutToReset() {
    keptRow_ = cursor_ ? cursor_->currentRow() : currentSourceRow();
    keptX_ = tree_->horizontalScrollBar()->value();
}

// Runs after the tree's own reset handling. It restores the grouping panel and arrow, the expanded
// groups, the column visibility and widths, the focus, the counter and the scroll, in that order.
void GridView::afterReset() {
    updateGroupPanel();
    showSortIndicator(); // new columns or a new model drop the order
    if (allExpanded_) {
        tree_->expandAll();
    } else {
        // Iterates over a copy, because tree_->expand emits expanded, whose handler inserts into
        // expanded_. Paths with no group left are skipped but stay saved.
        const QSet<QString> paths = expanded_;
        for (const QString& path : paths)
            if (const QModelIndex index = model_->indexOfGroupPath(path); index.isValid())
                tree_->expand(index);
    }
    // Column count changes (new model, new columns) bring declared visibility and widths.
    for (int column = 0; column < model_->columnCount(); ++column)
        header_->setSectionHidden(column, !model_->isColumnVisible(column));
    // Refits only when the column count or the source model has changed, or when the last fit saw
    // no rows and rows exist now. A plain refilter therefore keeps the widths the user dragged.
    // The markers are dynamic properties on the header.
    if (header_->property("fittedColumns").toInt() != model_->columnCount() ||
        header_->property("fittedModel").value<void*>() != source_ ||
        (!fittedWithRows_ && model_->recordCount() > 0)) {
        header_->setProperty("fittedColumns", model_->columnCount());
        header_->setProperty("fittedModel", QVariant::fromValue<void*>(source_));
        fitColumns();
    }
    // The focused record stays focused when still displayed; otherwise the first record
    // takes the focus (and the dataset follows it).
    int row = cursor_ ? cursor_->currentRow() : keptRow_;
    // A row that is filtered out (position -1) counts as no row.
    if (model_->positionOf(row) < 0)
        row = -1;
    if (row < 0 && model_->recordCount() > 0) {
        // When ungrouped, the first record is focused and the cursor follows. When grouped, the
        // first top-level row is a group, so the focus goes there, row stays -1 and the cursor is
        // left alone.
        if (model_->groupColumns().isEmpty())
            row = model_->sourceRowAt(0);
        else
            tree_->setCurrentIndex(model_->index(0, 0));
    }
    if (row >= 0)
        setCurrentSourceRow(row);
    updateCounter();
    // Filtered or read again, the rows change; the columns stay where the user scrolled
    // them (the view puts the scroll bar back at its start on a reset).
    tree_->horizontalScrollBar()->setValue(keptX_);
}

// Adds 1 so the first record reads 1; on a group row, the position is that of its first record.
// For example, the third of 120 records gives "Registro 3 de 120".
QString GridView::counterText() const {
    const int position = model_->recordPosition(tree_->currentIndex());
    return QStringLiteral("Registro %1 de %2").arg(position + 1).arg(model_->recordCount());
}

void GridView::updateCounter() {
    counter_->setText(counterText());
}

// ---------------------------------------------------------------- printing and export

GridColumnInfo GridView::info(int column) const {
    const GridColumn& spec = model_->column(column);
    GridColumnInfo info;
    info.column = column;
    info.fieldName = spec.fieldName;
    info.caption = spec.caption;
    info.width = header_->sectionSize(column);
    info.tag = spec.tag;
    info.displayFormat = spec.displayFormat;
    info.groupIndex = static_cast<int>(model_->groupColumns().indexOf(column));
    info.sort = info.groupIndex >= 0
                    ? (model_->groupDescending() ? SortState::Descending : SortState::Ascending)
                    : model_->sortState(column);
    return info;
}

// Follows the header's visual order, so moved columns come out in their on-screen order; hidden
// columns are skipped.
QList<GridColumnInfo> GridView::visibleColumns() const {
    QList<GridColumnInfo> columns;
    for (int visual = 0; visual < header_->count(); ++visual) {
        const int column = header_->logicalIndex(visual);
        if (model_->isColumnVisible(column))
            columns << info(column);
    }
    return columns;
}

// Outermost group first, as in groupColumns.
QList<GridColumnInfo> GridView::groupedColumns() const {
    QList<GridColumnInfo> columns;
    for (int column : model_->groupColumns())
        columns << info(column);
    return columns;
}

// ---------------------------------------------------------------- menus

void GridView::showColumnChooser() {
    // The chooser is parented to the view and deletes itself when closed.
    auto* chooser = new ColumnChooser(this, this);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->show();
}

// The sort, group and hide entries appear only over a column, and the grouping entries only while
// grouping is on. "Agrupar por esta columna" appends the column, making it the innermost group.
// exec blocks until an entry is chosen, so the lambdas run while the local menu still exists.
void GridView::headerMenu(const QPoint& pos) {
    const int column = header_->logicalIndexAt(pos);
    QMenu menu(this);
    if (column >= 0) {
        menu.addAction(QStringLiteral("Ordenar ascendente"), this,
                       [this, column] { sortBy(column, SortState::Ascending); });
        menu.addAction(QStringLiteral("Ordenar descendente"), this,
                       [this, column] { sortBy(column, SortState::Descending); });
        menu.addAction(QStringLiteral("Quitar orden"), this,
                       [this] { sortBy(-1, SortState::None); });
        menu.addSeparator();
        if (!model_->groupColumns().contains(column))
            menu.addAction(QStringLiteral("Agrupar por esta columna"), this,
                           [this, column] { setGroupColumns(model_->groupColumns() << column); });
    }
    if (!model_->groupColumns().isEmpty()) {
        menu.addAction(QStringLiteral("Quitar agrupación"), this, [this] { setGroupColumns({}); });
        QAction* descending = menu.addAction(QStringLiteral("Grupos en orden descendente"));
        descending->setCheckable(true);
        descending->setChecked(model_->groupDescending());
        // The checkable entries pass their new state straight to the setters.
        connect(descending, &QAction::toggled, this, &GridView::setGroupDescending);
        menu.addAction(QStringLiteral("Expandir todo"), this, &GridView::expandAll);
        menu.addAction(QStringLiteral("Contraer todo"), this, &GridView::collapseAll);
    }
    menu.addSeparator();
    if (column >= 0)
        menu.addAction(QStringLiteral("Ocultar columna"), this,
                       [this, column] { setColumnVisible(column, false); });
    menu.addAction(QStringLiteral("Selector de columnas…"), this, &GridView::showColumnChooser);
    QAction* fit = menu.addAction(QStringLiteral("Ajustar altura de filas al contenido"));
    fit->setCheckable(true);
    fit->setChecked(fitRows_);
    connect(fit, &QAction::toggled, this, &GridView::setRowHeightFitsContent);
    menu.exec(header_->mapToGlobal(pos));
}

} // namespace orva::platform
