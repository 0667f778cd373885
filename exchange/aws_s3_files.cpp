/*
 * Lets the object storage client work with local files named by UTF-8 paths on Linux and Windows.
 * It converts between UTF-8 text and std::filesystem::path, and opens streams through
 * wide-character calls on Windows. It also creates private files exclusively, makes random names,
 * opens files for upload while keeping writers out, and measures open streams. Each opener returns
 * a FileHandle that closes its stream when dropped.
 */
#include "exchange/aws_s3_files.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <random>

namespace orva::exchange {

std::filesystem::path PathFromUtf8(const std::string& path) {
    // Copying the bytes into a u8string makes the path read them as UTF-8 rather than in the
    // narrow system code page.
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

FileHandle OpenFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
    // Widening byte by byte suits only ASCII mode strings such as "rb" or "wb".
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return FileHandle(_wfopen(path.c_str(), wideMode.c_str()));
#else
    return FileHandle(std::fopen(path.c_str(), mode));
#endif
}

FileHandle CreateFileExclusive(const std::filesystem::path& path) {
#ifdef _WIN32
    int fd = -1;
    if (_wsopen_s(&fd, path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _SH_DENYRW,
                  _S_IREAD | _S_IWRITE) != 0)
        return nullptr;
    // If _fdopen fails no FILE owns the descriptor yet, so it is closed here; after success fclose
    // of the handle closes it.
    FileHandle file(_fdopen(fd, "wb"));
    if (!file)
        _close(fd);
    return file;
#else
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    FileHandle file(::fdopen(fd, "wb"));
    if (!file)
        ::close(fd);
    return file;
#endif
}

std::string UnpredictableName() {
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device source;
    std::string name;
    // Four draws, each split into eight 4-bit digits from the low end up, give 32 digits.
    for (int i = 0; i < 4; ++i) {
        unsigned value = source();
        for (int j = 0; j < 8; ++j, value >>= 4)
            name += digits[value & 0x0f];
    }
    return name;
}

FileHandle OpenFileForUpload(const std::filesystem::path& path) {
#ifdef _WIN32
    return FileHandle(_wfsopen(path.c_str(), L"rb", _SH_DENYWR));
#else
    FileHandle file = OpenFile(path, "rb");
    // Advisory only: it keeps out writers that also lock, such as another instance of
    // the program saving the same file. A change made anyway is caught by the service,
    // which refuses a body whose hash is not the signed one.
    if (file)
        ::flock(fileno(file.get()), LOCK_SH | LOCK_NB);
    return file;
#endif
}

long long OpenFileSize(std::FILE* file) {
#ifdef _WIN32
    // The saved position is restored so that an upload read from the current position starts where
    // it was.
    const long long previous = _ftelli64(file);
    if (previous < 0 || _fseeki64(file, 0, SEEK_END) != 0)
        return -1;
    const long long size = _ftelli64(file);
    _fseeki64(file, previous, SEEK_SET);
#else
    const off_t previous = ftello(file);
    if (previous < 0 || fseeko(file, 0, SEEK_END) != 0)
        return -1;
    const long long size = ftello(file);
    fseeko(file, previous, SEEK_SET);
#endif
    return size;
}

} // namespace orva::exchange
