/*
 * Converts between degrees and the pixels of the spherical Web Mercator world, a square worldSize
 * pixels wide at each zoom.
 */
#include "platform/map/mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orva::platform::map {

double worldSize(int zoom) {
    // 256·2^zoom: zoom 1 gives 512, zoom 2 gives 1024.
    return std::ldexp(double(kTileSize), zoom);
}

QPointF geoToPixel(GeoPoint point, int zoom) {
    const double size = worldSize(zoom);
    const double latitude =
        std::clamp(point.latitude, -kMaxLatitude, kMaxLatitude) * std::numbers::pi / 180;
    const double x = (point.longitude + 180) / 360 * size;
    const double y =
        (1 - std::log(std::tan(latitude) + 1 / std::cos(latitude)) / std::numbers::pi) / 2 * size;
    return {x, y};
}

GeoPoint pixelToGeo(QPointF pixel, int zoom) {
    const double size = worldSize(zoom);
    const double n = std::numbers::pi * (1 - 2 * pixel.y() / size);
    // The latitude is the inverse of geoToPixel's y; the longitude is left unwrapped.
    return {std::atan(std::sinh(n)) * 180 / std::numbers::pi, pixel.x() / size * 360 - 180};
}

} // namespace orva::platform::map
