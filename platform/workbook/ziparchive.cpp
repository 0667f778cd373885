#include "ziparchive.h"

#include <zip.h>

namespace orva::platform::workbook {
namespace {

/// No single part of a workbook comes near this; a larger entry is a damaged or hostile
/// file, not something to allocate.
constexpr zip_uint64_t maxEntrySize = 512u * 1024u * 1024u;

struct SourceGuard {
    zip_source_t* source;
    ~SourceGuard() {
        if (source)
            zip_source_free(source);
    }
};

} // namespace

ZipReader::ZipReader(const QByteArray& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(
        bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    if (source) {
        archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!archive_)
            zip_source_free(source);
    }
    zip_error_fini(&error);
}

ZipReader::~ZipReader() {
    if (archive_)
        zip_discard(archive_);
}

QStringList ZipReader::names() const {
    QStringList out;
    if (!archive_)
        return out;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0))
            out << QString::fromUtf8(name);
    }
    return out;
}

std::optional<QByteArray> ZipReader::read(const QString& name) const {
    if (!archive_)
        return std::nullopt;
    const QByteArray utf8 = name.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive_, utf8.constData(), ZIP_FL_ENC_GUESS, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE) || stat.size > maxEntrySize)
        return std::nullopt;
    zip_file_t* file = zip_fopen(archive_, utf8.constData(), 0);
    if (!file)
        return std::nullopt;
    QByteArray data(static_cast<qsizetype>(stat.size), '\0');
    const zip_int64_t got = zip_fread(file, data.data(), stat.size);
    const bool closed = zip_fclose(file) == 0;
    if (got != static_cast<zip_int64_t>(stat.size) || !closed)
        return std::nullopt;
    return data;
}

std::optional<QByteArray> rewriteZip(const QByteArray& original,
                                     const QMap<QString, QByteArray>& replaced) {
    // A new archive: the original's entries in their order, each either replaced or copied
    // compressed as it was, then the added ones. (Editing the original archive in place is
    // many times slower in libzip 1.7 once a large entry is compressed anew.)
    ZipReader source(original);
    if (!original.isEmpty() && !source.isOpen())
        return std::nullopt;
    zip_error_t error;
    zip_error_init(&error);
    SourceGuard target{zip_source_buffer_create(nullptr, 0, 0, &error)};
    zip_error_fini(&error);
    if (!target.source)
        return std::nullopt;
    // The archive writes its result into the target, read below.
    zip_source_keep(target.source);
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(target.source, ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(target.source); // the reference the failed open did not take
        return std::nullopt;
    }
    auto fail = [&] {
        zip_discard(archive);
        return std::nullopt;
    };
    auto addData = [&](const QString& name, const QByteArray& data) {
        zip_source_t* entry =
            zip_source_buffer(archive, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        if (!entry)
            return false;
        const zip_int64_t index =
            zip_file_add(archive, name.toUtf8().constData(), entry, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(entry);
            return false;
        }
        // The level the spreadsheet program itself uses; libzip's default (9) is several
        // times slower for little gain on a large sheet.
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6);
        return true;
    };
    const zip_int64_t count = source.isOpen() ? zip_get_num_entries(source.archive(), 0) : 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(source.archive(), index, ZIP_FL_ENC_RAW);
        if (!name)
            return fail();
        const QString decoded = QString::fromUtf8(zip_get_name(source.archive(), index, 0));
        if (const auto it = replaced.constFind(decoded); it != replaced.cend()) {
            if (!addData(decoded, *it))
                return fail();
            continue;
        }
        zip_source_t* copy =
            zip_source_zip(archive, source.archive(), index, ZIP_FL_COMPRESSED, 0, -1);
        if (!copy)
            return fail();
        const zip_int64_t added = zip_file_add(archive, name, copy, ZIP_FL_ENC_RAW);
        if (added < 0) {
            zip_source_free(copy);
            return fail();
        }
    }
    for (auto it = replaced.cbegin(); it != replaced.cend(); ++it) {
        if (source.isOpen() &&
            zip_name_locate(source.archive(), it.key().toUtf8().constData(), 0) >= 0)
            continue;
        if (!addData(it.key(), it.value()))
            return fail();
    }
    if (zip_close(archive) != 0)
        return fail();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(target.source, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        zip_source_open(target.source) != 0)
        return std::nullopt;
    QByteArray out(static_cast<qsizetype>(stat.size), '\0');
    const zip_int64_t got = zip_source_read(target.source, out.data(), stat.size);
    zip_source_close(target.source);
    if (got != static_cast<zip_int64_t>(stat.size))
        return std::nullopt;
    return out;
}

} // namespace orva::platform::workbook
