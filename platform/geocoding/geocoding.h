#pragma once
// Geocoding on a Nominatim-style service: the address of a map position ("reverse") and
// the places that match a text ("search"). Failures of any kind give an empty address
// or no results, never an error: the map goes on working without the service.
#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <atomic>
#include <optional>

namespace orva::platform::geocoding {

/// Where the service is and how the program introduces itself to it.
struct GeocodingService {
    QString host;   ///< base address, "https://nominatim.openstreetmap.org"
    QString email;  ///< contact address: in the User-Agent and the `email` parameter
    QString token;  ///< the application's name in the User-Agent
    QString caFile; ///< authorities trusted (PEM file); empty for the system's
};

/// "<token>/1.0 (<email>)".
QByteArray userAgent(const GeocodingService& service);

/// The "reverse" request: format=jsonv2, lat and lon with 8 decimals, addressdetails=1,
/// zoom=18 and email.
QByteArray reverseUrl(const GeocodingService& service, double longitude, double latitude);

/// The "search" request: format=jsonv2, q (the text, URL-encoded), limit, countrycodes,
/// addressdetails=1, accept-language=es and email.
QByteArray searchUrl(const GeocodingService& service, const QString& text,
                     const QString& countryCode, int limit);

/// The "display_name" of the place at a position; empty when the answer is not a JSON
/// object with one, or anything fails. Blocks for at most the time-outs: call it off the
/// window's thread.
QString ObtenerDireccion(const GeocodingService& service, double longitude, double latitude,
                         const std::atomic<bool>* stop = nullptr);

/// The places matching `text` (a JSON array of objects with "lat", "lon",
/// "display_name"…); nothing when the answer is not an array or anything fails. Blocks
/// for at most the time-outs: call it off the window's thread.
std::optional<QJsonArray> BuscarDireccion(const GeocodingService& service, const QString& text,
                                          const QString& countryCode, int limit,
                                          const std::atomic<bool>* stop = nullptr);

} // namespace orva::platform::geocoding
