/*
 * Helpers for editing package XML as text rather than re-serialising it: a reader finds an
 * element, tagAttributes captures its declarations and attributes, setAttribute changes them,
 * startTag writes the new tag, and tagBegin with the reader's offset gives the span that a
 * TextEdit replaces. applyEdits then splices every edit into the original text in one pass.
 * documentText decodes the bytes first, so these offsets count QString characters. encodeUnsafe
 * and decodeEscapes carry characters XML cannot hold, and readRunText pulls a string item's text.
 */
#include "xmltext.h"

#include <QStringDecoder>
#include <algorithm>

namespace orva::platform::workbook {
namespace {

// Tab, newline, carriage return and everything from space up are allowed, except U+FFFE and
// U+FFFF. Lone surrogate units also pass, so a surrogate pair is kept as written.
bool xmlAllows(char16_t c) {
    return c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
}

// Gives -1 for a non-hex character, which both escape functions use to reject a sequence.
int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

// Tab, newline and carriage return become character references so that an attribute value keeps
// them. A literal one would be normalised to a space when the value is read back.
QString xmlEscape(QStringView text) {
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        case u'\t':
            out += QStringLiteral("&#9;");
            break;
        case u'\n':
            out += QStringLiteral("&#10;");
            break;
        case u'\r':
            out += QStringLiteral("&#13;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// U+0001 becomes "_x0001_". A literal "_x0041_" becomes "_x005F_x0041_": only its underscore is
// escaped, so decodeEscapes turns "_x005F_" back into "_" and copies "x0041_" unchanged.
QString encodeUnsafe(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A literal "_x0041_" is itself escaped, so that reading it back gives it unchanged.
        const bool looksEscaped = c == u'_' && i + 6 < text.size() && text[i + 1] == u'x' &&
                                  text[i + 6] == u'_' && hexValue(text[i + 2]) >= 0 &&
                                  hexValue(text[i + 3]) >= 0 && hexValue(text[i + 4]) >= 0 &&
                                  hexValue(text[i + 5]) >= 0;
        if (xmlAllows(c) && !looksEscaped)
            out += QChar(c);
        else
            out += QStringLiteral("_x") +
                   QString::number(static_cast<unsigned>(c), 16).toUpper().rightJustified(4, u'0') +
                   u'_';
    }
    return out;
}

// Text without "_x" is returned unchanged. Otherwise each "_xHHHH_" with four valid hex digits
// becomes one UTF-16 unit, and any other "_x" is copied character by character.
QString decodeEscapes(const QString& text) {
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            int value = 0;
            bool ok = true;
            // value also accumulates invalid digits, but it is used only when ok holds.
            for (int k = 2; k < 6; ++k) {
                const int h = hexValue(text[i + k]);
                ok = ok && h >= 0;
                value = value * 16 + h;
            }
            if (ok) {
                out += QChar(static_cast<char16_t>(value));
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Namespace declarations come first, named "xmlns" or "xmlns:prefix", because the reader reports
// them apart from attributes and a rewritten tag would otherwise lose them. Values are kept
// unescaped; startTag escapes them again.
std::vector<TagAttribute> tagAttributes(const QXmlStreamReader& reader) {
    std::vector<TagAttribute> out;
    for (const auto& ns : reader.namespaceDeclarations()) {
        const QString prefix = ns.prefix().toString();
        out.push_back(
            {prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix,
             ns.namespaceUri().toString()});
    }
    for (const auto& a : reader.attributes())
        out.push_back({a.qualifiedName().toString(), a.value().toString()});
    return out;
}

// Only a null value removes the attribute; an empty non-null QString sets it to "". An existing
// attribute keeps its place in the list.
void setAttribute(std::vector<TagAttribute>& attributes, const QString& name,
                  const QString& value) {
    auto it = std::find_if(attributes.begin(), attributes.end(),
                           [&](const TagAttribute& a) { return a.name == name; });
    if (value.isNull()) {
        if (it != attributes.end())
            attributes.erase(it);
    } else if (it != attributes.end()) {
        it->value = value;
    } else {
        attributes.push_back({name, value});
    }
}

QString attributeValue(const std::vector<TagAttribute>& attributes, const QString& name) {
    for (const auto& a : attributes)
        if (a.name == name)
            return a.value;
    // Returns a null QString when the attribute is absent, so an absent attribute can be told from
    // one set to "".
    return {};
}

QString startTag(const QString& name, const std::vector<TagAttribute>& attributes,
                 bool selfClosing) {
    // Names are written as given; only the values pass through xmlEscape.
    QString out = u'<' + name;
    for (const auto& a : attributes)
        out += u' ' + a.name + QStringLiteral("=\"") + xmlEscape(a.value) + u'"';
    out += selfClosing ? QStringLiteral("/>") : QStringLiteral(">");
    return out;
}

qsizetype tagBegin(const QString& text, const QXmlStreamReader& reader) {
    const qsizetype end = static_cast<qsizetype>(reader.characterOffset());
    // "<" never appears inside a tag (attribute values escape it), so the last one before
    // the tag's end is where it starts.
    return text.lastIndexOf(u'<', std::max<qsizetype>(end - 1, 0));
}

// Call this with the reader on the string item's start element. depth counts open elements, and
// phonetic skips everything inside rPh.
QString readRunText(QXmlStreamReader& reader) {
    QString out;
    int depth = 1;
    int phonetic = 0;
    while (depth > 0 && !reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (reader.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (reader.name() == QLatin1String("t") && phonetic == 0) {
                // readElementText consumes the t element up to its end, so no end-element event
                // follows for it and depth is lowered here instead.
                out += reader.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth;
            }
        } else if (reader.isEndElement()) {
            --depth;
            if (reader.name() == QLatin1String("rPh"))
                --phonetic;
        }
    }
    // Escapes are decoded after the runs are joined, which matters for an escape split across
    // runs.
    return decodeEscapes(out);
}

QString applyEdits(const QString& text, std::vector<TextEdit> edits) {
    // The result is built front to back in one pass; at one position the insertions come
    // in their given order, then the replacement.
    std::stable_sort(edits.begin(), edits.end(), [](const TextEdit& a, const TextEdit& b) {
        if (a.position != b.position)
            return a.position < b.position;
        return a.length < b.length;
    });
    QString out;
    qsizetype extra = 0;
    for (const auto& e : edits)
        extra += e.text.size();
    out.reserve(text.size() + extra);
    qsizetype done = 0;
    for (const auto& e : edits) {
        // done is the first source character not yet copied, so an edit starting before it
        // overlaps and is dropped.
        if (e.position < done)
            continue; // overlapping edits are not made; the callers make none
        out += QStringView(text).mid(done, e.position - done);
        out += e.text;
        done = e.position + e.length;
    }
    out += QStringView(text).mid(done);
    return out;
}

QString documentText(const QByteArray& bytes) {
    // encodingForData looks at a byte order mark; without one the text is read as UTF-8.
    const auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8),
                           QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // Any leading U+FEFF left by the decoder is removed, so character offsets start at the
    // document's first real character.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace orva::platform::workbook
