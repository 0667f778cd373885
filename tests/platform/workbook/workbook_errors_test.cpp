// Files that are not readable workbooks, bad addresses and failed saves: each raises the
// workbook error with its Spanish text naming the file.
#include "data/errors.h"
#include "platform/workbook/workbook.h"
#include "workbookfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace orva::platform::workbook;
namespace files = orva::workbook::test;

namespace {

// Writes the bytes over any file at the path. The ASSERT only returns from this helper, so if the
// file cannot be opened the current test is marked failed and the caller carries on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns the whole file, or an empty array when it cannot be opened, so a missing file reads as
// zero bytes.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A good workbook with one entry replaced (or removed when `bytes` is null).
void withEntry(const QString& path, const QString& name, const QByteArray& bytes) {
    // Starts from the good template so that every other entry stays valid and only the chosen
    // entry is wrong.
    files::writeTemplateWorkbook(path);
    auto entries = files::zipEntries(path);
    // Callers pass `{}` to drop the entry: a default-constructed array is null. A string literal
    // gives a non-null array, which becomes the entry's new contents.
    if (bytes.isNull())
        entries.remove(name);
    else
        entries[name] = bytes;
    files::writeZip(path, entries);
}

// One case: the file name inside the temporary directory, how to create it (or not), and the
// expected message with the path still to be filled in.
struct BadFile {
    const char* name;
    std::function<void(const QString&)> make; ///< null: the file does not exist
    const char* message;                      ///< %1 is the path
};

const QString damaged = QStringLiteral("El libro «%1» está dañado o no se puede leer.");
const QString notAWorkbook =
    QStringLiteral("El archivo «%1» no es un libro de Excel (.xlsx o .xls).");

// Cases by expected message: a missing path or a directory is "not found"; empty or plain-text
// content is "not a workbook"; a cut archive, or one with a missing, malformed or inconsistent
// part, is "damaged"; the last two start with fixed leading bytes and get their own texts.
const BadFile badFiles[] = {
    {"falta.xlsx", nullptr, "No se encontró el archivo «%1»."},
    {"carpeta.xlsx", [](const QString& p) { QDir().mkpath(p); }, "No se encontró el archivo «%1»."},
    {"vacio.xlsx", [](const QString& p) { writeBytes(p, {}); },
     "El archivo «%1» no es un libro de Excel (.xlsx o .xls)."},
    {"texto.xlsx", [](const QString& p) { writeBytes(p, "Clave,Seccion\nA,1\n"); },
     "El archivo «%1» no es un libro de Excel (.xlsx o .xls)."},
    {"cortado.xlsx",
     [](const QString& p) {
         // Half of a real workbook keeps its leading bytes, and the expected text is the damaged
         // one, not the one for files that are not workbooks.
         files::writeTemplateWorkbook(p);
         const QByteArray whole = readBytes(p);
         writeBytes(p, whole.left(whole.size() / 2));
     },
     "El libro «%1» está dañado o no se puede leer."},
    {"sinlibro.xlsx", [](const QString& p) { withEntry(p, QStringLiteral("xl/workbook.xml"), {}); },
     "El libro «%1» está dañado o no se puede leer."},
    {"sinhoja.xlsx",
     [](const QString& p) { withEntry(p, QStringLiteral("xl/worksheets/sheet1.xml"), {}); },
     "El libro «%1» está dañado o no se puede leer."},
    {"xmlroto.xlsx",
     [](const QString& p) {
         // The `c` element is never closed, so the sheet part is not well-formed XML.
         withEntry(p, QStringLiteral("xl/worksheets/sheet1.xml"),
                   "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></row>");
     },
     "El libro «%1» está dañado o no se puede leer."},
    {"textoajeno.xlsx",
     [](const QString& p) {
         // With t="s" the value 999 is an index into the shared text table, and the test expects
         // that lookup to be reported as damage.
         withEntry(p, QStringLiteral("xl/worksheets/sheet1.xml"),
                   "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>999</v></c>"
                   "</row></sheetData></worksheet>");
     },
     "El libro «%1» está dañado o no se puede leer."},
    {"celdamala.xlsx",
     [](const QString& p) {
         // A1-style rows start at 1, so the reference A0 itself is invalid even though the XML is
         // well formed.
         withEntry(p, QStringLiteral("xl/worksheets/sheet1.xml"),
                   "<worksheet><sheetData><row r=\"1\"><c r=\"A0\"><v>1</v></c>"
                   "</row></sheetData></worksheet>");
     },
     "El libro «%1» está dañado o no se puede leer."},
    {"basura.xls",
     [](const QString& p) {
         // The same eight leading bytes as the next case, followed by filler; the expected message
         // is a third wording, distinct from the damaged text used for .xlsx parts.
         writeBytes(p, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, 'x'));
     },
     "El libro «%1» está dañado o no es un libro de Excel que se pueda leer."},
    {"cifrado.xlsx",
     [](const QString& p) {
         // The same leading bytes, then "EncryptionInfo" written in two-byte characters between
         // zero padding. That name is all that separates this case from the previous one, and here
         // the message asks for the password to be removed.
         writeBytes(p, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(100, '\0') +
                           QByteArray("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28) +
                           QByteArray(400, '\0'));
     },
     "El libro «%1» está protegido con contraseña; quite la contraseña e intente de nuevo."},
};

// For each case, opening must throw WorkbookError with the table text and %1 replaced by the full
// path. The kind must be "EWorkbookError", and the generic errorText must give the same text.
TEST(WorkbookErrors, FilesThatAreNotWorkbooks) {
    // One directory serves all cases; each case has its own file name, so no case sees another's
    // file.
    QTemporaryDir dir;
    for (const auto& bad : badFiles) {
        SCOPED_TRACE(bad.name);
        const QString path = dir.filePath(QString::fromLatin1(bad.name));
        // A null make leaves nothing at the path, which is the "falta.xlsx" case.
        if (bad.make)
            bad.make(path);
        try {
            Workbook book(path);
            // Reached only if the constructor returned normally; an exception of another type
            // escapes the loop and fails the test.
            ADD_FAILURE() << "se abrió";
        } catch (const WorkbookError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(bad.message).arg(path));
            EXPECT_EQ(e.kind(), QStringLiteral("EWorkbookError"));
            EXPECT_EQ(orva::data::errorText(e), e.message());
        }
    }
}

