#pragma once
// Printing, previews and exports run off the window's thread with the progress strip of
// the window they were started from: its count and "Cancelar", the window repainting.
#include "platform/progress/backgroundwork.h"

#include <functional>

class QWidget;

namespace orva::platform {

/// The progress strip of the window `widget` belongs to (for a child window of the main
/// window, the main window's); null when it has none.
ProgressStrip* StripFor(QWidget* widget);

/// Runs `work` through runInBackground with the strip of `widget`'s window showing
/// `caption`, that window taking no input meanwhile. Rethrows what the work throws
/// (WorkCanceled when the user cancelled).
void RunWithProgress(QWidget* widget, const QString& caption,
                     const std::function<void(WorkControl&)>& work);

} // namespace orva::platform
