#pragma once

#include "platform/map/mapmark.h"
#include "platform/map/mercator.h"
#include "platform/map/tilequeue.h"
#include "platform/map/tilestorage.h"

#include <QCache>
#include <QImage>
#include <QWidget>
#include <vector>

namespace orva::platform::map {

/// The corners of the part of the world on screen.
struct VisibleArea {
    GeoPoint northWest;
    GeoPoint southEast;
};

/// A street map of square tiles: the left or right button drags it, Shift with the left
/// button draws a box to zoom into, the wheel zooms, a double-click reports the position.
/// Tiles come from the storage; missing ones are asked of the queue and drawn when they
/// arrive. Both are the window's and must outlive the widget.
class MapWidget : public QWidget {
    Q_OBJECT
public:
    MapWidget(TileStorage& storage, TileQueue& queue, QWidget* parent = nullptr);

    int zoom() const { return zoom_; }
    int minZoom() const { return minZoom_; }
    int maxZoom() const { return maxZoom_; }
    void setZoomRange(int minimum, int maximum);
    void setZoom(int zoom);
    GeoPoint center() const { return center_; }
    void setCenter(GeoPoint center);

    const std::vector<MapMark>& marks() const { return marks_; }
    /// Adds a mark and returns its index.
    int addMark(GeoPoint position, const QString& caption, int layer);
    void deleteMark(int index);
    /// Deletes every mark of a layer.
    void deleteLayer(int layer);

    /// Geographic position under a point of the widget.
    GeoPoint pointToGeo(QPointF point) const;
    /// Point of the widget where a geographic position is drawn.
    QPointF geoToPoint(GeoPoint position) const;
    /// Shows the part of the map inside a rectangle of the widget as large as fits.
    void zoomToRect(const QRectF& rect);
    VisibleArea visibleArea() const;
    /// Repaints one tile, after it has changed in the storage.
    void refreshTile(TileKey key);
    /// Why the last tile asked for could not be shown, in Spanish; empty once one arrives.
    /// The map shows it in its lower corner, so a grey map is not left unexplained.
    QString tileError() const { return tileError_; }

signals:
    void zoomChanged(int zoom);
    void doubleClicked(double latitude, double longitude);
    /// A downloaded tile was accepted and stored.
    void tileStored(orva::platform::map::TileKey key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPointF topLeftPixel() const;
    const QImage* tileImage(TileKey key);
    void acceptTile(TileKey key, const QByteArray& data, const QString& error);
    void paintMarks(QPainter& painter);

    void paintTileError(QPainter& painter);

    TileStorage& storage_;
    TileQueue& queue_;
    QString tileError_;
    QCache<TileKey, QImage> decoded_{96}; // a large screen's worth of decoded tiles
    int minZoom_ = kMinZoom;
    int maxZoom_ = kMaxZoom;
    int zoom_ = kMinZoom;
    GeoPoint center_;
    std::vector<MapMark> marks_;
    enum class Mouse { Idle, Dragging, Selecting } mouse_ = Mouse::Idle;
    QPoint pressPoint_;
    QPoint lastPoint_;
};

} // namespace orva::platform::map
