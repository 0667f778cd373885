#pragma once
// Where the polling-station map takes its tiles from and which geocoding service it asks:
// the settings file "mapa.ini" beside the program. Every key may be left out.
//
//   [Geocodificacion]
//   Servidor=https://nominatim.openstreetmap.org   base address of the service
//   Correo=soporte@orva.example                     contact address sent to the service
//   Token=Orva                                      the program's name in the User-Agent
//   Certificados=                                   PEM file of trusted authorities
//   [Mapa]
//   Proveedor=OpenStreetMap                         registered tile provider
//   Url=                                            its tile address ({z}, {x}, {y})
//   AgenteUsuario=                                  User-Agent of tile requests
//   Certificados=                                   PEM file of trusted authorities
//   Carpeta=                                        cache folder instead of the user's
#include "platform/geocoding/geocoding.h"

#include <QString>

namespace orva::casillas {

struct ConfiguracionMapa {
    platform::geocoding::GeocodingService geocodificacion{
        QStringLiteral("https://nominatim.openstreetmap.org"),
        QStringLiteral("soporte@orva.example"), QStringLiteral("Orva"), QString()};
    QString proveedor = QStringLiteral("OpenStreetMap");
    QString urlMosaicos;      ///< empty: the provider's own
    QByteArray agenteUsuario; ///< empty: the provider's own
    QString certificadosMosaicos;
    QString carpetaMosaicos; ///< empty: the user's cache folder
};

/// The settings of `archivo`, the defaults above for what it does not say (or when it
/// cannot be read).
ConfiguracionMapa LeerConfiguracionMapa(const QString& archivo);

/// What is wrong in `c` for the user to fix in mapa.ini: the service and tile addresses
/// must be http(s) addresses ("https://servidor/…"); empty when all is well.
QString ProblemasConfiguracionMapa(const ConfiguracionMapa& c);

/// "mapa.ini" in the program's folder.
QString ArchivoConfiguracionMapa();

/// The settings a window opened now takes: those given to EstablecerConfiguracionMapa,
/// else the settings file read again.
ConfiguracionMapa ConfiguracionMapaActual();

/// Fixes the settings for the rest of the process (tests point the map at local servers).
void EstablecerConfiguracionMapa(const ConfiguracionMapa& configuracion);

} // namespace orva::casillas
