/*
 * Measures report text character by character in unhinted design metrics at one fixed pixel size.
 * When the report's font lacks a character, the face the system picks is used instead. faces_
 * holds the report's own face at index 0, followed by fallback faces resized to the same pixel
 * size, and each Glyph records a face index, a glyph index and an advance. Results are cached in a
 * table for low code points and in a map for the rest, so width can add up long strings of
 * characters it has already seen without further lookups.
 */
#include "platform/report/fontglyphs.h"

#include "platform/report/textmetrics.h"

#include <QGlyphRun>
#include <QTextLayout>

namespace orva::platform::report {
namespace {

double advanceOf(const QRawFont& raw, quint32 index) {
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(
        QList<quint32>{index}, QRawFont::SeparateAdvances | QRawFont::UseDesignMetrics);
    return advances.isEmpty() ? 0 : advances.front().x();
}

bool sameFace(const QRawFont& a, const QRawFont& b) {
    return a.familyName() == b.familyName() && a.styleName() == b.styleName() &&
           a.weight() == b.weight() && a.style() == b.style();
}

} // namespace

FontGlyphs::FontGlyphs(const QFont& font)
    : font_(font), pixelSize_(font.pointSizeF() > 0 ? font.pointSizeF() * 96.0 / 72.0
                                                    : std::max(1, font.pixelSize())) {
    font_.setHintingPreference(QFont::PreferNoHinting);
    QRawFont own = QRawFont::fromFont(font_);
    own.setPixelSize(pixelSize_);
    faces_.push_back(own);
}

// Faces match on family, style name, weight and style. A new face is appended, resized to
// pixelSize_; since faces_ only grows, the indexes it returns stay valid.
int FontGlyphs::faceOf(const QRawFont& raw) const {
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (sameFace(faces_[i], raw))
            return static_cast<int>(i);
    QRawFont sized = raw;
    sized.setPixelSize(pixelSize_);
    faces_.push_back(sized);
    return static_cast<int>(faces_.size() - 1);
}

Glyph FontGlyphs::lookup(char32_t c) const {
    const QRawFont& own = faces_.front();
    const QString text = QString::fromUcs4(&c, 1);
    // A tab is measured as one space.
    if (c == U'\t')
        return lookup(U' ');
    if (own.isValid() && own.supportsCharacter(c)) {
        const QList<quint32> indexes = own.glyphIndexesForString(text);
        // Glyph index 0 is the missing-glyph box, so it does not count as support.
        if (!indexes.isEmpty() && indexes.front() != 0)
            return {0, indexes.front(), advanceOf(own, indexes.front())};
    }
    // The face the system would draw this character with.
    QFont font = font_;
    font.setPixelSize(qRound(pixelSize_ * 16)); // size does not matter: advances are rescaled
    // Laying out the single character lets the font system choose a fallback face. The first run
    // with a valid font and a glyph gives the face and the index, and the advance is read from the
    // resized copy in faces_.
    QTextLayout layout(text, font, UnitDevice());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        if (indexes.isEmpty() || !run.rawFont().isValid())
            continue;
        const int face = faceOf(run.rawFont());
        return {face, indexes.front(),
                advanceOf(faces_[static_cast<std::size_t>(face)], indexes.front())};
    }
    // When no face gives a glyph, glyph 0 of the report's face is measured, or half the pixel size
    // is used if that face is invalid.
    return {0, 0, own.isValid() ? advanceOf(own, 0) : pixelSize_ / 2};
}

const Glyph& FontGlyphs::glyph(char32_t c) const {
    // latinKnown_ tells a filled slot from an empty one, so a glyph whose advance is zero is not
    // looked up again.
    if (c < latin_.size()) {
        if (!latinKnown_[c]) {
            latin_[c] = lookup(c);
            latinKnown_[c] = true;
        }
        return latin_[c];
    }
    auto it = others_.find(c);
    if (it == others_.end())
        it = others_.emplace(c, lookup(c)).first;
    return it->second;
}

double FontGlyphs::width(QStringView text, bool* lineBreak) const {
    // Every cell of a list is measured: letters already seen are added straight away.
    double total = 0;
    bool newLine = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        newLine = newLine || u == u'\n';
        // Characters already known are summed inline. A surrogate pair is combined into one code
        // point and consumes two units, while an unpaired surrogate is measured on its own through
        // glyph.
        if (u < latin_.size() && latinKnown_[u]) {
            total += latin_[u].advance;
        } else if (QChar::isHighSurrogate(u) && i + 1 < n &&
                   QChar::isLowSurrogate(text[i + 1].unicode())) {
            total += glyph(QChar::surrogateToUcs4(u, text[i + 1].unicode())).advance;
            ++i;
        } else {
            total += glyph(u).advance;
        }
    }
    // lineBreak reports whether any newline was seen. Newlines are still measured like any other
    // character.
    if (lineBreak)
        *lineBreak = newLine;
    return total;
}

} // namespace orva::platform::report
