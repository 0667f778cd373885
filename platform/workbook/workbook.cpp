// The workbook: the package opened (or the legacy file turned into one), its sheets read,
// marks kept as new style indexes per cell until the package is written again.
#include "workbook.h"
#include "platform/files/filemodes.h"

#include "internal.h"
#include "legacybook.h"
#include "packagelayout.h"
#include "sheetxml.h"
#include "stylesheet.h"
#include "ziparchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace orva::platform::workbook {

// Throws a WorkbookError naming the path and never returns, which the callers below rely on when
// they dereference a part's bytes right after an `if (!bytes) damaged(path);` check.
void damaged(const QString& path) {
    throw WorkbookError(QStringLiteral("El libro «%1» está dañado o no se puede leer.").arg(path));
}

namespace {

/// Larger ranges are a mistake of the caller rather than cells to mark one by one.
constexpr qint64 maxMarkedCells = 1'000'000;

// The length test comes first so that a short file cannot be read past its end; for example, a
// 3-byte file never matches the 4-byte signature.
bool startsWith(const QByteArray& bytes, const char* magic, int length) {
    return bytes.size() >= length && std::equal(magic, magic + length, bytes.constData());
}

/// A compound file holding an encrypted `.xlsx` rather than a legacy workbook.
bool isEncryptedPackage(const QByteArray& bytes) {
    // The explicit length of 28 is needed because the literal holds NUL bytes, where a length-less
    // constructor would stop at the first one; being static, it is built only once.
    static const QByteArray name = QByteArray("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28);
    return bytes.contains(name);
}

// Existence and directory checks come first, so a wrong path gets the "not found" message rather
// than the read-failure one; the error() check after readAll catches a read that stopped partway.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!QFileInfo::exists(path) || QFileInfo(path).isDir())
        throw WorkbookError(QStringLiteral("No se encontró el archivo «%1».").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError(QStringLiteral("No se pudo leer el archivo «%1».").arg(path));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw WorkbookError(QStringLiteral("No se pudo leer el archivo «%1».").arg(path));
    return bytes;
}

} // namespace

// The state shared by a Workbook and its Worksheets, each of which holds a pointer to it and a
// sheet index. `package` is the bytes last read or written, `data` holds the cells read from it,
// and `marks` holds style indexes per row and column that are not yet written.
struct Worksheet::Book {
    struct Sheet {
        QString name;
        QString part;
        SheetData data;
        SheetMarks marks;
    };

    QString path;
    bool legacy = false;
    QByteArray package;
    PackageLayout layout;
    std::unique_ptr<StyleSheet> styles;
    std::vector<Sheet> sheets;
    bool modified = false;

    // Order matters: readStyles sets `layout`, which lists the sheets and the shared-strings part,
    // and readSheet needs the styles. Any BadPart, a missing part, or a workbook with no sheets is
    // reported as damaged.
    void load() {
        ZipReader zip(package);
        if (!zip.isOpen())
            damaged(path);
        try {
            readStyles(zip);
            std::vector<QString> strings;
            // An empty shared-strings path means the package has none, so the sheets are read with
            // an empty string list.
            if (!layout.sharedStringsPart.isEmpty()) {
                const auto bytes = zip.read(layout.sharedStringsPart);
                if (!bytes)
                    damaged(path);
                strings = readSharedStrings(*bytes);
            }
            sheets.clear();
            for (const auto& sheet : layout.sheets) {
                const auto bytes = zip.read(sheet.part);
                if (!bytes)
                    damaged(path);
                // Each sheet starts with no marks.
                sheets.push_back({sheet.name,
                                  sheet.part,
                                  readSheet(documentText(*bytes), strings, *styles),
                                  {}});
            }
        } catch (const BadPart&) {
            damaged(path);
        }
        if (sheets.empty())
            damaged(path);
        modified = false;
    }

