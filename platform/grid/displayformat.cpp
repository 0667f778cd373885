#include "platform/grid/displayformat.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace orva::platform {
namespace {

/// Writes the digits of an integer part at `out` with a "," every three from the right;
/// returns where they end. Room for size + size / 3 characters.
QChar* writeGrouped(QChar* out, QStringView digits) {
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            *out++ = QLatin1Char(',');
        *out++ = digits[i];
    }
    return out;
}

QString groupThousands(const QString& digits) {
    QString out(digits.size() + digits.size() / 3, Qt::Uninitialized);
    out.truncate(writeGrouped(out.data(), digits) - out.constData());
    return out;
}

/// Whether a rounded number shows anything but zeros ("-0.00" is shown as "0.00"). Runs
/// for every cell painted, so no regular expression.
bool hasNonZeroDigit(const QString& number) {
    return std::any_of(number.begin(), number.end(),
                       [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
}

/// Digits of |value| rounded to `decimals`, split into integer and fraction parts.
void splitNumber(double value, int decimals, QString& integer, QString& fraction) {
    const QString fixed = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype dot = fixed.indexOf(QLatin1Char('.'));
    integer = dot < 0 ? fixed : fixed.left(dot);
    fraction = dot < 0 ? QString() : fixed.mid(dot + 1);
}

/// The digits of |value| with `decimals` decimals, as QString::number(…, 'f', decimals)
/// writes them, into `buffer`; the end of them, or null when that cannot be done here (not
/// finite, too long, or possibly a tie, which Qt rounds away from zero).
const char* fixedDigits(double value, int decimals, char* buffer, std::size_t size) {
    if (!std::isfinite(value))
        return nullptr;
    value = std::fabs(value);
    // At a tie the digit after the last one kept is exactly 5; rounded one place further
    // it then reads 5 too (and so may a few values near one, which is only slower).
    const std::to_chars_result finer =
        std::to_chars(buffer, buffer + size, value, std::chars_format::fixed, decimals + 1);
    if (finer.ec != std::errc() || finer.ptr[-1] == '5')
        return nullptr;
    const std::to_chars_result made =
        std::to_chars(buffer, buffer + size, value, std::chars_format::fixed, decimals);
    return made.ec == std::errc() ? made.ptr : nullptr;
}

/// The number of a printf-like form from its digits: sign, "$" for money, thousands
/// grouped for money and "%n".
QString printfNumber(QStringView digits, bool negative, QChar kind) {
    const bool grouped = kind == QLatin1Char('m') || kind == QLatin1Char('n');
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    const qsizetype integerDigits = dot < 0 ? digits.size() : dot;
    QString out(2 + digits.size() + integerDigits / 3, Qt::Uninitialized);
    QChar* p = out.data();
    if (negative)
        *p++ = QLatin1Char('-');
    if (kind == QLatin1Char('m'))
        *p++ = QLatin1Char('$');
    if (grouped)
        p = writeGrouped(p, digits.first(integerDigits));
    else
        p = std::copy(digits.begin(), digits.begin() + integerDigits, p);
    p = std::copy(digits.begin() + integerDigits, digits.end(), p);
    out.truncate(p - out.constData());
    return out;
}

QString printfForm(double value, const QString& pattern) {
    const QChar kind = pattern.back().toLower();
    const int decimals = printfDecimals(pattern);
    // Every money cell of a list comes here: the digits are made in a buffer of their
    // own. Qt rounds a tie away from zero and std::to_chars to even, so a value that may
    // lie on a tie (and anything not finite) is written by Qt.
    char buffer[400];
    if (const char* end = fixedDigits(value, decimals, buffer, sizeof buffer)) {
        const auto length = static_cast<qsizetype>(end - buffer);
        QChar wide[sizeof buffer];
        for (qsizetype i = 0; i < length; ++i)
            wide[i] = QLatin1Char(buffer[i]);
        const QStringView digits(wide, length);
        const bool nonZero = std::any_of(static_cast<const char*>(buffer), end,
                                         [](char c) { return c >= '1' && c <= '9'; });
        return printfNumber(digits, value < 0 && nonZero, kind);
    }
    const QString digits = QString::number(std::fabs(value), 'f', decimals);
    return printfNumber(digits, value < 0 && hasNonZeroDigit(digits), kind);
}

/// Writes `value` as `width` digits with leading zeros.
QChar* zeroPadded(QChar* out, int value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = QLatin1Char(static_cast<char>('0' + value % 10));
    return out + width;
}

/// "dd/MM/yyyy", with " hh:mm:ss" when `time` is given: what every date cell of a list
/// shows, written without parsing the pattern each time. Years outside 1–9999 go through
/// Qt, which writes them its own way.
QString defaultDateText(const QDate& date, const QTime* time) {
    if (!date.isValid())
        return {};
    if (date.year() < 1 || date.year() > 9999)
        return time ? QDateTime(date, *time).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                    : date.toString(QStringLiteral("dd/MM/yyyy"));
    QString out(time ? 19 : 10, Qt::Uninitialized);
    QChar* p = zeroPadded(out.data(), date.day(), 2);
    *p++ = QLatin1Char('/');
    p = zeroPadded(p, date.month(), 2);
    *p++ = QLatin1Char('/');
    p = zeroPadded(p, date.year(), 4);
    if (time) {
        *p++ = QLatin1Char(' ');
        p = zeroPadded(p, time->hour(), 2);
        *p++ = QLatin1Char(':');
        p = zeroPadded(p, time->minute(), 2);
        *p++ = QLatin1Char(':');
        zeroPadded(p, time->second(), 2);
    }
    return out;
}

} // namespace

bool isNumeric(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

int printfDecimals(const QString& pattern) {
    if (pattern.isEmpty())
        return 2;
    const QChar kind = pattern.back().toLower();
    int decimals = kind == QLatin1Char('d') ? 0 : 2;
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const QString digits = pattern.mid(dot + 1, pattern.size() - dot - 2);
        bool ok = false;
        const int d = digits.toInt(&ok);
        if (ok)
            decimals = std::clamp(d, 0, kMaxDecimals);
        else if (!digits.isEmpty() &&
                 std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
            decimals = kMaxDecimals; // more digits than an int holds
    }
    return decimals;
}

NumberSpan numberPart(const QString& pattern) {
    NumberSpan span;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (span.first < 0)
                span.first = i;
            span.last = i;
        }
    }
    return span;
}

