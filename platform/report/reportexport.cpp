/*
 * Turns a prepared report into export files: CSV and Excel take the text items as table rows, HTML
 * places every item absolutely on page-sized boxes, and plain text rebuilds each line from item
 * positions in character columns. TableRows gives CSV and XLS the same rows: one row per band that
 * has text, from every band except page headers and footers. Column captions come only from the
 * first page that has any column header band. The CSV, HTML and text writers build the whole
 * output in memory and hand it to writeFile, which replaces the target in one step and then calls
 * makeExportFile on it. The XLS writer saves through its workbook instead.
 */
#include "platform/report/reportexport.h"
#include "platform/files/filemodes.h"

#include "data/errors.h"
#include "platform/xls/xlsbook.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <map>

namespace orva::platform::report {
namespace {

/// Average width of a character of the usual 9-point text, in units.
constexpr double kCharWidth = 7.0;

// Picks the band's text items and orders them left to right. The stable sort keeps band order for
// items with the same left edge, so every export sees the same column order.
std::vector<const PreparedItem*> textItems(const PreparedBand& band) {
    std::vector<const PreparedItem*> items;
    for (const PreparedItem& item : band.items)
        if (item.object->kind == ObjectKind::Text)
            items.push_back(&item);
    std::stable_sort(items.begin(), items.end(), [](const PreparedItem* a, const PreparedItem* b) {
        return a->rect.left() < b->rect.left();
    });
    return items;
}

/// Written beside the target and renamed into place: a failure leaves no half file over
/// a good one.
void writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Opening, a short write or a failed commit all end here with the save file's error text.
    // Without a commit, QSaveFile discards its temporary file, so the old target stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw data::Exception(QStringLiteral("No se puede escribir el archivo «%1»: %2.")
                                  .arg(QDir::toNativeSeparators(path), file.errorString()));
    // Runs only after a successful commit, so it acts on the finished file at its final path.
    files::makeExportFile(path);
}

