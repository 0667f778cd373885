#include "platform/progress/backgroundwork.h"

#include "platform/progress/progressstrip.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <exception>

namespace orva::platform {

namespace {

// While the work runs the program takes no input but the cancel button's (Escape
// cancels too), as a modal progress dialog would; windows keep painting, timers keep
// firing. The busy widget shows the wait cursor.
class InputBlocker : public QObject {
public:
    InputBlocker(QWidget* busy, ProgressStrip* strip) : busy_(busy), strip_(strip) {
        qApp->installEventFilter(this);
        if (busy_)
            busy_->setCursor(Qt::BusyCursor);
    }
    ~InputBlocker() override {
        qApp->removeEventFilter(this);
        if (busy_)
            busy_->unsetCursor();
    }
    InputBlocker(const InputBlocker&) = delete;
    InputBlocker& operator=(const InputBlocker&) = delete;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (strip_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                emit strip_->cancelRequested();
            return true;
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // A real click reaches the top-level window first and is handed from there to
            // the widget under the pointer: only the widget's turn decides.
            if (!target->isWidgetType())
                return false;
            return !(strip_ && target == static_cast<QObject*>(strip_->cancelButton()));
        case QEvent::Close:
            // Closing a window whose work is running would free what the work uses.
            if (target->isWidgetType() && static_cast<QWidget*>(target)->isWindow()) {
                event->ignore();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> busy_;
    QPointer<ProgressStrip> strip_;
};

} // namespace

void runInBackground(const std::function<void(WorkControl&)>& work, ProgressStrip* strip,
                     QWidget* busy, const QString& caption) {
    WorkControl control;
    std::exception_ptr failure;
    QEventLoop loop;
    QThread* thread = QThread::create([&] {
        try {
            work(control);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);

    InputBlocker blocker(busy, strip);
    QPointer<ProgressStrip> shown(strip);
    QMetaObject::Connection cancelLink;
    QTimer tick;
    if (strip) {
        strip->startWork(caption);
        cancelLink = QObject::connect(strip, &ProgressStrip::cancelRequested,
                                      [&control] { control.cancel(); });
        QObject::connect(&tick, &QTimer::timeout, [&control, shown] {
            if (shown)
                shown->showCount(control.done(), control.total());
        });
        tick.start(100);
    }
    thread->start();
    if (!thread->isFinished())
        loop.exec();
    thread->wait();
    delete thread;
    tick.stop();
    if (shown) {
        QObject::disconnect(cancelLink);
        shown->endWork();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace orva::platform
