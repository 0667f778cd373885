#pragma once
// The pin of the grid's "Ubicación" column: the station has a place on the map.
#include <QIcon>

namespace orva::casillas {

const QIcon& IconoUbicacion();

} // namespace orva::casillas
