/*
 * Holds a workbook's styles part as text. From it, it reads the records of the fonts, fills and
 * cell formats lists with each record's text and offsets, plus custom number formats and any
 * custom colour palette. Lookups turn a cell format index into the font name, font colour and
 * solid fill it shows, or tell whether its number format is a date. Deriving a format with a
 * changed font or fill appends new font, fill and format records to pending lists, reusing
 * identical ones. text() then splices the pending records into the original text and updates each
 * list's count. Indexes handed out for new formats stay answerable by format and isDate through
 * the record of the format they came from.
 */
#include "stylesheet.h"

#include <QXmlStreamReader>
#include <algorithm>

namespace orva::platform::workbook {
namespace {

// Used when the package has no styles part. It has one font, the two fills a styles part begins
// with, one border and one cell format, so derive finds all three lists present.
const QString plainStyles = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
    "</cellStyleXfs>"
    "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
    "xfId=\"0\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>");

/// The order the spreadsheet program writes a font's elements in.
int fontOrder(const QString& localName) {
    static const QStringList order = {
        QStringLiteral("b"),          QStringLiteral("i"),
        QStringLiteral("strike"),     QStringLiteral("condense"),
        QStringLiteral("extend"),     QStringLiteral("outline"),
        QStringLiteral("shadow"),     QStringLiteral("QStringLiteral("),
        QStringLiteral(")vertAlign"), QStringLiteral("sz"),
        QStringLiteral("color"),      QStringLiteral("name"),
        QStringLiteral("family"),     QStringLiteral("charset"),
        QStringLiteral("scheme")};
    const auto i = order.indexOf(localName);
    // Elements not in the list sort after all listed ones.
    return i < 0 ? static_cast<int>(order.size()) : static_cast<int>(i);
}

bool builtInDate(int id) {
    // Built-in number format ids in these ranges are read as date or time formats; isDate consults
    // this only when no custom code exists for the id.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

/// Whether a format code shows a date or time: a d, m, y, h or s outside quoted text,
/// escaped characters and bracketed sections (elapsed-time brackets count).
bool dateCode(const QString& code) {
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        // Quotes toggle, so text between a pair of quotes never counts.
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // A backslash, underscore or asterisk consumes the next character, so "\d" shows a
            // literal "d" rather than a day.
            ++i;
        } else if (c == u'[') {
            // "[h]:mm" returns true here; "[Red]0" has its bracketed part skipped and then reads
            // as false.
            const qsizetype close = code.indexOf(u']', i);
            const QString inside = code.mid(i + 1, close - i - 1).toLower();
            if (inside == QStringLiteral("h") || inside == QStringLiteral("hh") ||
                inside == QStringLiteral("m") || inside == QStringLiteral("mm") ||
                inside == QStringLiteral("s") || inside == QStringLiteral("ss"))
                return true;
            if (close < 0)
                return false;
            i = close;
        } else if (c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u's' || c == u'e') {
            return true;
        } else if (c == u'g' &&
                   code.mid(i, 7).compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0) {
            // "General" is skipped whole because its "e" would otherwise count as a date letter.
            i += 6;
        }
    }
    return false;
}

QString argb(Rgb color) {
    // Only the low 24 bits are kept, written as six hex digits after an opaque FF alpha, so 0x12AB
    // gives "FF0012AB".
    return QStringLiteral("FF%1").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

int intAttribute(const std::vector<TagAttribute>& attributes, const QString& name, int fallback) {
    bool ok = false;
    const int value = attributeValue(attributes, name).toInt(&ok);
    // A missing or non-numeric attribute gives the fallback.
    return ok ? value : fallback;
}

} // namespace

StyleSheet::StyleSheet(const QString& text)
    : text_(text.isNull() ? plainStyles : text), hadPart_(!text.isNull()) {
    parse();
}

