/*
 * Parses the filter text once, in the constructor, into an operation and one or two operands;
 * matches then tests each cell against them. Each Operand keeps three readings of its text:
 * folded, as a number and as a date. compare tries the number reading first, then the date, and
 * falls back to ordering the folded text. Comparisons use the cell's raw value when it is numeric
 * or a date, and its shown text otherwise.
 */
#include "platform/grid/columnfilter.h"

#include "platform/grid/displayformat.h"
#include "platform/grid/searchtext.h"

#include <QDateTime>

namespace orva::platform {
namespace {

// Commas and dollar signs are removed before parsing, so "$1,234.50" reads as 1234.5. The decimal
// point must be ".".
std::optional<double> toNumber(QString text) {
    text.remove(QLatin1Char(',')).remove(QLatin1Char('$'));
    text = text.trimmed();
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

std::optional<QDate> toDate(const QString& text) {
    // The first format that yields a valid date wins, so "5/3/2024" is day 5, month 3.
    for (const char* format : {"d/M/yyyy", "d/M/yy", "yyyy-M-d"}) {
        const QDate d = QDate::fromString(text.trimmed(), QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

} // namespace

QString columnFilterHelp() {
    return QStringLiteral("texto: contiene el texto\n"
                          "=texto: igual a   (= solo: vacío)\n"
                          "<>texto: distinto de   (<> solo: no vacío)\n"
                          ">n  >=n  <n  <=n: mayor, menor (números, fechas dd/mm/aaaa o texto)\n"
                          "desde..hasta: entre ambos valores, incluidos\n"
                          "te*to  te?to: comodines (* varios caracteres, ? uno)\n"
                          "Sin distinguir mayúsculas ni acentos.");
}

ColumnFilter::Operand ColumnFilter::operand(const QString& text) {
    // The number and the date are only set when the text parses as one.
    return {foldForSearch(text.trimmed()), toNumber(text), toDate(text)};
}

ColumnFilter::ColumnFilter(const QString& source) {
    const QString text = source.trimmed();
    if (text.isEmpty())
        return;
    // Two-character prefixes are tried before one-character ones, so ">=5" is not read as ">" with
    // the operand "=5".
    for (const char* c : {">=", "<=", "<>", "!=", ">", "<", "="}) {
        const QString prefix = QString::fromLatin1(c);
        if (!text.startsWith(prefix))
            continue;
        const QString rest = text.mid(prefix.size());
        a_ = operand(rest);
        if (prefix == QLatin1String("="))
            op_ = Op::Equals;
        else if (prefix == QLatin1String("<>") || prefix == QLatin1String("!="))
            op_ = Op::NotEquals;
        else {
            // A comparison sign with nothing after it filters nothing. "=" alone gives Equals with
            // an empty operand, which matches empty cells.
            op_ = rest.trimmed().isEmpty() ? Op::None : Op::Compare;
            cmp_ = prefix;
        }
        return;
    }
    const qsizetype range = text.indexOf(QStringLiteral(".."));
    // Something must come before and after "..": "1..10" splits at 1 into "1" and "10", while
    // "..5" and "5.." fall through to the cases below.
    if (range > 0 && range + 2 < text.size()) {
        op_ = Op::Between;
        a_ = operand(text.left(range));
        b_ = operand(text.mid(range + 2));
        return;
    }
    if (text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'))) {
        op_ = Op::Wildcard;
        // Cells arrive folded, so the pattern is folded the same way and compared as is.
        wildcard_ = data::WildcardPattern(foldForSearch(text), u'*', u'?', false);
        return;
    }
    // Plain text with no operator, range or wildcard is a substring test.
    op_ = Op::Contains;
    a_ = operand(text);
}

std::optional<int> ColumnFilter::compare(QStringView folded, const QVariant& value,
                                         const Operand& o) {
    // Works both on doubles and on QDates.
    auto sign = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
    if (o.number) {
        if (isNumeric(value))
            return sign(value.toDouble(), *o.number);
        // A cell whose raw value is not numeric, such as text "$1,200", is parsed from its shown
        // text instead.
        if (auto n = toNumber(folded.toString()))
            return sign(*n, *o.number);
    }
    if (o.date) {
        if (value.typeId() == QMetaType::QDate && value.toDate().isValid())
            return sign(value.toDate(), *o.date);
        if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid())
            return sign(value.toDateTime().date(), *o.date);
        if (auto d = toDate(folded.toString()))
            return sign(*d, *o.date);
    }
    if (o.number || o.date)
        return std::nullopt; // a number or date filter never matches other cells
    // Empty cells never order as text, so ">a" leaves out blank cells.
    if (folded.isEmpty())
        return std::nullopt;
    // An ordinal comparison of the two folded strings, reduced to -1, 0 or 1.
    return sign(folded.compare(o.folded), 0);
}

bool ColumnFilter::matches(QStringView folded, const QVariant& value) const {
    switch (op_) {
    case Op::None:
        return true;
    case Op::Contains:
        return folded.contains(a_.folded);
    case Op::Equals:
        return folded == a_.folded;
    case Op::NotEquals:
        return folded != a_.folded;
    case Op::Wildcard:
        return wildcard_.matches(folded);
    case Op::Compare: {
        const auto c = compare(folded, value, a_);
        if (!c)
            return false;
        if (cmp_ == QLatin1String(">"))
            return *c > 0;
        if (cmp_ == QLatin1String(">="))
            return *c >= 0;
        if (cmp_ == QLatin1String("<"))
            return *c < 0;
        // The only sign left here is "<=".
        return *c <= 0;
    }
    case Op::Between: {
        const auto low = compare(folded, value, a_);
        const auto high = compare(folded, value, b_);
        // Both bounds are included. With "10..20" and a cell of 15, low is 1 and high is -1, so it
        // matches. If either bound cannot be compared with the cell, the cell does not match.
        return low && high && *low >= 0 && *high <= 0;
    }
    }
    // Reached only for an Op value outside the cases above.
    return true;
}

} // namespace orva::platform
