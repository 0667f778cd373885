// Cell values read from workbooks made by libxlsxwriter (texts in the shared table and
// inline), and from a hand-made package with the value kinds that writer does not produce.
#include "platform/workbook/workbook.h"
#include "workbookfiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orva::platform::workbook;
using Type = CellValue::Type;

namespace {

// One expected cell: text is what toText gives, and number is compared only for Number and Boolean
// cells.
struct Expected {
    const char* address;
    Type type;
    const char* text; ///< toText()
    double number;
    bool isDate;
    bool isFormula;
};

// The cells writeValuesWorkbook writes, and what reading them gives.
const Expected writtenCells[] = {
    {"A1", Type::Text, "GOMEZ LOPEZ", 0, false, false},
    {"B1", Type::Text, "Ñandú & <café> \"días\"", 0, false, false},
    {"C1", Type::Text, "  ", 0, false, false},
    {"A2", Type::Number, "1234", 1234, false, false},
    {"B2", Type::Number, "12.5", 12.5, false, false},
    {"C2", Type::Number, "-0.125", -0.125, false, false},
    {"A3", Type::Number, "31111", 31111, true, false}, // 5 March 1985
    {"A4", Type::Boolean, "VERDADERO", 1, false, false},
    {"B4", Type::Boolean, "FALSO", 0, false, false},
    {"A5", Type::Number, "2468", 2468, false, true},
    {"B5", Type::Text, "GOMEZ LOPEZ!", 0, false, true},
    {"D6", Type::Empty, "", 0, false, false}, // formatted, no value
    {"Z99", Type::Empty, "", 0, false, false},
};

// Reads the cell by its A1 address, then again by numeric row and column, so both ways of
// addressing must give the same text.
void expectCell(const Worksheet& sheet, const Expected& e) {
    SCOPED_TRACE(e.address);
    const CellValue value = sheet.value(QString::fromLatin1(e.address));
    EXPECT_EQ(value.type, e.type);
    EXPECT_EQ(value.toText(), QString::fromUtf8(e.text));
    // Text, Error and Empty cells have no number to compare.
    if (e.type == Type::Number || e.type == Type::Boolean) {
        EXPECT_DOUBLE_EQ(value.number, e.number);
    }
    EXPECT_EQ(value.isDate, e.isDate);
    EXPECT_EQ(value.isFormula, e.isFormula);
    const CellRef at = parseAddress(QString::fromLatin1(e.address));
    EXPECT_EQ(sheet.value(at.row, at.column).toText(), value.toText());
}

// The parameter is passed to writeValuesWorkbook; the instantiation name pairs false and true with
// shared and inline texts.
class WrittenValues : public testing::TestWithParam<bool> {};

TEST_P(WrittenValues, EveryKindReadsAsWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("valores.xlsx"));
    orva::workbook::test::writeValuesWorkbook(path, GetParam());
    Workbook book(path);
    EXPECT_FALSE(book.isLegacy());
    EXPECT_EQ(book.sheetNames(), QStringList{QStringLiteral("Datos")});
    const Worksheet sheet = book.sheet(0);
    EXPECT_EQ(sheet.name(), QStringLiteral("Datos"));
    for (const auto& e : writtenCells)
        expectCell(sheet, e);
    // C1 holds two spaces: its type is Text, yet it counts as blank, unlike A1.
    EXPECT_TRUE(sheet.value(QStringLiteral("C1")).isBlank());
    EXPECT_FALSE(sheet.value(QStringLiteral("A1")).isBlank());
    // The formatted empty cell counts as used, as in the spreadsheet program.
    EXPECT_EQ(sheet.usedRange(), (CellRange{1, 1, 6, 4}));
    // Reading alone never marks the book as modified.
    EXPECT_FALSE(book.isModified());
}

// Runs EveryKindReadsAsWritten twice, once for each parameter value.
INSTANTIATE_TEST_SUITE_P(SharedAndInlineTexts, WrittenValues, testing::Values(false, true));