void StyleSheet::parse() {
    QXmlStreamReader r(text_);
    List* list = nullptr;      // the list being read
    Record* current = nullptr; // its record being read
    Element* child = nullptr;  // the record's child being read
    int depth = 0, listDepth = -1;
    bool inIndexedColors = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            const auto name = r.name();
            if (depth == 1) {
                const QString qualified = r.qualifiedName().toString();
                // The root's prefix, colon included, is reused on every element written later so
                // that new records match the part's own prefix.
                prefix_ = qualified.left(qualified.size() - name.size());
            } else if (depth == 2 &&
                       (name == QLatin1String("fonts") || name == QLatin1String("fills") ||
                        name == QLatin1String("cellXfs"))) {
                list = name == QLatin1String("fonts")   ? &fonts_
                       : name == QLatin1String("fills") ? &fills_
                                                        : &xfs_;
                // A list appearing twice makes the part unreadable, since added indexes count on
                // from a single list's records.
                if (list->present)
                    throw BadPart{};
                list->present = true;
                list->qualifiedName = r.qualifiedName().toString();
                list->attributes = tagAttributes(r);
                list->tagBegin = tagBegin(text_, r);
                // The start tag's end offset lets text() rewrite the tag with a new count and tell
                // whether the list closed itself.
                list->tagEnd = r.characterOffset();
                listDepth = depth;
            } else if (list && depth == listDepth + 1) {
                Record record;
                record.attributes = tagAttributes(r);
                record.begin = tagBegin(text_, r);
                // A record's inner text begins right after its start tag; derive copies it into
                // new cell formats.
                record.innerBegin = r.characterOffset();
                list->records.push_back(std::move(record));
                current = &list->records.back();
            } else if (current && depth == listDepth + 2) {
                current->children.push_back(
                    {name.toString(), tagAttributes(r), {}, tagBegin(text_, r)});
                child = &current->children.back();
            } else if (current && list == &fills_ && depth == listDepth + 3 &&
                       name == QLatin1String("fgColor")) {
                // A fill's colour is that of its pattern's foreground.
                current->children.push_back({QStringLiteral("fgColor"), tagAttributes(r), {}, 0});
                // The patternFill's fgColor is recorded as a child of the fill itself, after the
                // patternFill child, so format meets it once solidity is known; child is cleared
                // so no raw text is taken for it.
                child = nullptr;
            } else if (name == QLatin1String("numFmt")) {
                // Custom number formats are taken wherever they appear, keyed by id; a repeated id
                // keeps the last code.
                const auto a = r.attributes();
                numberFormats_[a.value(QLatin1String("numFmtId")).toInt()] =
                    a.value(QLatin1String("formatCode")).toString();
            } else if (name == QLatin1String("indexedColors")) {
                inIndexedColors = true;
            } else if (inIndexedColors && name == QLatin1String("rgbColor")) {
                const QString rgb = r.attributes().value(QLatin1String("rgb")).toString();
                // Palette entries keep only the last six hex digits; color() looks them up by
                // position before the built-in colours.
                palette_.push_back(rgb.right(6).toUInt(nullptr, 16));
            }
        } else if (r.isEndElement()) {
            const qsizetype end = r.characterOffset();
            // Ends are matched by depth: an end one level below a record closes the child being
            // read.
            if (child && depth == listDepth + 2) {
                child->raw = text_.mid(child->begin, end - child->begin);
                child = nullptr;
            } else if (current && depth == listDepth + 1) {
                current->raw = text_.mid(current->begin, end - current->begin);
                // An element that closed itself ends where its start tag did, giving empty inner
                // text; otherwise inner text stops at the last "<" before the end, the start of
                // the closing tag.
                const qsizetype innerEnd =
                    end == current->innerBegin ? end : text_.lastIndexOf(u'<', end - 1);
                current->inner = text_.mid(current->innerBegin, innerEnd - current->innerBegin);
                current = nullptr;
            } else if (list && depth == listDepth) {
                list->selfClosing = end == list->tagEnd;
                // closeBegin is where new records go: before the closing tag, or at the end of a
                // self-closing list, which text() rewrites whole.
                list->closeBegin = list->selfClosing ? end : text_.lastIndexOf(u'<', end - 1);
                list = nullptr;
                listDepth = -1;
            }
            if (r.name() == QLatin1String("indexedColors"))
                inIndexedColors = false;
            --depth;
        }
    }
    if (r.hasError())
        throw BadPart{};
}

