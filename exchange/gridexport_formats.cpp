/*
 * Turns the grid's display formats into spreadsheet number and date format codes.
 * spreadsheetNumberFormat sends printf-style patterns to printfForm and passes sectioned patterns
 * through. Any other pattern is split around the number part that platform::numberPart finds; the
 * text on each side is quoted and the number part's decimals are capped. spreadsheetDateFormat
 * rewrites a Qt date pattern run by run into the spreadsheet's letters.
 */
#include "exchange/gridexport_formats.h"

#include "platform/grid/displayformat.h"

namespace orva::exchange {
namespace {

/// Literal text of a number pattern, quoted unless it is a currency sign or a sign.
QString literal(const QString& text) {
    // Example: "kg" becomes "\"kg\""; any double quotes inside are removed first so the quoting
    // stays balanced.
    if (text.isEmpty() || text == QLatin1String("$") || text == QLatin1String("-"))
        return text;
    QString plain = text;
    plain.remove(QLatin1Char('"'));
    return QLatin1Char('"') + plain + QLatin1Char('"');
}

// The last character picks the kind, in either case. With two decimals from
// platform::printfDecimals, 'm' gives "$#,##0.00". An unknown kind gives "".
QString printfForm(const QString& pattern) {
    const QChar kind = pattern.back().toLower();
    const int decimals = platform::printfDecimals(pattern);
    const QString fraction =
        decimals > 0 ? QLatin1Char('.') + QString(decimals, QLatin1Char('0')) : QString();
    if (kind == QLatin1Char('m'))
        return QStringLiteral("$#,##0") + fraction;
    if (kind == QLatin1Char('n'))
        return QStringLiteral("#,##0") + fraction;
    if (kind == QLatin1Char('f'))
        return QStringLiteral("0") + fraction;
    if (kind == QLatin1Char('d'))
        return QStringLiteral("0");
    return {};
}

/// The number part with at most platform::kMaxDecimals decimal placeholders, as the
/// grid shows it.
QString capDecimals(const QString& body) {
    // Placeholders beyond kMaxDecimals are dropped, but any other characters after the dot are
    // kept.
    const qsizetype dot = body.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return body;
    QString out = body.left(dot + 1);
    int decimals = 0;
    for (qsizetype i = dot + 1; i < body.size(); ++i) {
        const QChar c = body.at(i);
        const bool placeholder = c == QLatin1Char('0') || c == QLatin1Char('#');
        if (placeholder && decimals == platform::kMaxDecimals)
            continue;
        decimals += placeholder ? 1 : 0;
        out += c;
    }
    return out;
}

} // namespace

QString spreadsheetNumberFormat(const QString& displayFormat, int tag) {
    const QString pattern = displayFormat.trimmed();
    // An empty pattern gives the two-decimal currency code for moneyTag, and "" (the spreadsheet's
    // general format) otherwise.
    if (pattern.isEmpty())
        return tag == moneyTag ? QStringLiteral("$#,##0.00") : QString();
    // A lone "%" is not taken as printf-style and falls through to the checks below.
    if (pattern.startsWith(QLatin1Char('%')) && pattern.size() >= 2)
        return printfForm(pattern);
    if (pattern.contains(QLatin1Char(';')))
        return pattern; // sections: already in the spreadsheet's form
    const auto [first, last] = platform::numberPart(pattern);
    // A pattern with no number part gives "".
    if (first < 0)
        return {};
    return literal(pattern.left(first)) + capDecimals(pattern.mid(first, last - first + 1)) +
           literal(pattern.mid(last + 1));
}

QString spreadsheetDateFormat(const QString& qtPattern, bool withTime) {
    if (qtPattern.trimmed().isEmpty())
        return withTime ? QStringLiteral("dd/mm/yyyy hh:mm:ss") : QStringLiteral("dd/mm/yyyy");
    QString out;
    for (qsizetype i = 0; i < qtPattern.size();) {
        const QChar c = qtPattern.at(i);
        // Quoted text is copied inside double quotes. "''" writes nothing, and an unclosed quote
        // runs to the end of the pattern.
        if (c == QLatin1Char('\'')) { // quoted text
            const qsizetype end = qtPattern.indexOf(QLatin1Char('\''), i + 1);
            const QString text = qtPattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            if (!text.isEmpty())
                out += QLatin1Char('"') + text + QLatin1Char('"');
            i = end < 0 ? qtPattern.size() : end + 1;
            continue;
        }
        // Counts the run of identical letters, so "MMM" is handled as one token.
        qsizetype run = 1;
        while (i + run < qtPattern.size() && qtPattern.at(i + run) == c)
            ++run;
        switch (c.unicode()) {
        // Qt's 'M' (month) becomes 'm'. Qt's 'm', 'd', 'y' and 's' fall to the default branch and
        // are copied unchanged.
        case 'M':
            out += QString(run, QLatin1Char('m'));
            break;
        case 'H':
        case 'h':
            out += QString(run, QLatin1Char('h'));
            break;
        case 'A':
        case 'a':
            out += QStringLiteral("AM/PM");
            // A run of 'a' followed by 'p' is consumed as one AM/PM marker.
            if (i + run < qtPattern.size() && qtPattern.at(i + run).toLower() == QLatin1Char('p'))
                ++run;
            break;
        case 'z':
            // A run of 'z' of any length writes "000".
            out += QStringLiteral("000");
            break;
        default:
            out += QString(run, c);
            break;
        }
        i += run;
    }
    return out;
}

} // namespace orva::exchange
