#pragma once
// The one HTTPS request of the geocoding service: a GET that expects JSON, with the
// service's headers and time-outs. Certificates are always checked.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <optional>

namespace orva::platform::geocoding {

/// How the requests reach the service and name the client.
struct GeocodingRequest {
    QByteArray url;
    QByteArray userAgent;
    /// Certificates of the authorities trusted (PEM file); empty for the system's.
    QString caFile;
    /// When given, a transfer under way ends as soon as it turns true.
    const std::atomic<bool>* stop = nullptr;
};

/// Connecting (TLS handshake included) gives up after this long.
constexpr long kConnectTimeoutMs = 7000;
/// A connected server that sends nothing for this long is given up.
constexpr long kReadTimeoutMs = 10000;

/// The body of a 200 answer; nothing on any failure (refused or untrusted certificate,
/// time-out, another status, stopped). Safe to call from any thread: each call has its
/// own connection.
std::optional<QByteArray> httpsGet(const GeocodingRequest& request);

} // namespace orva::platform::geocoding