// Quotes a cell only when it holds the ';' separator, a quote or a line break, and doubles the
// inner quotes: a"b becomes "a""b", while plain text passes through unchanged.
QString csvCell(const QString& text) {
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Flattens line breaks to spaces so one item never splits a line of the text export; a \r\n pair
// becomes two spaces.
QString oneLine(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

QString cssColor(const QColor& c) {
    return c.name(QColor::HexRgb);
}

// Writes report units with one decimal and a px suffix, e.g. 12.34 gives 12.3px, so the HTML draws
// one report unit as one CSS pixel.
QString px(double units) {
    return QString::number(units, 'f', 1) + QStringLiteral("px");
}

// Builds one absolutely placed element from the item's rectangle. Lines and pictures return early;
// every other kind is styled as text.
QString htmlItem(const PreparedItem& item) {
    const ReportObject& o = *item.object;
    const QRectF& r = item.rect;
    QString style = QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
                        .arg(px(r.left()), px(r.top()), px(r.width()), px(r.height()));
    if (o.kind == ObjectKind::Line) {
        // A rule counts as vertical only when it is taller than 1 unit and at most 1 unit wide;
        // any other rule is drawn as a top border. The other dimension is set to 0 so that only
        // the border shows.
        const bool vertical = r.height() > 1 && r.width() <= 1;
        style += QStringLiteral("border-%1:%2 solid %3;%4")
                     .arg(vertical ? QStringLiteral("left") : QStringLiteral("top"),
                          px(o.lineWidth), cssColor(o.color),
                          vertical ? QStringLiteral("width:0;") : QStringLiteral("height:0;"));
        return QStringLiteral("<div class=\"o\" style=\"%1\"></div>\n").arg(style);
    }
    if (o.kind == ObjectKind::Picture) {
        // The picture is embedded as base64 PNG data, so the HTML file stands alone; object-fit
        // keeps its proportions inside the box.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        o.picture.save(&buffer, "PNG");
        return QStringLiteral("<img class=\"o\" style=\"%1object-fit:contain;\" "
                              "src=\"data:image/png;base64,%2\">\n")
            .arg(style, QString::fromLatin1(png.toBase64()));
    }
    // The HAlign value is used directly as the index, so these names must keep the positions of
    // the matching HAlign values.
    static const char* aligns[] = {"left", "center", "right", "justify"};
    style += QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;text-align:%4;")
                 .arg(o.font.family())
                 .arg(o.font.pointSizeF())
                 .arg(cssColor(o.color), QLatin1String(aligns[static_cast<int>(o.hAlign)]));
    if (o.font.bold())
        style += QStringLiteral("font-weight:bold;");
    if (o.font.italic())
        style += QStringLiteral("font-style:italic;");
    if (o.font.underline())
        style += QStringLiteral("text-decoration:underline;");
    if (o.fill.isValid())
        style += QStringLiteral("background:%1;").arg(cssColor(o.fill));
    // Adds one CSS border for each framed side, all with the frame's width and color.
    const auto border = [&](bool on, const char* side) {
        if (on)
            style += QStringLiteral("border-%1:%2 solid %3;")
                         .arg(QLatin1String(side), px(o.frame.width), cssColor(o.frame.color));
    };
    border(o.frame.left, "left");
    border(o.frame.top, "top");
    border(o.frame.right, "right");
    border(o.frame.bottom, "bottom");
    // The lines the layout made, as the preview and the PDF break them.
    style += QStringLiteral("white-space:nowrap;");
    // Uses the lines the layout already broke, joined by <br> and each HTML-escaped; the nowrap
    // above stops the browser from wrapping them again.
    QString text;
    for (std::size_t i = 0; i < item.lines.size(); ++i) {
        if (i > 0)
            text += QStringLiteral("<br>");
        text += item.lines[i].text.toHtmlEscaped();
    }
    return QStringLiteral("<div class=\"o t\" style=\"%1\">%2</div>\n").arg(style, text);
}

/// The Excel number format for a report display format.
QString excelFormat(const QString& displayFormat) {
    if (displayFormat.isEmpty())
        return {};
    // Printf-like format: the first ".digits" gives the decimals (2 when absent), and the last
    // letter picks the pattern. For example, %.3m gives $#,##0.000, %n gives #,##0.00 and %.0f
    // gives 0.
    if (displayFormat.startsWith(QLatin1Char('%'))) {
        static const QRegularExpression decimals(QStringLiteral("\\.(\\d+)"));
        const QRegularExpressionMatch m = decimals.match(displayFormat);
        const int d = m.hasMatch() ? m.captured(1).toInt() : 2;
        const QString fraction =
            d > 0 ? QStringLiteral(".") + QString(d, QLatin1Char('0')) : QString();
        const QChar kind = displayFormat.back().toLower();
        if (kind == QLatin1Char('m'))
            return QStringLiteral("$#,##0") + fraction;
        if (kind == QLatin1Char('n'))
            return QStringLiteral("#,##0") + fraction;
        return QStringLiteral("0") + fraction;
    }
    // Any other display format goes to Excel unchanged.
    return displayFormat;
}

} // namespace

std::vector<std::vector<const PreparedItem*>> TableRows(const PreparedReport& report) {
    std::vector<std::vector<const PreparedItem*>> rows;
    bool captionsDone = false;
    for (const PreparedPage& page : report.pages) {
        bool captionsHere = false;
        for (const PreparedBand& band : page.bands) {
            // Page headers and footers would repeat once per page in the table, so they are left
            // out.
            if (band.kind == BandKind::PageHeader || band.kind == BandKind::PageFooter)
                continue;
            if (band.kind == BandKind::ColumnHeader) {
                // On the first page that has column headers, all of them are kept. On later pages
                // they are skipped, so the captions appear once, at the top of the table.
                if (captionsDone && !captionsHere)
                    continue;
                captionsHere = true;
            }
            std::vector<const PreparedItem*> items = textItems(band);
            if (!items.empty())
                rows.push_back(std::move(items));
        }
        captionsDone = captionsDone || captionsHere;
    }
    return rows;
}

// Cells are joined with ';' and rows end with CRLF. Rows can have different cell counts, since
// each row takes only its own band's text items.
void WriteCsv(const PreparedReport& report, const QString& path) {
    QString out;
    for (const auto& row : TableRows(report)) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += QLatin1Char(';');
            out += csvCell(row[i]->text);
        }
        out += QStringLiteral("\r\n");
    }
    writeFile(path, QByteArray("\xEF\xBB\xBF") + out.toUtf8());
}

void WriteHtml(const PreparedReport& report, const QString& path) {
    // Text boxes get 1px by 2px padding inside their border box. The print rules drop the gray
    // backdrop and break the page after each page box.
    QString out =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>%1</title>\n<style>\n"
                       "body{background:#808080;margin:0;padding:12px;}\n"
                       ".pagina{position:relative;background:#fff;margin:0 auto 12px auto;"
                       "overflow:hidden;}\n"
                       ".o{position:absolute;box-sizing:border-box;}\n"
                       ".t{padding:%2 %3;overflow:hidden;}\n"
                       "@media print{body{background:none;padding:0}.pagina{margin:0;"
                       "page-break-after:always}}\n</style>\n</head>\n<body>\n")
            .arg(report.title.toHtmlEscaped(), px(1), px(2));
    for (const PreparedPage& page : report.pages) {
        out += QStringLiteral("<div class=\"pagina\" style=\"width:%1;height:%2;\">\n")
                   .arg(px(page.size().width()), px(page.size().height()));
        for (const PreparedBand& band : page.bands)
            for (const PreparedItem& item : band.items)
                out += htmlItem(item);
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body>\n</html>\n");
    writeFile(path, out.toUtf8());
}

