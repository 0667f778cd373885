/*
 * Draws a Web Mercator street map from square tiles, with coloured marks and an error note on top,
 * and turns widget points into world pixels through the centre and zoom. Each paint looks every
 * visible tile up in the decoded-image cache, then in the tile storage, and asks the queue for
 * what neither holds. The queue's tileDownloaded signal comes back to acceptTile, which stores and
 * decodes the tile and repaints its squares. The mouse state runs from press to release: dragging
 * moves the centre, while selecting draws a box that zoomToRect then fills the widget with.
 */
#include "platform/map/mapwidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace orva::platform::map {

namespace {

constexpr int kMinSelection = 4; // a smaller box is a slip of the hand, not a zoom
// Radius of a mark's dot in pixels; the caption box also starts this far to the right of the
// point.
constexpr int kMarkRadius = 5;

QColor layerColour(int layer) {
    // Low layers hold what is already known (blue, green, purple); the high ones the
    // mark being placed, which stands out in red.
    static const QColor known[] = {QColor(0x1f, 0x5f, 0xbf), QColor(0x20, 0x90, 0x30),
                                   QColor(0x90, 0x40, 0xb0)};
    // Layer 1 gives index 0 and layer 3 index 2; layer 0 and any negative layer also give index 0
    // because max stops the index at zero, and the modulo keeps it under three.
    return layer >= 4 ? QColor(0xd0, 0x20, 0x20) : known[std::max(0, layer - 1) % 3];
}

} // namespace

// The queue's finished downloads arrive at acceptTile on this thread.
MapWidget::MapWidget(TileStorage& storage, TileQueue& queue, QWidget* parent)
    : QWidget(parent), storage_(storage), queue_(queue) {
    // With tracking off, mouseMoveEvent arrives only while a button is held, which is all dragging
    // and selecting need.
    setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills its whole rectangle first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&queue_, &TileQueue::tileDownloaded, this, &MapWidget::acceptTile);
}

void MapWidget::setZoomRange(int minimum, int maximum) {
    minZoom_ = std::clamp(minimum, kMinZoom, kMaxZoom);
    // The maximum is raised to the new minimum if lower, so the range is never inverted.
    maxZoom_ = std::clamp(maximum, minZoom_, kMaxZoom);
    // Re-clamps the present zoom into the new range: with range 5..10 and zoom 1 the zoom becomes
    // 5 and zoomChanged is emitted.
    setZoom(zoom_);
}

void MapWidget::setZoom(int zoom) {
    zoom = std::clamp(zoom, minZoom_, maxZoom_);
    // zoomChanged is emitted only on a real change, including after clamping.
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    update();
    emit zoomChanged(zoom_);
}

void MapWidget::setCenter(GeoPoint center) {
    center.latitude = std::clamp(center.latitude, -kMaxLatitude, kMaxLatitude);
    // Brings the longitude into -180..180: 190 becomes -170.
    center.longitude = std::remainder(center.longitude, 360.0);
    center_ = center;
    update();
}

int MapWidget::addMark(GeoPoint position, const QString& caption, int layer) {
    marks_.push_back({position, caption, layer});
    update();
    // The index is the mark's place in the vector; deleteMark shifts every later mark down one
    // place.
    return int(marks_.size()) - 1;
}

void MapWidget::deleteMark(int index) {
    if (index < 0 || index >= int(marks_.size()))
        return;
    marks_.erase(marks_.begin() + index);
    update();
}

void MapWidget::deleteLayer(int layer) {
    std::erase_if(marks_, [layer](const MapMark& mark) { return mark.layer == layer; });
    update();
}

QPointF MapWidget::topLeftPixel() const {
    // World pixel at the widget's top-left corner, which every conversion goes through: at zoom 1
    // (world 512) with centre 0,0 the centre is pixel (256,256), so a 400×300 widget starts at
    // (56,106).
    return geoToPixel(center_, zoom_) - QPointF(width() / 2.0, height() / 2.0);
}

GeoPoint MapWidget::pointToGeo(QPointF point) const {
    return pixelToGeo(topLeftPixel() + point, zoom_);
}

QPointF MapWidget::geoToPoint(GeoPoint position) const {
    return geoToPixel(position, zoom_) - topLeftPixel();
}

VisibleArea MapWidget::visibleArea() const {
    // The corners are neither wrapped nor clamped, so at a low zoom they may lie beyond ±180
    // degrees of longitude.
    return {pointToGeo(QPointF(0, 0)), pointToGeo(QPointF(width(), height()))};
}

