#include "data/wildcard.h"

#include <QChar>

namespace orva::data {
namespace {

/// The code point at `i` and where the next one starts; a lone surrogate counts as one.
char32_t codePointAt(QStringView s, qsizetype& i) {
    const char16_t c = s[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < s.size() &&
        QChar::isLowSurrogate(s[i + 1].unicode())) {
        const char32_t cp = QChar::surrogateToUcs4(c, s[i + 1].unicode());
        i += 2;
        return cp;
    }
    ++i;
    return c;
}

/// Start of the code point that ends at `end` (exclusive).
qsizetype previousStart(QStringView s, qsizetype end) {
    if (end >= 2 && QChar::isLowSurrogate(s[end - 1].unicode()) &&
        QChar::isHighSurrogate(s[end - 2].unicode()))
        return end - 2;
    return end - 1;
}

} // namespace

WildcardPattern::WildcardPattern(QStringView pattern, char16_t anyRun, char16_t anyOne,
                                 bool caseInsensitive)
    : caseInsensitive_(caseInsensitive) {
    pieces_.emplace_back();
    for (qsizetype i = 0; i < pattern.size();) {
        const char32_t c = codePointAt(pattern, i);
        if (c == anyRun)
            pieces_.emplace_back();
        else
            pieces_.back().push_back(c == anyOne ? kAnyOne : fold(c));
    }
}

char32_t WildcardPattern::fold(char32_t c) const {
    return caseInsensitive_ ? QChar::toCaseFolded(c) : c;
}

qsizetype WildcardPattern::matchAt(const Piece& piece, QStringView text, qsizetype at) const {
    for (const char32_t want : piece) {
        if (at >= text.size())
            return -1;
        const char32_t got = codePointAt(text, at);
        if (want != kAnyOne && want != fold(got))
            return -1;
    }
    return at;
}

bool WildcardPattern::matches(QStringView text) const {
    if (pieces_.empty())
        return text.isEmpty();
    // No "any run": the one piece is the whole text.
    if (pieces_.size() == 1)
        return matchAt(pieces_.front(), text, 0) == text.size();

    // The first piece is anchored at the start and the last one at the end; the ones
    // between are taken at their leftmost place, which never loses a match because
    // "any run" absorbs whatever is skipped.
    qsizetype from = matchAt(pieces_.front(), text, 0);
    if (from < 0)
        return false;
    const Piece& last = pieces_.back();
    qsizetype tail = text.size();
    for (std::size_t k = 0; k < last.size(); ++k) {
        if (tail <= from)
            return false;
        tail = previousStart(text, tail);
    }
    if (matchAt(last, text, tail) != text.size())
        return false;

    for (std::size_t p = 1; p + 1 < pieces_.size(); ++p) {
        const Piece& piece = pieces_[p];
        if (piece.empty())
            continue;
        qsizetype end = -1;
        while (from < tail) {
            end = matchAt(piece, text.first(tail), from);
            if (end >= 0)
                break;
            codePointAt(text, from);
        }
        if (end < 0)
            return false;
        from = end;
    }
    return true;
}

} // namespace orva::data
