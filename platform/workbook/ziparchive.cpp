#include "ziparchive.h"

#include <cstdlib>
#include <cstring>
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
    zip_error_t error;
    zip_error_init(&error);
    // libzip gets a copy of its own: writing into a buffer it does not own shares parts
    // of that buffer with the result, which libzip 1.7 then frees.
    void* copy = nullptr;
    if (!original.isEmpty()) {
        copy = std::malloc(static_cast<std::size_t>(original.size()));
        if (!copy)
            return std::nullopt;
        std::memcpy(copy, original.constData(), static_cast<std::size_t>(original.size()));
    }
    SourceGuard source{
        zip_source_buffer_create(copy, static_cast<zip_uint64_t>(original.size()), 1, &error)};
    zip_error_fini(&error);
    if (!source.source) {
        std::free(copy);
        return std::nullopt;
    }
    // The archive writes its result back into the source, read below.
    zip_source_keep(source.source);
    zip_error_init(&error);
    zip_t* archive =
        zip_open_from_source(source.source, original.isEmpty() ? ZIP_TRUNCATE : 0, &error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(source.source); // the reference the failed open did not take
        return std::nullopt;
    }
    for (auto it = replaced.cbegin(); it != replaced.cend(); ++it) {
        const QByteArray name = it.key().toUtf8();
        zip_source_t* data = zip_source_buffer(archive, it.value().constData(),
                                               static_cast<zip_uint64_t>(it.value().size()), 0);
        if (!data) {
            zip_discard(archive);
            return std::nullopt;
        }
        const zip_int64_t index = zip_name_locate(archive, name.constData(), 0);
        zip_int64_t written = index;
        if (index >= 0) {
            if (zip_file_replace(archive, static_cast<zip_uint64_t>(index), data, 0) != 0)
                written = -1;
        } else {
            written = zip_file_add(archive, name.constData(), data, ZIP_FL_ENC_UTF_8);
        }
        if (written < 0) {
            zip_source_free(data);
            zip_discard(archive);
            return std::nullopt;
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(written), ZIP_CM_DEFLATE, 0);
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return std::nullopt;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(source.source, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        zip_source_open(source.source) != 0)
        return std::nullopt;
    QByteArray out(static_cast<qsizetype>(stat.size), '\0');
    const zip_int64_t got = zip_source_read(source.source, out.data(), stat.size);
    zip_source_close(source.source);
    if (got != static_cast<zip_int64_t>(stat.size))
        return std::nullopt;
    return out;
}

} // namespace orva::platform::workbook