void MapWidget::zoomToRect(const QRectF& rect) {
    const QRectF box = rect.normalized();
    if (box.width() < 1 || box.height() < 1)
        return;
    // Taken before setCenter, since pointToGeo depends on the present centre.
    const GeoPoint middle = pointToGeo(box.center());
    // Each zoom step doubles the size on screen: climb while the box still fits.
    const double scale = std::min(double(width()) / box.width(), double(height()) / box.height());
    // A 200×100 box in an 800×600 widget gives scale min(4, 6) = 4, so two steps; a box larger
    // than the widget gives zero steps and only recentres. setZoom stops at the maximum.
    const int steps = int(std::floor(std::log2(std::max(scale, 1.0))));
    setCenter(middle);
    setZoom(zoom_ + steps);
}

void MapWidget::refreshTile(TileKey key) {
    if (key.zoom != zoom_)
        return;
    // Number of tiles across the world at this zoom.
    const int count = 1 << zoom_;
    const QPointF origin = topLeftPixel();
    // The world repeats sideways: the tile may be drawn more than once.
    for (double x = key.column * kTileSize - origin.x(); x < width(); x += count * kTileSize)
        update(QRectF(x, key.row * kTileSize - origin.y(), kTileSize, kTileSize).toAlignedRect());
    // Same for copies to the left: at zoom 1 (world 512) with origin.x at -300, column 0 is drawn
    // at 300 and then at -212, which still reaches into view.
    for (double x = key.column * kTileSize - origin.x() - count * kTileSize; x + kTileSize > 0;
         x -= count * kTileSize)
        update(QRectF(x, key.row * kTileSize - origin.y(), kTileSize, kTileSize).toAlignedRect());
}

const QImage* MapWidget::tileImage(TileKey key) {
    // The cache owns its images; a tile that fails to decode is not cached, so the next paint asks
    // the queue for it again.
    if (const QImage* image = decoded_.object(key))
        return image;
    const std::optional<QByteArray> data = storage_.fetch(key);
    if (!data)
        return nullptr;
    auto image = std::make_unique<QImage>();
    if (!image->loadFromData(*data, "PNG"))
        return nullptr;
    QImage* kept = image.get();
    decoded_.insert(key, image.release());
    return kept;
}

void MapWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Background where no tile has arrived yet.
    painter.fillRect(rect(), QColor(0xe8, 0xe4, 0xdc));
    const int count = 1 << zoom_;
    const QPointF origin = topLeftPixel();
    // Columns may be negative or past the world's width because the world repeats sideways.
    const int firstColumn = int(std::floor(origin.x() / kTileSize));
    const int lastColumn = int(std::floor((origin.x() + width()) / kTileSize));
    // Rows are clamped to the world, which does not repeat vertically.
    const int firstRow = std::max(0, int(std::floor(origin.y() / kTileSize)));
    const int lastRow = std::min(count - 1, int(std::floor((origin.y() + height()) / kTileSize)));
    std::vector<TileKey> missing;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            // Wraps the column into 0..count-1: column -1 with four columns becomes 3.
            const TileKey key{zoom_, ((column % count) + count) % count, row};
            const QPointF at(column * kTileSize - origin.x(), row * kTileSize - origin.y());
            if (const QImage* image = tileImage(key))
                painter.drawImage(QRectF(at, QSizeF(kTileSize, kTileSize)), *image);
            else if (std::ranges::find(missing, key) == missing.end())
                missing.push_back(key);
        }
    // Waiting tiles no longer visible are dropped before the missing ones are queued, so those go
    // ahead of nothing stale.
    if (!missing.empty()) {
        const QRect visible(QPoint(std::max(0, firstColumn), firstRow),
                            QPoint(std::min(count - 1, lastColumn), lastRow));
        // A screen wider than the world shows every column.
        queue_.setVisibleArea(zoom_, lastColumn - firstColumn + 1 >= count || firstColumn < 0 ||
                                             lastColumn >= count
                                         ? QRect(0, firstRow, count, lastRow - firstRow + 1)
                                         : visible);
        for (TileKey key : missing)
            queue_.request(key);
    }
    paintMarks(painter);
    paintTileError(painter);
    // The selection box is drawn last, over tiles, marks and the error note.
    if (mouse_ == Mouse::Selecting) {
        painter.setPen(QPen(QColor(0x1f, 0x5f, 0xbf), 1, Qt::DashLine));
        painter.setBrush(QColor(0x1f, 0x5f, 0xbf, 40));
        painter.drawRect(QRectF(pressPoint_, lastPoint_).normalized());
    }
}

