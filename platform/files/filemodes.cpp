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

#ifdef Q_OS_UNIX
namespace {

/// The process's umask. Linux tells it in /proc without touching it: setting it to read
/// it would, for that instant, let another thread create files open to everyone.
mode_t currentUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return static_cast<mode_t>(mask);
            }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace
#endif

void makeExportFile(const QString& path) {
#ifdef Q_OS_UNIX
    const mode_t mask = currentUmask();
    const mode_t mode = (0666 & ~mask) & ~static_cast<mode_t>(S_IWGRP | S_IWOTH);
    ::chmod(QFile::encodeName(path).constData(), mode);
#else
    Q_UNUSED(path);
#endif
}

} // namespace orva::platform::files
