#include "platform/map/tilestorage.h"
#include "platform/files/filemodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace orva::platform::map {

TileStorage::TileStorage(QString folder, qsizetype memoryBytes)
    : folder_(std::move(folder)), memory_(memoryBytes) {
    // Tiles show where the organisation's stations are: the cache is the user's alone.
    if (!folder_.isEmpty())
        files::makePrivateFolder(folder_);
}

QString TileStorage::defaultFolder(const QString& storageId) {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("Map/") + storageId);
}

QString TileStorage::filePath(TileKey key) const {
    if (folder_.isEmpty())
        return {};
    return QStringLiteral("%1/%2/%3/%4.png")
        .arg(folder_)
        .arg(key.zoom)
        .arg(key.column)
        .arg(key.row);
}

std::optional<QByteArray> TileStorage::fetch(TileKey key) {
    if (const QByteArray* data = memory_.object(key))
        return *data;
    const QString path = filePath(key);
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = file.readAll();
    if (data.isEmpty())
        return std::nullopt;
    keepInMemory(key, data);
    return data;
}

void TileStorage::store(TileKey key, const QByteArray& data) {
    keepInMemory(key, data);
    const QString path = filePath(key);
    if (path.isEmpty())
        return;
    // A tile that cannot be written is only lost for the next session: it is asked again.
    files::makePrivateFolder(QFileInfo(path).path());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        files::makePrivateFile(path);
}

void TileStorage::keepInMemory(TileKey key, const QByteArray& data) {
    // A tile larger than the whole cap is not kept (QCache refuses it and frees it).
    memory_.insert(key, new QByteArray(data), data.size());
}

} // namespace orva::platform::map
