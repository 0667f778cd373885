// The fingerprint engine on libfprint 2. This file must not include Qt: libfprint's GLib
// headers use the words `signals` and `slots` that Qt turns into macros.
//
// libfprint runs one operation at a time per reader. A cancelled operation still ends
// through its callback, so the next one waits for that (`next_`) instead of failing with
// "device busy". Verification and identification restart after each finger until
// cancelled, so a wrong finger lets the person simply try again.
#include "platform/fingerprint/fingerprintengine.h"

#include <fprint.h>

namespace orva::platform {
namespace {

// Deleter that drops one GObject reference, so a GRef owns exactly one reference to what it holds.
template <typename T> struct GUnref {
    void operator()(T* p) const { g_object_unref(p); }
};
template <typename T> using GRef = std::unique_ptr<T, GUnref<T>>;

struct GErrorFree {
    void operator()(GError* e) const { g_error_free(e); }
};
using Error = std::unique_ptr<GError, GErrorFree>;

struct GFreeBytes {
    void operator()(void* p) const { g_free(p); }
};

// Decodes a base64 template text into a print holding one normal reference for the caller. It
// gives nullptr when the text decodes to nothing, to three bytes or fewer, or to bytes libfprint
// cannot deserialize.
FpPrint* printFromText(const std::string& text) {
    gsize length = 0;
    std::unique_ptr<guchar, GFreeBytes> bytes(g_base64_decode(text.c_str(), &length));
    // libfprint asserts (aborts) on fewer bytes than its header instead of failing.
    if (!bytes || length <= 3)
        return nullptr;
    GError* error = nullptr;
    FpPrint* print = fp_print_deserialize(bytes.get(), length, &error);
    // The error's detail is not passed on; a null print is the only sign of failure.
    if (error)
        g_error_free(error);
    // A floating reference is sunk, so the pointer holds a normal reference that GRef or the
    // gallery's free function can drop.
    if (print && g_object_is_floating(print))
        g_object_ref_sink(print);
    return print;
}

// Serializes a print and base64-encodes the bytes; an empty string means serializing failed, which
// onEnrollDone reports as enrolled(false).
std::string textFromPrint(FpPrint* print) {
    guchar* data = nullptr;
    gsize length = 0;
    GError* error = nullptr;
    if (!fp_print_serialize(print, &data, &length, &error)) {
        if (error)
            g_error_free(error);
        return {};
    }
    std::unique_ptr<guchar, GFreeBytes> bytes(data);
    std::unique_ptr<gchar, GFreeBytes> text(g_base64_encode(bytes.get(), length));
    return text.get();
}

// Retries (a press to do again) are told from real failures by their error domain.
bool isRetry(const GError* e) {
    return e && e->domain == FP_DEVICE_RETRY;
}
bool isCancel(const GError* e) {
    return g_error_matches(e, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

// One reader at a time. mode_ is what the caller last asked for, busy_ whether libfprint still
// runs an operation, and next_ what to start once it ends. Callbacks get `this`, so the
// destructor's stop waits for a running operation to end.
class LibfprintEngine final : public FingerprintEngine {
public:
    ~LibfprintEngine() override { stop(); }

    // Any open reader is closed first, then the first listed device is opened synchronously; on
    // failure the context is dropped again, so running() stays false.
    int start() override {
        stop();
        context_.reset(fp_context_new());
        GPtrArray* devices = fp_context_get_devices(context_.get());
        if (!devices || devices->len == 0) {
            context_.reset();
            return FingerprintNoReader;
        }
        FpDevice* device = FP_DEVICE(g_ptr_array_index(devices, 0));
        GError* error = nullptr;
        if (!fp_device_open_sync(device, nullptr, &error)) {
            if (error)
                g_error_free(error);
            context_.reset();
            return FingerprintOpenFailed;
        }
        // The device array belongs to the context, so the device gets its own reference before
        // being kept.
        device_.reset(FP_DEVICE(g_object_ref(device)));
        return FingerprintStarted;
    }

    void stop() override {
        if (!device_)
            return;
        // mode_ goes Idle first, so the cancelled operation's callback reports nothing and
        // restarts nothing; next_ is dropped for the same reason.
        mode_ = Mode::Idle;
        next_ = nullptr;
        if (cancellable_)
            g_cancellable_cancel(cancellable_.get());
        // Closing needs the reader idle: let the cancelled operation end first.
        while (busy_)
            g_main_context_iteration(nullptr, TRUE);
        fp_device_close_sync(device_.get(), nullptr, nullptr);
        device_.reset();
        context_.reset();
    }

    bool running() const override { return device_ != nullptr; }

    int enrollPresses() const override {
        return device_ ? fp_device_get_nr_enroll_stages(device_.get()) : 0;
    }

    void beginEnroll() override {
        if (!device_)
            return;
        run(Mode::Enroll, [this] { startEnroll(); });
    }

    void cancelEnroll() override {
        if (mode_ == Mode::Enroll)
            cancel();
    }

    bool beginVerify(const std::string& storedTemplate) override {
        if (!device_)
            return false;
        FpPrint* print = printFromText(storedTemplate);
        if (!print)
            return false;
        // The stored print replaces any earlier one and serves every restarted verification until
        // the next beginVerify.
        verifyPrint_.reset(print);
        run(Mode::Verify, [this] { startVerify(); });
        return true;
    }

    void clearCache() override {
        gallery_.reset();
        ids_.clear();
    }

    bool addToCache(int id, const std::string& templateText) override {
        FpPrint* print = printFromText(templateText);
        if (!print)
            return false;
        // Created on first use with g_object_unref as its free function, so the array owns each
        // print added; ids_ grows in step, so index i names the same template in both.
        if (!gallery_)
            gallery_.reset(g_ptr_array_new_with_free_func(g_object_unref));
        g_ptr_array_add(gallery_.get(), print);
        ids_.push_back(id);
        return true;
    }

    int cacheSize() const override { return static_cast<int>(ids_.size()); }

    bool beginIdentify(int /*threshold: libfprint's drivers decide matches themselves*/) override {
        if (!device_ || ids_.empty() ||
            !fp_device_has_feature(device_.get(), FP_DEVICE_FEATURE_IDENTIFY))
            return false;
        run(Mode::Identify, [this] { startIdentify(); });
        return true;
    }

    void cancelCapture() override {
        if (mode_ == Mode::Verify || mode_ == Mode::Identify)
            cancel();
    }

private:
    enum class Mode { Idle, Enroll, Verify, Identify };

    struct GalleryFree {
        void operator()(GPtrArray* a) const { g_ptr_array_unref(a); }
    };

    // Starts `operation` now, or once the cancelled one before it has ended.
    void run(Mode mode, std::function<void()> operation) {
        // cancel sets mode Idle, so the old operation's callback neither reports nor restarts;
        // then the new mode is set. While libfprint is busy, the start waits in next_ until
        // finished() runs it.
        cancel();
        mode_ = mode;
        if (busy_)
            next_ = std::move(operation);
        else
            operation();
    }

    void cancel() {
        mode_ = Mode::Idle;
        next_ = nullptr;
        if (busy_ && cancellable_)
            g_cancellable_cancel(cancellable_.get());
    }

    // Each operation gets a new GCancellable, because a cancelled one stays cancelled; busy_ marks
    // the reader as taken until the callback clears it.
    GCancellable* freshCancellable() {
        cancellable_.reset(g_cancellable_new());
        busy_ = true;
        return cancellable_.get();
    }

    // Called once the caller's events for an operation have run. The reader was freed
    // before them (`busy_` false), so an event may stop the engine or start something
    // else; the engine itself must outlive its events (windows delete it later).
    void finished(Mode ranAs) {
        // A queued start comes first; run() already set mode_ to its mode.
        if (next_) {
            auto next = std::move(next_);
            next_ = nullptr;
            next();
        } else if (device_ && !busy_ && mode_ == ranAs &&
                   (ranAs == Mode::Verify || ranAs == Mode::Identify)) {
            // Still capturing: wait for the next finger.
            ranAs == Mode::Verify ? startVerify() : startIdentify();
        }
    }

    void reportImage(FpPrint* print) {
        if (!print || !events_.image)
            return;
        FpImage* image = fp_print_get_image(print);
        if (!image)
            return;
        gsize length = 0;
        const guchar* data = fp_image_get_data(image, &length);
        FingerprintImage out;
        out.width = static_cast<int>(fp_image_get_width(image));
        out.height = static_cast<int>(fp_image_get_height(image));
        out.pixels.assign(data, data + length);
        events_.image(out);
    }

    void reportQuality(const GError* error, int pressesLeft) {
        if (!events_.quality)
            return;
        FingerprintQuality quality;
        // libfprint's retry codes count from 0, so adding one keeps 0 free for a usable press: the
        // too-short retry (1) becomes quality code 2.
        quality.code = isRetry(error) ? error->code + 1 : 0;
        quality.pressesLeft = pressesLeft;
        events_.quality(quality);
    }

    void reportFailure(const GError* error) {
        // With mode Idle, finished() does not restart verification or identification, so a real
        // failure ends capturing.
        mode_ = Mode::Idle;
        if (events_.failed)
            events_.failed(error ? error->code : -1);
    }

    void startEnroll() {
        FpPrint* templ = fp_print_new(device_.get());
        fp_print_set_finger(templ, FP_FINGER_UNKNOWN);
        // onEnrollStage runs after each press with the count of presses done; onEnrollDone runs
        // once at the end.
        fp_device_enroll(device_.get(), templ, freshCancellable(), &LibfprintEngine::onEnrollStage,
                         this, nullptr, &LibfprintEngine::onEnrollDone, this);
    }

    static void onEnrollStage(FpDevice* device, gint done, FpPrint* print, gpointer self,
                              GError* error) {
        auto* engine = static_cast<LibfprintEngine*>(self);
        engine->reportImage(print);
        // Presses left are the reader's stages minus those done: with 5 stages, after the second
        // press 3 remain.
        engine->reportQuality(error, fp_device_get_nr_enroll_stages(device) - done);
    }

    static void onEnrollDone(GObject* source, GAsyncResult* result, gpointer self) {
        auto* engine = static_cast<LibfprintEngine*>(self);
        GError* raw = nullptr;
        GRef<FpPrint> print(fp_device_enroll_finish(FP_DEVICE(source), result, &raw));
        Error error(raw);
        engine->busy_ = false;
        // An enrolment cancelled or superseded (mode_ no longer Enroll) ends silently; finished()
        // may then start what was queued.
        const bool wanted = engine->mode_ == Mode::Enroll && !isCancel(raw);
        if (wanted) {
            engine->mode_ = Mode::Idle;
            // An enrolment that ended in error yields no print, so it is reported as
            // enrolled(false, "") like a print that cannot be serialized.
            std::string text = print ? textFromPrint(print.get()) : std::string();
            if (engine->events_.enrolled)
                engine->events_.enrolled(!text.empty(), text);
        }
        engine->finished(Mode::Enroll);
    }

    void startVerify() {
        fp_device_verify(device_.get(), verifyPrint_.get(), freshCancellable(), nullptr, nullptr,
                         nullptr, &LibfprintEngine::onVerifyDone, this);
    }

    static void onVerifyDone(GObject* source, GAsyncResult* result, gpointer self) {
        auto* engine = static_cast<LibfprintEngine*>(self);
        GError* raw = nullptr;
        gboolean match = FALSE;
        FpPrint* scanned = nullptr;
        fp_device_verify_finish(FP_DEVICE(source), result, &match, &scanned, &raw);
        GRef<FpPrint> print(scanned);
        Error error(raw);
        engine->busy_ = false;
        // In a live verification a retry reports quality only and a clean result reports the
        // match, and finished() then waits for the next finger. Any other error stops capturing
        // through reportFailure.
        if (engine->mode_ == Mode::Verify && !isCancel(raw)) {
            engine->reportImage(scanned);
            if (isRetry(raw))
                engine->reportQuality(raw, -1);
            else if (raw)
                engine->reportFailure(raw);
            else if (engine->events_.verified)
                engine->events_.verified(match);
        }
        engine->finished(Mode::Verify);
    }

    void startIdentify() {
        fp_device_identify(device_.get(), gallery_.get(), freshCancellable(), nullptr, nullptr,
                           nullptr, &LibfprintEngine::onIdentifyDone, this);
    }

    static void onIdentifyDone(GObject* source, GAsyncResult* result, gpointer self) {
        auto* engine = static_cast<LibfprintEngine*>(self);
        GError* raw = nullptr;
        FpPrint* matched = nullptr;
        FpPrint* scanned = nullptr;
        fp_device_identify_finish(FP_DEVICE(source), result, &matched, &scanned, &raw);
        GRef<FpPrint> match(matched);
        GRef<FpPrint> print(scanned);
        Error error(raw);
        engine->busy_ = false;
        if (engine->mode_ == Mode::Identify && !isCancel(raw)) {
            engine->reportImage(scanned);
            if (isRetry(raw))
                engine->reportQuality(raw, -1);
            else if (raw)
                engine->reportFailure(raw);
            else if (engine->events_.identified)
                engine->events_.identified(FingerprintMatch{engine->idOf(matched), std::nullopt});
        }
        engine->finished(Mode::Identify);
    }

    // Maps the matched print to its cache id by position in the gallery, trying pointer identity
    // and then fp_print_equal; -1 when nothing matched or no entry equals it.
    int idOf(FpPrint* matched) const {
        if (!matched)
            return -1;
        for (guint i = 0; i < gallery_->len; ++i) {
            auto* candidate = FP_PRINT(g_ptr_array_index(gallery_.get(), i));
            if (candidate == matched || fp_print_equal(candidate, matched))
                return ids_[i];
        }
        return -1;
    }

    GRef<FpContext> context_;
    GRef<FpDevice> device_;
    GRef<GCancellable> cancellable_;
    GRef<FpPrint> verifyPrint_;
    std::unique_ptr<GPtrArray, GalleryFree> gallery_;
    std::vector<int> ids_;
    Mode mode_ = Mode::Idle;
    // True from freshCancellable until the operation's callback; stop and run wait on it.
    bool busy_ = false;
    std::function<void()> next_;
};

} // namespace

std::unique_ptr<FingerprintEngine> createLibfprintEngine() {
    return std::make_unique<LibfprintEngine>();
}

} // namespace orva::platform
