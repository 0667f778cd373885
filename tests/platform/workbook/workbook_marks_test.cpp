// Marking ranges of a workbook made by libxlsxwriter, saving, and reading the marks back —
// with this layer and with an independent reader — while everything else in the workbook
// stays as it was.
#include "platform/workbook/workbook.h"
#include "workbookfiles.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orva::platform::workbook;
namespace files = orva::workbook::test;

namespace {

// With marks on sheet 0 only, these two parts are the only entries a save may change.
const QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
const QString stylesPart = QStringLiteral("xl/styles.xml");

/// The looks the import gives faulty cells, by kind: font colour and palette fill.
CellFormat kind(Rgb font, int fillIndex) {
    // The font name is Arial for every kind; only the font colour and the palette fill vary.
    return {QStringLiteral("Arial"), font, paletteColor(fillIndex)};
}

struct Mark {
    const char* range;
    CellFormat format;
    // Printed through SCOPED_TRACE so that a failing check names the situation it covers.
    const char* why;
};

// Each entry covers a different situation in the template. H10 lies beyond every written row and
// column, so after saving the used range reaches H10.
const Mark marks[] = {
    {"C3:D3", kind(0x000000, 6), "empty cells inside a written row"},
    {"A2:B2", kind(0xFFFFFF, 3), "cells holding a text and a number"},
    {"E2", kind(0xFFFFFF, 5), "a date keeps its date format"},
    {"E3", kind(0x000000, 6), "an empty cell of a date-formatted column"},
    {"A1", kind(0x000000, 2), "a bold header cell stays bold"},
    {"H10", kind(0x000000, 6), "a cell of a row that does not exist yet"},
    {"B8", kind(0xFFFFFF, 3), "a new row between written ones"},
};

/// Every value of both sheets, to compare before and after saving.
QStringList allValues(Workbook& book) {
    // Reads rows 1 to 12 and columns 1 to 10 of every sheet, past the furthest mark at H10. Each
    // cell becomes "sheet!address=type:text" plus any date and formula flags, so a changed value
    // shows up in the list comparison.
    QStringList out;
    for (int s = 0; s < book.sheetCount(); ++s) {
        const Worksheet sheet = book.sheet(s);
        for (int row = 1; row <= 12; ++row)
            for (int column = 1; column <= 10; ++column) {
                const CellValue v = sheet.value(row, column);
                out << QStringLiteral("%1!%2=%3:%4%5%6")
                           .arg(sheet.name(), cellAddress(row, column))
                           .arg(static_cast<int>(v.type))
                           .arg(v.toText())
                           .arg(v.isDate ? QStringLiteral(" fecha") : QString())
                           .arg(v.isFormula ? QStringLiteral(" fórmula") : QString());
            }
    }
    return out;
}

QString section(const QByteArray& xml, const QString& pattern) {
    // Returns the first match over the whole XML, or an empty string when nothing matches. Without
    // the dot-matches-everything option, `.` in the patterns does not cross line ends.
    const auto match = QRegularExpression(pattern).match(QString::fromUtf8(xml));
    return match.hasMatch() ? match.captured(0) : QString();
}

int cellFormatCount(const QByteArray& styles) {
    // Takes the text between the first two quotes of the matched tag: `<cellXfs count="12"` gives
    // 12. No match gives an empty string, and toInt turns that into 0.
    return section(styles, QStringLiteral("<cellXfs count=\"(\\d+)\"")).section(u'"', 1, 1).toInt();
}

// Each test starts from a fresh template and keeps every zip entry as it was before any change, to
// compare with afterwards.
class Marking : public testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath(QStringLiteral("plantilla.xlsx"));
        files::writeTemplateWorkbook(path);
        before = files::zipEntries(path);
    }
    QTemporaryDir dir;
    QString path;
    QMap<QString, QByteArray> before;
};

