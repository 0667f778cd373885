#pragma once

#include <QPointF>

namespace orva::platform::map {

/// Side of a square map tile, in pixels.
constexpr int kTileSize = 256;
constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 20;
/// Latitudes beyond this are outside the square Web Mercator world.
constexpr double kMaxLatitude = 85.05112877980659;

/// A geographic position in decimal degrees.
struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
};

/// Width and height of the whole world at a zoom, in pixels.
double worldSize(int zoom);

/// Position of a geographic point in the world's pixels at a zoom (x right, y down).
QPointF geoToPixel(GeoPoint point, int zoom);

/// Geographic point at a world pixel of a zoom; the inverse of geoToPixel.
GeoPoint pixelToGeo(QPointF pixel, int zoom);

} // namespace orva::platform::map
