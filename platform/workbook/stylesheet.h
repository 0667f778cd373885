#pragma once
// The workbook's cell styles (the styles part): what a cell's style index means for the
// marking (font name, font colour, fill) and for dates, and the styles the marking adds.
// Added fonts, fills and cell formats go at the end of their lists, so every index the
// sheets already use keeps its meaning; the rest of the part stays as it was.
#include "workbook.h"
#include "xmltext.h"

#include <QHash>
#include <QString>
#include <vector>

namespace orva::platform::workbook {

/// A part whose XML cannot be read or lacks what it must hold.
struct BadPart {};

class StyleSheet {
public:
    /// Reads the styles part's text; a null text stands for a workbook without one, which
    /// gets a plain one when a style is added. Raises BadPart.
    explicit StyleSheet(const QString& text);

    /// Whether the part existed when read.
    bool hadPart() const { return hadPart_; }
    /// Whether styles were added.
    bool isModified() const { return !xfs_.added.empty(); }
    /// The part's text with the added styles.
    QString text() const;

    /// The look of cells of style `xf`.
    CellFormat format(int xf) const;
    /// Whether style `xf` shows numbers as dates or times.
    bool isDate(int xf) const;
    /// The index of a style equal to `xf` changed by the fields `change` has set, added
    /// once. Raises BadPart when the part lacks the lists a style needs.
    int derive(int xf, const CellFormat& change);

private:
    struct Element { ///< one child kept as read
        QString localName;
        std::vector<TagAttribute> attributes;
        QString raw;
        qsizetype begin = 0;
    };
    struct Record { ///< a font, a fill or a cell format
        std::vector<TagAttribute> attributes;
        std::vector<Element> children;
        QString raw;   ///< its whole text
        QString inner; ///< the text between its tags
        qsizetype begin = 0, innerBegin = 0;
    };
    struct List { ///< fonts, fills or cellXfs
        bool present = false;
        QString qualifiedName;
        std::vector<TagAttribute> attributes;
        qsizetype tagBegin = 0, tagEnd = 0, closeBegin = 0;
        bool selfClosing = false;
        std::vector<Record> records;
        std::vector<QString> added;
    };

    void parse();
    std::optional<Rgb> color(const std::vector<TagAttribute>& attributes) const;
    const Record* record(const List& list, int index) const;
    int add(List& list, const QString& text);
    QString newFont(int fontId, const CellFormat& change) const;
    QString newFill(Rgb color) const;

    QString text_;
    bool hadPart_;
    QString prefix_; ///< the namespace prefix of the part's elements ("" or "x:")
    QHash<int, QString> numberFormats_;
    std::vector<Rgb> palette_; ///< the workbook's own indexed colours, if it has them
    List fonts_, fills_, xfs_;
    QHash<QString, int> derived_;
    struct Added { ///< what an added style looks like, the style it came from and the change
        CellFormat format;
        int base;
        CellFormat change;
    };
    QHash<int, Added> added_;
};

} // namespace orva::platform::workbook
