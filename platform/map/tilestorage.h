#pragma once

#include <QByteArray>
#include <QCache>
#include <QString>
#include <optional>

namespace orva::platform::map {

/// One tile's address: zoom, column and row.
struct TileKey {
    int zoom = 0;
    int column = 0;
    int row = 0;
    friend bool operator==(const TileKey&, const TileKey&) = default;
};

inline size_t qHash(const TileKey& key, size_t seed = 0) {
    return ::qHashMulti(seed, key.zoom, key.column, key.row);
}

/// Downloaded tiles: a memory cache capped in bytes over a folder of PNG files
/// ("<zoom>/<column>/<row>.png"), so that tiles survive the session.
class TileStorage {
public:
    static constexpr qsizetype kDefaultMemoryBytes = 50'000'000;

    /// folder: the provider's folder of tile files, created if missing; empty for memory only.
    explicit TileStorage(QString folder, qsizetype memoryBytes = kDefaultMemoryBytes);

    /// The folder of a provider's tiles under the user's cache folder: "Map/<storageId>".
    static QString defaultFolder(const QString& storageId);

    /// The tile's bytes, from memory or else from its file.
    std::optional<QByteArray> fetch(TileKey key);
    /// Keeps a tile in memory and in its file.
    void store(TileKey key, const QByteArray& data);

    QString filePath(TileKey key) const;
    const QString& folder() const { return folder_; }
    qsizetype memoryBytes() const { return memory_.totalCost(); }
    bool inMemory(TileKey key) const { return memory_.contains(key); }

private:
    void keepInMemory(TileKey key, const QByteArray& data);

    QString folder_;
    QCache<TileKey, QByteArray> memory_;
};

} // namespace orva::platform::map
