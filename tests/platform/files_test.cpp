// What the program leaves on disk: the map's tile cache is the user's alone, and an
// export takes the user's umask without ever being writable by the group or by everyone.
#include "platform/files/filemodes.h"
#include "platform/map/tilestorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace orva::platform;

namespace {

mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

/// Sets the process's umask for the life of the object.
struct Umask {
    explicit Umask(mode_t mask) : previous(::umask(mask)) {}
    ~Umask() { ::umask(previous); }
    mode_t previous;
};

TEST(FileModes, TheTileCacheIsTheUsersAlone) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    Umask shared(002); // a desktop that makes new files group-writable
    const QString folder = root.filePath("cache/Map/OpenStreetMap");
    map::TileStorage storage(folder, 10);
    storage.store({6, 16, 28}, "tile");
    for (const QString& path : {root.filePath("cache"), root.filePath("cache/Map"), folder,
                                folder + "/6", folder + "/6/16"})
        EXPECT_EQ(modeOf(path), 0700u) << path.toStdString();
    EXPECT_EQ(modeOf(folder + "/6/16/28.png"), 0600u);
}

TEST(FileModes, AnExportFollowsTheUmaskButIsNeverWritableByOthers) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const struct {
        mode_t umask;
        mode_t mode;
    } cases[] = {{022, 0644}, {002, 0644}, {000, 0644}, {077, 0600}, {027, 0640}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.umask);
        Umask mask(c.umask);
        const QString path = root.filePath(QStringLiteral("lista%1.xlsx").arg(c.umask));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        QFile::setPermissions(path, QFileDevice::Permissions(0x7777)); // as a partial file might
        files::makeExportFile(path);
        EXPECT_EQ(modeOf(path), c.mode);
    }
}

} // namespace