void MapWidget::paintMarks(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = painter.fontMetrics();
    for (const MapMark& mark : marks_) {
        // Positions are not wrapped: a mark is drawn only in the copy of the world where its
        // longitude falls.
        const QPointF at = geoToPoint(mark.position);
        // The margin keeps drawing a mark whose dot is out of view while its caption may still
        // reach in.
        if (!rect().adjusted(-200, -50, 200, 50).contains(at.toPoint()))
            continue;
        const QColor colour = layerColour(mark.layer);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(colour);
        painter.drawEllipse(at, kMarkRadius, kMarkRadius);
        if (mark.caption.isEmpty())
            continue;
        // Captions are cut at 240 pixels; the box sits right of the dot, centred on it vertically.
        const QString caption = metrics.elidedText(mark.caption, Qt::ElideRight, 240);
        QRectF box(at + QPointF(kMarkRadius + 3, -metrics.height() / 2.0),
                   QSizeF(metrics.horizontalAdvance(caption) + 6, metrics.height()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 220));
        painter.drawRect(box);
        painter.setPen(colour.darker(140));
        painter.drawText(box, Qt::AlignCenter, caption);
    }
}

void MapWidget::paintTileError(QPainter& painter) {
    if (tileError_.isEmpty())
        return;
    const QFontMetrics metrics = painter.fontMetrics();
    // The text keeps at least 40 pixels even in a narrow widget.
    const QString text = metrics.elidedText(tileError_, Qt::ElideRight, std::max(40, width() - 24));
    // Anchored 8 pixels in from the lower-left corner.
    const QRectF box(8, height() - metrics.height() - 14, metrics.horizontalAdvance(text) + 12,
                     metrics.height() + 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(box);
    painter.setPen(QColor(0x9c, 0x1c, 0x1c));
    painter.drawText(box, Qt::AlignCenter, text);
}

void MapWidget::acceptTile(TileKey key, const QByteArray& data, const QString& error) {
    // A failed or damaged tile is dropped: the next paint that needs it asks again.
    const auto failed = [this](const QString& why) {
        // Repaints only when the message changes, so repeated failures of the same kind cost
        // nothing.
        if (tileError_ != why) {
            tileError_ = why;
            update();
        }
    };
    if (!error.isEmpty() || data.isEmpty())
        return failed(error.isEmpty() ? QStringLiteral("El servidor del mapa no envió el mosaico.")
                                      : error);
    auto image = std::make_unique<QImage>();
    if (!image->loadFromData(data, "PNG"))
        return failed(QStringLiteral("El servidor del mapa envió un mosaico dañado."));
    // A good tile clears any earlier error from the corner.
    if (!tileError_.isEmpty()) {
        tileError_.clear();
        update();
    }
    // The storage gets the raw PNG bytes and the cache the decoded image, so the tile's squares
    // repaint without decoding again.
    storage_.store(key, data);
    decoded_.insert(key, image.release());
    refreshTile(key);
    emit tileStored(key);
}

void MapWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Shift with the left button selects; the left or right button without Shift drags; other
    // buttons go to QWidget.
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier)) {
        mouse_ = Mouse::Selecting;
    } else if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        mouse_ = Mouse::Dragging;
        setCursor(Qt::ClosedHandCursor);
    } else {
        return QWidget::mousePressEvent(event);
    }
    pressPoint_ = lastPoint_ = at;
}

void MapWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (mouse_ == Mouse::Dragging) {
        // The centre moves against the pointer in world pixels: moving the pointer 10 pixels right
        // shifts the centre 10 pixels left, so the map follows the hand.
        setCenter(pixelToGeo(geoToPixel(center_, zoom_) - QPointF(at - lastPoint_), zoom_));
    } else if (mouse_ == Mouse::Selecting) {
        // Only repaints; the box is drawn from pressPoint_ and lastPoint_.
        update();
    }
    lastPoint_ = at;
}

void MapWidget::mouseReleaseEvent(QMouseEvent* event) {
    const Mouse was = mouse_;
    mouse_ = Mouse::Idle;
    unsetCursor();
    if (was == Mouse::Selecting) {
        // The box uses the release position, not the last move.
        const QRectF box = QRectF(pressPoint_, event->position()).normalized();
        // With mouse_ already Idle, this repaint removes the box.
        update();
        if (box.width() >= kMinSelection && box.height() >= kMinSelection)
            zoomToRect(box);
    }
}

void MapWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    // A left double-click leaves the mouse Idle and reports the position under the pointer.
    mouse_ = Mouse::Idle;
    const GeoPoint at = pointToGeo(event->position());
    emit doubleClicked(at.latitude, at.longitude);
}

void MapWidget::wheelEvent(QWheelEvent* event) {
    // One wheel notch is 120 units; smaller deltas, as from fine wheels or touchpads, give zero
    // steps and are ignored.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    // Zoom about the pointer: the place under it stays under it.
    const QPointF pointer = event->position();
    const GeoPoint under = pointToGeo(pointer);
    setZoom(zoom_ + steps);
    const QPointF offset = pointer - QPointF(width() / 2.0, height() / 2.0);
    // New centre = the place's world pixel at the new zoom less the pointer's offset from the
    // widget's middle; if the zoom was clamped unchanged, this gives back the same centre.
    setCenter(pixelToGeo(geoToPixel(under, zoom_) - offset, zoom_));
}

} // namespace orva::platform::map
