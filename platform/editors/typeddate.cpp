/*
 * Turns typed date text into a TypedDate. Blank text is Empty; bare digits, or day, month and year
 * separated by slash, dot, dash or spaces, go through fullYear and make; anything else is
 * Impossible.
 */
#include "platform/editors/typeddate.h"

#include <QRegularExpression>

namespace orva::platform {
namespace {

int fullYear(int year, int digits) {
    if (digits != 2)
        return year;
    const int current = QDate::currentDate().year();
    const int century = current / 100 * 100;
    // If current were 2030, century is 2000: "85" gives 2085 > 2030, so 1985; "30" gives 2030, not
    // greater, so it stays 2030.
    return century + year > current ? century - 100 + year : century + year;
}

TypedDate make(int day, int month, int year) {
    TypedDate typed;
    const QDate date(year, month, day);
    // A day or month out of range, such as 31/04, makes QDate invalid, so the kind is Impossible
    // and date stays null.
    typed.kind = date.isValid() && year >= 1 ? TypedDate::Kind::Date : TypedDate::Kind::Impossible;
    if (typed.kind == TypedDate::Kind::Date)
        typed.date = date;
    return typed;
}

} // namespace

TypedDate readTypedDate(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Digits only: day and month take two digits each, the rest is the year.
    static const QRegularExpression digits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    if (const auto m = digits.match(t); m.hasMatch())
        return make(m.captured(1).toInt(), m.captured(2).toInt(),
                    fullYear(m.captured(3).toInt(), static_cast<int>(m.capturedLength(3))));
    static const QRegularExpression parts(
        QStringLiteral("^(\\d{1,2})\\s*[/.\\- ]\\s*(\\d{1,2})\\s*[/.\\- ]\\s*(\\d{2}|\\d{4})$"));
    if (const auto m = parts.match(t); m.hasMatch())
        return make(m.captured(1).toInt(), m.captured(2).toInt(),
                    fullYear(m.captured(3).toInt(), static_cast<int>(m.capturedLength(3))));
    TypedDate impossible;
    impossible.kind = TypedDate::Kind::Impossible;
    return impossible;
}

QString dateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace orva::platform
