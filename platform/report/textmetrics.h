#pragma once
// Text of report objects measured and drawn alike on every device: positions are report
// units (96 per inch) and fonts are scaled so that a point is the same size in units on
// the screen, in a PDF and on paper.
#include "platform/report/fontglyphs.h"
#include "platform/report/preparedreport.h"

#include <QFontMetricsF>
#include <vector>

class QPaintDevice;

namespace orva::platform::report {

/// Space between a text object's edges and its text, in units.
inline constexpr double kGapX = 2;
inline constexpr double kGapY = 1;

/// A device of 96 dots per inch, where units and pixels are the same.
const QPaintDevice* UnitDevice();
/// The font to set on a painter whose coordinates are units, over `device`.
QFont DeviceFont(const QFont& font, const QPaintDevice* device);

/// Measures texts of one object's font in units and breaks them into lines. Every output
/// draws the lines made here, so they break alike on the screen, on paper and in files.
class TextMeasure {
public:
    explicit TextMeasure(const QFont& font);
    /// Width of one line of text, from the glyphs' design advances.
    double width(QStringView text) const { return glyphs_.width(text); }
    double lineHeight() const { return lineHeight_; }
    double ascent() const { return ascent_; }
    double underlineWidth() const { return underline_; }
    const FontGlyphs& glyphs() const { return glyphs_; }
    /// The lines of `text` in a box `width` wide (the gaps included): a line ends at a
    /// line break and, when `wordWrap`, at the last space that keeps it inside the box. A
    /// word is never broken: one wider than the box stands alone on its line.
    TextLines breakLines(const QString& text, double width, bool wordWrap) const;
    /// Height of that many lines, the gaps included (0 for none).
    double height(std::size_t lines) const {
        return lines == 0 ? 0 : lineHeight_ * static_cast<double>(lines) + 2 * kGapY;
    }

private:
    FontGlyphs glyphs_;
    double lineHeight_;
    double ascent_;
    double underline_;
};

/// Where a line of a text object is drawn: its left end and baseline in units, and the
/// extra width of each space when the line is justified.
struct PlacedLine {
    double left = 0;
    double baseline = 0;
    double wordSpace = 0;
};

/// The place of line `line` of a text item, by the object's alignment.
PlacedLine PlaceLine(const PreparedItem& item, const TextMeasure& measure, std::size_t line);

} // namespace orva::platform::report
