#include "platform/report/zlibstream.h"

#include <libdeflate.h>
#include <new>

namespace orva::platform::report {

void ZlibCompressor::Free::operator()(libdeflate_compressor* c) const {
    libdeflate_free_compressor(c);
}

ZlibCompressor::ZlibCompressor(int level) : handle_(libdeflate_alloc_compressor(level)) {
    if (!handle_)
        throw std::bad_alloc();
}

QByteArray ZlibCompressor::compress(const char* data, std::size_t size) {
    QByteArray out(static_cast<qsizetype>(libdeflate_zlib_compress_bound(handle_.get(), size)),
                   Qt::Uninitialized);
    const std::size_t made = libdeflate_zlib_compress(handle_.get(), data, size, out.data(),
                                                      static_cast<std::size_t>(out.size()));
    // The bound is always enough; nothing made would mean a fault here, not in the data.
    if (made == 0 && size > 0)
        throw std::bad_alloc();
    out.truncate(static_cast<qsizetype>(made));
    return out;
}

} // namespace orva::platform::report
