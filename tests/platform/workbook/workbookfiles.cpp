/*
 * Builds the test workbooks and zip packages for the workbook tests, and reads cells back through
 * an outside Python reader. The two writers fill fixed cells with libxlsxwriter and surface any
 * write error only when the workbook is closed, through `check`. `zipEntries` and `writeZip` are
 * inverses: a test can unpack a package into a name-to-bytes map, edit entries, and pack it again.
 * `readWithOpenpyxl` runs an inline script under the interpreter at `python`, so tests should
 * first ask `openpyxlAvailable`. The `PrintTo` overloads only format values for failure messages.
 */
#include "workbookfiles.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <stdexcept>
#include <xlsxwriter.h>
#include <zip.h>

namespace orva::platform::workbook {

// Colours print as lowercase hex without leading zeros, and "-" when unset, so a set font colour
// of 0xFFFF0000 reads `color ffff0000`.
void PrintTo(const CellFormat& format, std::ostream* out) {
    *out << "{fuente \"" << format.fontName.toStdString() << "\", color "
         << (format.fontColor ? QString::number(*format.fontColor, 16).toStdString() : "-")
         << ", relleno " << (format.fill ? QString::number(*format.fill, 16).toStdString() : "-")
         << "}";
}

// Prints first row and column, then last row and column, e.g. `5,0:5,3`.
void PrintTo(const CellRange& range, std::ostream* out) {
    *out << range.firstRow << "," << range.firstColumn << ":" << range.lastRow << ","
         << range.lastColumn;
}

} // namespace orva::platform::workbook

namespace orva::workbook::test {
namespace {

// Turns a libxlsxwriter status into an exception that carries the failing step and the library's
// text, so a test stops at the first failed write.
void check(lxw_error error, const char* what) {
    if (error != LXW_NO_ERROR)
        throw std::runtime_error(std::string(what) + ": " + lxw_strerror(error));
}

// Fixed interpreter path; when it is absent, `openpyxlAvailable` returns false and
// `readWithOpenpyxl` throws.
const char python[] = "/usr/bin/python3";

} // namespace

void writeValuesWorkbook(const QString& path, bool inlineStrings) {
    lxw_workbook_options options = {};
    // In constant-memory mode libxlsxwriter writes each text inline in the sheet instead of in the
    // shared string table. Rows are flushed once a later row starts, so the cells below are
    // written in ascending row order.
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    const QByteArray file = path.toUtf8();
    lxw_workbook* book = workbook_new_opt(file.constData(), &options);
    if (!book)
        throw std::runtime_error("workbook_new_opt");
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Datos");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format* money = workbook_add_format(book);
    format_set_num_format(money, "#,##0.00");
    // Row 1: texts; row 2: numbers; row 3: dates; row 4: booleans; row 5: formulas.
    worksheet_write_string(sheet, 0, 0, "GOMEZ LOPEZ", nullptr);
    // Non-ASCII letters plus XML-special characters (&, <, >, quotes), which the package must
    // escape and a reader must restore.
    worksheet_write_string(sheet, 0, 1, "Ñandú & <café> \"días\"", nullptr);
    // A text of only two spaces, which a reader could trim to empty.
    worksheet_write_string(sheet, 0, 2, "  ", nullptr);
    worksheet_write_number(sheet, 1, 0, 1234, nullptr);
    worksheet_write_number(sheet, 1, 1, 12.5, money);
    worksheet_write_number(sheet, 1, 2, -0.125, nullptr);
    // Fields are year, month, day, hour, minute, second: midnight on 5 March 1985, shown through
    // `date` as 05/03/1985.
    lxw_datetime birth = {1985, 3, 5, 0, 0, 0};
    worksheet_write_datetime(sheet, 2, 0, &birth, date);
    worksheet_write_boolean(sheet, 3, 0, 1, nullptr);
    worksheet_write_boolean(sheet, 3, 1, 0, nullptr);
    // libxlsxwriter does not compute formulas, so the cached result is given explicitly: A2 holds
    // 1234, and 1234*2 = 2468.
    worksheet_write_formula_num(sheet, 4, 0, "=A2*2", nullptr, 2468);
    // The cached text is A1 ("GOMEZ LOPEZ") joined with "!".
    worksheet_write_formula_str(sheet, 4, 1, "=A1&\"!\"", nullptr, "GOMEZ LOPEZ!");
    // libxlsxwriter drops a blank cell that has no format, so the date format is what makes D6
    // exist in the file.
    worksheet_write_blank(sheet, 5, 3, date); // a formatted empty cell (D6)
    // Closing writes the file and frees `book`. Errors from the earlier calls show up only here.
    check(workbook_close(book), "workbook_close");
}

void writeTemplateWorkbook(const QString& path) {
    const QByteArray file = path.toUtf8();
    lxw_workbook* book = workbook_new(file.constData());
    if (!book)
        throw std::runtime_error("workbook_new");
    char title[] = "Plantilla de importación";
    char author[] = "Orva";
    lxw_doc_properties properties = {};
    properties.title = title;
    properties.author = author;
    workbook_set_properties(book, &properties);
    lxw_worksheet* people = workbook_add_worksheet(book, "Personas");
    lxw_worksheet* catalogs = workbook_add_worksheet(book, "Catalogos");
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    worksheet_set_column(people, 0, 0, 22, nullptr);
    // Columns B to D share one width of 9.5 character units. Column E gets the date format as its
    // default.
    worksheet_set_column(people, 1, 3, 9.5, nullptr);
    worksheet_set_column(people, 4, 4, 14, date);
    const char* header[] = {"Clave", "Seccion", "Vigencia", "Nombre", "Nacimiento"};
    // Header in row 1, columns A to E, all bold.
    for (int c = 0; c < 5; ++c)
        worksheet_write_string(people, 0, static_cast<lxw_col_t>(c), header[c], bold);
    worksheet_write_string(people, 1, 0, "GMLPJN85030509H100", nullptr);
    worksheet_write_number(people, 1, 1, 1234, nullptr);
    worksheet_write_number(people, 1, 2, 2030, nullptr);
    worksheet_write_string(people, 1, 3, "JUAN", nullptr);
    lxw_datetime birth = {1985, 3, 5, 0, 0, 0};
    worksheet_write_datetime(people, 1, 4, &birth, date);
    worksheet_write_string(people, 2, 0, "RMSNMR90010109M200", nullptr);
    worksheet_write_number(people, 2, 1, 1235, nullptr);
    // Row 3 leaves C and D empty: the marks go there.
    worksheet_write_formula_num(people, 3, 1, "=SUM(B2:B3)", nullptr, 2469);
    // Merges A6:D6. The text goes in A6 and the other merged cells are left blank.
    worksheet_merge_range(people, 5, 0, 5, 3, "Celdas combinadas", nullptr);
    worksheet_write_string(catalogs, 0, 0, "Cargo", bold);
    worksheet_write_string(catalogs, 1, 0, "Coordinador", nullptr);
    // The cached count is 1 because A2 is the only cell in the range.
    worksheet_write_formula_num(catalogs, 2, 0, "=COUNTA(A2:A2)", nullptr, 1);
    worksheet_set_column(catalogs, 0, 0, 30, nullptr);
    check(workbook_close(book), "workbook_close");
}

QMap<QString, QByteArray> zipEntries(const QString& path) {
    int error = 0;
    // Opened read-only. Every exit path below ends with `zip_discard`, so the archive is closed
    // without writing back.
    zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_RDONLY, &error);
    if (!archive)
        throw std::runtime_error("zip_open");
    QMap<QString, QByteArray> out;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        // The buffer is sized to the entry's uncompressed size from `zip_stat_index`, and the read
        // must fill it exactly, or the function throws.
        QByteArray data(static_cast<qsizetype>(stat.size), '\0');
        const zip_int64_t read = file ? zip_fread(file, data.data(), stat.size) : -1;
        if (file)
            zip_fclose(file);
        if (read != static_cast<zip_int64_t>(stat.size)) {
            zip_discard(archive);
            throw std::runtime_error("zip_fread");
        }
        // Keyed by entry name. A later entry with the same name replaces the earlier one.
        out.insert(QString::fromUtf8(stat.name), data);
    }
    zip_discard(archive);
    return out;
}

