#pragma once
// Named parameters in SQL text: ":Name" outside quotes and comments; "::" stands for a
// literal colon. Values are sent as quoted literals escaped by the connector.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace orva::data {

/// One ":Name" in a statement, or a "::" (with an empty name).
struct SqlParamToken {
    qsizetype position = 0; ///< index of the colon in the text
    qsizetype length = 0;   ///< characters taken, colon included
    QString name;           ///< without the colon; empty for "::"
};

/// Every ":Name" and "::" of the text, in order, read as the server reads the text:
/// quoted texts ('…', "…" with backslash escapes and doubled quotes, `…`) and comments
/// ("--" before a blank or a control character, "#", "/* … */") are skipped, while the
/// inside of "/*! … */" and "/*M! … */" is SQL the server runs. ":=" and a lone colon are
/// not parameters.
std::vector<SqlParamToken> scanSqlParams(QStringView sql);

/// The parameter tokens only (no "::"), in order, repetitions included.
std::vector<SqlParamToken> findSqlParams(QStringView sql);

/// The distinct parameter names in order of first appearance (the first spelling kept;
/// names are told apart without regard to case).
QStringList sqlParamNames(QStringView sql);

/// The text with every parameter replaced by what `literalFor(name)` gives and every
/// "::" by ":". Throws Exception, and binds nothing, for a text where a value might not be
/// read as one text of its own: a parameter glued to a word, a quote, "@" or another
/// parameter; quotes, comments or parameters inside a "/*!NNNNN … */" (which a server of
/// another version skips as a comment); nested comments; a null character.
QString bindSqlParams(QStringView sql, const std::function<QString(const QString&)>& literalFor);

} // namespace orva::data
