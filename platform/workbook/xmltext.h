#pragma once
// Small pieces of XML text: escaping, start tags written from the attributes a reader
// found, the text of an element read in place, and edits spliced into a document's text
// so that everything around them stays byte for byte as it was.
#include <QString>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <vector>

namespace orva::platform::workbook {

/// Text for an attribute value or element content.
QString xmlEscape(QStringView text);
/// The package format's escape of characters XML cannot hold ("_x0001_"), and its reverse.
QString encodeUnsafe(QStringView text);
QString decodeEscapes(const QString& text);

/// One attribute of a tag being written.
struct TagAttribute {
    QString name; ///< qualified ("r", "x14ac:dyDescent")
    QString value;
};

/// The attributes and namespace declarations of the reader's current start element.
std::vector<TagAttribute> tagAttributes(const QXmlStreamReader& reader);
/// Sets (or adds at the end) an attribute; removes it when `value` is null.
void setAttribute(std::vector<TagAttribute>& attributes, const QString& name, const QString& value);
QString attributeValue(const std::vector<TagAttribute>& attributes, const QString& name);
/// "<name a="1" b="2">", or "<name .../>" when `selfClosing`.
QString startTag(const QString& name, const std::vector<TagAttribute>& attributes,
                 bool selfClosing);

/// Where the tag that the reader has just read begins in `text` (the reader reads `text`,
/// and its offset is just past the tag's ">").
qsizetype tagBegin(const QString& text, const QXmlStreamReader& reader);

/// The texts of the `t` elements inside the current element (a shared string or an
/// inline string), phonetic runs left out; leaves the reader on the element's end.
QString readRunText(QXmlStreamReader& reader);

/// Replace `length` characters at `position` with `text` (an insertion when length is 0).
struct TextEdit {
    qsizetype position;
    qsizetype length;
    QString text;
};
/// Applies edits that do not overlap; several insertions at one position keep their order,
/// and come before a replacement that starts there.
QString applyEdits(const QString& text, std::vector<TextEdit> edits);

/// The document's text: UTF-8 (or UTF-16 by its byte order mark), without the mark.
QString documentText(const QByteArray& bytes);

} // namespace orva::platform::workbook
