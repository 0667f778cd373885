/*
 * TileProvider fills its URL template with a tile's zoom, column and row; TileProviders keeps the
 * providers in order of registration, OpenStreetMap first, and finds them by name regardless of
 * case.
 */
#include "platform/map/tileprovider.h"

namespace orva::platform::map {

QUrl TileProvider::tileUrl(int zoom, int column, int row) const {
    QString text = urlTemplate;
    // Each placeholder is replaced wherever it appears: zoom 3, column 5, row 2 turn
    // ".../{z}/{x}/{y}.png" into ".../3/5/2.png".
    text.replace(QLatin1String("{z}"), QString::number(zoom))
        .replace(QLatin1String("{x}"), QString::number(column))
        .replace(QLatin1String("{y}"), QString::number(row));
    return QUrl(text);
}

TileProviders::TileProviders() {
    // The tile servers' usage policy asks every client to name itself.
    add({QStringLiteral("OpenStreetMap"), QStringLiteral("OpenStreetMap"),
         QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png"),
         QByteArrayLiteral("Orva/1.0 (mapa de casillas)")});
}

void TileProviders::add(TileProvider provider) {
    providers_.push_back(std::move(provider));
}

const TileProvider& TileProviders::find(const QString& name) const {
    for (const TileProvider& provider : providers_)
        if (provider.name.compare(name, Qt::CaseInsensitive) == 0)
            return provider;
    // providers_ only grows from the one added in the constructor, so front always exists.
    return providers_.front();
}

bool TileProviders::configure(const QString& name, const QString& urlTemplate,
                              const QByteArray& userAgent) {
    // Only the first match changes; its storageId and caFile stay as they were.
    for (TileProvider& provider : providers_)
        if (provider.name.compare(name, Qt::CaseInsensitive) == 0) {
            provider.urlTemplate = urlTemplate;
            provider.userAgent = userAgent;
            return true;
        }
    return false;
}

} // namespace orva::platform::map