std::optional<Rgb> StyleSheet::color(const std::vector<TagAttribute>& attributes) const {
    const QString rgb = attributeValue(attributes, QStringLiteral("rgb"));
    if (!rgb.isEmpty()) {
        bool ok = false;
        // Only the last six hex digits count, so "FFFF0000" and "FF0000" both give 0xFF0000.
        const Rgb value = rgb.right(6).toUInt(&ok, 16);
        return ok ? std::optional<Rgb>(value) : std::nullopt;
    }
    bool ok = false;
    const int indexed = attributeValue(attributes, QStringLiteral("indexed")).toInt(&ok);
    if (!ok)
        return std::nullopt; // theme or automatic colours depend on the reader's theme
    // A custom palette, when present, answers first by position.
    if (indexed >= 0 && indexed < static_cast<int>(palette_.size()))
        return palette_[static_cast<std::size_t>(indexed)];
    // Otherwise indexes below 64 are mapped onto paletteColor's numbering: 0 and 8 both give
    // paletteColor(1), and 63 gives paletteColor(56).
    if (indexed >= 0 && indexed < 8)
        return paletteColor(indexed + 1);
    if (indexed >= 8 && indexed < 64)
        return paletteColor(indexed - 7);
    // Higher indexes, such as 64, give no colour.
    return std::nullopt;
}

const StyleSheet::Record* StyleSheet::record(const List& list, int index) const {
    // An index outside the list gives no record rather than an error.
    if (index < 0 || index >= static_cast<int>(list.records.size()))
        return nullptr;
    return &list.records[static_cast<std::size_t>(index)];
}

CellFormat StyleSheet::format(int xf) const {
    // Formats added by derive are answered from the look stored when they were added, since their
    // records are not in xfs_.
    if (const auto it = added_.constFind(xf); it != added_.cend())
        return it->format;
    CellFormat out;
    const Record* style = record(xfs_, xf);
    if (!style)
        style = record(xfs_, 0);
    // Without any format record, font 0 is read.
    const Record* font = record(fonts_, style ? intAttribute(style->attributes, "fontId", 0) : 0);
    if (font) {
        for (const auto& child : font->children) {
            if (child.localName == QLatin1String("name"))
                out.fontName = attributeValue(child.attributes, QStringLiteral("val"));
            else if (child.localName == QLatin1String("color"))
                out.fontColor = color(child.attributes);
        }
    }
    const Record* fill =
        style ? record(fills_, intAttribute(style->attributes, "fillId", 0)) : nullptr;
    if (fill) {
        // A fill shows a colour only when its pattern is solid; the patternFill child comes before
        // its fgColor, so solid is settled when the colour is met.
        bool solid = false;
        for (const auto& child : fill->children) {
            if (child.localName == QLatin1String("patternFill"))
                solid = attributeValue(child.attributes, QStringLiteral("patternType")) ==
                        QLatin1String("solid");
            else if (child.localName == QLatin1String("fgColor") && solid)
                out.fill = color(child.attributes);
        }
    }
    return out;
}

bool StyleSheet::isDate(int xf) const {
    // An added format shares its base's number format, since derive changes only the font and the
    // fill.
    if (const auto it = added_.constFind(xf); it != added_.cend())
        return isDate(it->base);
    const Record* style = record(xfs_, xf);
    // An unknown index is not a date.
    if (!style)
        return false;
    const int id = intAttribute(style->attributes, QStringLiteral("numFmtId"), 0);
    const auto custom = numberFormats_.constFind(id);
    // A custom code for the id decides by its text; otherwise the built-in id ranges decide.
    return custom != numberFormats_.cend() ? dateCode(*custom) : builtInDate(id);
}

