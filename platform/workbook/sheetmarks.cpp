// Rewriting a worksheet's text with the marked cells' new styles. One pass over the text
// finds where each marked cell is, or where it must go; only those tags change.
#include "internal.h"
#include "sheetxml.h"

#include <QSet>
#include <QXmlStreamReader>

namespace orva::platform::workbook {
namespace {

struct OpenTag {
    QString name; ///< qualified
    std::vector<TagAttribute> attributes;
    qsizetype begin = 0, end = 0;

    void read(const QString& text, const QXmlStreamReader& r) {
        name = r.qualifiedName().toString();
        attributes = tagAttributes(r);
        begin = tagBegin(text, r);
        end = r.characterOffset();
    }
    /// The tag rewritten in place; `selfClosing` as it was read.
    TextEdit rewrite(bool selfClosing) const {
        return {begin, end - begin, startTag(name, attributes, selfClosing)};
    }
};

class SheetMarker {
public:
    SheetMarker(const QString& text, const SheetMarks& marks)
        : text_(text), marks_(marks), nextRow_(marks.begin()) {
        for (const auto& [row, cells] : marks)
            for (const auto& cell : cells)
                grow(row, cell.first);
    }

    QString run() {
        QXmlStreamReader r(text_);
        int depth = 0;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
                ++depth;
                start(r, depth);
            } else if (r.isEndElement()) {
                end(r, depth);
                --depth;
            }
        }
        if (r.hasError() || dataDepth_ < 0)
            throw BadPart{};
        resizeDimension();
        return applyEdits(text_, std::move(edits_));
    }

private:
    void grow(int row, int column) {
        if (marked_.isEmpty())
            marked_ = {row, column, row, column};
        marked_.firstRow = std::min(marked_.firstRow, row);
        marked_.lastRow = std::max(marked_.lastRow, row);
        marked_.firstColumn = std::min(marked_.firstColumn, column);
        marked_.lastColumn = std::max(marked_.lastColumn, column);
    }

    QString newCell(int row, int column, int style) const {
        return startTag(prefix_ + u'c',
                        {{QStringLiteral("r"), cellAddress(row, column)},
                         {QStringLiteral("s"), QString::number(style)}},
                        true);
    }

    /// New cells of the current row before `column` (all remaining when it is 0).
    QString cellsBefore(int column) {
        QString out;
        while (nextCell_ != rowMarks_->end() && (column == 0 || nextCell_->first < column)) {
            // A row written twice gets the new cell once.
            if (!written_.contains(cellKey(row_, nextCell_->first))) {
                out += newCell(row_, nextCell_->first, nextCell_->second);
                written_.insert(cellKey(row_, nextCell_->first));
            }
            ++nextCell_;
        }
        return out;
    }

    /// New rows before `row` (all remaining when it is 0).
    QString rowsBefore(int row) {
        QString out;
        while (nextRow_ != marks_.end() && (row == 0 || nextRow_->first < row)) {
            QString cells;
            for (const auto& [column, style] : nextRow_->second) {
                // A cell already written (under another row's element) keeps its place.
                if (written_.contains(cellKey(nextRow_->first, column)))
                    continue;
                cells += newCell(nextRow_->first, column, style);
                written_.insert(cellKey(nextRow_->first, column));
            }
            if (!cells.isEmpty())
                out += u'<' + prefix_ + QStringLiteral("row r=\"") +
                       QString::number(nextRow_->first) + QStringLiteral("\">") + cells +
                       QStringLiteral("</") + prefix_ + QStringLiteral("row>");
            ++nextRow_;
        }
        return out;
    }

    void start(const QXmlStreamReader& r, int depth) {
        const auto name = r.name();
        if (depth == 2 && name == QLatin1String("dimension")) {
            dimension_.read(text_, r);
        } else if (depth == 2 && name == QLatin1String("sheetData")) {
            if (dataDepth_ >= 0)
                throw BadPart{};
            dataDepth_ = depth;
            inData_ = true;
            data_.read(text_, r);
            const QString qualified = r.qualifiedName().toString();
            prefix_ = qualified.left(qualified.size() - name.size());
        } else if (inData_ && depth == dataDepth_ + 1 && name == QLatin1String("row")) {
            const int row = r.attributes().value(QLatin1String("r")).isEmpty()
                                ? row_ + 1
                                : r.attributes().value(QLatin1String("r")).toInt();
            if (row <= 0 || row > maxRows)
                throw BadPart{};
            const QString inserted = rowsBefore(row);
            if (!inserted.isEmpty())
                edits_.push_back({tagBegin(text_, r), 0, inserted});
            row_ = row;
            column_ = 0;
            rowTag_.read(text_, r);
            // Rows and cells get their number written out, so that nothing inserted before
            // them moves them.
            rowChanged_ = r.attributes().value(QLatin1String("r")).isEmpty();
            setAttribute(rowTag_.attributes, QStringLiteral("r"), QString::number(row));
            rowMarks_ = nullptr;
            if (nextRow_ != marks_.end() && nextRow_->first == row)
                ++nextRow_;
            // Looked up rather than taken in turn: a row written twice, or out of order,
            // gets its marks wherever it appears.
            if (const auto found = marks_.find(row); found != marks_.end()) {
                rowMarks_ = &found->second;
                nextCell_ = rowMarks_->begin();
                // The column span is a hint that new cells could contradict.
                setAttribute(rowTag_.attributes, QStringLiteral("spans"), QString());
                rowChanged_ = true;
            }
        } else if (inData_ && depth == dataDepth_ + 2 && name == QLatin1String("c")) {
            const auto text = r.attributes().value(QLatin1String("r"));
            const auto ref = text.isEmpty() ? std::optional<CellRef>(CellRef{row_, column_ + 1})
                                            : readCellAddress(text);
            if (!ref || ref->column > maxColumns || (text.isEmpty() && row_ == 0))
                throw BadPart{};
            column_ = ref->column;
            cellChanged_ = false;
            // New cells of this row go before the first written cell after them.
            if (rowMarks_ && ref->row == row_) {
                const QString inserted = cellsBefore(column_);
                if (!inserted.isEmpty())
                    edits_.push_back({tagBegin(text_, r), 0, inserted});
                if (nextCell_ != rowMarks_->end() && nextCell_->first == column_)
                    ++nextCell_;
            }
            // Every cell that reads as a marked one gets the mark, wherever it is written
            // (a cell written twice, or under another row's element, included); cells of a
            // changed row get their position written out.
            const auto marks = marks_.find(ref->row);
            const auto mark = marks == marks_.end() ? std::map<int, int>::const_iterator()
                                                    : marks->second.find(ref->column);
            const bool marked = marks != marks_.end() && mark != marks->second.end();
            if (!marked && !(rowMarks_ && text.isEmpty()))
                return;
            cellTag_.read(text_, r);
            setAttribute(cellTag_.attributes, QStringLiteral("r"),
                         cellAddress(ref->row, ref->column));
            if (marked) {
                setAttribute(cellTag_.attributes, QStringLiteral("s"),
                             QString::number(mark->second));
                written_.insert(cellKey(ref->row, ref->column));
            }
            cellChanged_ = true;
        }
    }

