/*
 * Drives a ProgressStrip through its Progress interface and through the record helpers, checking
 * the bar's value, its maximum and what is visible after each call. It then runs work on another
 * thread with runInBackground while the calling thread's timers keep firing. The bar's format is
 * expected to show the work's count. An exception thrown by the work, or a click on the strip's
 * cancel button, is expected to come out of runInBackground on the calling thread.
 */
#include "platform/progress/backgroundwork.h"
#include "platform/progress/progressstrip.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace orva::platform;

namespace {

// One advance call's arguments (step, maximum, start), then the bar value and bar maximum expected
// after it.
struct Step {
    int step, maximum, start;
    int position, barMaximum;
};

TEST(ProgressStrip, AdvancesAsTheHelpersDescribe) {
    ProgressStrip strip;
    Progress& progress = strip;
    progress.show(true);
    EXPECT_TRUE(strip.label()->isVisibleTo(&strip));
    EXPECT_EQ(strip.label()->text(), "Proceso");
    // Rows run in order on the same bar and the value adds up: 1, then 1+1=2, then 2+3=5, then
    // 5+10=15 held to 10.
    const Step steps[] = {
        {1, 10, 0, 1, 10}, // at the start position: the maximum is set
        {1, 99, 0, 2, 10}, // elsewhere the maximum stays
        {3, 10, 0, 5, 10},
        {10, 10, 0, 10, 10}, // never past the maximum
    };
    for (const Step& s : steps) {
        progress.advance(s.step, s.maximum, s.start);
        EXPECT_EQ(strip.bar()->value(), s.position);
        EXPECT_EQ(strip.bar()->maximum(), s.barMaximum);
    }
    progress.show(false);
    EXPECT_FALSE(strip.bar()->isVisibleTo(&strip));
    // Showing the strip again starts the bar from 0.
    progress.show(true);
    EXPECT_EQ(strip.bar()->value(), 0);
    // The record helpers drive the same strip.
    orva::data::AvanzarProgreso(strip.progressBar(), 2, 4, 0);
    EXPECT_EQ(strip.bar()->value(), 2);
    EXPECT_EQ(strip.bar()->maximum(), 4);
    orva::data::MostrarProgreso(false, strip.progressBar(), strip.progressLabel());
    EXPECT_FALSE(strip.label()->isVisibleTo(&strip));
    EXPECT_FALSE(strip.bar()->isVisibleTo(&strip));
}

// The window's thread keeps turning while the work runs: a timer fires, and the
// count reaches the strip.
TEST(BackgroundWork, TheWindowThreadKeepsRunning) {
    ProgressStrip strip;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    // The work takes about 5 × 80 = 400 ms, so ten 10 ms ticks arrive only if this thread's event
    // loop runs while runInBackground waits.
    timer.start(10);
    bool sawCount = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        // Polled every 20 ms, because the count text may be replaced once the work ends.
        sawCount = sawCount || strip.bar()->format().contains(QStringLiteral(" de 5"));
    });
    look.start(20);
    runInBackground(
        [](WorkControl& control) {
            control.setTotal(5);
            for (int i = 0; i < 5; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(80));
                control.addDone();
            }
        },
        &strip, nullptr, QStringLiteral("Guardando"));
    EXPECT_GE(ticks, 10);
    EXPECT_TRUE(sawCount);
    // After the work finishes, the cancel button is hidden again.
    EXPECT_FALSE(strip.cancelButton()->isVisibleTo(&strip));
}

TEST(BackgroundWork, ErrorsAndCancelComeBackOnTheCallingThread) {
    ProgressStrip strip;
    // The work's own exception type reaches the caller, not a generic one.
    EXPECT_THROW(
        runInBackground([](WorkControl&) { throw std::runtime_error("falla"); }, &strip, nullptr),
        std::runtime_error);
    // "Cancelar" pressed while the work waits for it.
    QTimer::singleShot(50, &strip, [&] { strip.cancelButton()->click(); });
    // The work checks for cancellation every 10 ms, so the click scheduled at 50 ms ends it long
    // before its 500 rounds (about 5 s) would finish.
    EXPECT_THROW(runInBackground(
                     [](WorkControl& control) {
                         for (int i = 0; i < 500; ++i) {
                             control.checkCanceled();
                             std::this_thread::sleep_for(std::chrono::milliseconds(10));
                         }
                     },
                     &strip, nullptr),
                 WorkCanceled);
}

} // namespace
