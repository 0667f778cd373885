#include "platform/editors/textlimit.h"

#include <QLocale>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace orva::platform {

namespace {

qint64 codePoints(QStringView text) {
    qint64 n = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text.at(i).isLowSurrogate())
            ++n;
    return n;
}

qint64 utf8Bytes(QStringView text) {
    qint64 n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c))
            n += 4, ++i; // the pair is one character of four bytes
        else
            n += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
    return n;
}

} // namespace

bool fitsLimit(const QString& text, const TextLimit& limit) {
    return (limit.characters <= 0 || codePoints(text) <= limit.characters) &&
           (limit.bytes <= 0 || utf8Bytes(text) <= limit.bytes);
}

FittedEdit fitEdit(const QString& before, const QString& edited, const TextLimit& limit) {
    if (fitsLimit(edited, limit))
        return {edited, -1, false};
    // The span the edit inserted: what is not shared at the start and at the end.
    const qsizetype shortest = std::min(before.size(), edited.size());
    qsizetype prefix = 0;
    while (prefix < shortest && before.at(prefix) == edited.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shortest - prefix &&
           before.at(before.size() - 1 - suffix) == edited.at(edited.size() - 1 - suffix))
        ++suffix;
    // Never start or end the kept span inside a character.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, edited);
    graphemes.setPosition(prefix);
    if (!graphemes.isAtBoundary())
        prefix = std::max<qsizetype>(0, graphemes.toPreviousBoundary());
    const QString head = edited.left(prefix);
    const QString tail = edited.right(suffix);
    const QString inserted = edited.mid(prefix, edited.size() - prefix - suffix);
    // The longest start of the insertion, whole characters, that fits with the rest.
    QString kept;
    graphemes = QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, inserted);
    qsizetype end = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
        if (!fitsLimit(head + inserted.left(next) + tail, limit))
            break;
        end = next;
    }
    kept = inserted.left(end);
    return {head + kept + tail, static_cast<int>(head.size() + kept.size()), true};
}

QString cutPasteMessage(const QString& caption, const QString& kept) {
    return QStringLiteral("El texto pegado no cabe completo en el campo %1; se recortó a %2 "
                          "caracteres.")
        .arg(caption, QLocale(QLocale::Spanish, QLocale::Mexico)
                          .toString(static_cast<qlonglong>(codePoints(kept))));
}

} // namespace orva::platform
