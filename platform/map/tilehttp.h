#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>

namespace orva::platform::map {

/// What one tile download gave: the body on success, else a Spanish error text.
struct TileDownload {
    QByteArray data;
    QString error;
};

/// One worker's HTTP client for tiles. Keeps its connection between tiles; certificates
/// are always checked; a server that stops sending is given up after a few seconds.
class TileHttpClient {
public:
    /// stop, when given, ends a transfer under way as soon as it turns true.
    explicit TileHttpClient(const std::atomic<bool>* stop = nullptr);
    ~TileHttpClient();
    TileHttpClient(const TileHttpClient&) = delete;
    TileHttpClient& operator=(const TileHttpClient&) = delete;

    /// caFile: the authorities trusted (PEM file); empty for the system's.
    TileDownload get(const QByteArray& url, const QByteArray& userAgent,
                     const QByteArray& caFile = {});

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
};

} // namespace orva::platform::map
