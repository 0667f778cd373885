#pragma once
// What every harness does with libFuzzer's bytes: read them as UTF-8 text, the way the
// program receives typed text and files.
#include <QString>
#include <cstddef>
#include <cstdint>

namespace orva::fuzz {

inline QString text(const std::uint8_t* data, std::size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

/// A failed check: libFuzzer records the input that led here.
[[noreturn]] inline void fault(const char* what) {
    __builtin_trap();
    (void)what;
}

} // namespace orva::fuzz
