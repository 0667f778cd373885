#pragma once
// The glyphs a report text is drawn with, decided once for every output: each character
// of a font is looked up in the font's own face (Arial is Liberation Sans here, with the
// same metrics) and, when that face lacks it, in the face the system falls back to (a CJK
// face for 中文, DejaVu for ✓). Advances are design metrics, unhinted, so a line is as
// wide in the preview, on paper, in the images and in the PDF.
#include <QFont>
#include <QRawFont>
#include <array>
#include <unordered_map>
#include <vector>

namespace orva::platform::report {

struct Glyph {
    int face = 0;       ///< index into FontGlyphs::faces()
    quint32 index = 0;  ///< glyph of that face (0: none, drawn as the face's blank box)
    double advance = 0; ///< units, at the font's size
};

class FontGlyphs {
public:
    explicit FontGlyphs(const QFont& font);

    /// The glyph of a character (a code point).
    const Glyph& glyph(char32_t c) const;
    /// Faces in use, the font's own first, at the font's size in units.
    const std::vector<QRawFont>& faces() const { return faces_; }
    /// Width of a text in units; with `lineBreak`, says whether the text holds a '\n'.
    double width(QStringView text, bool* lineBreak = nullptr) const;
    /// The font's size in units (pixels at 96 dots per inch).
    double pixelSize() const { return pixelSize_; }

private:
    Glyph lookup(char32_t c) const;
    int faceOf(const QRawFont& raw) const;

    QFont font_;
    double pixelSize_;
    mutable std::vector<QRawFont> faces_;
    mutable std::array<Glyph, 0x250> latin_;
    mutable std::array<bool, 0x250> latinKnown_{};
    mutable std::unordered_map<char32_t, Glyph> others_;
};

/// Calls `visit(code point)` for each character of `text`, pairing surrogates.
template <typename Visit> void ForEachCodePoint(QStringView text, Visit&& visit) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            visit(QChar::surrogateToUcs4(u, text[i + 1].unicode()));
            ++i;
        } else {
            visit(static_cast<char32_t>(u));
        }
    }
}

} // namespace orva::platform::report