QString formatNumber(double value, const QString& pattern) {
    if (pattern.isEmpty())
        return QString::number(value, 'g', 15);
    if (pattern.startsWith(QLatin1Char('%')) && pattern.size() >= 2)
        return printfForm(value, pattern);

    // Sections "positive;negative;zero": a negative section shows |value| with its own
    // signs and no minus of its own; an empty section falls back to the first.
    QString section = pattern;
    if (pattern.contains(QLatin1Char(';'))) {
        const QStringList sections = pattern.split(QLatin1Char(';'));
        section = sections.at(0);
        if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty()) {
            const QString shown = formatNumber(-value, sections.at(1));
            if (hasNonZeroDigit(shown))
                return shown;
            value = 0; // rounds to zero: shown as zero
        }
        if (value == 0 && sections.size() > 2 && !sections.at(2).isEmpty())
            return formatNumber(0, sections.at(2));
    }

    // Number part: from the first digit placeholder to the last one. A "," anywhere in
    // it, or between the text before it and the number, groups thousands ("$,0.00").
    const auto [first, last] = numberPart(section);
    if (first < 0)
        return section;
    QString prefix = section.left(first);
    const QString suffix = section.mid(last + 1);
    const QString body = section.mid(first, last - first + 1);
    const qsizetype dot = body.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? body : body.left(dot);
    const QString fracPart = dot < 0 ? QString() : body.mid(dot + 1);
    bool grouped = intPart.contains(QLatin1Char(','));
    while (prefix.endsWith(QLatin1Char(','))) {
        prefix.chop(1);
        grouped = true;
    }
    const int minInt = static_cast<int>(intPart.count(QLatin1Char('0')));
    const int maxDec = static_cast<int>(std::min<qsizetype>(
        fracPart.count(QLatin1Char('0')) + fracPart.count(QLatin1Char('#')), kMaxDecimals));
    const int minDec =
        static_cast<int>(std::min<qsizetype>(fracPart.count(QLatin1Char('0')), kMaxDecimals));

    QString integer, fraction;
    splitNumber(value, maxDec, integer, fraction);
    while (fraction.size() > minDec && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (integer == QLatin1String("0") && minInt == 0)
        integer.clear();
    while (integer.size() < minInt)
        integer.prepend(QLatin1Char('0'));
    QString number = grouped ? groupThousands(integer) : integer;
    if (!fraction.isEmpty())
        number += QLatin1Char('.') + fraction;
    if (number.isEmpty())
        number = QStringLiteral("0");
    const bool negative = value < 0 && hasNonZeroDigit(number);
    return (negative ? QStringLiteral("-") : QString()) + prefix + number + suffix;
}

QString formatValue(const QVariant& value, const QString& pattern) {
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        if (pattern.isEmpty())
            return defaultDateText(value.toDate(), nullptr);
        return value.toDate().toString(pattern);
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        if (pattern.isEmpty()) {
            const QTime time = at.time();
            return at.isValid() ? defaultDateText(at.date(), &time) : QString();
        }
        return at.toString(pattern);
    }
    case QMetaType::QString:
        return value.toString();
    default:
        break;
    }
    if (isNumeric(value)) {
        if (pattern.isEmpty()) {
            if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
                return QString::number(value.toDouble(), 'g', 15);
            return value.toString();
        }
        return formatNumber(value.toDouble(), pattern);
    }
    return value.toString();
}

} // namespace orva::platform
