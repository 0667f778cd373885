/*
 * Builds the request URLs for the "reverse" and "search" calls of a Nominatim-style service and
 * sends them through httpsGet. Each call sends the User-Agent and CA file taken from
 * GeocodingService. requestUrl joins the trimmed host, the path and the query, and ask wraps the
 * HTTPS call. ObtenerDireccion keeps only the "display_name" string of the answer, and
 * BuscarDireccion keeps the whole JSON array. Any failure along the way ends as an empty string or
 * nullopt.
 */
#include "platform/geocoding/geocoding.h"

#include "platform/geocoding/geocodinghttp.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <utility>
#include <vector>

namespace orva::platform::geocoding {

namespace {

using Query = std::vector<std::pair<const char*, QString>>;

/// The service's address, the path and the query with every value percent-encoded.
QByteArray requestUrl(const GeocodingService& service, const char* path, const Query& query) {
    QByteArray url = service.host.trimmed().toUtf8();
    while (url.endsWith('/'))
        url.chop(1);
    url += '/';
    url += path;
    // The first pair gets "?" and every later one "&". Keys go in as they are and only values are
    // percent-encoded. An empty value still writes its key, so an empty country code gives
    // "countrycodes=".
    char separator = '?';
    for (const auto& [key, value] : query) {
        url += separator;
        url += key;
        url += '=';
        url += QUrl::toPercentEncoding(value);
        separator = '&';
    }
    return url;
}

// Eight fixed decimals, so -99.1332 is sent as "-99.13320000".
QString degrees(double value) {
    return QString::number(value, 'f', 8); // always "." as the decimal separator
}

std::optional<QByteArray> ask(const GeocodingService& service, const QByteArray& url,
                              const std::atomic<bool>* stop) {
    // A null `stop` is passed on as it is; the request then runs until it ends or times out.
    return httpsGet({url, userAgent(service), service.caFile, stop});
}

} // namespace

QByteArray userAgent(const GeocodingService& service) {
    return (service.token + QStringLiteral("/1.0 (") + service.email + QStringLiteral(")"))
        .toUtf8();
}

QByteArray reverseUrl(const GeocodingService& service, double longitude, double latitude) {
    // Latitude goes in the query before longitude, although the function takes longitude first.
    return requestUrl(service, "reverse",
                      {{"format", QStringLiteral("jsonv2")},
                       {"lat", degrees(latitude)},
                       {"lon", degrees(longitude)},
                       {"addressdetails", QStringLiteral("1")},
                       {"zoom", QStringLiteral("18")},
                       {"email", service.email}});
}

QByteArray searchUrl(const GeocodingService& service, const QString& text,
                     const QString& countryCode, int limit) {
    return requestUrl(service, "search",
                      {{"format", QStringLiteral("jsonv2")},
                       {"q", text},
                       {"limit", QString::number(limit)},
                       {"countrycodes", countryCode},
                       {"addressdetails", QStringLiteral("1")},
                       {"accept-language", QStringLiteral("es")},
                       {"email", service.email}});
}

QString ObtenerDireccion(const GeocodingService& service, double longitude, double latitude,
                         const std::atomic<bool>* stop) {
    const std::optional<QByteArray> body =
        ask(service, reverseUrl(service, longitude, latitude), stop);
    if (!body)
        return {};
    // A body that is not JSON gives a null document, which is not an object either. A missing
    // "display_name" reads as an empty string.
    const QJsonDocument answer = QJsonDocument::fromJson(*body);
    if (!answer.isObject())
        return {};
    return answer.object().value(QLatin1String("display_name")).toString();
}

std::optional<QJsonArray> BuscarDireccion(const GeocodingService& service, const QString& text,
                                          const QString& countryCode, int limit,
                                          const std::atomic<bool>* stop) {
    const std::optional<QByteArray> body =
        ask(service, searchUrl(service, text, countryCode, limit), stop);
    if (!body)
        return std::nullopt;
    const QJsonDocument answer = QJsonDocument::fromJson(*body);
    // An answer that parses as an object rather than an array is treated as no results.
    if (!answer.isArray())
        return std::nullopt;
    return answer.array();
}

} // namespace orva::platform::geocoding
