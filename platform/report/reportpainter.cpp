/*
 * Draws prepared pages with QPainter, for the screen, a printer or image files. PaintPage paints
 * fills, pictures and texts in band order, then draws every line and frame from PageLines on top.
 * Text is drawn glyph by glyph with the TextMeasure metrics and PlaceLine positions the layout
 * used. PrintPages and PageImage both scale the painter by the device resolution over 96 before
 * calling PaintPage, so one report unit is 1/96 inch.
 */
#include "platform/report/reportpainter.h"
#include "platform/files/filemodes.h"

#include "data/errors.h"
#include "platform/progress/backgroundwork.h"
#include "platform/report/pagelines.h"
#include "platform/report/textmetrics.h"

#include <QDir>
#include <QFileInfo>
#include <QGlyphRun>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <unordered_map>

namespace orva::platform::report {
namespace {

void paintPicture(QPainter& painter, const ReportObject& object, const QRectF& r) {
    // A null picture draws nothing. With keepAspect it is scaled to fit and centered: a 200×100
    // image in a 100×100 box becomes 100×50, moved down 25.
    if (object.picture.isNull())
        return;
    QRectF target = r;
    if (object.keepAspect) {
        const QSizeF size = QSizeF(object.picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
        target = QRectF(r.topLeft(), size);
        target.moveCenter(r.center());
    }
    painter.drawImage(target, object.picture);
}

/// The lines of a text item drawn with the glyphs the layout measured, at the places
/// the PDF writer puts them.
void paintText(QPainter& painter, const PreparedItem& item, const TextMeasure& measure) {
    const ReportObject& object = *item.object;
    const FontGlyphs& glyphs = measure.glyphs();
    painter.setPen(object.color);
    // Keeps one glyph list per font face, because a QGlyphRun holds a single raw font; the lists
    // are cleared and reused for each line.
    const std::size_t faces = glyphs.faces().size();
    std::vector<QList<quint32>> indexes(faces);
    std::vector<QList<QPointF>> positions(faces);
    for (std::size_t i = 0; i < item.lines.size(); ++i) {
        const PlacedLine at = PlaceLine(item, measure, i);
        for (auto& list : indexes)
            list.clear();
        for (auto& list : positions)
            list.clear();
        double x = at.left;
        // Each code point's glyph goes into its face's list at the running pen x; spaces also add
        // the line's extra word spacing from PlaceLine.
        ForEachCodePoint(item.lines[i].text, [&](char32_t c) {
            const Glyph& g = glyphs.glyph(c);
            const auto face = static_cast<std::size_t>(g.face);
            if (face >= indexes.size()) { // a face found after the lists were made
                indexes.resize(face + 1);
                positions.resize(face + 1);
            }
            indexes[face].push_back(g.index);
            positions[face].push_back(QPointF(x, at.baseline));
            x += g.advance + (c == U' ' ? at.wordSpace : 0);
        });
        for (std::size_t f = 0; f < indexes.size(); ++f) {
            if (indexes[f].isEmpty())
                continue;
            QGlyphRun run;
            run.setRawFont(glyphs.faces()[f]);
            run.setGlyphIndexes(indexes[f]);
            run.setPositions(positions[f]);
            // The positions are absolute page coordinates, so the run is drawn at the origin.
            painter.drawGlyphRun(QPointF(0, 0), run);
        }
        // The underline runs from the line start to where the pen stopped, 1.5 units below the
        // baseline and at least 0.5 wide. The plain pen is then restored for the next line.
        if (object.font.underline()) {
            QPen pen(object.color, std::max(0.5, measure.underlineWidth()));
            painter.setPen(pen);
            const double y = at.baseline + 1.5;
            painter.drawLine(QLineF(at.left, y, x, y));
            painter.setPen(object.color);
        }
    }
}

} // namespace

void PaintPage(QPainter& painter, const PreparedPage& page) {
    // Each object's measure is built once per call and shared by all its items on the page.
    std::unordered_map<const ReportObject*, TextMeasure> measures;
    for (const PreparedBand& band : page.bands) {
        for (const PreparedItem& item : band.items) {
            const ReportObject& object = *item.object;
            switch (object.kind) {
            case ObjectKind::Line: // with the page's rules, below
                break;
            case ObjectKind::Picture:
                paintPicture(painter, object, item.rect);
                break;
            case ObjectKind::Text: {
                if (object.fill.isValid())
                    painter.fillRect(item.rect, object.fill);
                if (!item.lines.empty()) {
                    auto m = measures.find(&object);
                    if (m == measures.end())
                        m = measures.emplace(&object, TextMeasure(object.font)).first;
                    paintText(painter, item, m->second);
                }
                break;
            }
            }
        }
    }
    // Rules are drawn after all contents so that frames cover fills. Flat caps keep line ends
    // exactly at their points.
    for (const PageLine& rule : PageLines(page)) {
        QPen pen(rule.color, rule.width, rule.style);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(rule.line);
    }
}

void PrintPages(const PreparedReport& report, QPrinter& printer, int from, int to,
                WorkControl* work) {
    const int count = static_cast<int>(report.pages.size());
    // from and to are 1-based. A from of 0 or less means 1, and a to of 0 or less, or past the
    // count, means the last page.
    from = from <= 0 ? 1 : from;
    to = to <= 0 || to > count ? count : to;
    if (work)
        work->setTotal(std::max(0, to - from + 1));
    printer.setFullPage(true);
    QPainter painter;
    for (int p = from; p <= to; ++p) {
        if (work) {
            work->setDone(p - from);
            if (work->canceled()) {
                // On cancel the print job is aborted before checkCanceled stops the work.
                printer.abort();
                work->checkCanceled();
            }
        }
        const PreparedPage& page = report.pages[static_cast<std::size_t>(p - 1)];
        // The orientation is set before begin or newPage, so each page can take its own.
        printer.setPageOrientation(page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        if (p == from) {
            if (!painter.begin(&printer))
                throw data::Exception(QStringLiteral("No se pudo iniciar la impresión."));
        } else {
            printer.newPage();
        }
        painter.save();
        // Report units are 1/96 inch, so scaling by resolution/96 maps them to printer dots; save
        // and restore keep the scale from building up across pages.
        painter.scale(printer.resolution() / 96.0, printer.resolution() / 96.0);
        PaintPage(painter, page);
        painter.restore();
    }
    if (painter.isActive())
        painter.end();
}

QImage PageImage(const PreparedPage& page, int dpi) {
    const double scale = dpi / 96.0;
    // The pixel size is the page size times dpi/96, e.g. a 794-unit-wide page at 192 dpi is 1588
    // pixels. The dots-per-meter values store that dpi in the image.
    const QSizeF size = page.size() * scale;
    QImage image(qRound(size.width()), qRound(size.height()), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    PaintPage(painter, page);
    return image;
}

QStringList WriteImages(const PreparedReport& report, const QString& path, const char* format,
                        int dpi, WorkControl* work) {
    QStringList files;
    if (work)
        work->setTotal(static_cast<int>(report.pages.size()));
    const QFileInfo info(path);
    for (std::size_t p = 0; p < report.pages.size(); ++p) {
        // The first page goes to path itself and page n goes to base_n.suffix beside it, e.g.
        // report.png, report_2.png.
        const QString file = p == 0 ? path
                                    : info.dir().filePath(QStringLiteral("%1_%2.%3")
                                                              .arg(info.completeBaseName())
                                                              .arg(p + 1)
                                                              .arg(info.suffix()));
        if (work) {
            work->setDone(static_cast<int>(p));
            work->checkCanceled();
        }
        // Written beside the target and renamed into place: a failure leaves no half
        // picture over a good one.
        QSaveFile out(file);
        QImageWriter writer(&out, format);
        const bool opened = out.open(QIODevice::WriteOnly);
        // The error text comes from the image writer when it has a specific one, otherwise from
        // the file.
        if (!opened || !writer.write(PageImage(report.pages[p], dpi)) || !out.commit())
            throw data::Exception(QStringLiteral("No se puede escribir la imagen «%1»: %2.")
                                      .arg(QDir::toNativeSeparators(file),
                                           opened && !writer.errorString().isEmpty() &&
                                                   writer.error() != QImageWriter::UnknownError
                                               ? writer.errorString()
                                               : out.errorString()));
        platform::files::makeExportFile(file);
        files << file;
    }
    return files;
}

} // namespace orva::platform::report