    /// The package's layout and styles (raises BadPart).
    void readStyles(const ZipReader& zip) {
        // A missing styles part gives a null text, which StyleSheet takes as a workbook without
        // one.
        layout = readLayout(zip);
        std::optional<QByteArray> bytes;
        if (!layout.stylesPart.isEmpty())
            bytes = zip.read(layout.stylesPart);
        styles = std::make_unique<StyleSheet>(bytes ? documentText(*bytes) : QString());
    }

    /// After `bytes` were written from this workbook: they become the workbook, as if
    /// opened again. Only the styles are read again; the marks join the cells read before.
    void settle(const QByteArray& bytes) {
        package = bytes;
        // The styles are read again because the written styles part now lists the added styles and
        // exists even if it did not before. After this, hadPart() is true and a later save will
        // not add the relationship and content type a second time.
        ZipReader zip(package);
        try {
            readStyles(zip);
        } catch (const BadPart&) {
            damaged(path);
        }
        for (auto& sheet : sheets) {
            for (const auto& [row, columns] : sheet.marks) {
                for (const auto& [column, style] : columns) {
                    // operator[] creates a cell entry for a mark on a cell never read. The used
                    // range then grows to include it: with rows 1–5 and columns 1–3 used, a mark
                    // at row 8, column 2 gives rows 1–8 and columns 1–3.
                    sheet.data.cells[cellKey(row, column)].style = style;
                    const CellRange one{row, column, row, column};
                    CellRange& used = sheet.data.used;
                    used = used.isEmpty() ? one
                                          : CellRange{std::min(used.firstRow, row),
                                                      std::min(used.firstColumn, column),
                                                      std::max(used.lastRow, row),
                                                      std::max(used.lastColumn, column)};
                }
            }
            // Clearing the marks means the next written() leaves these sheets alone, and styleAt
            // finds the style in the cells instead.
            sheet.marks.clear();
        }
        modified = false;
    }

    // The index is zero-based, while the message shows it counted from 1.
    Sheet& sheet(int index) {
        if (index < 0 || index >= static_cast<int>(sheets.size()))
            throw WorkbookError(
                QStringLiteral("El libro «%1» no tiene la hoja %2.").arg(path).arg(index + 1));
        return sheets[static_cast<std::size_t>(index)];
    }

    // A pending mark wins over the style read from the cell, which wins over the sheet's style for
    // empty cells. So marking a cell twice derives from the first mark's style: a font colour and
    // then a fill end in one style carrying both.
    int styleAt(const Sheet& sheet, int row, int column) const {
        if (const auto r = sheet.marks.find(row); r != sheet.marks.end())
            if (const auto c = r->second.find(column); c != r->second.end())
                return c->second;
        if (const auto cell = sheet.data.cells.constFind(cellKey(row, column));
            cell != sheet.data.cells.cend())
            return cell->style;
        return sheet.data.emptyCellStyle(row, column);
    }

    void apply(Sheet& sheet, const CellRange& range, const CellFormat& format) {
        // A change that sets nothing returns before the range is checked, so even an invalid range
        // is accepted then.
        if (format.fontName.isEmpty() && !format.fontColor && !format.fill)
            return;
        if (range.isEmpty() || range.firstRow < 1 || range.firstColumn < 1 ||
            range.lastRow > maxRows || range.lastColumn > maxColumns)
            throw WorkbookError(QStringLiteral("El rango de celdas indicado no es válido."));
        // The product is taken in 64 bits so that a large range cannot overflow int. For example,
        // rows 1–2000 by columns 1–600 give 1,200,000 cells, which is over the limit and refused.
        const qint64 count = static_cast<qint64>(range.lastRow - range.firstRow + 1) *
                             (range.lastColumn - range.firstColumn + 1);
        if (count > maxMarkedCells)
            throw WorkbookError(
                QStringLiteral("El rango de celdas es demasiado grande para marcarlo."));
        // A BadPart from derive becomes the workbook's damaged error.
        try {
            for (int row = range.firstRow; row <= range.lastRow; ++row)
                for (int column = range.firstColumn; column <= range.lastColumn; ++column)
                    sheet.marks[row][column] = styles->derive(styleAt(sheet, row, column), format);
        } catch (const BadPart&) {
            damaged(path);
        }
        modified = true;
    }

