#pragma once
// The part of a font a PDF needs: the glyphs it shows, cut out of the face with
// HarfBuzz's subsetter. Glyph numbers are kept, so the text of the pages can name the
// glyphs of the whole face.
#include <QByteArray>
#include <QRawFont>
#include <vector>

namespace orva::platform::report {

/// The font program of `face` holding only `glyphs` (and the blank glyph 0), as a
/// TrueType file (or OpenType with CFF outlines when the face has them). Empty when the
/// face cannot be read or subset.
QByteArray SubsetFont(const QRawFont& face, const std::vector<quint32>& glyphs);

/// True when the face's outlines are CFF (an OpenType font program) rather than TrueType.
bool HasCffOutlines(const QRawFont& face);

} // namespace orva::platform::report