QString StyleSheet::newFont(int fontId, const CellFormat& change) const {
    std::vector<std::pair<int, QString>> parts;
    if (const Record* font = record(fonts_, fontId)) {
        for (const auto& child : font->children) {
            // A colour change replaces the base font's colour; a name change replaces its name
            // together with scheme, charset and family.
            const bool replaced =
                (change.fontColor && child.localName == QLatin1String("color")) ||
                (!change.fontName.isEmpty() && (child.localName == QLatin1String("name") ||
                                                child.localName == QLatin1String("scheme") ||
                                                child.localName == QLatin1String("charset") ||
                                                child.localName == QLatin1String("family")));
            // A scheme font follows the theme, whatever name it carries: a new name drops it.
            if (!replaced)
                parts.push_back({fontOrder(child.localName), child.raw});
        }
    } else {
        // With no base font record, an 11-point font is built, named Calibri unless a new name is
        // given.
        parts.push_back(
            {fontOrder(QStringLiteral("sz")), u'<' + prefix_ + QStringLiteral("sz val=\"11\"/>")});
        if (change.fontName.isEmpty())
            parts.push_back({fontOrder(QStringLiteral("name")),
                             u'<' + prefix_ + QStringLiteral("name val=\"Calibri\"/>")});
    }
    if (change.fontColor)
        parts.push_back({fontOrder(QStringLiteral("color")),
                         u'<' + prefix_ + QStringLiteral("color rgb=\"") + argb(*change.fontColor) +
                             QStringLiteral("\"/>")});
    if (!change.fontName.isEmpty())
        parts.push_back({fontOrder(QStringLiteral("name")),
                         u'<' + prefix_ + QStringLiteral("name val=\"") +
                             xmlEscape(change.fontName) + QStringLiteral("\"/>")});
    // The stable sort puts parts in font element order while keeping base children of equal rank
    // in their written order.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QString out = u'<' + prefix_ + QStringLiteral("font>");
    for (const auto& part : parts)
        out += part.second;
    return out + QStringLiteral("</") + prefix_ + QStringLiteral("font>");
}

QString StyleSheet::newFill(Rgb color) const {
    const QString p = prefix_;
    return u'<' + p + QStringLiteral("fill><") + p +
           QStringLiteral("patternFill patternType=\"solid\"><") + p +
           QStringLiteral("fgColor rgb=\"") + argb(color) + QStringLiteral("\"/><") + p +
           QStringLiteral("bgColor indexed=\"64\"/></") + p + QStringLiteral("patternFill></") + p +
           QStringLiteral("fill>");
}

int StyleSheet::add(List& list, const QString& text) {
    // One written by an earlier session is reused as it stands.
    for (std::size_t i = 0; i < list.records.size(); ++i)
        if (list.records[i].raw == text)
            return static_cast<int>(i);
    // Texts already pending are shared, so the same new font or fill is added once.
    auto it = std::find(list.added.begin(), list.added.end(), text);
    if (it == list.added.end())
        it = list.added.insert(list.added.end(), text);
    // New records are numbered after the existing ones: with 5 records, the second pending text
    // gets index 6.
    return static_cast<int>(list.records.size() +
                            static_cast<std::size_t>(it - list.added.begin()));
}

