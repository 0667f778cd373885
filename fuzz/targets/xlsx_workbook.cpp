// The workbook reader and marker over any worksheet, shared strings and styles texts (the
// input's parts, split at NUL bytes) packed into a workbook package. The package opens or
// is refused with a Spanish text; what opens can be marked, saved and opened again with
// every value as it was and the marks in place.
#include "fuzzinput.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/ziparchive.h"

#include <QCoreApplication>
#include <QDir>
#include <unistd.h>

using namespace orva::platform::workbook;

namespace {

// The smallest content types part: every .xml part gets a generic type.
const char types[] =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";
const char rootRelationships[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
// The one sheet's r:id must match rId1, which the worksheet relationship below is given.
const char workbookPart[] =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Hoja1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
// Filled with the id number, the relationship type and the target relative to the workbook part.
const char relationship[] =
    "<Relationship Id=\"rId%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/%2\" Target=\"%3\"/>";

// Named by process id so parallel fuzzing processes keep separate files; each run within a process
// overwrites the same two.
QString scratch(const char* name) {
    return QDir::temp().filePath(
        QStringLiteral("orva-fuzz-%1-%2").arg(getpid()).arg(QLatin1String(name)));
}

/// The top-left block of a range, where values are compared.
CellRange block(const CellRange& used) {
    if (used.isEmpty())
        return used;
    // Compared values are bounded to at most 41 rows by 21 columns: used rows 5 to 100 compare
    // rows 5 to 45.
    return {used.firstRow, used.firstColumn, std::min(used.lastRow, used.firstRow + 40),
            std::min(used.lastColumn, used.firstColumn + 20)};
}

/// Values of the cells of `range`, as text, every conversion tried on the way.
QStringList values(const Worksheet& sheet, const CellRange& range) {
    QStringList out;
    if (range.isEmpty())
        return out;
    for (int row = range.firstRow; row <= range.lastRow; ++row)
        for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
            const CellValue v = sheet.value(row, column);
            (void)v.toInteger();
            (void)v.isBlank();
            (void)sheet.format(row, column);
            // The type number prefixes the text, so a value that keeps its text but changes type
            // still differs after saving.
            out << QString::number(static_cast<int>(v.type)) + v.toText();
        }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Part 0 is the worksheet, part 1 the shared strings and part 2 the styles; any further parts
    // are dropped. value(0) gives an empty worksheet when nothing was split out.
    const QList<QByteArray> texts =
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\0');
    QMap<QString, QByteArray> parts{{QStringLiteral("[Content_Types].xml"), types},
                                    {QStringLiteral("_rels/.rels"), rootRelationships},
                                    {QStringLiteral("xl/workbook.xml"), workbookPart},
                                    {QStringLiteral("xl/worksheets/sheet1.xml"), texts.value(0)}};
    QString relationships =
        QString::fromLatin1(relationship)
            .arg(1)
            .arg(QStringLiteral("worksheet"), QStringLiteral("worksheets/sheet1.xml"));
    // Shared strings and styles are listed only when their text was given, so runs reach both the
    // missing-part and present-part paths.
    if (texts.size() > 1) {
        parts.insert(QStringLiteral("xl/sharedStrings.xml"), texts[1]);
        relationships +=
            QString::fromLatin1(relationship)
                .arg(2)
                .arg(QStringLiteral("sharedStrings"), QStringLiteral("sharedStrings.xml"));
    }
    if (texts.size() > 2) {
        parts.insert(QStringLiteral("xl/styles.xml"), texts[2]);
        relationships += QString::fromLatin1(relationship)
                             .arg(3)
                             .arg(QStringLiteral("styles"), QStringLiteral("styles.xml"));
    }
    parts.insert(QStringLiteral("xl/_rels/workbook.xml.rels"),
                 ("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                  "relationships\">" +
                  relationships + "</Relationships>")
                     .toUtf8());
    // The package is built from fixed names and any bytes. A failure here is the harness's own,
    // not a refusal of the input.
    const auto package = rewriteZip({}, parts);
    if (!package)
        orva::fuzz::fault("the package could not be built");
    const QString path = scratch("libro.xlsx");
    const QString copy = scratch("copia.xlsx");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(*package) != package->size())
            orva::fuzz::fault("the scratch file could not be written");
    }

    QStringList before;
    CellRange compared;
    const CellFormat mark{QStringLiteral("Arial"), 0xFF0000, 0x00FF00};
    // These fixed cells may lie outside the used range, so formatting cells that hold no value is
    // tried as well.
    QList<CellRef> marked{{1, 1}, {2, 3}, {7, 2}};
    try {
        Workbook book(path);
        Worksheet sheet = book.sheet(0);
        const CellRange used = sheet.usedRange();
        // Kept outside the try so that the reopened copy is compared over the same block.
        compared = block(used);
        before = values(sheet, compared);
        // The last used cell is marked too, so one mark lands inside real data whatever the
        // sheet's size.
        if (!used.isEmpty())
            marked << CellRef{used.lastRow, used.lastColumn};
        // A refused mark ends the run before saving, with the workbook left unsaved.
        try {
            for (const CellRef& at : marked)
                sheet.applyFormat(CellRange{at.row, at.column, at.row, at.column}, mark);
        } catch (const WorkbookError& e) {
            // Styles without the lists a new style needs are refused, with a text.
            if (e.message().isEmpty())
                orva::fuzz::fault("empty error text");
            return 0;
        }
        // The mark must read back from memory before any round trip through a file.
        for (const CellRef& at : marked)
            if (sheet.format(at.row, at.column) != mark)
                orva::fuzz::fault("a mark does not show before saving");
        try {
            book.saveAs(copy);
        } catch (const WorkbookError&) {
            orva::fuzz::fault("a workbook that opened and took marks could not be saved");
        }
    } catch (const WorkbookError& e) {
        if (e.message().isEmpty())
            orva::fuzz::fault("empty error text");
        return 0;
    }
    // The copy is opened anew, so marks and values are checked as stored in the file, not as held
    // in memory.
    try {
        Workbook again(copy);
        const Worksheet sheet = again.sheet(0);
        for (const CellRef& at : marked)
            if (sheet.format(at.row, at.column) != mark)
                orva::fuzz::fault("a mark was lost in saving");
        if (values(sheet, compared) != before)
            orva::fuzz::fault("saving changed a value");
    } catch (const WorkbookError&) {
        orva::fuzz::fault("a saved workbook does not open again");
    }
    return 0;
}
