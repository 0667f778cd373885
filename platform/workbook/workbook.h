#pragma once
// A spreadsheet workbook opened from the user's file: cell values read by address or by
// row and column, font colour, font name and fill of ranges changed, and the workbook
// saved back with everything else in it kept as it was. `.xlsx` files are edited in
// place; `.xls` files are read only, and their marks go into an `.xlsx` copy beside them.
//
// Rows and columns count from 1, as in the spreadsheet program ("A1" is row 1, column 1).
// A Workbook and its Worksheet handles are used from one thread at a time.
#include "data/errors.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace orva::platform::workbook {

/// A workbook that cannot be opened, read or saved, or a cell address that is not one.
/// The text is Spanish and names the file.
class WorkbookError : public data::Exception {
public:
    explicit WorkbookError(QString message);
    QString kind() const override { return QStringLiteral("EWorkbookError"); }
};

/// A colour as 0xRRGGBB; `QColor(QRgb(value))` shows it.
using Rgb = quint32;

/// The colours of the spreadsheet program's default palette by colour index (1 black,
/// 2 white, 3 red, 4 green, 5 blue, 6 yellow … 56); 0 for an index outside 1..56.
Rgb paletteColor(int colorIndex);

/// One cell's position.
struct CellRef {
    int row = 0;
    int column = 0;
    bool operator==(const CellRef&) const = default;
};

/// A rectangle of cells, both corners included; empty when it holds no cell.
struct CellRange {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = -1;
    int lastColumn = -1;
    bool isEmpty() const { return lastRow < firstRow || lastColumn < firstColumn; }
    bool contains(int row, int column) const {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    bool operator==(const CellRange&) const = default;
};

/// Column letters of a column number (1 "A", 27 "AA"); empty outside 1..16384.
QString columnName(int column);
/// "B7" of row 7, column 2.
QString cellAddress(int row, int column);
/// The cell of an address ("B7", "$B$7", lower case too); raises WorkbookError when the text
/// is not an address inside the sheet's limits (1 048 576 rows, 16 384 columns).
CellRef parseAddress(const QString& address);
/// The range of "A1:C3" or of a single address ("B7"); raises WorkbookError like parseAddress.
/// Corners given in any order are put in order.
CellRange parseRange(const QString& range);

/// What a cell holds, as the spreadsheet program stores it: a formula's cell holds the
/// value last calculated, a date holds its day number (days since 30 December 1899).
struct CellValue {
    enum class Type { Empty, Text, Number, Boolean, Error };
    Type type = Type::Empty;
    QString text;           ///< Text, and Error's code ("#N/A", "#DIV/0!")
    double number = 0;      ///< Number; Boolean as 1 or 0
    bool isDate = false;    ///< a Number shown as a date or a time by its cell's format
    bool isFormula = false; ///< the value is a formula's last result

    bool isEmpty() const { return type == Type::Empty; }
    /// Empty, or text that is blank after trimming.
    bool isBlank() const;
    /// The value as text: texts and error codes as they are, whole numbers without decimals
    /// ("12345"), other numbers with up to 15 significant digits and a point ("12.5"),
    /// booleans "VERDADERO"/"FALSO", empty cells "".
    QString toText() const;
    /// The value as a whole number: numbers rounded to the nearest (halves to even), texts
    /// holding a number after trimming likewise, booleans 1/0; nothing for empty cells,
    /// errors and other texts.
    std::optional<qint64> toInteger() const;
};

/// How a cell looks in the respects the marking changes. Reading a cell, fields the cell's
/// style does not state as a plain colour (theme colours, automatic colour) are unset.
/// Applying a format, unset fields are left as the cell has them.
struct CellFormat {
    QString fontName;             ///< empty: unknown, or leave as it is
    std::optional<Rgb> fontColor; ///< the font's colour
    std::optional<Rgb> fill;      ///< a solid fill's colour; unset: no fill, or leave
    bool operator==(const CellFormat&) const = default;
};

class Workbook;

/// One sheet of an open workbook. A small handle: copy it freely while its workbook lives.
class Worksheet {
public:
    int index() const { return index_; }
    QString name() const;

    /// Raises WorkbookError for an invalid address; a cell never written is Empty.
    CellValue value(const QString& address) const;
    CellValue value(int row, int column) const;
    /// The smallest range holding every cell written in the sheet (with a value, or only a
    /// format of its own, as the marks leave empty cells); empty for an empty sheet.
    CellRange usedRange() const;

    /// The look of a cell, marks applied since opening included.
    CellFormat format(const QString& address) const;
    CellFormat format(int row, int column) const;

    /// Change the cells of a range ("B7", "B7:D9"), keeping the rest of each cell's style
    /// (number format, borders, bold…). Each distinct resulting style is added to the
    /// workbook once and shared by every cell that needs it. Empty cells of the range are
    /// written as empty cells that carry the style. Raises WorkbookError for an invalid range.
    void setFontColor(const QString& range, Rgb color);
    void setFontName(const QString& range, const QString& fontName);
    /// A solid fill of that colour.
    void setFill(const QString& range, Rgb color);
    /// Sets the fields `format` has set, in one style change.
    void applyFormat(const QString& range, const CellFormat& format);
    void applyFormat(const CellRange& range, const CellFormat& format);

private:
    friend class Workbook;
    struct Book;
    Worksheet(Book* book, int index) : book_(book), index_(index) {}
    Book* book_;
    int index_;
};

class Workbook {
public:
    /// Opens an `.xlsx` or `.xls` file, told apart by its content rather than its name, and
    /// reads every sheet. Raises WorkbookError when the file is missing, unreadable,
    /// damaged, protected by a password, or not a workbook.
    explicit Workbook(const QString& path);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    /// The file opened.
    QString path() const;
    /// Opened from the legacy `.xls` format: saving writes an `.xlsx` copy.
    bool isLegacy() const;

    int sheetCount() const;
    QStringList sheetNames() const;
    /// Sheet by position (0 is the first); raises WorkbookError outside 0..sheetCount()-1.
    Worksheet sheet(int index = 0);

    /// Whether marks were applied since opening or since the last save.
    bool isModified() const;
    /// Where save() writes: the file opened for an `.xlsx`; for an `.xls`, the copy beside it
    /// ("Plantilla.xls" → "Plantilla (marcas).xlsx"), overwritten on each save.
    QString savePath() const;
    /// Writes the workbook to savePath() and returns that path. The file is replaced only
    /// once the new one is complete; raises WorkbookError when it cannot be written.
    QString save();
    /// Writes the workbook as an `.xlsx` to `path` and returns it; the workbook keeps
    /// saving to savePath().
    QString saveAs(const QString& path);

private:
    std::unique_ptr<Worksheet::Book> book_;
};

} // namespace orva::platform::workbook
