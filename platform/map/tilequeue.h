#pragma once

#include "platform/map/tileprovider.h"
#include "platform/map/tilestorage.h"

#include <QObject>
#include <QRect>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace orva::platform::map {

/// Downloads tiles on a few background threads. Each finished download is handed to the
/// thread that owns the queue (the window's) through a queued call, as tileDownloaded.
/// The workers touch nothing but their own request; the tile storage and the map are
/// written only by the owning thread.
class TileQueue : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultThreads = 3;

    explicit TileQueue(TileProvider provider, int threads = kDefaultThreads,
                       QObject* parent = nullptr);
    ~TileQueue() override;

    /// Asks for a tile; a tile already waiting or downloading is not asked twice.
    void request(TileKey key);
    /// Forgets waiting tiles outside the visible columns and rows of that zoom; those
    /// still on screen keep their place.
    void setVisibleArea(int zoom, const QRect& tiles);
    /// True while the tile waits or downloads.
    bool isPending(TileKey key) const;

signals:
    /// On the owning thread: data is empty and error set when the download failed.
    void tileDownloaded(orva::platform::map::TileKey key, QByteArray data, QString error);

private:
    void work();
    void finish(TileKey key, const QByteArray& data, const QString& error);

    const TileProvider provider_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<TileKey> waiting_;
    std::vector<TileKey> running_;
    bool stopping_ = false;
    std::atomic<bool> abort_{false}; ///< ends downloads under way when the queue closes
    std::vector<std::thread> workers_;
};

} // namespace orva::platform::map

Q_DECLARE_METATYPE(orva::platform::map::TileKey)
