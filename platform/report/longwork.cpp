/*
 * Finds the progress strip for a widget's window and runs background work through it. StripFor
 * walks up from the widget and, at the first window, searches that window's children.
 */
#include "platform/report/longwork.h"

#include "platform/progress/progressstrip.h"

#include <QWidget>

namespace orva::platform {

ProgressStrip* StripFor(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* strip = qobject_cast<ProgressStrip*>(w))
            return strip;
        if (w->isWindow())
            return w->findChild<ProgressStrip*>();
    }
    return nullptr;
}

void RunWithProgress(QWidget* widget, const QString& caption,
                     const std::function<void(WorkControl&)>& work) {
    runInBackground(work, StripFor(widget), widget ? widget->window() : nullptr, caption);
}

} // namespace orva::platform
