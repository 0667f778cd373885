/*
 * Presents the rows of a source model through grid columns found by field name, with the records
 * sorted, filtered and optionally grouped into a tree of group rows. Data flows from source rows
 * into order_ (sorted by the group columns, then the sort column), into rows_ (the records passing
 * the find words and column filters), into positions_ (its reverse map) and into groups_,
 * contiguous runs of rows_ with equal group texts. Sorting, grouping and filter changes go through
 * change(), which resets the model around the update and emits displayChanged; column and source
 * changes do the same reset directly. Each source row's folded search text is cached, built on
 * demand or by an idle timer, and footer sums and the styler's last answer are cached until the
 * displayed rows change.
 */
#include "platform/grid/gridmodel.h"

#include "platform/grid/cursormodel.h"
#include "platform/grid/displayformat.h"
#include "platform/grid/searchtext.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QTimer>
#include <algorithm>
#include <numeric>

namespace orva::platform {
namespace {

// Closes each cell's text inside a row's search text, which lets cellText() cut it off, and joins
// the parts of a group path.
constexpr QChar kSeparator = QChar(0x1f);

QColor groupBackground(int level) {
    if (level == 0)
        return QColor(224, 224, 224);
    if (level == 1)
        return QColor(177, 177, 177);
    return QColor(208, 214, 215);
}

/// Sort key of one column for every source row.
struct ColumnKeys {
    // Number keys hold values, dates as Julian days and date-times as milliseconds; Text keys hold
    // collation keys of the displayed text; present marks rows whose value is valid and not null.
    enum class Kind { Number, Text } kind = Kind::Number;
    std::vector<double> numbers;
    std::vector<unsigned char> present;
    std::vector<QCollatorSortKey> texts;
    bool descending = false;

