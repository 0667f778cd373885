#pragma once
// The polling stations' row of the catalog pattern: what the window has of its own
// besides its map.
#include "catalogs/definicion.h"

namespace orva::casillas {

/// Field of the icon column that tells which stations are on the map.
inline const QString kCampoUbicacion = QStringLiteral("Ubicacion");

/// The catalog row of frmCasillas (lives for the whole process).
const catalogs::DefCatalogo& DefinicionCasillas();

} // namespace orva::casillas
