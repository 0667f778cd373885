/*
 * Writes a walked grid into a single-sheet .xlsx through libxlsxwriter. writeGridXlsx creates a
 * hidden temporary file beside the target, and the Workbook wrapper opens it in constant-memory
 * mode. XlsxSink writes the captions to row 0 and each group or record row below them, reusing one
 * lxw_format per distinct code and boldness. Closing the Workbook writes the file, and only then
 * is it renamed over the target. A throw anywhere before that leaves the temporary file for
 * QTemporaryFile to remove.
 */
#include "exchange/gridexport_xlsx.h"
#include "platform/files/filemodes.h"

#include "data/errors.h"
#include "exchange/gridexport_walker.h"
#include "platform/xls/dateserial.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <filesystem>
#include <xlsxwriter.h>

namespace orva::exchange {
namespace {

// This is Excel's limit on the text of one cell. Longer texts are cut, counted in UTF-16 units
// because QString::left counts those.
constexpr int maxTextLength = 32767;

QString cannotWrite(const QString& path) {
    return QStringLiteral("No se pudo escribir el archivo: %1").arg(QDir::toNativeSeparators(path));
}

/// The library's workbook: written by close(), discarded if never closed.
class Workbook {
public:
    /// Writes `path`; errors name `shown`, the file the user chose.
    Workbook(const QString& path, const QString& shown) : path_(shown) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE; // rows go to disk as they are written
        book_ = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!book_)
            throw data::Exception(cannotWrite(shown));
    }
    // Reached without close() when the walk throws or is cancelled; the workbook is then freed
    // without its package being written.
    ~Workbook() {
        if (book_)
            lxw_workbook_free(book_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return book_; }
    void close() {
        // book_ is cleared before the check so that the destructor never frees the workbook a
        // second time, even when closing fails.
        const lxw_error result = workbook_close(book_); // frees the workbook too
        book_ = nullptr;
        if (result != LXW_NO_ERROR)
            throw data::Exception(cannotWrite(path_));
    }

private:
    QString path_;
    lxw_workbook* book_ = nullptr;
};

class XlsxSink : public GridSink {
public:
    explicit XlsxSink(Workbook& book)
        : book_(book), sheet_(workbook_add_worksheet(book.get(), "Hoja1")) {}

    void columns(const QList<ExportColumn>& columns) override {
        if (columns.size() > LXW_COL_MAX)
            throw data::Exception(
                QStringLiteral("La cuadrícula tiene %1 columnas visibles y un libro de Excel "
                               "admite %2.")
                    .arg(columns.size())
                    .arg(LXW_COL_MAX));
        for (int c = 0; c < columns.size(); ++c) {
            worksheet_set_column(sheet_, lxw_col_t(c), lxw_col_t(c), columns.at(c).width, nullptr);
            text(0, c, columns.at(c).caption, format({}, true));
        }
    }

    void fitWidths(const QList<double>& widths) override {
        for (int c = 0; c < widths.size(); ++c)
            worksheet_set_column(sheet_, lxw_col_t(c), lxw_col_t(c), widths.at(c), nullptr);
    }

    void groupRow(int, const QString& caption) override {
        next();
        text(row_, 0, caption, format({}, true));
    }

    void recordRow(const QList<ExportCell>& cells) override {
        next();
        for (int c = 0; c < cells.size(); ++c) {
            const ExportCell& cell = cells.at(c);
            std::optional<double> serial;
            switch (cell.value.typeId()) {
            case QMetaType::Double:
                number(c, cell.value.toDouble(), cell.format);
                break;
            case QMetaType::QDate:
                serial = platform::xls::dateSerial(cell.value.toDate());
                // When dateSerial gives no value, the date goes out as day/month/year text instead
                // of a number.
                if (serial)
                    number(c, *serial, cell.format);
                else
                    text(row_, c, cell.value.toDate().toString(QStringLiteral("dd/MM/yyyy")));
                break;
            case QMetaType::QDateTime:
                serial = platform::xls::dateSerial(cell.value.toDateTime());
                if (serial)
                    number(c, *serial, cell.format);
                else
                    text(row_, c,
                         cell.value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
                break;
            case QMetaType::QString:
                text(row_, c, cell.value.toString());
                break;
            default:
                break;
            }
        }
    }

private:
    void next() {
        // row_ starts at 0, the caption row, and is raised before each write. The first grid row
        // therefore lands on row 1, and an oversized grid stops with an error instead of running
        // past the sheet.
        if (++row_ >= LXW_ROW_MAX)
            throw data::Exception(
                QStringLiteral("La cuadrícula tiene más renglones de los que admite una hoja de "
                               "Excel (%1).")
                    .arg(LXW_ROW_MAX));
    }
    lxw_format* format(const QString& code, bool bold = false) {
        // Plain cells get no format object at all.
        if (code.isEmpty() && !bold)
            return nullptr;
        // The key keeps bold and plain apart for the same code. A bold caption gives "b|", and a
        // cell with code "0.00" gives "n|0.00"; each key makes its format once.
        const QString key = (bold ? QStringLiteral("b|") : QStringLiteral("n|")) + code;
        // A missing key is inserted as null through this reference, so the assignment below stores
        // the new format in the hash.
        lxw_format*& f = formats_[key];
        if (!f) {
            f = workbook_add_format(book_.get());
            if (bold)
                format_set_bold(f);
            if (!code.isEmpty())
                format_set_num_format(f, code.toUtf8().constData());
        }
        return f;
    }
    void number(int column, double value, const QString& code) {
        worksheet_write_number(sheet_, row_, lxw_col_t(column), value, format(code));
    }
    void text(lxw_row_t row, int column, const QString& value, lxw_format* f = nullptr) {
        worksheet_write_string(sheet_, row, lxw_col_t(column),
                               value.left(maxTextLength).toUtf8().constData(), f);
    }

    Workbook& book_;
    lxw_worksheet* sheet_;
    QHash<QString, lxw_format*> formats_;
    lxw_row_t row_ = 0;
};

} // namespace

void writeGridXlsx(const platform::GridView& grid, const QString& path,
                   platform::WorkControl* work) {
    // The workbook is written beside the target and renamed into place once whole, so a
    // failure or a cancel leaves no half file over a good one.
    const QFileInfo target(path);
    // The template is ".<name>.XXXXXX" in the target's folder. For /d/libro.xlsx that gives
    // something like /d/.libro.xlsx.a1B2c3, on the same file system, so the rename can replace the
    // target.
    QTemporaryFile partial(
        target.dir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    // A missing folder or a directory at the path fails before any file is created; a failed
    // create gives the same error.
    if (!target.dir().exists() || target.isDir() || !partial.open())
        throw data::Exception(cannotWrite(path));
    // Only the handle is closed; the file stays so that libxlsxwriter can write it by name.
    partial.close();
    {
        Workbook book(partial.fileName(), path);
        XlsxSink sink(book);
        walkGrid(grid, sink, work);
        // close() is what writes the package. A throw before this line leaves the temporary file
        // empty, to be removed with partial.
        book.close();
    }
    std::error_code failed;
    std::filesystem::rename(QFile::encodeName(partial.fileName()).toStdString(),
                            QFile::encodeName(path).toStdString(), failed);
    // After a failed rename autoRemove is still set, so the temporary file is deleted when partial
    // goes out of scope.
    if (failed)
        throw data::Exception(cannotWrite(path));
    partial.setAutoRemove(false); // renamed: nothing of it is left to remove
    // The partial file was the user's alone; the export takes the mode of a new file.
    platform::files::makeExportFile(path);
}

} // namespace orva::exchange