// The hand-made package has only the parts needed for reading; there is no styles part, which the
// marking at the end of the test relies on.
const char contentTypes[] =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>)";
const char rootRelationships[] =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
// The one sheet's name contains spaces, and it appears as written in the openpyxl reference below.
const char workbookPart[] =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Hecha a mano" sheetId="1" r:id="rId1"/></sheets></workbook>)";
// The worksheet target is absolute, with a leading slash, while sharedStrings.xml is relative to
// xl/, so both kinds of target must resolve.
const char workbookRelationships[] =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)";
// Rich text with a phonetic run, an escaped carriage return.
const char sharedStrings[] =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2"><si><r><rPr><b/></rPr><t>Zona </t></r><r><t xml:space="preserve">Norte </t></r><rPh sb="0" eb="1"><t>ゾーン</t></rPh></si><si><t>línea_x000D_dos</t></si></sst>)";
// Cells without a reference take the next column; rows without one the next row.
const char handSheet[] =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="2"><c r="B2" t="s"><v>0</v></c><c t="s"><v>1</v></c><c t="e"><f>1/0</f><v>#DIV/0!</v></c></row><row><c r="A3" t="inlineStr"><is><r><t>en </t></r><r><t>línea</t></r></is></c><c r="B3" t="d"><v>2024-02-29T12:00:00</v></c><c r="C3"><v>  7.5e1 </v></c><c r="D3" t="n"/></row></sheetData></worksheet>)";

TEST(HandMadeValues, KindsOtherWritersUse) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("amano.xlsx"));
    // writeZip takes entry name to bytes; these six entries are the whole package.
    orva::workbook::test::writeZip(
        path, {{QStringLiteral("[Content_Types].xml"), contentTypes},
               {QStringLiteral("_rels/.rels"), rootRelationships},
               {QStringLiteral("xl/workbook.xml"), workbookPart},
               {QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRelationships},
               {QStringLiteral("xl/sharedStrings.xml"), sharedStrings},
               {QStringLiteral("xl/worksheets/sheet1.xml"), handSheet}});
    Workbook book(path);
    // With no argument, sheet gives the first sheet, as its name confirms.
    Worksheet sheet = book.sheet();
    EXPECT_EQ(sheet.name(), QStringLiteral("Hecha a mano"));
    // B2 joins the rich runs into "Zona Norte " and leaves out the phonetic run. C2 and D2 are the
    // reference-less cells that follow B2, and _x000D_ becomes a carriage return. Row 3 is the row
    // that follows row 2. B3's ISO date becomes 45351.5, the .5 being noon. C3 loses the spaces
    // around 7.5e1, and D3 has a type but no value.
    const Expected cells[] = {
        {"B2", Type::Text, "Zona Norte ", 0, false, false},
        {"C2", Type::Text, "línea\rdos", 0, false, false},
        {"D2", Type::Error, "#DIV/0!", 0, false, true},
        {"A3", Type::Text, "en línea", 0, false, false},
        {"B3", Type::Number, "45351.5", 45351.5, true, false}, // 29 Feb 2024, noon
        {"C3", Type::Number, "75", 75, false, false},
        {"D3", Type::Empty, "", 0, false, false},
    };
    for (const auto& e : cells)
        expectCell(sheet, e);
    // Rows 2 to 3 by columns A to D; row 1 holds nothing.
    EXPECT_EQ(sheet.usedRange(), (CellRange{2, 1, 3, 4}));

    // A package without a styles part gets one when a cell is marked.
    sheet.applyFormat(QStringLiteral("B2:C2"), {QStringLiteral("Arial"), 0x000000, 0xFFFF00});
    // Marking a package with no styles part still saves to the opened path.
    EXPECT_EQ(book.save(), path);
    // Reopening shows the styles part added on save holds both marks.
    Workbook again(path);
    for (const char* address : {"B2", "C2"}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(again.sheet().format(QString::fromLatin1(address)),
                  (CellFormat{QStringLiteral("Arial"), 0x000000, 0xFFFF00}));
    }
    // Adding styles left C2's text, carriage return included, as it was.
    EXPECT_EQ(again.sheet().value(QStringLiteral("C2")).toText(), QStringLiteral("línea\rdos"));
    // Here the missing openpyxl only skips this block; the test still passes or fails on the
    // checks above.
    if (orva::workbook::test::openpyxlAvailable()) {
        const QString ref = QStringLiteral("Hecha a mano!B2");
        const auto read = orva::workbook::test::readWithOpenpyxl(path, {ref});
        EXPECT_EQ(read[ref][QStringLiteral("fill")].toString(), QStringLiteral("FFFFFF00"));
        EXPECT_EQ(read[ref][QStringLiteral("font")].toString(), QStringLiteral("Arial"));
    }
}

} // namespace