    // Builds the new package bytes without touching `package`. Only sheets with pending marks get
    // new text, and the styles part is included only when styles were added. Both save() and
    // saveAs() call this.
    QByteArray written() const {
        ZipReader zip(package);
        QMap<QString, QByteArray> parts;
        try {
            for (const auto& sheet : sheets) {
                if (sheet.marks.empty())
                    continue;
                const auto bytes = zip.read(sheet.part);
                if (!bytes)
                    damaged(path);
                parts.insert(sheet.part, markSheet(documentText(*bytes), sheet.marks).toUtf8());
            }
            if (styles->isModified()) {
                QString stylesPart = layout.stylesPart;
                // When the workbook had no styles part, the package also needs a relationship and
                // a content type naming the new part. If the layout named a styles part that could
                // not be read, that name is kept.
                if (!styles->hadPart()) {
                    if (stylesPart.isEmpty())
                        stylesPart =
                            layout.workbookPart.left(layout.workbookPart.lastIndexOf(u'/') + 1) +
                            QStringLiteral("styles.xml");
                    const auto relationships = zip.read(layout.relationshipsPart);
                    const auto types = zip.read(QStringLiteral("[Content_Types].xml"));
                    if (!relationships || !types)
                        damaged(path);
                    parts.insert(layout.relationshipsPart,
                                 withStylesRelationship(documentText(*relationships), stylesPart,
                                                        layout.workbookPart)
                                     .toUtf8());
                    parts.insert(QStringLiteral("[Content_Types].xml"),
                                 withStylesContentType(documentText(*types), stylesPart).toUtf8());
                }
                parts.insert(stylesPart, styles->text().toUtf8());
            }
        } catch (const BadPart&) {
            damaged(path);
        }
        const auto out = rewriteZip(package, parts);
        if (!out)
            damaged(path);
        return *out;
    }

    // QSaveFile replaces the target only on commit, so a failed or short write leaves the earlier
    // file in place.
    void write(const QString& target, const QByteArray& bytes) const {
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bytes) != static_cast<qint64>(bytes.size()) || !file.commit())
            throw WorkbookError(QStringLiteral("No se pudo guardar el libro en «%1».").arg(target));
        files::makeExportFile(target);
    }
};

// The kind of file is chosen by its leading bytes. A package is kept as read; a compound file is
// converted by legacyPackage unless it holds the encryption marker; anything else is refused.
// Every refusal throws before load.
Workbook::Workbook(const QString& path) : book_(std::make_unique<Worksheet::Book>()) {
    book_->path = path;
    const QByteArray bytes = readFile(path);
    if (startsWith(bytes, "PK\x03\x04", 4)) {
        book_->package = bytes;
    } else if (startsWith(bytes, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
        if (isEncryptedPackage(bytes))
            throw WorkbookError(QStringLiteral("El libro «%1» está protegido con contraseña; "
                                               "quite la contraseña e intente de nuevo.")
                                    .arg(path));
        book_->legacy = true;
        book_->package = legacyPackage(path);
    } else {
        throw WorkbookError(
            QStringLiteral("El archivo «%1» no es un libro de Excel (.xlsx o .xls).").arg(path));
    }
    book_->load();
}

Workbook::~Workbook() = default;

QString Workbook::path() const {
    return book_->path;
}
bool Workbook::isLegacy() const {
    return book_->legacy;
}
int Workbook::sheetCount() const {
    return static_cast<int>(book_->sheets.size());
}

QStringList Workbook::sheetNames() const {
    QStringList out;
    for (const auto& sheet : book_->sheets)
        out << sheet.name;
    return out;
}

Worksheet Workbook::sheet(int index) {
    // Called only for its index check, so a bad index throws before a Worksheet is made.
    book_->sheet(index);
    return Worksheet(book_.get(), index);
}

bool Workbook::isModified() const {
    return book_->modified;
}

// A legacy file is never overwritten: "/d/cuentas.xls" is saved as "/d/cuentas (marcas).xlsx".
// completeBaseName keeps inner dots, so "a.b.xls" gives "a.b (marcas).xlsx".
QString Workbook::savePath() const {
    if (!book_->legacy)
        return book_->path;
    const QFileInfo info(book_->path);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(" (marcas).xlsx"));
}

