/*
 * Cuts a face down to the glyphs a PDF shows. Qt gives a face's tables but not its file, so
 * fontFile rebuilds an sfnt file from the tables of kTables, with its directory and checksums.
 * SubsetFont hands that file to HarfBuzz's subsetter with the requested glyphs plus glyph 0, glyph
 * numbers kept, and copies the result out before the HbPtr holders release the HarfBuzz objects.
 */
#include "platform/report/fontsubset.h"

#include <QtEndian>
#include <algorithm>
#include <hb-subset.h>
#include <memory>

namespace orva::platform::report {
namespace {

/// The tables a PDF reader may need to draw TrueType or CFF glyphs.
constexpr const char* kTables[] = {"CFF ", "OS/2", "cmap", "cvt ", "fpgm", "gasp", "glyf", "head",
                                   "hhea", "hmtx", "loca", "maxp", "name", "post", "prep"};

void put16(QByteArray& out, quint16 v) {
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v & 0xFF);
}
void put32(QByteArray& out, quint32 v) {
    put16(out, static_cast<quint16>(v >> 16));
    put16(out, static_cast<quint16>(v & 0xFFFF));
}

// Big-endian 32-bit words of the table, the last one padded with zero bytes, summed with unsigned
// wrap-around.
quint32 checksum(const QByteArray& table) {
    quint32 sum = 0;
    QByteArray padded = table;
    while (padded.size() % 4)
        padded += '\0';
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += qFromBigEndian<quint32>(padded.constData() + i);
    return sum;
}

/// A font file rebuilt from the face's tables: Qt gives a face's tables, not its file.
QByteArray fontFile(const QRawFont& face) {
    // Appended in kTables order, which is already ascending by tag bytes (capitals first), so the
    // directory comes out sorted.
    std::vector<std::pair<QByteArray, QByteArray>> tables; // tag, data (sorted by tag)
    for (const char* tag : kTables) {
        const QByteArray data = face.fontTable(tag);
        if (!data.isEmpty())
            tables.emplace_back(QByteArray(tag, 4), data);
    }
    if (tables.empty())
        return {};
    const bool cff =
        std::any_of(tables.begin(), tables.end(), [](const auto& t) { return t.first == "CFF "; });
    const auto count = static_cast<quint16>(tables.size());
    // For 15 tables: power 8 and log 3, so the header below holds 128, 3 and 15*16-128 = 112.
    quint16 power = 1, log = 0;
    while (power * 2 <= count)
        power *= 2, ++log;
    QByteArray out;
    put32(out, cff ? 0x4F54544F : 0x00010000);
    put16(out, count);
    put16(out, static_cast<quint16>(power * 16));
    put16(out, log);
    put16(out, static_cast<quint16>(count * 16 - power * 16));
    // Data starts after the 12-byte header and one 16-byte record per table; each offset is
    // rounded up to four bytes, just as the data below is padded.
    quint32 offset = 12 + 16u * count;
    for (const auto& [tag, data] : tables) {
        out += tag;
        put32(out, checksum(data));
        put32(out, offset);
        put32(out, static_cast<quint32>(data.size()));
        offset += (static_cast<quint32>(data.size()) + 3) & ~3u;
    }
    for (const auto& [tag, data] : tables) {
        out += data;
        while (out.size() % 4)
            out += '\0';
    }
    return out;
}

struct HbDelete {
    void operator()(hb_blob_t* b) const { hb_blob_destroy(b); }
    void operator()(hb_face_t* f) const { hb_face_destroy(f); }
    void operator()(hb_subset_input_t* i) const { hb_subset_input_destroy(i); }
};
template <typename T> using HbPtr = std::unique_ptr<T, HbDelete>;

} // namespace

bool HasCffOutlines(const QRawFont& face) {
    return !face.fontTable("CFF ").isEmpty();
}

QByteArray SubsetFont(const QRawFont& face, const std::vector<quint32>& glyphs) {
    const QByteArray file = fontFile(face);
    if (file.isEmpty())
        return {};
    // The blob reads file's bytes in place: file, declared first, outlives every HarfBuzz object
    // here.
    HbPtr<hb_blob_t> blob(hb_blob_create(file.constData(), static_cast<unsigned>(file.size()),
                                         HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    HbPtr<hb_face_t> source(hb_face_create(blob.get(), 0));
    HbPtr<hb_subset_input_t> input(hb_subset_input_create_or_fail());
    if (!input)
        return {};
    hb_set_t* keep = hb_subset_input_glyph_set(input.get());
    // Glyph 0 is kept even when glyphs lacks it.
    hb_set_add(keep, 0);
    for (quint32 g : glyphs)
        hb_set_add(keep, g);
    // The page text names glyphs by their number in the whole face.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS);
    HbPtr<hb_face_t> subset(hb_subset_or_fail(source.get(), input.get()));
    if (!subset)
        return {};
    HbPtr<hb_blob_t> result(hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    const char* data = hb_blob_get_data(result.get(), &length);
    // Copied while result still holds the subset face's blob.
    return QByteArray(data, static_cast<qsizetype>(length));
}

} // namespace orva::platform::report
