/*
 * Wraps the dataset source so that a date-and-time value at exactly midnight reaches the templates
 * as a plain date, both as a value and as text; other values pass through unchanged.
 */
#include "reports/fuentereporte.h"

#include "platform/report/reportexpr.h"

#include <QDateTime>

namespace orva::reports {
namespace {

// A real timestamp that falls on 00:00:00 is treated as a date too.
bool SinHora(const QVariant& valor) {
    return valor.typeId() == QMetaType::QDateTime && valor.toDateTime().time() == QTime(0, 0);
}

} // namespace

QVariant FuenteReporte::value(int row, int field) const {
    const QVariant valor = DatasetSource::value(row, field);
    return SinHora(valor) ? QVariant(valor.toDateTime().date()) : valor;
}

QString FuenteReporte::text(int row, int field) const {
    const QVariant valor = DatasetSource::value(row, field);
    return SinHora(valor) ? platform::report::FormatValue(valor.toDateTime().date(), {})
                          : DatasetSource::text(row, field);
}

} // namespace orva::reports
