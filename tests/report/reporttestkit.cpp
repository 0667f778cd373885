/*
 * Runs poppler's command-line tools on a PDF and turns their output into text, page sizes, page
 * counts, word or line boxes and page images, for the report tests to check. Every tool goes
 * through `run`, which throws `std::runtime_error` when the tool fails, so a test stops at a
 * missing or broken tool instead of comparing empty text. Box results are read from the XHTML that
 * `pdftotext -bbox-layout` writes into a temporary folder. The rest are small helpers: a grid
 * column built in one call, files read back, and a count of occurrences.
 */
#include "reporttestkit.h"

#include "platform/report/reporttemplate.h"
#include "support/testdb.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <stdexcept>

namespace orva::test {
namespace {

// Waits up to 60 s. A timeout, a program that cannot start (waitForFinished then returns false) or
// a non-zero exit code throws with the program, its arguments and its standard error. Otherwise it
// returns standard output decoded as UTF-8.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("falló %1 %2: %3")
                                     .arg(program, arguments.join(QLatin1Char(' ')),
                                          QString::fromUtf8(process.readAllStandardError()))
                                     .toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

void UseSourceTemplates() {
    // Appends "/resources/Reportes" to the source directory that `sourceDir()` gives, so templates
    // are read from the source tree.
    platform::report::SetReportsFolder(QString::fromStdString(sourceDir()) +
                                       QStringLiteral("/resources/Reportes"));
}

platform::GridColumnInfo Column(const QString& field, const QString& caption, int width, int tag,
                                platform::SortState sort) {
    platform::GridColumnInfo c;
    c.fieldName = field;
    c.caption = caption;
    c.width = width;
    c.tag = tag;
    c.sort = sort;
    return c;
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives an empty array, the same result as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString ReadText(const QString& path) {
    return QString::fromUtf8(ReadBytes(path));
}

QString PdfText(const QString& path) {
    // The output name "-" makes pdftotext write to standard output, which `run` returns.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

QSizeF PdfPageSize(const QString& path) {
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    // The regular expression takes the first "Page size:" line. For example, "Page size: 612 x 792
    // pts" gives QSizeF(612, 792). Without a match the result is an invalid, empty QSizeF.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

int PdfPages(const QString& path) {
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // A missing "Pages:" line gives -1.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

namespace {

/// Words or lines of `pdftotext -bbox-layout` (an XHTML document).
std::vector<PdfWord> bboxElements(const QString& path, const QString& element) {
    // The temporary folder is removed on return. The file has been read into memory by then.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("bbox.html"));
    run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), path, out});
    QXmlStreamReader xml(ReadBytes(out));
    std::vector<PdfWord> found;
    // Counts `page` start elements, so the words of the first page carry 1.
    int page = 0;
    // Set only in line mode. There every push_back is followed at once by re-pointing `line` at
    // the new last element, so it never refers to a moved element.
    PdfWord* line = nullptr;
    while (!xml.atEnd()) {
        // Only start elements matter. For a word, readElementText consumes its text and its end
        // element.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attribute = [&](const char* name) {
            return xml.attributes().value(QLatin1String(name)).toDouble();
        };
        // Built for every start element. Missing attributes read as 0, and a page's box is not
        // used.
        const QRectF box(QPointF(attribute("xMin"), attribute("yMin")),
                         QPointF(attribute("xMax"), attribute("yMax")));
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (element == QLatin1String("line") && xml.name() == QLatin1String("line")) {
            // A line starts with no text. Its words are appended, separated by single blanks, so
            // "Pag." and "1" become "Pag. 1".
            found.push_back({QString(), box, page});
            line = &found.back();
        } else if (xml.name() == QLatin1String("word")) {
            const QString text = xml.readElementText();
            if (element == QLatin1String("word"))
                found.push_back({text, box, page});
            else if (line)
                line->text += (line->text.isEmpty() ? QString() : QStringLiteral(" ")) + text;
        }
    }
    return found;
}

} // namespace

std::vector<PdfWord> PdfWords(const QString& path) {
    return bboxElements(path, QStringLiteral("word"));
}

std::vector<PdfWord> PdfLines(const QString& path) {
    return bboxElements(path, QStringLiteral("line"));
}

QImage PdfPageImage(const QString& path, int page, int dpi) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("pagina"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
         QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
         QStringLiteral("-png"), path, prefix});
    // With -singlefile, pdftoppm writes prefix.png with no page-number suffix. A missing file
    // gives a null QImage.
    return QImage(prefix + QStringLiteral(".png"));
}

int Count(const QString& text, const QString& needle) {
    // QString::count counts occurrences that may overlap: "aaa" holds "aa" twice.
    return static_cast<int>(text.count(needle));
}

} // namespace orva::test
