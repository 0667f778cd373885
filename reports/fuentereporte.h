#pragma once
// The report's rows as the templates read them: a dataset's chosen rows, where a date
// kept in a date-and-time column without a time (a request's day) is a date, printed
// without "00:00:00".
#include "platform/report/datasetsource.h"

namespace orva::reports {

class FuenteReporte : public platform::report::DatasetSource {
public:
    using DatasetSource::DatasetSource;
    QVariant value(int row, int field) const override;
    QString text(int row, int field) const override;
};

} // namespace orva::reports
