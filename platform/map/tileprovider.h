#pragma once

#include <QString>
#include <QUrl>
#include <vector>

namespace orva::platform::map {

/// A tile server: where tiles come from and under which folder they are kept.
struct TileProvider {
    QString name;        ///< shown and searched, e.g. "OpenStreetMap"
    QString storageId;   ///< folder name of its tiles in the file cache
    QString urlTemplate; ///< with {z}, {x} and {y} for zoom, column and row
    QByteArray userAgent;
    /// Certificates of the authorities trusted for this server (PEM file); empty for
    /// the system's. Certificates are checked either way.
    QString caFile{};

    QUrl tileUrl(int zoom, int column, int row) const;
};

/// The known tile providers; OpenStreetMap is registered from the start.
class TileProviders {
public:
    TileProviders();

    void add(TileProvider provider);
    const std::vector<TileProvider>& all() const { return providers_; }
    /// The provider of that name (case-insensitive), or else the first one registered.
    const TileProvider& find(const QString& name) const;
    /// Changes where a registered provider's tiles come from; false when it is unknown.
    bool configure(const QString& name, const QString& urlTemplate, const QByteArray& userAgent);

private:
    std::vector<TileProvider> providers_;
};

} // namespace orva::platform::map