// Runs f and returns the message of the WorkbookError it throws. If nothing is thrown it returns
// "(sin error)", so a missing error shows up as a readable mismatch. Other exception types pass
// straight through.
template <typename F> QString errorOf(F&& f) {
    try {
        f();
    } catch (const WorkbookError& e) {
        return e.message();
    }
    return QStringLiteral("(sin error)");
}

TEST(WorkbookErrors, AddressesSheetsAndSaving) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bueno.xlsx"));
    files::writeTemplateWorkbook(path);
    Workbook book(path);
    Worksheet sheet = book.sheet(0);
    // Row numbers start at 1, so A0 is rejected.
    EXPECT_EQ(errorOf([&] { sheet.value(QStringLiteral("A0")); }),
              QStringLiteral("La dirección de celda «A0» no es válida."));
    // A range with nothing after the colon is rejected, and the message quotes the text exactly as
    // given.
    EXPECT_EQ(errorOf([&] { sheet.setFill(QStringLiteral("B2:"), 0); }),
              QStringLiteral("La dirección de celda «B2:» no es válida."));
    // Numeric addresses are checked too: row 0 is outside the sheet, and the message gives the row
    // and column as passed.
    EXPECT_EQ(errorOf([&] { sheet.value(0, 3); }),
              QStringLiteral("La celda de la fila 0, columna 3 está fuera de la hoja."));
    // sheet takes a zero-based index, but the message counts from 1: index 2 is reported as "la
    // hoja 3".
    EXPECT_EQ(errorOf([&] { book.sheet(2); }),
              QStringLiteral("El libro «%1» no tiene la hoja 3.").arg(path));
    // A1:Z100000 is 26 columns by 100000 rows, 2,600,000 cells, which is more than the layer will
    // mark.
    EXPECT_EQ(errorOf([&] { sheet.setFill(QStringLiteral("A1:Z100000"), 0); }),
              QStringLiteral("El rango de celdas es demasiado grande para marcarlo."));
    // None of the rejected calls counted as a change to the book.
    EXPECT_FALSE(book.isModified());

    // One real change, so that the failed save below has something it could lose.
    sheet.setFill(QStringLiteral("B2"), 0xFFFF00);
    // The "no/existe" directories are never created, so writing there fails.
    const QString nowhere = dir.filePath(QStringLiteral("no/existe/copia.xlsx"));
    EXPECT_EQ(errorOf([&] { book.saveAs(nowhere); }),
              QStringLiteral("No se pudo guardar el libro en «%1».").arg(nowhere));
    // A failed save leaves the workbook as it was, marks included.
    EXPECT_TRUE(book.isModified());
    EXPECT_EQ(sheet.format(QStringLiteral("B2")).fill, std::optional<Rgb>(0xFFFF00));
    // After the failure the book still saves to its own path, and save returns the path written.
    EXPECT_EQ(book.save(), path);
}

} // namespace
