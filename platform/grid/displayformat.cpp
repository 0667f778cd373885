#include "platform/grid/displayformat.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace orva::platform {
namespace {

QString groupThousands(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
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

QString printfForm(double value, const QString& pattern) {
    const QChar kind = pattern.back().toLower();
    const int decimals = printfDecimals(pattern);
    QString integer, fraction;
    splitNumber(value, decimals, integer, fraction);
    const bool grouped = kind == QLatin1Char('m') || kind == QLatin1Char('n');
    QString number = grouped ? groupThousands(integer) : integer;
    if (!fraction.isEmpty())
        number += QLatin1Char('.') + fraction;
    const bool negative = value < 0 && hasNonZeroDigit(number);
    if (kind == QLatin1Char('m'))
        return negative ? QStringLiteral("-$") + number : QStringLiteral("$") + number;
    return negative ? QLatin1Char('-') + number : number;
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
        return value.toDate().toString(pattern.isEmpty() ? QStringLiteral("dd/MM/yyyy") : pattern);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(pattern.isEmpty() ? QStringLiteral("dd/MM/yyyy hh:mm:ss")
                                                             : pattern);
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