int StyleSheet::derive(int xf, const CellFormat& change) {
    // A style added here is derived again from the one it came from, with both changes.
    if (const auto it = added_.constFind(xf); it != added_.cend()) {
        // Later changes override earlier ones field by field; fields this change leaves unset keep
        // the earlier value.
        CellFormat both = it->change;
        if (!change.fontName.isEmpty())
            both.fontName = change.fontName;
        if (change.fontColor)
            both.fontColor = change.fontColor;
        if (change.fill)
            both.fill = change.fill;
        return derive(it->base, both);
    }
    // The key joins the base index and each changed field with a separator character, so an
    // identical request returns the same index without adding records.
    const QString key = QString::number(xf) + u'\x1f' + change.fontName + u'\x1f' +
                        (change.fontColor ? argb(*change.fontColor) : QString()) + u'\x1f' +
                        (change.fill ? argb(*change.fill) : QString());
    if (const auto known = derived_.constFind(key); known != derived_.cend())
        return *known;
    // Deriving needs all three lists to insert into; a styles part lacking any of them is
    // rejected.
    if (!fonts_.present || !fills_.present || !xfs_.present)
        throw BadPart{};
    const Record* base = record(xfs_, xf);
    // An unknown base format is replaced by one whose ids are all 0.
    std::vector<TagAttribute> attributes =
        base ? base->attributes
             : std::vector<TagAttribute>{{QStringLiteral("numFmtId"), QStringLiteral("0")},
                                         {QStringLiteral("fontId"), QStringLiteral("0")},
                                         {QStringLiteral("fillId"), QStringLiteral("0")},
                                         {QStringLiteral("borderId"), QStringLiteral("0")},
                                         {QStringLiteral("xfId"), QStringLiteral("0")}};
    if (change.fontColor || !change.fontName.isEmpty()) {
        const int font = add(fonts_, newFont(intAttribute(attributes, "fontId", 0), change));
        setAttribute(attributes, QStringLiteral("fontId"), QString::number(font));
        // applyFont makes the new font take effect for cells using this format; applyFill does the
        // same for the fill below.
        setAttribute(attributes, QStringLiteral("applyFont"), QStringLiteral("1"));
    }
    if (change.fill) {
        const int fill = add(fills_, newFill(*change.fill));
        setAttribute(attributes, QStringLiteral("fillId"), QString::number(fill));
        setAttribute(attributes, QStringLiteral("applyFill"), QStringLiteral("1"));
    }
    const QString name = prefix_ + QStringLiteral("xf");
    // The base's child elements are copied into the new format unchanged.
    const QString inner = base ? base->inner : QString();
    const QString text = inner.isEmpty() ? startTag(name, attributes, true)
                                         : startTag(name, attributes, false) + inner +
                                               QStringLiteral("</") + name + u'>';
    const int index = add(xfs_, text);
    derived_.insert(key, index);
    // Only an index past the original records is recorded; if the text matched an original record,
    // that record already answers from xfs_. The stored base and change let a later derive start
    // again from the base.
    if (!added_.contains(index) && index >= static_cast<int>(xfs_.records.size())) {
        // The look starts from the base's and takes each field that the change sets.
        CellFormat look = format(xf);
        if (!change.fontName.isEmpty())
            look.fontName = change.fontName;
        if (change.fontColor)
            look.fontColor = change.fontColor;
        if (change.fill)
            look.fill = change.fill;
        added_.insert(index, {look, xf, change});
    }
    return index;
}

QString StyleSheet::text() const {
    std::vector<TextEdit> edits;
    // Only lists with pending records are edited; with none pending, no edits are made.
    for (const List* list : {&fonts_, &fills_, &xfs_}) {
        if (list->added.empty())
            continue;
        std::vector<TagAttribute> attributes = list->attributes;
        // The count covers both the existing and the pending records.
        setAttribute(attributes, QStringLiteral("count"),
                     QString::number(list->records.size() + list->added.size()));
        QString added;
        for (const auto& text : list->added)
            added += text;
        // A self-closing list is rewritten whole as an open and close pair around the new records.
        if (list->selfClosing) {
            edits.push_back({list->tagBegin, list->tagEnd - list->tagBegin,
                             startTag(list->qualifiedName, attributes, false) + added +
                                 QStringLiteral("</") + list->qualifiedName + u'>'});
        } else {
            // Otherwise the start tag is rewritten for the count, and the new records go just
            // before the closing tag.
            edits.push_back({list->tagBegin, list->tagEnd - list->tagBegin,
                             startTag(list->qualifiedName, attributes, false)});
            edits.push_back({list->closeBegin, 0, added});
        }
    }
    return applyEdits(text_, std::move(edits));
}

} // namespace orva::platform::workbook
