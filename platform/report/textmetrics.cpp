/*
 * Measures the text of report objects and places it in report units, whatever device draws it.
 * Metrics come from a 1×1 image set to 96 dpi, where a unit and a pixel match. DeviceFont rescales
 * point sizes so that text drawn on another device covers the same units. breakLines turns a
 * string into lines once, and PlaceLine positions one of those lines in its item's rectangle by
 * the object's alignment.
 */
#include "platform/report/textmetrics.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace orva::platform::report {

const QPaintDevice* UnitDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 96 dots per inch in dots per metre: 96 / 0.0254 ≈ 3779.5, rounded to 3780.
        const int dotsPerMeter = qRound(96 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

QFont DeviceFont(const QFont& font, const QPaintDevice* device) {
    QFont scaled = font;
    scaled.setHintingPreference(QFont::PreferNoHinting);
    const int dpi = device ? device->logicalDpiY() : 96;
    // Divides the point size by the device's dpi over 96: at 300 dpi a 10 pt font becomes 10 × 96
    // / 300 = 3.2 pt. Pixel-sized fonts, whose pointSizeF is not positive, are left as they are.
    if (dpi != 96 && font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * 96.0 / dpi);
    return scaled;
}

TextMeasure::TextMeasure(const QFont& font) : glyphs_(font) {
    // Hinting is off here as in DeviceFont, so the heights come from the same unhinted font that
    // is drawn.
    QFont unhinted = font;
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(unhinted, UnitDevice());
    lineHeight_ = metrics.height();
    ascent_ = metrics.ascent();
    underline_ = metrics.lineWidth();
}

TextLines TextMeasure::breakLines(const QString& text, double width, bool wordWrap) const {
    TextLines lines;
    if (text.isEmpty())
        return lines;
    const double room = std::max(1.0, width - 2 * kGapX);
    const auto trimmed = [](QStringView part) {
        while (!part.isEmpty() && part.back().isSpace())
            part.chop(1);
        return part;
    };
    // Most texts are one short line: measured once, no search for break points.
    bool lineBreak = false;
    // One measurement covers the whole string and reports whether it holds a line break. With no
    // break, and with wrapping off or the text fitting, there is one line with trailing spaces
    // cut; its width is measured again only when something was cut.
    const double whole = glyphs_.width(text, &lineBreak);
    if (!lineBreak) {
        if (!wordWrap || whole <= room) {
            const QStringView line = trimmed(text);
            lines.push_back({line.size() == text.size() ? text : line.toString(),
                             line.size() == text.size() ? whole : this->width(line), true});
            return lines;
        }
    }
    const QStringView all(text);
    qsizetype start = 0;
    // The loop splits at "\n" and drops a "\r" before it. The <= makes a text ending in "\n" give
    // a last empty line: "a\n" gives "a" and "".
    while (start <= all.size()) {
        qsizetype end = all.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = all.size();
        QStringView paragraph = all.mid(start, end - start);
        if (paragraph.endsWith(QLatin1Char('\r')))
            paragraph.chop(1);
        if (!wordWrap || this->width(paragraph) <= room) {
            const QStringView line = trimmed(paragraph);
            lines.push_back({line.toString(), this->width(line), true});
        } else {
            // Greedy: words added while the line still fits; a line takes at least one.
            const qsizetype n = paragraph.size();
            qsizetype lineStart = 0, lineEnd = 0;
            double lineWidth = 0;
            while (true) {
                qsizetype j = lineEnd;
                while (j < n && paragraph[j].isSpace())
                    ++j;
                if (j == n) {
                    lines.push_back({paragraph.mid(lineStart, lineEnd - lineStart).toString(),
                                     lineWidth, true});
                    break;
                }
                qsizetype k = j;
                while (k < n && !paragraph[k].isSpace())
                    ++k;
                const double w = this->width(paragraph.mid(lineStart, k - lineStart));
                // The first word of a line is always taken, even when wider than the room.
                // Example: room 50, with "aa", "bb" and "cc" each 20 wide and a space 5 wide, "aa
                // bb" is 45 and fits; "aa bb cc" is 70, so "aa bb" ends as a line not marked last
                // and "cc" starts the next.
                if (lineEnd == lineStart || w <= room) {
                    lineEnd = k;
                    lineWidth = w;
                    continue;
                }
                lines.push_back(
                    {paragraph.mid(lineStart, lineEnd - lineStart).toString(), lineWidth, false});
                // The next line starts at the new word, so spaces between lines are dropped.
                lineStart = lineEnd = j;
                lineWidth = 0;
            }
        }
        start = end + 1;
    }
    return lines;
}

PlacedLine PlaceLine(const PreparedItem& item, const TextMeasure& measure, std::size_t i) {
    const ReportObject& o = *item.object;
    const QRectF& r = item.rect;
    const double room = r.width() - 2 * kGapX;
    double top = r.top() + kGapY;
    // For center or bottom alignment the whole block of lines is placed in the rectangle; every
    // line then sits one line height below the previous one.
    if (o.vAlign != VAlign::Top) {
        const double block = measure.lineHeight() * static_cast<double>(item.lines.size());
        top = o.vAlign == VAlign::Center ? r.top() + (r.height() - block) / 2
                                         : r.bottom() - kGapY - block;
    }
    const TextLine& line = item.lines[i];
    PlacedLine p;
    p.left = r.left() + kGapX;
    if (o.hAlign == HAlign::Right)
        p.left += room - line.width;
    else if (o.hAlign == HAlign::Center)
        p.left += (room - line.width) / 2;
    p.baseline = top + measure.ascent() + measure.lineHeight() * static_cast<double>(i);
    if (o.hAlign == HAlign::Justify && !line.last) {
        const auto gaps = line.text.count(QLatin1Char(' '));
        // Justified lines, except the last of a paragraph, spread the spare room over their
        // spaces: room 100, width 80 and 4 spaces give each space 5 more units.
        if (gaps > 0 && room > line.width)
            p.wordSpace = (room - line.width) / static_cast<double>(gaps);
    }
    return p;
}

} // namespace orva::platform::report
