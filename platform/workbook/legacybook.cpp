/*
 * Converts a legacy binary workbook into an in-memory spreadsheet package of XML parts so that it
 * can be read like a modern workbook. FreeXl owns the library handle and closes it on every exit.
 * legacyPackage rejects password-protected books, then takes the sheets in order: it makes each
 * one active, and sheetXml turns that sheet's cells into inline XML rows through cellXml and
 * daySerial. From the sheet names it builds the workbook, relationship and content-type parts,
 * adds the fixed styles, and zips everything with rewriteZip. Any failing library call becomes the
 * same "damaged or unreadable" WorkbookError.
 */
#include "legacybook.h"

#include "workbook.h"
#include "xmltext.h"
#include "ziparchive.h"

#include <QDateTime>
#include <QFile>
#include <freexl.h>

namespace orva::platform::workbook {
namespace {

const char mainNamespace[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char relationshipsNamespace[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char packageRelationships[] = "http://schemas.openxmlformats.org/package/2006/relationships";
const char xmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

/// Styles of the copy: 0 general, 1 date, 2 date and time, 3 time; Arial 10 as the legacy
/// format's default font.
const char legacyStyles[] =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy hh:mm:ss\"/></numFmts>"
    "<fonts count=\"1\"><font><sz val=\"10\"/><name val=\"Arial\"/><family val=\"2\"/></font>"
    "</fonts><fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
    "</cellStyleXfs><cellXfs count=\"4\">"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"14\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
    "applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
    "applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"21\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
    "applyNumberFormat=\"1\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

// Copying is deleted so that the handle is closed exactly once.
class FreeXl {
public:
    explicit FreeXl(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        // A throwing constructor skips the destructor, so any handle that was partly opened is
        // closed here before the throw.
        if (freexl_open(name.constData(), &handle_) != FREEXL_OK) {
            close();
            fail(path);
        }
    }
    ~FreeXl() { close(); }
    FreeXl(const FreeXl&) = delete;
    FreeXl& operator=(const FreeXl&) = delete;
    const void* handle() const { return handle_; }

    [[noreturn]] static void fail(const QString& path) {
        throw WorkbookError(
            QStringLiteral("El libro «%1» está dañado o no es un libro de Excel que se pueda leer.")
                .arg(path));
    }

private:
    void close() {
        if (handle_)
            freexl_close(handle_);
        handle_ = nullptr;
    }
    const void* handle_ = nullptr;
};

/// A value FreeXL gives as a date or time text, as a day number.
double daySerial(int type, const QString& text) {
    // A time alone is a fraction of a day: "12:00:00" gives 43200000 / 86400000 = 0.5.
    if (type == FREEXL_CELL_TIME)
        return QTime::fromString(text, QStringLiteral("HH:mm:ss")).msecsSinceStartOfDay() /
               86400000.0;
    const QDateTime value =
        type == FREEXL_CELL_DATE
            ? QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0))
            : QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Days are counted from 30 Dec 1899, plus the time as a fraction, so 2000-01-01 12:00:00 gives
    // 36526.5.
    return static_cast<double>(QDate(1899, 12, 30).daysTo(value.date())) +
           value.time().msecsSinceStartOfDay() / 86400000.0;
}

QString cellXml(unsigned row, unsigned column, const FreeXL_CellValue& value) {
    // FreeXL counts rows and columns from 0, while addresses count from 1.
    const QString ref = cellAddress(static_cast<int>(row) + 1, static_cast<int>(column) + 1);
    const QString open = QStringLiteral("<c r=\"%1\"").arg(ref);
    switch (value.type) {
    case FREEXL_CELL_INT:
        return open + QStringLiteral("><v>%1</v></c>").arg(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        // 17 significant digits let the double be read back exactly.
        return open + QStringLiteral("><v>%1</v></c>").arg(value.value.double_value, 0, 'g', 17);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: {
        // Text is written inline rather than through a shared-string table. xml:space="preserve"
        // keeps leading and trailing spaces.
        const QString text = QString::fromUtf8(value.value.text_value);
        return open + QStringLiteral(" t=\"inlineStr\"><is><t xml:space=\"preserve\">") +
               xmlEscape(encodeUnsafe(text)) + QStringLiteral("</t></is></c>");
    }
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: {
        // These indices follow the cellXfs order in legacyStyles: 1 date, 2 date and time, 3 time.
        const int style = value.type == FREEXL_CELL_DATE   ? 1
                          : value.type == FREEXL_CELL_TIME ? 3
                                                           : 2;
        const double serial = daySerial(value.type, QString::fromUtf8(value.value.text_value));
        return open + QStringLiteral(" s=\"%1\"><v>%2</v></c>").arg(style).arg(serial, 0, 'g', 17);
    }
    // Any other cell type yields no element, so that cell is left out.
    default:
        return {};
    }
}

QByteArray sheetXml(const void* book, const QString& path) {
    unsigned rows = 0;
    unsigned short columns = 0;
    // The dimensions are those of the worksheet currently made active, so the caller must select
    // it first.
    if (freexl_worksheet_dimensions(book, &rows, &columns) != FREEXL_OK)
        FreeXl::fail(path);
    QString xml = QString::fromLatin1(xmlDeclaration) + QStringLiteral("<worksheet xmlns=\"") +
                  QLatin1String(mainNamespace) + QStringLiteral("\"><sheetData>");
    // Every cell in the sheet is queried. A row whose cells all yield nothing is left out
    // entirely, and a single failed read aborts the whole conversion.
    for (unsigned row = 0; row < rows; ++row) {
        QString cells;
        for (unsigned column = 0; column < columns; ++column) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(book, row, static_cast<unsigned short>(column), &value) !=
                FREEXL_OK)
                FreeXl::fail(path);
            cells += cellXml(row, column, value);
        }
        if (!cells.isEmpty())
            xml += QStringLiteral("<row r=\"%1\">").arg(row + 1) + cells + QStringLiteral("</row>");
    }
    xml += QStringLiteral("</sheetData></worksheet>");
    return xml.toUtf8();
}

} // namespace

