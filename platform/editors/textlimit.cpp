#include "platform/editors/textlimit.h"

#include <QLocale>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace orva::platform {

namespace {

/// A text measured as the server measures it.
struct Size {
    qint64 characters = 0; ///< code points
    qint64 bytes = 0;      ///< bytes of UTF-8
};

Size sizeOf(QStringView text) {
    Size size;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        ++size.characters;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size())
            size.bytes += 4, ++i; // the pair is one character of four bytes
        else
            size.bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
    return size;
}

bool fits(Size size, const TextLimit& limit) {
    return (limit.characters <= 0 || size.characters <= limit.characters) &&
           (limit.bytes <= 0 || size.bytes <= limit.bytes);
}

} // namespace

bool fitsLimit(const QString& text, const TextLimit& limit) {
    return fits(sizeOf(text), limit);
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
    // The longest start of the insertion, whole characters, that fits with the rest:
    // measured a character at a time, so a long paste costs one pass.
    const Size rest = sizeOf(head);
    const Size after = sizeOf(tail);
    Size used{rest.characters + after.characters, rest.bytes + after.bytes};
    graphemes = QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, inserted);
    qsizetype end = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
        const Size piece = sizeOf(QStringView(inserted).mid(end, next - end));
        const Size grown{used.characters + piece.characters, used.bytes + piece.bytes};
        if (!fits(grown, limit))
            break;
        used = grown;
        end = next;
    }
    const QString kept = inserted.left(end);
    return {head + kept + tail, static_cast<int>(head.size() + kept.size()), true};
}

QString cutPasteMessage(const QString& caption, const QString& kept) {
    return QStringLiteral("El texto pegado no cabe completo en el campo %1; se recortó a %2 "
                          "caracteres.")
        .arg(caption, QLocale(QLocale::Spanish, QLocale::Mexico)
                          .toString(static_cast<qlonglong>(sizeOf(kept).characters)));
}

} // namespace orva::platform
