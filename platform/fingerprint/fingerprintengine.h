#pragma once
// The fingerprint reader as the fingerprint window sees it: start and stop, enrolment
// that yields a text template, checking a finger against one stored template, and
// finding a finger among many templates kept in a cache.
//
// Operations are asynchronous: they start at once and report through the callbacks of
// FingerprintEvents, which run on the thread that owns the GLib default main context
// (the window's thread under Qt, whose event loop is GLib's). This header includes
// neither Qt nor the reader library, so windows and the library never meet.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orva::platform {

/// Codes returned by FingerprintEngine::start; 0 means the reader is ready.
enum FingerprintStartCode : int {
    FingerprintStarted = 0,
    FingerprintNoReader = 1,   ///< no reader connected
    FingerprintOpenFailed = 2, ///< a reader exists but could not be opened
};

/// How good the last press was. `code` 0 is a usable press; any other value means the
/// reader asks for the finger again (1 unspecified, 2 swipe too short, 3 finger not
/// centred, 4 lift the finger first).
struct FingerprintQuality {
    int code = 0;
    /// During an enrolment: presses still needed; otherwise -1.
    int pressesLeft = -1;
    /// The reader's own quality figure for the image, from matchers that give one
    /// (libfprint does not).
    std::optional<int> value;
};

/// A finger image from readers that deliver one: 8-bit grey, row after row.
struct FingerprintImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

/// Result of one identification. `id` is -1 when no cached template matched. The score
/// is present only when the reader's matcher gives one (libfprint does not).
struct FingerprintMatch {
    int id = -1;
    std::optional<int> score;
};

struct FingerprintEvents {
    std::function<void(const FingerprintImage&)> image;
    std::function<void(const FingerprintQuality&)> quality;
    /// Enrolment finished: true with the template text, or false with an empty text.
    std::function<void(bool ok, const std::string& templateText)> enrolled;
    /// One finger checked against the stored template; capturing goes on until
    /// cancelCapture.
    std::function<void(bool matches)> verified;
    /// One finger looked up in the cache; capturing goes on until cancelCapture.
    std::function<void(const FingerprintMatch&)> identified;
    /// The reader failed outside a retry (unplugged, protocol error); capture stops.
    std::function<void(int code)> failed;
};

class FingerprintEngine {
public:
    virtual ~FingerprintEngine() = default;

    void setEvents(FingerprintEvents events) { events_ = std::move(events); }

    /// Opens the first reader. Returns 0 or a FingerprintStartCode.
    virtual int start() = 0;
    /// Cancels what runs and closes the reader; harmless when not started.
    virtual void stop() = 0;
    virtual bool running() const = 0;

    /// Presses an enrolment takes on this reader (the reader decides, not the caller).
    virtual int enrollPresses() const = 0;
    virtual void beginEnroll() = 0;
    virtual void cancelEnroll() = 0;

    /// Waits for fingers and checks each against `storedTemplate`. False (nothing
    /// started) when the reader is not running or the template cannot be read.
    virtual bool beginVerify(const std::string& storedTemplate) = 0;
    /// Empties the one-to-many cache.
    virtual void clearCache() = 0;
    /// Makes a template searchable under `id`; false when the text is not a template.
    virtual bool addToCache(int id, const std::string& templateText) = 0;
    virtual int cacheSize() const = 0;
    /// Waits for fingers and looks each up in the cache. `threshold` is the lowest
    /// score accepted by matchers that score; others decide matches themselves. False
    /// when the reader is not running, cannot identify, or the cache is empty.
    virtual bool beginIdentify(int threshold) = 0;
    /// Stops waiting for fingers (verification or identification).
    virtual void cancelCapture() = 0;

protected:
    FingerprintEvents events_;
};

/// The engine on libfprint 2: any reader it supports, including its virtual readers.
std::unique_ptr<FingerprintEngine> createLibfprintEngine();

} // namespace orva::platform