void writeZip(const QString& path, const QMap<QString, QByteArray>& entries) {
    int error = 0;
    // `ZIP_TRUNCATE` empties an existing file. Entries are added in QMap key order, so
    // "[Content_Types].xml" is stored before "xl/workbook.xml".
    zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("zip_open");
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        // With freep 0, libzip does not copy or own the buffer. `entries` must stay alive until
        // `zip_close`, which is when the data is actually read and compressed.
        zip_source_t* source = zip_source_buffer(archive, it.value().constData(),
                                                 static_cast<zip_uint64_t>(it.value().size()), 0);
        if (!source || zip_file_add(archive, it.key().toUtf8().constData(), source, 0) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("zip_file_add");
        }
    }
    // A failed `zip_close` leaves the archive open, so it is discarded to release it.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("zip_close");
    }
}

bool openpyxlAvailable() {
    QProcess process;
    process.start(QString::fromLatin1(python),
                  {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    // True only if the interpreter starts, exits normally within 60 s, and `import openpyxl`
    // returns status 0.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

QJsonObject readWithOpenpyxl(const QString& path, const QStringList& cells) {
    static const char script[] = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = {}
for ref in sys.argv[2:]:
    sheet, cell = ref.split('!')
    c = book[sheet][cell]
    def rgb(color):
        return color.rgb if color is not None and color.type == 'rgb' else None
    out[ref] = {
        'font': c.font.name,
        'color': rgb(c.font.color),
        'fill': rgb(c.fill.fgColor) if c.fill.fill_type == 'solid' else None,
        'bold': bool(c.font.b),
        'format': c.number_format,
        'value': c.value if isinstance(c.value, (str, int, float, bool, type(None))) else str(c.value),
    }
print(json.dumps(out))
)";
    QProcess process;
    // The script sees the workbook path as argv[1] and each "Sheet!A1" reference after it. Values
    // that JSON cannot hold, such as dates, come back as their `str` text.
    QStringList arguments{QStringLiteral("-c"), QString::fromUtf8(script), path};
    arguments += cells;
    process.start(QString::fromLatin1(python), arguments);
    // A missing interpreter, a 120 s timeout or a non-zero exit all throw with the script's
    // stderr.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        throw std::runtime_error("openpyxl: " + process.readAllStandardError().toStdString());
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

} // namespace orva::workbook::test
