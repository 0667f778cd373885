// Web Mercator: known places at known zooms, and the way back from pixels to degrees.
#include "platform/map/mercator.h"

#include <gtest/gtest.h>

using namespace orva::platform::map;

namespace {

struct Known {
    const char* place;
    GeoPoint point;
    int zoom;
    double x, y;     // world pixel
    int column, row; // the tile that holds it
};

// The expected values follow from a world of 256 × 2^zoom pixels. For example, null island at zoom
// 1 sits at 256,256 in a 512-pixel world, the middle of tile 1,1.
const Known kKnown[] = {
    {"null island", {0, 0}, 1, 256.0, 256.0, 1, 1},
    {"Berlin", {52.52, 13.405}, 10, 140833.22311111112, 85971.47767488271, 550, 335},
    {"Chetumal area",
     {20.20987382604745, -87.46372354057459},
     6,
     4211.428759753405,
     7252.537944475483,
     16,
     28},
    {"Sydney", {-33.8688, 151.2093}, 12, 964717.0082133333, 629242.3326656377, 3768, 2457},
    {"north-west corner", {kMaxLatitude, -180}, 3, 0.0, 0.0, 0, 0},
    {"south-east corner", {-kMaxLatitude, 179.999999}, 1, 512.0, 512.0, 1, 1},
};

TEST(MapMercator, KnownPointsGiveKnownPixelsAndTiles) {
    for (const Known& known : kKnown) {
        SCOPED_TRACE(known.place);
        const QPointF pixel = geoToPixel(known.point, known.zoom);
        EXPECT_NEAR(pixel.x(), known.x, 1e-3);
        EXPECT_NEAR(pixel.y(), known.y, 1e-3);
        // The south-east corner at zoom 1 lands on pixel 512, and 512 / 256 = 2 is past the last
        // column, so the tile index is capped at 2^zoom − 1.
        EXPECT_EQ(std::min(int(pixel.x() / kTileSize), (1 << known.zoom) - 1), known.column);
        EXPECT_EQ(std::min(int(pixel.y() / kTileSize), (1 << known.zoom) - 1), known.row);
    }
}

TEST(MapMercator, PixelsGoBackToTheSameDegrees) {
    for (const Known& known : kKnown) {
        SCOPED_TRACE(known.place);
        // Every zoom in the allowed range, not only the listed one, must map back to the same
        // degrees within 1e-9.
        for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
            const GeoPoint back = pixelToGeo(geoToPixel(known.point, zoom), zoom);
            EXPECT_NEAR(back.latitude, known.point.latitude, 1e-9);
            EXPECT_NEAR(back.longitude, known.point.longitude, 1e-9);
        }
    }
}

TEST(MapMercator, LatitudesBeyondTheSquareWorldStayOnItsEdge) {
    // Latitudes beyond kMaxLatitude are clamped to the top and bottom pixel rows.
    EXPECT_NEAR(geoToPixel({89.9, 0}, 2).y(), 0.0, 1e-6);
    EXPECT_NEAR(geoToPixel({-89.9, 0}, 2).y(), worldSize(2), 1e-6);
    EXPECT_DOUBLE_EQ(worldSize(20), 256.0 * 1048576);
}

} // namespace