    void end(const QXmlStreamReader& r, int depth) {
        const qsizetype offset = r.characterOffset();
        if (inData_ && depth == dataDepth_ + 2 && r.name() == QLatin1String("c")) {
            if (cellChanged_)
                edits_.push_back(cellTag_.rewrite(offset == cellTag_.end));
            cellChanged_ = false;
        } else if (inData_ && depth == dataDepth_ + 1 && r.name() == QLatin1String("row")) {
            const bool selfClosing = offset == rowTag_.end;
            const QString cells = rowMarks_ ? cellsBefore(0) : QString();
            if (selfClosing && !cells.isEmpty()) {
                edits_.push_back({rowTag_.begin, rowTag_.end - rowTag_.begin,
                                  startTag(rowTag_.name, rowTag_.attributes, false) + cells +
                                      QStringLiteral("</") + rowTag_.name + u'>'});
            } else {
                if (rowChanged_)
                    edits_.push_back(rowTag_.rewrite(selfClosing));
                if (!cells.isEmpty())
                    edits_.push_back({text_.lastIndexOf(u'<', offset - 1), 0, cells});
            }
            rowMarks_ = nullptr;
        } else if (inData_ && depth == dataDepth_ && r.name() == QLatin1String("sheetData")) {
            inData_ = false;
            const QString rows = rowsBefore(0);
            if (rows.isEmpty())
                return;
            if (offset == data_.end)
                edits_.push_back({data_.begin, data_.end - data_.begin,
                                  startTag(data_.name, data_.attributes, false) + rows +
                                      QStringLiteral("</") + data_.name + u'>'});
            else
                edits_.push_back({text_.lastIndexOf(u'<', offset - 1), 0, rows});
        }
    }

    void resizeDimension() {
        if (dimension_.name.isEmpty())
            return;
        const QString ref = attributeValue(dimension_.attributes, QStringLiteral("ref"));
        CellRange range = marked_;
        try {
            const CellRange old = parseRange(ref);
            range = {std::min(old.firstRow, range.firstRow),
                     std::min(old.firstColumn, range.firstColumn),
                     std::max(old.lastRow, range.lastRow),
                     std::max(old.lastColumn, range.lastColumn)};
        } catch (const WorkbookError&) {
            // An unreadable dimension is replaced by the marked range's.
        }
        const QString first = cellAddress(range.firstRow, range.firstColumn);
        const QString last = cellAddress(range.lastRow, range.lastColumn);
        const QString grown = first == last ? first : first + u':' + last;
        if (grown == ref)
            return;
        setAttribute(dimension_.attributes, QStringLiteral("ref"), grown);
        // The dimension has no content; its end offset tells whether it closed itself.
        const bool selfClosing = text_.mid(dimension_.end - 2, 2) == QLatin1String("/>");
        edits_.push_back(dimension_.rewrite(selfClosing));
    }

    const QString& text_;
    const SheetMarks& marks_;
    SheetMarks::const_iterator nextRow_;
    CellRange marked_;
    std::vector<TextEdit> edits_;
    QString prefix_;
    int dataDepth_ = -1;
    OpenTag data_, dimension_, rowTag_, cellTag_;
    int row_ = 0, column_ = 0;
    bool inData_ = false;
    bool rowChanged_ = false, cellChanged_ = false;
    const std::map<int, int>* rowMarks_ = nullptr;
    std::map<int, int>::const_iterator nextCell_;
    QSet<quint64> written_; ///< marked cells already in the text, found or added
};

} // namespace

QString markSheet(const QString& text, const SheetMarks& marks) {
    if (marks.empty())
        return text;
    return SheetMarker(text, marks).run();
}

} // namespace orva::platform::workbook
