#pragma once
// Makes a report into pages: runs the master data band over its source, opens and
// closes groups when their conditions change, stretches bands to their texts, starts a
// new page when a band does not fit, and fills in the page numbers at the end.
#include "platform/report/preparedreport.h"
#include "platform/report/reportsource.h"

#include <vector>

namespace orva::platform {
class WorkControl;
}

namespace orva::platform::report {

/// Prepares every page of `report` in turn over `sources` (found by name). Raises
/// data::Exception when a master data band names a source that is not given. With
/// `work`, counts the rows made against the rows of the sources and stops with
/// WorkCanceled when the user cancels.
PreparedReport PrepareReport(std::shared_ptr<const Report> report,
                             const std::vector<const ReportSource*>& sources,
                             const QString& title = {}, WorkControl* work = nullptr);

} // namespace orva::platform::report
