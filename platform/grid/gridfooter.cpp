/*
 * Draws the footer strip under the grid: one text per column that has one, taken from the model
 * and placed at the header's current section positions in screen order, so both the model and the
 * header are watched for repaints.
 */
#include "platform/grid/gridfooter.h"

#include "platform/grid/gridmodel.h"

#include <QHeaderView>
#include <QPainter>

namespace orva::platform {

GridFooter::GridFooter(GridModel* model, QHeaderView* header, QWidget* parent)
    : QWidget(parent), model_(model), header_(header) {
    auto repaint = [this] { update(); };
    connect(header_, &QHeaderView::sectionResized, this, repaint);
    connect(header_, &QHeaderView::sectionMoved, this, repaint);
    connect(header_, &QHeaderView::geometriesChanged, this, repaint);
    connect(model_, &GridModel::displayChanged, this, repaint);
    connect(model_, &GridModel::dataChanged, this, repaint);
}

void GridFooter::setLeftMargin(int pixels) {
    left_ = pixels;
    update();
}

QSize GridFooter::sizeHint() const {
    return {100, fontMetrics().height() + 8};
}

std::vector<GridFooter::Cell> GridFooter::cells() const {
    std::vector<Cell> out;
    // Room for a text starts 4 pixels after the last column that showed one, so empty columns
    // before it lend their width; e.g. left_ 2, an empty column at 0–80 and a total at 80–140 give
    // a rect from x 6 to 137.
    int roomFrom = left_ + 4; // where the room of the next text starts
    for (int visual = 0; visual < header_->count(); ++visual) {
        const int column = header_->logicalIndex(visual);
        if (column < 0 || header_->isSectionHidden(column))
            continue;
        const int left = left_ + header_->sectionViewportPosition(column);
        const int right = left + header_->sectionSize(column);
        QString text = model_->footerText(column);
        if (text.isEmpty())
            continue;
        out.push_back(
            {column, std::move(text), QRect(QPoint(roomFrom, 0), QPoint(right - 5, height() - 1))});
        roomFrom = right + 4;
    }
    return out;
}

void GridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect().topLeft(), rect().topRight());
    painter.setPen(palette().color(QPalette::WindowText));
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    const QFontMetrics metrics(bold);
    // A text too long for its room ends in an ellipsis.
    for (const Cell& cell : cells())
        painter.drawText(cell.rect, Qt::AlignRight | Qt::AlignVCenter,
                         metrics.elidedText(cell.text, Qt::ElideRight, cell.rect.width()));
}

} // namespace orva::platform
