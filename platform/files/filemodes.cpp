#include "platform/files/filemodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace orva::platform::files {

namespace {

constexpr QFileDevice::Permissions kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

bool makePrivateFolder(const QString& path) {
    if (path.isEmpty())
        return false;
    // The missing levels, from the deepest one that exists down to `path`.
    QStringList missing;
    QString level = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo::exists(level)) {
        missing.prepend(level);
        const QString parent = QFileInfo(level).path();
        if (parent == level)
            break;
        level = parent;
    }
    for (const QString& folder : missing)
        if (!QDir().mkdir(folder, kOwnerFolder) && !QFileInfo(folder).isDir())
            return false;
    QFile::setPermissions(path, kOwnerFolder);
    return QFileInfo(path).isDir();
}

void makePrivateFile(const QString& path) {
    QFile::setPermissions(path, kOwnerFile);
}

void makeExportFile(const QString& path) {
#ifdef Q_OS_UNIX
    // The umask can only be read by setting it; it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = (0666 & ~mask) & ~static_cast<mode_t>(S_IWGRP | S_IWOTH);
    ::chmod(QFile::encodeName(path).constData(), mode);
#else
    Q_UNUSED(path);
#endif
}

} // namespace orva::platform::files