TEST_F(Marking, MarksReadBackAfterSaving) {
    QStringList values;
    {
        // Scoped so that this Workbook is destroyed before the file is opened again below.
        Workbook book(path);
        values = allValues(book);
        Worksheet sheet = book.sheet(0);
        for (const auto& m : marks)
            sheet.applyFormat(QString::fromLatin1(m.range), m.format);
        EXPECT_TRUE(book.isModified());
        // Marks show before saving too (the import's grid colours cells as it goes).
        EXPECT_EQ(sheet.format(QStringLiteral("D3")), kind(0x000000, 6));
        // save returns the path written, here the file the book was opened from, and clears the
        // modified flag.
        EXPECT_EQ(book.save(), path);
        EXPECT_FALSE(book.isModified());
        // Saving does not drop the marks from the book still open.
        EXPECT_EQ(book.sheet(0).format(QStringLiteral("D3")), kind(0x000000, 6));
    }
    Workbook book(path);
    const Worksheet sheet = book.sheet(0);
    for (const auto& m : marks) {
        SCOPED_TRACE(m.why);
        // Every cell of every range is checked, not only its first cell: C3:D3 checks both C3 and
        // D3.
        const CellRange range = parseRange(QString::fromLatin1(m.range));
        for (int row = range.firstRow; row <= range.lastRow; ++row)
            for (int column = range.firstColumn; column <= range.lastColumn; ++column)
                EXPECT_EQ(sheet.format(row, column), m.format)
                    << cellAddress(row, column).toStdString();
    }
    // Cells not marked keep their look: no fill, the writer's default font.
    const CellFormat plain = sheet.format(QStringLiteral("B3"));
    EXPECT_EQ(plain.fontName, QStringLiteral("Calibri"));
    EXPECT_FALSE(plain.fill.has_value());
    // Marks change looks only: every type, text and flag read before marking reads the same after
    // saving.
    EXPECT_EQ(allValues(book), values);
    EXPECT_TRUE(sheet.value(QStringLiteral("E2")).isDate);
    // H10 holds only a format, yet it widens the used range to row 10, column 8.
    EXPECT_EQ(sheet.usedRange(), (CellRange{1, 1, 10, 8}));

    if (!files::openpyxlAvailable())
        GTEST_SKIP() << "openpyxl no está instalado";
    // Only the first cell of each range is sent to openpyxl: "C3:D3" becomes "Personas!C3".
    QStringList refs;
    for (const auto& m : marks)
        refs << QStringLiteral("Personas!") + QString::fromLatin1(m.range).section(u':', 0, 0);
    const QJsonObject read = files::readWithOpenpyxl(path, refs);
    // refs was built in the order of marks, so the same index pairs each reference with its mark.
    for (qsizetype i = 0; i < refs.size(); ++i) {
        const auto& m = marks[i];
        SCOPED_TRACE(m.why);
        const QJsonObject cell = read[refs[i]].toObject();
        EXPECT_EQ(cell[QStringLiteral("font")].toString(), QStringLiteral("Arial"));
        // The expected text is FF followed by the colour as six upper-case hex digits: 0xFFFFFF
        // gives "FFFFFFFF" and 0x000000 gives "FF000000".
        EXPECT_EQ(
            cell[QStringLiteral("color")].toString(),
            QStringLiteral("FF%1").arg(*m.format.fontColor, 6, 16, QLatin1Char('0')).toUpper());
        EXPECT_EQ(cell[QStringLiteral("fill")].toString(),
                  QStringLiteral("FF%1").arg(*m.format.fill, 6, 16, QLatin1Char('0')).toUpper());
    }
    // Marking kept A1 bold and kept E3's date format, while A2 still holds its text.
    EXPECT_TRUE(read[QStringLiteral("Personas!A1")].toObject()[QStringLiteral("bold")].toBool());
    EXPECT_EQ(read[QStringLiteral("Personas!E3")].toObject()[QStringLiteral("format")].toString(),
              QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(read[QStringLiteral("Personas!A2")].toObject()[QStringLiteral("value")].toString(),
              QStringLiteral("GMLPJN85030509H100"));
}

TEST_F(Marking, TheRestOfTheWorkbookIsKept) {
    {
        Workbook book(path);
        Worksheet sheet = book.sheet(0);
        for (const auto& m : marks)
            sheet.applyFormat(QString::fromLatin1(m.range), m.format);
        // Saved over the same path, so that after can be compared entry by entry with before.
        book.save();
    }
    const auto after = files::zipEntries(path);
    // The save neither adds nor removes any entry.
    ASSERT_EQ(after.keys(), before.keys());
    for (const QString& name : before.keys()) {
        // Only these two parts may differ; every other entry must keep identical bytes.
        if (name == sheetPart || name == stylesPart)
            continue;
        EXPECT_EQ(after[name], before[name]) << name.toStdString();
    }
    // In the marked sheet: column widths, merged cells, formulas, the header's tags.
    const QString patterns[] = {
        QStringLiteral("<cols>.*</cols>"), QStringLiteral("<mergeCells.*</mergeCells>"),
        QStringLiteral("<sheetViews>.*</sheetViews>"), QStringLiteral("<f>[^<]*</f>"),
        QStringLiteral("<pageMargins[^>]*>")};
    // Each pattern must match before saving, which proves the template has that piece, and must
    // match the same text after.
    for (const QString& pattern : patterns) {
        const QString old = section(before[sheetPart], pattern);
        EXPECT_FALSE(old.isEmpty()) << pattern.toStdString();
        EXPECT_EQ(section(after[sheetPart], pattern), old) << pattern.toStdString();
    }
    // The dimension grows to A1:H10 because of the mark at H10.
    EXPECT_TRUE(QString::fromUtf8(after[sheetPart])
                    .contains(QStringLiteral("<dimension ref=\"A1:H10\"/>")));
    // Styles already there keep their place: the old lists are the start of the new ones.
    for (const QString& list :
         {QStringLiteral("fonts"), QStringLiteral("fills"), QStringLiteral("cellXfs")}) {
        // Captures everything between the list's opening and closing tags. New entries may only be
        // appended, so the style indices that existing cells carry keep pointing at the same
        // entries.
        const QString pattern = QStringLiteral("<%1 count=\"\\d+\">(.*)</%1>").arg(list);
        const QString old =
            QRegularExpression(pattern).match(QString::fromUtf8(before[stylesPart])).captured(1);
        const QString now =
            QRegularExpression(pattern).match(QString::fromUtf8(after[stylesPart])).captured(1);
        EXPECT_FALSE(old.isEmpty());
        EXPECT_TRUE(now.startsWith(old)) << list.toStdString();
        // Something new was added to each of the three lists.
        EXPECT_GT(now.size(), old.size()) << list.toStdString();
    }
    // Lists that marks do not need stay exactly as they were.
    for (const QString& kept :
         {QStringLiteral("<numFmts.*</numFmts>"), QStringLiteral("<borders.*</borders>"),
          QStringLiteral("<cellStyleXfs.*</cellStyleXfs>")})
        EXPECT_EQ(section(after[stylesPart], kept), section(before[stylesPart], kept));
}

TEST_F(Marking, IdenticalStylesAreAddedOnce) {
    const CellFormat yellow = kind(0x000000, 6);
    int afterFirst = 0;
    {
        Workbook book(path);
        Worksheet sheet = book.sheet(0);
        // C3, D3, G5 and H7 all have the default style: one new style serves them all.
        for (const char* cell : {"C3", "D3", "G5", "H7"})
            sheet.applyFormat(QString::fromLatin1(cell), yellow);
        book.save();
        // The new style is the last entry, so its index is the count minus one.
        afterFirst = cellFormatCount(files::zipEntries(path)[stylesPart]);
        // Four cells with the same starting style and the same mark add exactly one cellXfs entry.
        EXPECT_EQ(afterFirst, cellFormatCount(before[stylesPart]) + 1);
        const QString xml = QString::fromUtf8(files::zipEntries(path)[sheetPart]);
        // Every marked cell must carry the new last index: a count of 6 gives ` s="5"`.
        const QString style = QStringLiteral(" s=\"%1\"").arg(afterFirst - 1);
        for (const char* cell : {"C3", "D3", "G5", "H7"})
            EXPECT_TRUE(
                xml.contains(QStringLiteral("<c r=\"%1\"%2").arg(QLatin1String(cell), style)))
                << cell;
    }
    // Marking the same way in a later session reuses the style saved then.
    Workbook book(path);
    // A new session that knows nothing of the first one still finds the matching style in the
    // saved styles part.
    book.sheet(0).applyFormat(QStringLiteral("J12"), yellow);
    book.save();
    // The count is unchanged, so the existing style was reused.
    EXPECT_EQ(cellFormatCount(files::zipEntries(path)[stylesPart]), afterFirst);
    EXPECT_EQ(Workbook(path).sheet(0).format(QStringLiteral("J12")), yellow);
}

TEST_F(Marking, ChangesCombineOnOneCell) {
    Workbook book(path);
    // sheet(1) is the second sheet, so the first sheet's part, sheet1.xml, must stay byte for byte
    // as it was.
    Worksheet sheet = book.sheet(1);
    // Three calls each change one property of the same cell; the result keeps all three, not just
    // the last.
    sheet.setFill(QStringLiteral("A2"), 0xFF0000);
    sheet.setFontColor(QStringLiteral("A2"), 0xFFFFFF);
    sheet.setFontName(QStringLiteral("A2"), QStringLiteral("Courier New"));
    EXPECT_EQ(sheet.format(QStringLiteral("A2")),
              (CellFormat{QStringLiteral("Courier New"), 0xFFFFFF, 0xFF0000}));
    book.save();
    EXPECT_EQ(Workbook(path).sheet(1).format(QStringLiteral("A2")),
              (CellFormat{QStringLiteral("Courier New"), 0xFFFFFF, 0xFF0000}));
    // The other sheet was not touched at all.
    EXPECT_EQ(files::zipEntries(path)[sheetPart], before[sheetPart]);
}

TEST_F(Marking, SavingAsAnotherFileLeavesTheOriginal) {
    Workbook book(path);
    book.sheet(0).setFill(QStringLiteral("B2"), 0x00FF00);
    const QString copy = dir.filePath(QStringLiteral("copia.xlsx"));
    // saveAs returns the path it wrote.
    EXPECT_EQ(book.saveAs(copy), copy);
    // Every entry of the original file is unchanged.
    EXPECT_EQ(files::zipEntries(path), before);
    EXPECT_EQ(Workbook(copy).sheet(0).format(QStringLiteral("B2")).fill,
              std::optional<Rgb>(0x00FF00));
    // saveAs does not change where a later save() writes.
    EXPECT_EQ(book.savePath(), path);
}

} // namespace