    // Negative puts a first. Empty cells come before filled ones and descending flips the whole
    // result, so there they come last; e.g. a empty and b filled give -1, or 1 when descending.
    int compare(int a, int b) const {
        int c = 0;
        if (present[a] != present[b])
            c = present[a] ? 1 : -1; // empty cells first
        else if (!present[a])
            c = 0;
        else if (kind == Kind::Number)
            c = numbers[a] < numbers[b] ? -1 : (numbers[b] < numbers[a] ? 1 : 0);
        else
            c = texts[a].compare(texts[b]);
        return descending ? -c : c;
    }
};

} // namespace

// A zero interval fires once the event loop has no pending events, so warming runs between user
// events; resetCaches() starts it.
GridModel::GridModel(QObject* parent) : QAbstractItemModel(parent), warmTimer_(new QTimer(this)) {
    warmTimer_->setInterval(0);
    connect(warmTimer_, &QTimer::timeout, this, &GridModel::warmTexts);
}

void GridModel::warmTexts() {
    // A slice at a time, so that the window stays responsive; the first find-panel
    // keystroke then finds the texts ready.
    constexpr int kSlice = 4000;
    const int n = static_cast<int>(built_.size());
    int done = 0;
    // Rows already built by a search or a paint are skipped without counting toward the slice;
    // warmNext_ only moves forward, so each pass resumes where the last one stopped.
    while (warmNext_ < n && done < kSlice) {
        if (!built_[warmNext_]) {
            rowText(warmNext_);
            ++done;
        }
        ++warmNext_;
    }
    if (warmNext_ >= n)
        warmTimer_->stop();
}

// ---------------------------------------------------------------- source and columns

void GridModel::setSourceModel(QAbstractItemModel* source) {
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    connectSource();
    QList<GridColumn> specs;
    for (const auto& c : cols_)
        specs << c.spec;
    // Only columns set through setColumns() survive a source change; otherwise the empty list
    // makes setColumnsInternal() take one column per source field.
    if (specs.isEmpty() || !explicitColumns_)
        specs.clear();
    setColumnsInternal(specs);
}

void GridModel::setColumns(const QList<GridColumn>& columns) {
    // An empty list means the columns follow the source's fields, now and after its column
    // changes.
    explicitColumns_ = !columns.isEmpty();
    // Cleared before setColumnsInternal() collects captions, so none carries over to the new
    // columns.
    for (Column& c : cols_)
        c.footerCaption.clear(); // new columns, new footer
    setColumnsInternal(columns);
}

void GridModel::setColumnsInternal(const QList<GridColumn>& columns) {
    // Footer captions stay with their fields while the source's columns change.
    QHash<QString, QString> captions;
    for (const Column& c : cols_)
        if (!c.footerCaption.isEmpty())
            captions.insert(c.spec.fieldName, c.footerCaption);
    beginResetModel();
    cols_.clear();
    QList<GridColumn> specs = columns;
    if (specs.isEmpty() && source_) {
        for (int i = 0; i < source_->columnCount(); ++i) {
            GridColumn c;
            c.fieldName = sourceFieldName(i);
            specs << c;
        }
    }
    for (const GridColumn& spec : specs) {
        Column c;
        c.spec = spec;
        if (c.spec.caption.isEmpty())
            c.spec.caption = spec.fieldName;
        c.footerCaption = captions.value(spec.fieldName);
        cols_.push_back(c);
    }
    resolveSources();
    // Sort and group settings hold grid column numbers, which may now name other fields, so both
    // are dropped; resetCaches() also marks the order stale, so refilterInside() sorts afresh.
    sortColumn_ = -1;
    sortState_ = SortState::None;
    groupCols_.clear();
    resetCaches();
    refilterInside();
    endResetModel();
    emit displayChanged();
}

void GridModel::resolveSources() {
    for (Column& c : cols_) {
        // A column whose field the source lacks keeps -1: it shows empty text, sorts as empty and
        // sums to 0. The first source column matching by name, ignoring case, wins.
        c.source = -1;
        if (source_)
            for (int i = 0; i < source_->columnCount(); ++i)
                if (sourceFieldName(i).compare(c.spec.fieldName, Qt::CaseInsensitive) == 0) {
                    c.source = i;
                    break;
                }
    }
}

QString GridModel::sourceFieldName(int sourceColumn) const {
    // Prefers the field-name header role and falls back to the displayed header when that is
    // missing or empty.
    QVariant name = source_->headerData(sourceColumn, Qt::Horizontal, CursorModel::FieldNameRole);
    if (!name.isValid() || name.toString().isEmpty())
        name = source_->headerData(sourceColumn, Qt::Horizontal, Qt::DisplayRole);
    return name.toString();
}

int GridModel::columnOf(const QString& fieldName) const {
    for (std::size_t i = 0; i < cols_.size(); ++i)
        if (cols_[i].spec.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

void GridModel::connectSource() {
    if (!source_)
        return;
    // Resets, layout changes and moved rows may reorder everything, so they rebuild the text cache
    // and order from scratch; column changes rebuild the columns, keeping explicit ones.
    auto full = [this] { sourceReset(); };
    connect(source_, &QAbstractItemModel::modelReset, this, full);
    connect(source_, &QAbstractItemModel::layoutChanged, this, full);
    connect(source_, &QAbstractItemModel::rowsMoved, this, full);
    connect(source_, &QAbstractItemModel::columnsInserted, this,
            [this] { setColumnsInternal(currentSpecs()); });
    connect(source_, &QAbstractItemModel::columnsRemoved, this,
            [this] { setColumnsInternal(currentSpecs()); });
    connect(source_, &QAbstractItemModel::dataChanged, this, &GridModel::sourceDataChanged);
    connect(source_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                // Opens n unbuilt slots at first in each per-row cache so later rows keep their
                // built texts; offsets_ holds slotStride() ints per row, e.g. stride 4, first 2
                // and one row insert 4 zeros at index 8.
                const int n = last - first + 1;
                texts_.insert(texts_.begin() + first, n, QString());
                built_.insert(built_.begin() + first, n, 0);
                offsets_.insert(offsets_.begin() + first * slotStride(), n * slotStride(), 0);
                // Until the reset the displayed rows keep naming the same records.
                for (int& r : rows_)
                    if (r >= first)
                        r += n;
                // false keeps the shifted caches; only order and filtering are rebuilt.
                sourceReset(false);
            });
    connect(source_, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                texts_.erase(texts_.begin() + first, texts_.begin() + last + 1);
                built_.erase(built_.begin() + first, built_.begin() + last + 1);
                offsets_.erase(offsets_.begin() + first * slotStride(),
                               offsets_.begin() + (last + 1) * slotStride());
                // Rows after the removed range move up by its size and removed ones become -1;
                // e.g. removing 3–4 turns 7 into 5, 4 into -1 and leaves 2. The reset that follows
                // rebuilds rows_ from the new order.
                for (int& r : rows_)
                    r = r > last ? r - (last - first + 1) : (r >= first ? -1 : r);
                sourceReset(false);
            });
}

// Empty unless columns were set explicitly, which makes setColumnsInternal() read the fields from
// the source again.
QList<GridColumn> GridModel::currentSpecs() const {
    QList<GridColumn> specs;
    if (explicitColumns_)
        for (const auto& c : cols_)
            specs << c.spec;
    return specs;
}

// false is passed after row inserts and removals, whose caches were already shifted in place; the
// order is rebuilt either way, since orderValid_ is cleared here.
void GridModel::sourceReset(bool dropTextCache) {
    beginResetModel();
    // A reset may bring other fields (a dataset declared before it was opened, or opened
    // again on another statement): the columns find theirs again by name.
    if (dropTextCache) {
        resolveSources();
        resetCaches();
    }
    orderValid_ = false;
    sums_.clear();
    refilterInside();
    endResetModel();
    emit displayChanged();
}

void GridModel::sourceDataChanged(const QModelIndex& from, const QModelIndex& to) {
    // Bounded by the cache size in case the range goes past it.
    for (int r = from.row(); r <= to.row() && r < static_cast<int>(built_.size()); ++r)
        built_[r] = 0;
    sums_.clear();
    lastStyled_ = -1;
    // Show the new values at once; re-sorting and re-filtering waits for the event loop
    // so that a record written field by field is placed once.
    for (int r = from.row(); r <= to.row(); ++r) {
        const QModelIndex first = indexOfSourceRow(r, 0);
        // Rows hidden by filters have no index and send nothing.
        if (first.isValid())
            emit dataChanged(first, first.siblingAtColumn(columnCount() - 1));
    }
    // A pass is queued only when sorting, grouping or filtering could move or hide the record;
    // refilterQueued_ folds many changes in one event-loop turn into one pass.
    if (sortColumn_ >= 0 || !groupCols_.isEmpty() || !findText_.isEmpty() || anyColumnFilter()) {
        orderValid_ = false;
        if (!refilterQueued_) {
            refilterQueued_ = true;
            QTimer::singleShot(0, this, [this] {
                // A change() run meanwhile clears the flag, having already rebuilt from the new
                // data, so the queued pass is then skipped.
                if (refilterQueued_)
                    refilter();
            });
        }
    }
}

void GridModel::setColumnVisible(int column, bool visible) {
    Column& c = cols_.at(column);
    if (c.spec.visible == visible)
        return;
    change([&] {
        c.spec.visible = visible;
        // refilterInside() applies only visible columns' filters, so a hidden column's filter is
        // cleared here.
        if (!visible && !c.filterText.isEmpty()) {
            c.filterText.clear();
            c.filter = ColumnFilter();
        }
        // The visible columns decide slotStride() and each row text, so every cache is rebuilt.
        resetCaches();
    });
}

void GridModel::setColumnCaption(int column, const QString& caption) {
    cols_.at(column).spec.caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void GridModel::setFooterSum(int column, bool on, const QString& format) {
    cols_.at(column).spec.footerSum = on;
    cols_.at(column).spec.footerFormat = format;
    // Drops cached sums so the next sum() recomputes with the new setting; no signal is emitted.
    sums_.clear();
}

void GridModel::setFooterCaption(int column, const QString& text) {
    // Shown by footerText() while the column has no sum; setColumns() clears it, while source
    // column changes keep it by field.
    cols_.at(column).footerCaption = text;
}

// ---------------------------------------------------------------- text cache

int GridModel::slotStride() const {
    // One start offset per visible column plus the row text's end; e.g. 3 visible columns give 4
    // ints per source row.
    return static_cast<int>(visibleCols_.size()) + 1;
}

void GridModel::resetCaches() {
    // Visible grid columns in grid order, not screen order; each is one slot of the row text.
    visibleCols_.clear();
    for (std::size_t i = 0; i < cols_.size(); ++i)
        if (cols_[i].spec.visible)
            visibleCols_.push_back(static_cast<int>(i));
    const int n = source_ ? source_->rowCount() : 0;
    texts_.assign(n, QString());
    built_.assign(n, 0);
    offsets_.assign(static_cast<std::size_t>(n) * slotStride(), 0);
    warmNext_ = 0;
    warmTimer_->start();
    orderValid_ = false;
    sums_.clear();
    lastStyled_ = -1;
}

const QString& GridModel::rowText(int sourceRow) const {
    // The caches are mutable, so this const method builds the text on first use and reuses it
    // until sourceDataChanged() or a cache reset clears built_.
    QString& text = texts_[sourceRow];
    if (!built_[sourceRow]) {
        text.clear();
        int* offsets = offsets_.data() + static_cast<std::size_t>(sourceRow) * slotStride();
        // Each visible cell's folded text is followed by kSeparator and its start recorded; e.g.
        // folded texts of 3 and 2 characters give offsets 0, 4 and end 7.
        for (std::size_t slot = 0; slot < visibleCols_.size(); ++slot) {
            offsets[slot] = static_cast<int>(text.size());
            text += foldForSearch(displayText(sourceRow, visibleCols_[slot]));
            text += kSeparator;
        }
        offsets[visibleCols_.size()] = static_cast<int>(text.size());
        // Drops spare capacity, since one text is kept per source row.
        text.squeeze();
        built_[sourceRow] = 1;
    }
    return text;
}

QStringView GridModel::cellText(int sourceRow, int slot) const {
    const QString& text = rowText(sourceRow);
    const int* offsets = offsets_.data() + static_cast<std::size_t>(sourceRow) * slotStride();
    // Length is the gap to the next offset minus the separator; e.g. offsets 4 and 7 give mid(4,
    // 2). The view points into texts_, so it lives only until that row is rebuilt.
    return QStringView(text).mid(offsets[slot], offsets[slot + 1] - offsets[slot] - 1);
}

QString GridModel::displayText(int sourceRow, int column) const {
    const Column& c = cols_.at(column);
    if (!source_ || c.source < 0)
        return {};
    return formatValue(source_->data(source_->index(sourceRow, c.source), Qt::DisplayRole),
                       c.spec.displayFormat);
}

// ---------------------------------------------------------------- filtering

void GridModel::setFindText(const QString& text) {
    if (text == findText_)
        return;
    // Typing on at the end only removes records: filter what is displayed.
    const bool narrowing =
        !findText_.isEmpty() && text.startsWith(findText_) && orderValid_ && !refilterQueued_;
    change([&] { findText_ = text; }, narrowing);
}

void GridModel::setColumnFilter(int column, const QString& text) {
    Column& c = cols_.at(column);
    if (c.filterText == text)
        return;
    // Narrowing also needs a non-blank old filter that the new text extends, and neither filter
    // may read raw values; texts using '*', '?' or '..' always get a full pass.
    const bool narrowing = !c.filterText.trimmed().isEmpty() && text.startsWith(c.filterText) &&
                           !c.filter.needsValue() && orderValid_ && !refilterQueued_ &&
                           !text.contains(QLatin1Char('*')) && !text.contains(QLatin1Char('?')) &&
                           !text.contains(QStringLiteral(".."));
    const ColumnFilter filter(text);
    change(
        [&] {
            c.filterText = text;
            c.filter = filter;
        },
        narrowing && !filter.needsValue() && !filter.isEmpty());
}

void GridModel::clearFilters() {
    change([&] {
        findText_.clear();
        for (Column& c : cols_) {
            c.filterText.clear();
            c.filter = ColumnFilter();
        }
    });
}

bool GridModel::anyColumnFilter() const {
    return std::any_of(cols_.begin(), cols_.end(),
                       [](const Column& c) { return !c.filter.isEmpty(); });
}

bool GridModel::passes(int sourceRow, const QStringList& words,
                       const std::vector<std::pair<int, int>>& filters) const {
    // Every find word must occur somewhere in the row's folded text, in any column; an empty word
    // list skips this test.
    if (!words.isEmpty()) {
        const QStringView text(rowText(sourceRow));
        for (const QString& w : words)
            if (!text.contains(w))
                return false;
    }
    for (const auto& [slot, column] : filters) {
        const Column& c = cols_[column];
        // The raw value is read only for filters that ask for it; the others test the cell's
        // folded text alone.
        const QVariant value =
            c.filter.needsValue() && c.source >= 0
                ? source_->data(source_->index(sourceRow, c.source), Qt::EditRole)
                : QVariant();
        if (!c.filter.matches(cellText(sourceRow, slot), value))
            return false;
    }
    return true;
}

void GridModel::refilter(bool narrowing) {
    change([] {}, narrowing);
}

void GridModel::change(const std::function<void()>& apply, bool narrowing) {
    // The view reads the old rows until the reset begins: change nothing before it.
    beginResetModel();
    apply();
    refilterInside(narrowing);
    endResetModel();
    // Views see one reset, then displayChanged, which the footer repaints on.
    emit displayChanged();
}

void GridModel::refilterInside(bool narrowing) {
    // This pass covers any data change that queued one, so the queued pass is cancelled.
    refilterQueued_ = false;
    // Filtering only what rows_ shows needs rows_ to follow the current order, so a rebuilt order
    // forces a full pass.
    if (!orderValid_) {
        rebuildOrder();
        narrowing = false;
    }
    const QStringList words = searchWords(findText_);
    std::vector<std::pair<int, int>> filters;
    // Only visible columns' filters apply, each paired with its slot in the row text.
    for (std::size_t slot = 0; slot < visibleCols_.size(); ++slot)
        if (!cols_[visibleCols_[slot]].filter.isEmpty())
            filters.emplace_back(static_cast<int>(slot), visibleCols_[slot]);

    if (words.isEmpty() && filters.empty()) {
        rows_ = order_;
    } else {
        std::vector<int> kept;
        // When narrowing, the rows already shown are tested again; they keep order_'s order, so
        // the result stays sorted.
        const std::vector<int>& candidates = narrowing ? rows_ : order_;
        kept.reserve(candidates.size());
        for (int r : candidates)
            if (passes(r, words, filters))
                kept.push_back(r);
        rows_.swap(kept);
    }
    // Maps each source row to its displayed position, -1 when filtered out.
    positions_.assign(source_ ? source_->rowCount() : 0, -1);
    for (std::size_t p = 0; p < rows_.size(); ++p)
        positions_[rows_[p]] = static_cast<int>(p);
    sums_.clear();
    lastStyled_ = -1;
    // Groups are runs of rows_, so they are rebuilt last.
    buildGroups();
}

// ---------------------------------------------------------------- order and groups

void GridModel::sort(int column, Qt::SortOrder order) {
    setSortState(column,
                 order == Qt::AscendingOrder ? SortState::Ascending : SortState::Descending);
}

void GridModel::setSortState(int column, SortState state) {
    change([&] {
        if (column < 0 || state == SortState::None) {
            sortColumn_ = -1;
            sortState_ = SortState::None;
        } else {
            sortColumn_ = column;
            sortState_ = state;
        }
        orderValid_ = false;
    });
}

SortState GridModel::sortState(int column) const {
    return column == sortColumn_ ? sortState_ : SortState::None;
}

void GridModel::setGroupColumns(const QList<int>& columns) {
    change([&] {
        groupCols_ = columns;
        orderValid_ = false;
    });
}

void GridModel::setGroupDescending(bool descending) {
    change([&] {
        groupDescending_ = descending;
        orderValid_ = false;
    });
}

void GridModel::rebuildOrder() {
    const int n = source_ ? source_->rowCount() : 0;
    // Starts from source order; stable_sort keeps that order among rows whose keys tie, and with
    // no key it stays as is.
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0);
    orderValid_ = true;

    std::vector<std::pair<int, bool>> keyCols; // grid column, descending
    // Group columns come first, all in groupDescending_'s direction, then the sort column unless
    // it is a group column; e.g. groups {2} and a descending sort on 5 give keys (2,
    // groupDescending_), (5, true). Sorting group columns first keeps each group's records
    // contiguous for buildGroups().
    for (int g : groupCols_)
        keyCols.emplace_back(g, groupDescending_);
    if (sortColumn_ >= 0 && !groupCols_.contains(sortColumn_))
        keyCols.emplace_back(sortColumn_, sortState_ == SortState::Descending);
    if (keyCols.empty() || n == 0)
        return;

    QCollator collator{QLocale(QLocale::Spanish, QLocale::Mexico)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<ColumnKeys> keys(keyCols.size());
    for (std::size_t k = 0; k < keyCols.size(); ++k) {
        const Column& c = cols_.at(keyCols[k].first);
        ColumnKeys& key = keys[k];
        key.descending = keyCols[k].second;
        key.present.assign(n, 0);
        // A column without a source field leaves every row empty, so it ties all rows.
        if (c.source < 0)
            continue;
        std::vector<QVariant> values(n);
        // A column sorts numerically only if every filled value is a number, date or date-time;
        // one text value makes the whole column sort as text.
        bool numeric = true;
        for (int r = 0; r < n; ++r) {
            values[r] = source_->data(source_->index(r, c.source), Qt::EditRole);
            const QVariant& v = values[r];
            if (v.isValid() && !v.isNull()) {
                key.present[r] = 1;
                const int t = v.typeId();
                if (!isNumeric(v) && t != QMetaType::QDate && t != QMetaType::QDateTime)
                    numeric = false;
            }
        }
        key.kind = numeric ? ColumnKeys::Kind::Number : ColumnKeys::Kind::Text;
        if (numeric) {
            key.numbers.assign(n, 0.0);
            for (int r = 0; r < n; ++r) {
                const QVariant& v = values[r];
                if (!key.present[r])
                    continue;
                if (v.typeId() == QMetaType::QDate)
                    key.numbers[r] = static_cast<double>(v.toDate().toJulianDay());
                else if (v.typeId() == QMetaType::QDateTime)
                    key.numbers[r] = static_cast<double>(v.toDateTime().toMSecsSinceEpoch());
                else
                    key.numbers[r] = v.toDouble();
            }
        } else {
            // Text columns compare the displayed text case-insensitively under the Mexican Spanish
            // collation; empty rows still sort first through present.
            key.texts.reserve(n);
            for (int r = 0; r < n; ++r)
                key.texts.push_back(collator.sortKey(displayText(r, keyCols[k].first)));
        }
    }
    std::stable_sort(order_.begin(), order_.end(), [&keys](int a, int b) {
        // The first key that tells a and b apart decides.
        for (const ColumnKeys& key : keys)
            if (const int c = key.compare(a, b))
                return c < 0;
        return false;
    });
}

void GridModel::buildGroups() {
    groups_.clear();
    topGroups_.clear();
    innerGroups_.clear();
    if (groupCols_.isEmpty())
        return;
    const int levels = static_cast<int>(groupCols_.size());
    // open holds the id of the group being filled at each level, openText its text.
    std::vector<int> open(levels, -1); // group open at each level
    std::vector<QString> openText(levels);
    for (int p = 0; p < static_cast<int>(rows_.size()); ++p) {
        const int r = rows_[p];
        bool changed = false;
        for (int level = 0; level < levels; ++level) {
            // A row stays in the open group when its displayed text matches and no outer level
            // opened a new group; once one level changes, every inner level opens a new group too.
            // E.g. texts A, A, B at one level give A (first 0, count 2) and B (first 2, count 1).
            const QString text = displayText(r, groupCols_[level]);
            if (!changed && open[level] >= 0 && text == openText[level]) {
                ++groups_[open[level]].count;
                continue;
            }
            changed = true;
            Group g;
            g.level = level;
            g.text = text;
            g.first = p;
            g.count = 1;
            g.parent = level == 0 ? -1 : open[level - 1];
            const int id = static_cast<int>(groups_.size());
            if (g.parent < 0) {
                // row is the group's place among its siblings, as index() and parent() use it.
                g.row = static_cast<int>(topGroups_.size());
                topGroups_.push_back(id);
            } else {
                g.row = static_cast<int>(groups_[g.parent].children.size());
                groups_[g.parent].children.push_back(id);
            }
            groups_.push_back(std::move(g));
            open[level] = id;
            openText[level] = text;
            // Innermost groups are appended in the order of their first position, which
            // indexOfSourceRow() searches by.
            if (level == levels - 1)
                innerGroups_.push_back(id);
        }
    }
}

// ---------------------------------------------------------------- reading

int GridModel::positionOf(int sourceRow) const {
    // -1 for rows outside the source or filtered out.
    return sourceRow >= 0 && sourceRow < static_cast<int>(positions_.size()) ? positions_[sourceRow]
                                                                             : -1;
}

GridModel::Node GridModel::node(const QModelIndex& index) const {
    if (!index.isValid())
        return {};
    // internalId 0 marks top-level rows, otherwise it is the parent group's id plus one; top-level
    // rows are groups when grouping is on, records otherwise.
    const quintptr parentId = index.internalId();
    if (parentId == 0) {
        if (!groupCols_.isEmpty())
            return {topGroups_[index.row()], -1};
        return {-1, index.row()};
    }
    const Group& parent = groups_[parentId - 1];
    if (!parent.children.empty())
        return {parent.children[index.row()], -1};
    // An innermost group's children are its records, counted from its first position; e.g. first
    // 10 and row 3 give position 13.
    return {-1, parent.first + index.row()};
}

int GridModel::sourceRow(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return -1;
    const Node n = node(index);
    return n.group >= 0 ? -1 : rows_[n.position];
}

bool GridModel::isGroup(const QModelIndex& index) const {
    return index.isValid() && node(index).group >= 0;
}

int GridModel::recordPosition(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return -1;
    const Node n = node(index);
    // A group row yields the position of its first record.
    return n.group >= 0 ? groups_[n.group].first : n.position;
}

QModelIndex GridModel::indexOfSourceRow(int sourceRow, int column) const {
    const int p = positionOf(sourceRow);
    if (p < 0)
        return {};
    if (groupCols_.isEmpty())
        return createIndex(p, column, quintptr(0));
    // The innermost group holding the position.
    auto it = std::upper_bound(innerGroups_.begin(), innerGroups_.end(), p,
                               [this](int pos, int g) { return pos < groups_[g].first; });
    const int g = *std::prev(it);
    return createIndex(p - groups_[g].first, column, quintptr(g + 1));
}

QString GridModel::groupPath(const QModelIndex& index) const {
    // Group texts from the outermost down, joined by kSeparator; a record gives an empty path.
    // indexOfGroupPath() turns such a path back into an index.
    int g = node(index).group;
    QStringList parts;
    while (g >= 0) {
        parts.prepend(groups_[g].text);
        g = groups_[g].parent;
    }
    return parts.join(kSeparator);
}

QModelIndex GridModel::indexOfGroupPath(const QString& path) const {
    const QStringList parts = path.split(kSeparator);
    const std::vector<int>* level = &topGroups_;
    QModelIndex found;
    for (const QString& part : parts) {
        // The first group at this level with the same text is taken; a missing part yields an
        // invalid index.
        const auto it = std::find_if(level->begin(), level->end(),
                                     [&](int g) { return groups_[g].text == part; });
        if (it == level->end())
            return {};
        const Group& g = groups_[*it];
        // Built the way parent() builds a group's index: its row among siblings and its parent's
        // id plus one.
        found = createIndex(g.row, 0, quintptr(g.parent + 1));
        level = &g.children;
    }
    return found;
}

double GridModel::sum(int column) const {
    // One cached slot per column, created on first use after any clear.
    if (sums_.empty())
        sums_.assign(cols_.size(), std::nullopt);
    std::optional<double>& cached = sums_[column];
    if (!cached) {
        double total = 0;
        const int sc = cols_.at(column).source;
        // Totals every displayed record, those inside groups included, from the edit value; values
        // that do not convert count as 0.
        if (sc >= 0)
            for (int r : rows_)
                total += source_->data(source_->index(r, sc), Qt::EditRole).toDouble();
        cached = total;
    }
    return *cached;
}

QString GridModel::footerText(int column) const {
    const GridColumn& spec = cols_.at(column).spec;
    // Unsummed columns show their footer caption; the footer skips columns whose text is empty.
    if (!spec.footerSum)
        return cols_.at(column).footerCaption;
    // E.g. a sum of 1234.5 with format %2.2m gives $1,234.50.
    return formatNumber(sum(column),
                        spec.footerFormat.isEmpty() ? spec.displayFormat : spec.footerFormat);
}

void GridModel::forEachRow(const std::function<void(const GridRowInfo&)>& visit) const {
    const int levels = static_cast<int>(groupCols_.size());
    auto record = [&](int position) {
        GridRowInfo info;
        // Records sit one level below the innermost group, at the number of group columns.
        info.level = levels;
        info.sourceRow = rows_[position];
        visit(info);
    };
    std::function<void(int)> group = [&](int id) {
        const Group& g = groups_[id];
        GridRowInfo info;
        info.isGroup = true;
        info.level = g.level;
        info.column = groupCols_[g.level];
        info.caption = cols_[info.column].spec.caption;
        info.text = g.text;
        info.recordCount = g.count;
        visit(info);
        if (!g.children.empty())
            for (int child : g.children)
                group(child);
        else
            for (int p = g.first; p < g.first + g.count; ++p)
                record(p);
    };
    if (levels == 0)
        for (int p = 0; p < static_cast<int>(rows_.size()); ++p)
            record(p);
    else
        for (int id : topGroups_)
            group(id);
}

// ---------------------------------------------------------------- QAbstractItemModel

QModelIndex GridModel::index(int row, int column, const QModelIndex& parent) const {
    // rowCount(parent) is 0 under records and under columns other than 0, so such parents give an
    // invalid index.
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount(parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, quintptr(0));
    // Children carry their parent group's id plus one; 0 is kept for the top level.
    return createIndex(row, column, quintptr(node(parent).group + 1));
}

QModelIndex GridModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == 0)
        return {};
    const Group& g = groups_[child.internalId() - 1];
    // The parent's own index: its row among siblings and its parent's id plus one, 0 for a
    // top-level group.
    return createIndex(g.row, 0, quintptr(g.parent + 1));
}

int GridModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return groupCols_.isEmpty() ? static_cast<int>(rows_.size())
                                    : static_cast<int>(topGroups_.size());
    if (parent.column() != 0)
        return 0;
    const Node n = node(parent);
    if (n.group < 0)
        return 0;
    const Group& g = groups_[n.group];
    // An innermost group's rows are its records; other groups list their subgroups.
    return g.children.empty() ? g.count : static_cast<int>(g.children.size());
}

int GridModel::columnCount(const QModelIndex&) const {
    return static_cast<int>(cols_.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !source_)
        return {};
    const Node n = node(index);
    if (n.group >= 0) {
        const Group& g = groups_[n.group];
        switch (role) {
        case Qt::DisplayRole:
            if (index.column() != 0)
                return {};
            // E.g. caption Estado, text Activo and count 1 give "Estado: Activo (1 registro)".
            return QStringLiteral("%1: %2 (%3 %4)")
                .arg(cols_[groupCols_[g.level]].spec.caption, g.text)
                .arg(g.count)
                .arg(g.count == 1 ? QStringLiteral("registro") : QStringLiteral("registros"));
        case IsGroupRole:
            return true;
        case GroupLevelRole:
            return g.level;
        case Qt::BackgroundRole:
            return groupBackground(g.level);
        case Qt::FontRole: {
            QFont f;
            f.setBold(true);
            return f;
        }
        default:
            return {};
        }
    }
    const int r = rows_[n.position];
    const Column& c = cols_[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return displayText(r, index.column());
    case IsGroupRole:
        return false;
    case Qt::TextAlignmentRole: {
        if (c.source < 0)
            return {};
        const QVariant v = source_->data(source_->index(r, c.source), Qt::EditRole);
        // Alignment follows the raw value: numbers right, everything else left.
        return isNumeric(v) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        if (!styler_)
            return {};
        // The styler runs once per cell across these three roles: its answer is kept for the last
        // row and column asked, and lastStyled_ = -1 forces a new call.
        if (lastStyled_ != r || lastStyledColumn_ != index.column()) {
            lastStyle_ = CellStyle{};
            styler_(r, index.column(), lastStyle_);
            lastStyled_ = r;
            lastStyledColumn_ = index.column();
        }
        if (role == Qt::FontRole)
            return lastStyle_.font ? QVariant(*lastStyle_.font) : QVariant();
        const QColor& colour =
            role == Qt::BackgroundRole ? lastStyle_.background : lastStyle_.foreground;
        // An invalid colour or unset font gives an empty value, leaving the view's default.
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    default:
        if (c.source < 0)
            return {};
        // Other roles, such as the edit role, pass through from the source cell.
        return source_->data(source_->index(r, c.source), role);
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return cols_[section].spec.caption;
    // Answers the role sourceFieldName() reads, so a model stacked on this one finds the same
    // field names.
    if (role == CursorModel::FieldNameRole)
        return cols_[section].spec.fieldName;
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!isGroup(index))
        f |= Qt::ItemNeverHasChildren;
    return f;
}

void GridModel::setCellStyler(CellStyler styler) {
    styler_ = std::move(styler);
    // Drops the cached style so cells ask the new styler, then tells views that all top-level rows
    // changed.
    lastStyled_ = -1;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

} // namespace orva::platform
