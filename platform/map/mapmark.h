#pragma once

#include "platform/map/mercator.h"

#include <QString>

namespace orva::platform::map {

/// A point drawn on the map with its caption; the layer number tells kinds of marks apart.
struct MapMark {
    GeoPoint position;
    QString caption;
    int layer = 0;
};

} // namespace orva::platform::map
