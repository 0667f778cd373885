#pragma once
// Bytes compressed into a zlib stream, as PDF's FlateDecode filter reads them. The page
// contents of a long list are megabytes: libdeflate makes the same format in about half
// the time zlib takes, and smaller.
#include <QByteArray>
#include <memory>

struct libdeflate_compressor;

namespace orva::platform::report {

class ZlibCompressor {
public:
    /// `level` from 1 (fastest) to 12 (smallest).
    explicit ZlibCompressor(int level);
    /// One use at a time: the compressor keeps its work tables between calls.
    QByteArray compress(const char* data, std::size_t size);
    QByteArray compress(const QByteArray& bytes) {
        return compress(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }

private:
    struct Free {
        void operator()(libdeflate_compressor* c) const;
    };
    std::unique_ptr<libdeflate_compressor, Free> handle_;
};

} // namespace orva::platform::report