QByteArray legacyPackage(const QString& path) {
    FreeXl book(path);
    unsigned info = 0;
    // The book is refused only when this query succeeds and reports the protected state. If the
    // query fails, conversion goes on.
    if (freexl_get_info(book.handle(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        throw WorkbookError(QStringLiteral("El libro «%1» está protegido con contraseña; "
                                           "quite la contraseña e intente de nuevo.")
                                .arg(path));
    unsigned count = 0;
    if (freexl_get_info(book.handle(), FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        FreeXl::fail(path);
    QMap<QString, QByteArray> parts;
    QString sheets, relationships, overrides;
    for (unsigned i = 0; i < count; ++i) {
        const char* name = nullptr;
        // The sheet is selected before sheetXml runs, because sheetXml reads whichever sheet is
        // active.
        if (freexl_get_worksheet_name(book.handle(), static_cast<unsigned short>(i), &name) !=
                FREEXL_OK ||
            freexl_select_active_worksheet(book.handle(), static_cast<unsigned short>(i)) !=
                FREEXL_OK)
            FreeXl::fail(path);
        // The 1-based `n` ties together the part name, the sheetId and the relationship id
        // "rId<n>".
        const QString n = QString::number(i + 1);
        parts.insert(QStringLiteral("xl/worksheets/sheet%1.xml").arg(n),
                     sheetXml(book.handle(), path));
        sheets += QStringLiteral("<sheet name=\"%1\" sheetId=\"%2\" r:id=\"rId%2\"/>")
                      .arg(xmlEscape(encodeUnsafe(QString::fromUtf8(name ? name : ""))), n);
        relationships += QStringLiteral("<Relationship Id=\"rId%1\" Type=\"%2/worksheet\" "
                                        "Target=\"worksheets/sheet%1.xml\"/>")
                             .arg(n, QLatin1String(relationshipsNamespace));
        overrides += QStringLiteral("<Override PartName=\"/xl/worksheets/sheet%1.xml\" "
                                    "ContentType=\"application/vnd.openxmlformats-officedocument."
                                    "spreadsheetml.worksheet+xml\"/>")
                         .arg(n);
    }
    // A book without sheets is reported as damaged once the empty loop has finished.
    if (count == 0)
        FreeXl::fail(path);
    const QString declaration = QString::fromLatin1(xmlDeclaration);
    parts.insert(
        QStringLiteral("[Content_Types].xml"),
        (declaration +
         QStringLiteral(
             "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/"
             "vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
             "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>") +
         overrides + QStringLiteral("</Types>"))
            .toUtf8());
    parts.insert(
        QStringLiteral("_rels/.rels"),
        (declaration +
         QStringLiteral("<Relationships xmlns=\"%1\">"
                        "<Relationship Id=\"rId1\" Type=\"%2/officeDocument\" "
                        "Target=\"xl/workbook.xml\"/></Relationships>")
             .arg(QLatin1String(packageRelationships), QLatin1String(relationshipsNamespace)))
            .toUtf8());
    parts.insert(QStringLiteral("xl/workbook.xml"),
                 (declaration +
                  QStringLiteral("<workbook xmlns=\"%1\" xmlns:r=\"%2\"><sheets>")
                      .arg(QLatin1String(mainNamespace), QLatin1String(relationshipsNamespace)) +
                  sheets + QStringLiteral("</sheets></workbook>"))
                     .toUtf8());
    // The styles relationship uses the id "rIdStyles" so that it cannot clash with the numbered
    // sheet ids.
    parts.insert(
        QStringLiteral("xl/_rels/workbook.xml.rels"),
        (declaration +
         QStringLiteral("<Relationships xmlns=\"%1\">").arg(QLatin1String(packageRelationships)) +
         relationships +
         QStringLiteral("<Relationship Id=\"rIdStyles\" Type=\"%1/styles\" "
                        "Target=\"styles.xml\"/></Relationships>")
             .arg(QLatin1String(relationshipsNamespace)))
            .toUtf8());
    parts.insert(QStringLiteral("xl/styles.xml"),
                 (declaration + QLatin1String(legacyStyles)).toUtf8());
    // If rewriteZip returns no package, the book is reported as damaged.
    const auto package = rewriteZip({}, parts);
    if (!package)
        FreeXl::fail(path);
    return *package;
}

} // namespace orva::platform::workbook