// The bytes are settled only after the write succeeds, so a failed save leaves the marks pending
// and the workbook still modified.
QString Workbook::save() {
    const QString target = savePath();
    const QByteArray bytes = book_->written();
    book_->write(target, bytes);
    // What was written is now the workbook: its styles list the added ones, its cells
    // carry them.
    book_->settle(bytes);
    return target;
}

// Unlike save(), this does not settle: the marks stay pending and isModified() stays true, so a
// later save() writes them again to savePath().
QString Workbook::saveAs(const QString& path) {
    book_->write(path, book_->written());
    return path;
}

QString Worksheet::name() const {
    return book_->sheet(index_).name;
}

CellValue Worksheet::value(const QString& address) const {
    const CellRef at = parseAddress(address);
    return value(at.row, at.column);
}

// Only cells read from the package have values; marks never add one, and an absent cell gives a
// default CellValue.
CellValue Worksheet::value(int row, int column) const {
    if (row < 1 || row > maxRows || column < 1 || column > maxColumns)
        throw WorkbookError(
            QStringLiteral("La celda de la fila %1, columna %2 está fuera de la hoja.")
                .arg(row)
                .arg(column));
    const auto& cells = book_->sheet(index_).data.cells;
    const auto it = cells.constFind(cellKey(row, column));
    return it == cells.cend() ? CellValue{} : it->value;
}

// The read range is widened by pending marks without changing the stored data; settle later stores
// the same widening.
CellRange Worksheet::usedRange() const {
    const auto& sheet = book_->sheet(index_);
    CellRange range = sheet.data.used;
    for (const auto& [row, columns] : sheet.marks) {
        for (const auto& cell : columns) {
            if (range.isEmpty()) {
                range = {row, cell.first, row, cell.first};
                continue;
            }
            range.firstRow = std::min(range.firstRow, row);
            range.lastRow = std::max(range.lastRow, row);
            range.firstColumn = std::min(range.firstColumn, cell.first);
            range.lastColumn = std::max(range.lastColumn, cell.first);
        }
    }
    return range;
}

CellFormat Worksheet::format(const QString& address) const {
    const CellRef at = parseAddress(address);
    return format(at.row, at.column);
}

// Unlike value(), this does not check the bounds; the style comes from styleAt, so a pending mark
// shows before it is saved.
CellFormat Worksheet::format(int row, int column) const {
    auto& sheet = book_->sheet(index_);
    return book_->styles->format(book_->styleAt(sheet, row, column));
}

// Only one field is set, so derive keeps the font name and fill of each cell's current style.
void Worksheet::setFontColor(const QString& range, Rgb color) {
    applyFormat(range, CellFormat{{}, color, {}});
}

void Worksheet::setFontName(const QString& range, const QString& fontName) {
    applyFormat(range, CellFormat{fontName, {}, {}});
}

void Worksheet::setFill(const QString& range, Rgb color) {
    applyFormat(range, CellFormat{{}, {}, color});
}

void Worksheet::applyFormat(const QString& range, const CellFormat& format) {
    applyFormat(parseRange(range), format);
}

void Worksheet::applyFormat(const CellRange& range, const CellFormat& format) {
    book_->apply(book_->sheet(index_), range, format);
}

} // namespace orva::platform::workbook
