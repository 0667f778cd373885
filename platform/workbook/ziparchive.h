#pragma once
// A zip archive held in memory: the entries of a workbook package read by name, and a
// copy of the archive with some entries replaced or added while every other entry is
// copied as it was (its compressed bytes untouched).
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

struct zip; // libzip's archive

namespace orva::platform::workbook {

class ZipReader {
public:
    /// False from isOpen() when the bytes are not a zip archive. `bytes` must outlive it.
    explicit ZipReader(const QByteArray& bytes);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool isOpen() const { return archive_ != nullptr; }
    QStringList names() const;
    /// The entry's bytes; nothing when there is no such entry or it cannot be read
    /// (damaged, encrypted, larger than a workbook part can be).
    std::optional<QByteArray> read(const QString& name) const;
    ::zip* archive() const { return archive_; }

private:
    ::zip* archive_ = nullptr;
};

/// `original` with the entries of `replaced` written in (replacing those of the same
/// name, the others added at the end) and every other entry copied as it was stored; an
/// empty `original` gives a new archive. Nothing when libzip fails.
std::optional<QByteArray> rewriteZip(const QByteArray& original,
                                     const QMap<QString, QByteArray>& replaced);

} // namespace orva::platform::workbook
