/*
 * Waiting keys form a first-in queue; a worker takes the front, moves it to running_, downloads it
 * outside the lock with its own client, and posts the result as a queued call to the owning
 * thread, where finish removes it from running_ and emits tileDownloaded. One mutex guards
 * waiting_, running_ and stopping_, and the condition variable wakes idle workers.
 */
#include "platform/map/tilequeue.h"

#include "platform/map/tilehttp.h"

#include <QFile>

#include <algorithm>

namespace orva::platform::map {

TileQueue::TileQueue(TileProvider provider, int threads, QObject* parent)
    : QObject(parent), provider_(std::move(provider)) {
    qRegisterMetaType<TileKey>();
    // At least one worker, even when threads is 0 or negative.
    for (int i = 0; i < std::max(1, threads); ++i)
        workers_.emplace_back([this] { work(); });
}

TileQueue::~TileQueue() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so a worker cannot miss it between checking its condition and
        // starting to wait.
        stopping_ = true;
        waiting_.clear();
    }
    // Interrupts downloads under way; join then waits for every worker to leave.
    abort_ = true;
    wake_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
    // Calls already queued to this object are discarded with it.
}

void TileQueue::request(TileKey key) {
    {
        std::lock_guard lock(mutex_);
        // A key waiting or still running is not queued again.
        if (std::ranges::find(waiting_, key) != waiting_.end() ||
            std::ranges::find(running_, key) != running_.end())
            return;
        waiting_.push_back(key);
    }
    wake_.notify_one();
}

void TileQueue::setVisibleArea(int zoom, const QRect& tiles) {
    std::lock_guard lock(mutex_);
    // Keys of another zoom or outside the rectangle are dropped; running downloads are not
    // touched.
    std::erase_if(waiting_, [&](TileKey key) {
        return key.zoom != zoom || !tiles.contains(key.column, key.row);
    });
}

bool TileQueue::isPending(TileKey key) const {
    std::lock_guard lock(mutex_);
    return std::ranges::find(waiting_, key) != waiting_.end() ||
           std::ranges::find(running_, key) != running_.end();
}

void TileQueue::work() {
    TileHttpClient client(&abort_);
    for (;;) {
        TileKey key;
        {
            std::unique_lock lock(mutex_);
            // The predicate guards against spurious wakeups; stopping_ comes first, so waiting
            // work is abandoned.
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_)
                return;
            key = waiting_.front();
            waiting_.pop_front();
            running_.push_back(key);
        }
        // Runs outside the lock so requests and other workers are not held up.
        const TileDownload download =
            client.get(provider_.tileUrl(key.zoom, key.column, key.row).toEncoded(),
                       provider_.userAgent, QFile::encodeName(provider_.caFile));
        // Still marked as running until the owner has it, so that it is not asked twice.
        QMetaObject::invokeMethod(
            this, [this, key, download] { finish(key, download.data, download.error); },
            Qt::QueuedConnection);
    }
}

// Runs on the owning thread; removes one running entry for the key.
void TileQueue::finish(TileKey key, const QByteArray& data, const QString& error) {
    {
        std::lock_guard lock(mutex_);
        if (auto found = std::ranges::find(running_, key); found != running_.end())
            running_.erase(found);
    }
    emit tileDownloaded(key, data, error);
}

} // namespace orva::platform::map