void WriteText(const PreparedReport& report, const QString& path) {
    QString out;
    for (std::size_t p = 0; p < report.pages.size(); ++p) {
        const PreparedPage& page = report.pages[p];
        // A form-feed line separates pages.
        if (p > 0)
            out += QStringLiteral("\f\n");
        // origin is the leftmost non-empty text on the page, so that text starts in column 0. On a
        // page with no text, origin stays at the page width.
        double origin = page.size().width();
        for (const PreparedBand& band : page.bands)
            for (const PreparedItem& item : band.items)
                if (item.object->kind == ObjectKind::Text && !item.text.isEmpty())
                    origin = std::min(origin, item.rect.left());
        for (const PreparedBand& band : page.bands) {
            // Objects of a band at one height make one line.
            std::map<int, std::vector<const PreparedItem*>> lines;
            // Tops are rounded to whole units, and the map visits them top to bottom. Within a
            // top, items keep textItems' left-to-right order.
            for (const PreparedItem* item : textItems(band))
                if (!item->text.isEmpty())
                    lines[qRound(item->rect.top())].push_back(item);
            for (const auto& [top, items] : lines) {
                QString line;
                for (const PreparedItem* item : items) {
                    // Column = distance from origin at 7 units per character: an item 70 units
                    // right of origin lands in column 10. If the line already reaches that column,
                    // one space is added instead, so neighboring texts never run together.
                    const int column = qRound((item->rect.left() - origin) / kCharWidth);
                    if (line.size() < column)
                        line += QString(column - line.size(), QLatin1Char(' '));
                    else if (!line.isEmpty())
                        line += QLatin1Char(' ');
                    QString text = oneLine(item->text);
                    // Right-aligned text is padded on the left to fill its box width in
                    // characters. A 70-unit box gives room 10, so "42" gets 8 leading spaces.
                    if (item->object->hAlign == HAlign::Right) {
                        const int room = qRound(item->rect.width() / kCharWidth);
                        if (text.size() < room)
                            text = QString(room - text.size(), QLatin1Char(' ')) + text;
                    }
                    line += text;
                }
                // Trailing spaces, for example from right-aligned padding at line end, are
                // trimmed.
                while (line.endsWith(QLatin1Char(' ')))
                    line.chop(1);
                out += line + QLatin1Char('\n');
            }
        }
    }
    writeFile(path, out.toUtf8());
}

void WriteXls(const PreparedReport& report, const QString& path) {
    xls::XlsBook book;
    QString sheet = report.title;
    // Removes the characters Excel forbids in sheet names and cuts the name to Excel's
    // 31-character limit; an empty result falls back to the fixed name.
    sheet.remove(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")));
    sheet = sheet.left(31).trimmed();
    book.addSheet(sheet.isEmpty() ? QStringLiteral("Reporte") : sheet);
    const auto rows = TableRows(report);
    std::vector<double> widths;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const PreparedItem& item = *rows[r][c];
            const int row = static_cast<int>(r), column = static_cast<int>(c);
            const QVariant& v = item.value;
            xls::CellStyle style;
            style.bold = item.object->font.bold();
            // Date and date-time values are written as typed cells rather than as their printed
            // text.
            if (v.typeId() == QMetaType::QDate) {
                book.writeDate(row, column, v.toDate(), style);
            } else if (v.typeId() == QMetaType::QDateTime) {
                book.writeDateTime(row, column, v.toDateTime(), style);
            } else if (v.isValid() && !v.isNull() && v.typeId() != QMetaType::QString &&
                       v.canConvert<double>()) {
                style.numberFormat = excelFormat(item.object->displayFormat);
                book.writeNumber(row, column, v.toDouble(), style);
            } else {
                book.writeText(row, column, item.text, style);
            }
            // Widths come only from rows with more than one cell, so a lone title or total does
            // not widen the first column. Each width is the item's width in characters, and the
            // widest item in that column wins.
            if (rows[r].size() > 1) {
                if (widths.size() <= c)
                    widths.resize(c + 1, 0);
                widths[c] = std::max(widths[c], item.rect.width() / kCharWidth);
            }
        }
    }
    for (std::size_t c = 0; c < widths.size(); ++c)
        book.setColumnWidth(static_cast<int>(c), std::max(4.0, widths[c]));
    book.save(path);
}

} // namespace orva::platform::report
