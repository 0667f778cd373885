#include "data/sqlparams.h"

#include "data/errors.h"

namespace orva::data {
namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

/// Characters the server takes as part of a word (an identifier, a number, a charset
/// introducer such as _latin1, or the X/B/N in front of a hex, bit or national text).
bool isServerWordChar(QChar c) {
    return isNameChar(c) || c == u'$' || c.unicode() >= 0x80;
}

/// Blanks and control characters that make "--" a comment, as the server tells them
/// (bytes up to the blank, and DEL).
bool endsDoubleDash(QChar c) {
    return c.unicode() <= 32 || c.unicode() == 127;
}

/// Index just past a quoted text that opens at `i` with `quote`.
qsizetype skipQuoted(QStringView sql, qsizetype i, QChar quote) {
    const qsizetype n = sql.size();
    ++i;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\\' && quote != u'`') {
            i += 2;
            continue;
        }
        if (c == quote) {
            if (i + 1 < n && sql[i + 1] == quote) { // doubled quote inside
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return n;
}

qsizetype skipToLineEnd(QStringView sql, qsizetype i) {
    const qsizetype end = sql.indexOf(u'\n', i);
    return end < 0 ? sql.size() : end + 1;
}

/// The statement read with the server's lexical rules: where the parameters are, and
/// the first shape that would let a bound value be read as something else than one
/// text of its own.
struct Scan {
    std::vector<SqlParamToken> tokens;
    QString fault;

    void refuse(qsizetype at, const QString& why) {
        if (fault.isEmpty())
            fault = QStringLiteral("%1 (posición %2)").arg(why).arg(at + 1);
    }
};

Scan scan(QStringView sql) {
    Scan out;
    const qsizetype n = sql.size();
    // Inside "/*! … */" (or "/*M! … */") the server runs the text as SQL; with a version
    // number after the "!" it runs it only on servers of that version or later, and
    // otherwise skips it as a comment. Such a text must read the same both ways.
    bool executable = false;
    bool versioned = false;
    // The server ends a comment at a null character and then fails on it.
    if (const qsizetype nul = sql.indexOf(QChar(0)); nul >= 0)
        out.refuse(nul, QStringLiteral("La sentencia contiene un carácter nulo"));
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (executable && c == u'*' && next == u'/') {
            executable = versioned = false;
            i += 2;
        } else if (versioned && (c == u'\'' || c == u'"' || c == u'`' || c == u'#' ||
                                 (c == u'-' && next == u'-') || (c == u'/' && next == u'*') ||
                                 (c == u':' && isNameChar(next)))) {
            out.refuse(i, QStringLiteral("Un comentario condicional de versión contiene "
                                         "comillas, comentarios o parámetros"));
            ++i;
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            i = skipQuoted(sql, i, c);
        } else if (c == u'#') {
            i = skipToLineEnd(sql, i);
        } else if (c == u'-' && next == u'-' && (i + 2 >= n || endsDoubleDash(sql[i + 2]))) {
            i = skipToLineEnd(sql, i);
        } else if (c == u'/' && next == u'*') {
            qsizetype body = i + 2;
            if (body + 1 < n && sql[body] == u'M' && sql[body + 1] == u'!')
                ++body;
            if (body < n && sql[body] == u'!') {
                if (executable)
                    out.refuse(i, QStringLiteral("La sentencia anida comentarios"));
                executable = true;
                i = body + 1;
                versioned = i < n && sql[i].unicode() >= '0' && sql[i].unicode() <= '9';
                while (i < n && sql[i].unicode() >= '0' && sql[i].unicode() <= '9')
                    ++i;
            } else {
                if (executable)
                    out.refuse(i, QStringLiteral("La sentencia anida comentarios"));
                const qsizetype end = sql.indexOf(u"*/", i + 2);
                i = end < 0 ? n : end + 2;
                if (executable && end >= 0)
                    executable = versioned = false; // the server ends both at this "*/"
            }
        } else if (c == u':' && next == u':') {
            out.tokens.push_back({i, 2, QString()});
            i += 2;
        } else if (c == u':' && !next.isNull() && isNameChar(next)) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1).toString();
            // A value goes in as one quoted text. Right after a word, a quote or "@" the
            // server would join it to them (X'…' is hexadecimal, _latin1'…' changes its
            // character set, 'a''b' is one text with a quote inside, @'…' names a
            // variable); so would a quote or another parameter right after it.
            const QChar before = i > 0 ? sql[i - 1] : QChar();
            const QChar after = j < n ? sql[j] : QChar();
            if (isServerWordChar(before) || before == u'\'' || before == u'"' || before == u'@' ||
                after == u'\'' || after == u'"' || after == u'$' ||
                (after == u':' && j + 1 < n && isNameChar(sql[j + 1])))
                out.refuse(i, QStringLiteral("El parámetro :%1 está pegado a otro texto; "
                                             "sepárelo con un espacio")
                                  .arg(name));
            out.tokens.push_back({i, j - i, name});
            i = j;
        } else {
            ++i;
        }
    }
    return out;
}

} // namespace

std::vector<SqlParamToken> scanSqlParams(QStringView sql) {
    return scan(sql).tokens;
}

std::vector<SqlParamToken> findSqlParams(QStringView sql) {
    std::vector<SqlParamToken> all = scanSqlParams(sql);
    std::erase_if(all, [](const SqlParamToken& t) { return t.name.isEmpty(); });
    return all;
}

QStringList sqlParamNames(QStringView sql) {
    QStringList names;
    for (const SqlParamToken& t : findSqlParams(sql)) {
        if (!names.contains(t.name, Qt::CaseInsensitive))
            names << t.name;
    }
    return names;
}

QString bindSqlParams(QStringView sql, const std::function<QString(const QString&)>& literalFor) {
    const Scan s = scan(sql);
    if (!s.fault.isEmpty())
        throw Exception(
            QStringLiteral("No se pueden poner los valores en la sentencia SQL: %1.").arg(s.fault));
    QString out;
    out.reserve(sql.size() + 16);
    qsizetype from = 0;
    for (const SqlParamToken& t : s.tokens) {
        out += sql.mid(from, t.position - from);
        out += t.name.isEmpty() ? QStringLiteral(":") : literalFor(t.name);
        from = t.position + t.length;
    }
    out += sql.mid(from);
    return out;
}

} // namespace orva::data
