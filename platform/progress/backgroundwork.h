#pragma once
// Work that may take longer than a second runs off the window's thread: the window
// keeps repainting and its timers keep firing, the progress strip shows a count and a
// cancel button, and the result (or the exception) comes back on the window's thread.
#include <QString>
#include <atomic>
#include <functional>
#include <stdexcept>

class QWidget;

namespace orva::platform {

class ProgressStrip;

/// Thrown by WorkControl::checkCanceled when the user pressed "Cancelar"; the runner
/// rethrows it on the window's thread so the caller can undo what it started.
class WorkCanceled : public std::runtime_error {
public:
    WorkCanceled() : std::runtime_error("Operación cancelada por el usuario.") {}
};

/// What the work sees of the strip: it reports how far it got and asks whether the
/// user canceled. Safe to call from the worker thread.
class WorkControl {
public:
    void setTotal(int total) { total_.store(total); }
    void setDone(int done) { done_.store(done); }
    void addDone(int step = 1) { done_.fetch_add(step); }
    bool canceled() const { return canceled_.load(); }
    /// Throws WorkCanceled once the user canceled.
    void checkCanceled() const {
        if (canceled())
            throw WorkCanceled();
    }

    int total() const { return total_.load(); }
    int done() const { return done_.load(); }
    void cancel() { canceled_.store(true); }

private:
    std::atomic<int> total_{0};
    std::atomic<int> done_{0};
    std::atomic<bool> canceled_{false};
};

/// Runs `work` on a worker thread and waits for it while the calling (window) thread
/// goes on handling events. `busy` (the window, or null) takes no input meanwhile;
/// the strip, when given, shows `caption`, the count and a cancel button. An exception
/// thrown by the work is rethrown here, on the calling thread.
void runInBackground(const std::function<void(WorkControl&)>& work, ProgressStrip* strip,
                     QWidget* busy, const QString& caption = QStringLiteral("Proceso"));

} // namespace orva::platform
