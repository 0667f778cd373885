// Tile storage: the memory cap in bytes, the files under the provider's folder, and the
// provider registry that names that folder.
#include "platform/map/tileprovider.h"
#include "platform/map/tilestorage.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orva::platform::map;

namespace {

QByteArray bytes(int size, char fill) {
    return QByteArray(size, fill);
}

TEST(MapStorage, MemoryNeverHoldsMoreThanItsCap) {
    // A 1000-byte cap with 300-byte tiles holds three. Storing a fourth pushes out the oldest, so
    // after ten stores columns 7, 8 and 9 remain, 900 bytes in all.
    TileStorage storage(QString(), 1000);
    for (int column = 0; column < 10; ++column) {
        storage.store({5, column, 0}, bytes(300, char('a' + column)));
        EXPECT_LE(storage.memoryBytes(), 1000);
    }
    EXPECT_EQ(storage.memoryBytes(), 900);
    // The latest tiles stay; the oldest went.
    EXPECT_EQ(storage.fetch({5, 9, 0}), bytes(300, 'j'));
    EXPECT_FALSE(storage.fetch({5, 0, 0}).has_value());
    // A tile larger than the whole cap is not kept in memory.
    storage.store({5, 0, 1}, bytes(1001, 'x'));
    EXPECT_FALSE(storage.inMemory({5, 0, 1}));
    EXPECT_LE(storage.memoryBytes(), 1000);
}

TEST(MapStorage, TheDefaultCapIsFiftyMillionBytes) {
    EXPECT_EQ(TileStorage::kDefaultMemoryBytes, 50'000'000);
    TileStorage storage{QString()};
    // 49,999,000 plus 2,000 bytes is just over the cap, so keeping the newer tile in memory means
    // the older one has to go.
    storage.store({1, 0, 0}, bytes(49'999'000, 'p'));
    storage.store({1, 1, 0}, bytes(2'000, 'q'));
    EXPECT_LE(storage.memoryBytes(), 50'000'000);
    EXPECT_TRUE(storage.inMemory({1, 1, 0}));
}

struct PathCase {
    TileKey key;
    const char* relative;
};

TEST(MapStorage, TilesAreFilesByZoomColumnAndRow) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath("Map/OpenStreetMap");
    const PathCase cases[] = {
        {{1, 0, 0}, "1/0/0.png"},
        {{6, 16, 28}, "6/16/28.png"},
        {{20, 1048575, 524288}, "20/1048575/524288.png"},
    };
    {
        // Constructing the storage creates its folder. The 10-byte cap is below every tile's size
        // here, so these tiles are kept only as files.
        TileStorage storage(folder, 10);
        EXPECT_TRUE(QDir(folder).exists());
        for (const PathCase& c : cases) {
            EXPECT_EQ(storage.filePath(c.key), folder + "/" + c.relative);
            storage.store(c.key, QByteArray("tile ") + c.relative);
            QFile file(folder + "/" + c.relative);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.relative;
            EXPECT_EQ(file.readAll(), QByteArray("tile ") + c.relative);
        }
    }
    // A new session reads them back from the files.
    TileStorage later(folder);
    for (const PathCase& c : cases)
        EXPECT_EQ(later.fetch(c.key), QByteArray("tile ") + c.relative);
    EXPECT_FALSE(later.fetch({2, 1, 1}).has_value());
}

TEST(MapStorage, TheDefaultFolderIsUnderTheUsersCacheFolder) {
    EXPECT_EQ(TileStorage::defaultFolder("OpenStreetMap"),
              QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                  "/Map/OpenStreetMap");
}

TEST(MapProviders, OpenStreetMapIsTheDefaultAndCanBeConfigured) {
    TileProviders providers;
    const TileProvider& osm = providers.find("openstreetmap");
    EXPECT_EQ(osm.name, "OpenStreetMap");
    EXPECT_EQ(osm.storageId, "OpenStreetMap");
    EXPECT_FALSE(osm.userAgent.isEmpty());
    EXPECT_EQ(osm.tileUrl(6, 16, 28).toString(), "https://tile.openstreetmap.org/6/16/28.png");

    // The third field is a URL pattern whose {z}, {x} and {y} become zoom, column and row, as the
    // 3-2-1 URL below shows; the fourth field is the User-Agent.
    providers.add({"Local", "Local", "http://127.0.0.1:1/t/{z}-{x}-{y}", "Test/1"});
    EXPECT_EQ(providers.find("LOCAL").storageId, "Local");
    // find matches names regardless of case and answers an unknown name with OpenStreetMap rather
    // than failing.
    EXPECT_EQ(providers.find("unknown").name, "OpenStreetMap");
    EXPECT_EQ(providers.find("local").tileUrl(3, 2, 1).toString(), "http://127.0.0.1:1/t/3-2-1");

    // configure replaces the URL pattern and User-Agent of a known provider and returns false for
    // a name it does not know.
    EXPECT_TRUE(providers.configure("OpenStreetMap", "http://127.0.0.1:2/{z}/{x}/{y}.png", "A/2"));
    EXPECT_EQ(providers.find("OpenStreetMap").tileUrl(1, 0, 1).toString(),
              "http://127.0.0.1:2/1/0/1.png");
    EXPECT_EQ(providers.find("OpenStreetMap").userAgent, "A/2");
    EXPECT_FALSE(providers.configure("none", "x", "y"));
}

} // namespace
