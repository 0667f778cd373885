#pragma once
// Prepared pages written straight into a PDF file, with the lines and glyphs the layout
// chose. Each face the texts use is embedded as a subset holding only the glyphs printed
// (Arial is Liberation Sans, with the same metrics; characters it lacks come from the
// system's fallback faces), so any name prints as typed and its text can be copied or
// searched; a long list stays small because a face is embedded once.
#include "platform/report/preparedreport.h"

namespace orva::platform {
class WorkControl;
}

namespace orva::platform::report {

/// Writes every page to a PDF file; raises data::Exception when it cannot be written.
/// With `work`, counts the pages and stops with WorkCanceled when the user cancels; the
/// file is then left as it was.
void WritePdf(const PreparedReport& report, const QString& path, WorkControl* work = nullptr);

} // namespace orva::platform::report
