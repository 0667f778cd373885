// Legacy .xls workbooks (written by our own legacy writer, read through FreeXL): values
// read, marks saved into an .xlsx copy beside the file, the file itself left alone.
#include "platform/workbook/workbook.h"
#include "platform/xls/xlsbook.h"
#include "workbookfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orva::platform::workbook;
namespace files = orva::workbook::test;

namespace {

// Whole file, or an empty array if it cannot be opened; used to compare the .xls byte for byte
// before and after marking.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets a fresh temporary directory holding a two-sheet .xls written with XlsBook, with
// its bytes kept in original.
class Legacy : public testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath(QStringLiteral("Plantilla.xls"));
        orva::platform::xls::XlsBook xls;
        xls.addSheet(QStringLiteral("Plantilla"));
        // XlsBook rows and columns are zero-based: (0,0) is read back as A1, (1,3) as D2 and (4,4)
        // as E5.
        xls.writeText(0, 0, QStringLiteral("Clave"));
        xls.writeText(0, 1, QStringLiteral("Sección"));
        xls.writeText(1, 0, QStringLiteral("GMLPJN85030509H100"));
        xls.writeNumber(1, 1, 1234);
        xls.writeNumber(1, 2, 2.75);
        // 5 March 1985 comes back as the number 31111 with isDate set.
        xls.writeDate(1, 3, QDate(1985, 3, 5));
        xls.writeText(2, 0, QStringLiteral("Ñoño & <Cía>"));
        xls.addSheet(QStringLiteral("Otra"));
        xls.writeText(4, 4, QStringLiteral("lejos"));
        xls.save(path);
        // Kept so that MarksGoIntoACopyBesideIt can show that the .xls is never rewritten.
        original = contents(path);
    }
    QTemporaryDir dir;
    QString path;
    QByteArray original;
};

// Shared by both tests, so the .xlsx copy must read exactly like the .xls it came from, down to
// the sheet names and used range.
void expectValues(Workbook& book) {
    EXPECT_EQ(book.sheetNames(),
              (QStringList{QStringLiteral("Plantilla"), QStringLiteral("Otra")}));
    const Worksheet sheet = book.sheet(0);
    const struct {
        const char* address;
        CellValue::Type type;
        const char* text;
        bool isDate;
    } cells[] = {
        {"A1", CellValue::Type::Text, "Clave", false},
        {"B1", CellValue::Type::Text, "Sección", false},
        {"A2", CellValue::Type::Text, "GMLPJN85030509H100", false},
        {"B2", CellValue::Type::Number, "1234", false},
        {"C2", CellValue::Type::Number, "2.75", false},
        {"D2", CellValue::Type::Number, "31111", true},
        {"A3", CellValue::Type::Text, "Ñoño & <Cía>", false},
        {"B3", CellValue::Type::Empty, "", false},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.address);
        const CellValue v = sheet.value(QString::fromLatin1(c.address));
        EXPECT_EQ(v.type, c.type);
        EXPECT_EQ(v.toText(), QString::fromUtf8(c.text));
        EXPECT_EQ(v.isDate, c.isDate);
    }
    // Rows 1 to 3 by columns A to D; E5 on the other sheet does not widen the first sheet's range.
    EXPECT_EQ(sheet.usedRange(), (CellRange{1, 1, 3, 4}));
    EXPECT_EQ(book.sheet(1).value(QStringLiteral("E5")).toText(), QStringLiteral("lejos"));
}

TEST_F(Legacy, ValuesReadThroughFreeXl) {
    Workbook book(path);
    EXPECT_TRUE(book.isLegacy());
    expectValues(book);
}

TEST_F(Legacy, MarksGoIntoACopyBesideIt) {
    const CellFormat yellow{QStringLiteral("Arial"), 0x000000, paletteColor(6)};
    const QString copy = dir.filePath(QStringLiteral("Plantilla (marcas).xlsx"));
    {
        Workbook book(path);
        // Even before any save, the save path of a legacy book is the copy: the file name with "
        // (marcas)" added, an .xlsx extension, in the same directory.
        EXPECT_EQ(book.savePath(), copy);
        book.sheet(0).applyFormat(QStringLiteral("B3:C3"), yellow);
        // save returns the copy's path, not the path the book was opened from.
        EXPECT_EQ(book.save(), copy);
        // A second save writes the same copy again.
        book.sheet(0).applyFormat(QStringLiteral("A2"), yellow);
        // A second save writes to the same copy, not to a new file.
        EXPECT_EQ(book.save(), copy);
    }
    // The .xls keeps exactly its original bytes.
    EXPECT_EQ(contents(path), original);
    // Only two files exist in the directory: the .xls and its one copy.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    Workbook marked(copy);
    // The copy opens as an ordinary workbook, and expectValues checks that it holds the same
    // sheets and values.
    EXPECT_FALSE(marked.isLegacy());
    expectValues(marked);
    for (const char* cell : {"B3", "C3", "A2"})
        EXPECT_EQ(marked.sheet(0).format(QString::fromLatin1(cell)), yellow) << cell;
    // Unmarked cells of the copy have no fill but still report Arial as their font.
    EXPECT_EQ(marked.sheet(0).format(QStringLiteral("B2")).fill, std::nullopt);
    EXPECT_EQ(marked.sheet(0).format(QStringLiteral("B2")).fontName, QStringLiteral("Arial"));

    // The independent check needs openpyxl; without it the test is skipped after the checks above
    // have already run.
    if (!files::openpyxlAvailable())
        GTEST_SKIP() << "openpyxl no está instalado";
    const auto read = files::readWithOpenpyxl(copy, {QStringLiteral("Plantilla!B3"),
                                                     QStringLiteral("Plantilla!A3"),
                                                     QStringLiteral("Plantilla!D2")});
    const QJsonObject b3 = read[QStringLiteral("Plantilla!B3")].toObject();
    EXPECT_EQ(b3[QStringLiteral("fill")].toString(), QStringLiteral("FFFFFF00"));
    EXPECT_EQ(b3[QStringLiteral("color")].toString(), QStringLiteral("FF000000"));
    EXPECT_EQ(read[QStringLiteral("Plantilla!A3")].toObject()[QStringLiteral("value")].toString(),
              QStringLiteral("Ñoño & <Cía>"));
    // D2's date keeps a built-in date number format in the copy.
    EXPECT_EQ(read[QStringLiteral("Plantilla!D2")].toObject()[QStringLiteral("format")].toString(),
              QStringLiteral("mm-dd-yy")); // openpyxl's name of the built-in date format
}

} // namespace
