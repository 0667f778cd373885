/*
 * Finds a workbook package's parts by reading its relationship parts. The root relationships lead
 * to the workbook part. The workbook's own relationships give the shared strings, styles and
 * worksheet parts. The workbook's sheet elements give the worksheets' names and order. Part names
 * are kept without a leading slash and resolved against the folder of the part that refers to
 * them. The two text helpers splice a styles relationship or content type into existing XML text
 * just before its closing root tag, leaving the rest as written.
 */
#include "packagelayout.h"

#include "stylesheet.h"

#include <QXmlStreamReader>

namespace orva::platform::workbook {
namespace {

struct Relationship {
    QString id, type, target;
};

// The folder keeps its trailing slash so a target can be appended directly; a part at the package
// root gives an empty folder.
QString folderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

/// A relationship's target as a part name: relative to the source part's folder unless
/// it starts with "/"; "." and ".." resolved.
QString resolve(const QString& sourcePart, const QString& target) {
    // "xl/workbook.xml" with target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml"; a
    // target "/xl/styles.xml" ignores the source's folder.
    const QString joined = target.startsWith(u'/') ? target.mid(1) : folderOf(sourcePart) + target;
    QStringList out;
    for (const QString& piece : joined.split(u'/', Qt::SkipEmptyParts)) {
        // A ".." at the root is dropped rather than leaving the package, so "../../a.xml" from
        // "xl/workbook.xml" gives "a.xml".
        if (piece == QLatin1String(".."))
            out.isEmpty() ? void() : out.removeLast();
        else if (piece != QLatin1String("."))
            out << piece;
    }
    return out.join(u'/');
}

QString relationshipsOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; a root part "x.xml" gives
    // "_rels/x.xml.rels", since slash is -1 and mid(0) keeps the whole name.
    return folderOf(part) + QStringLiteral("_rels/") + part.mid(slash + 1) +
           QStringLiteral(".rels");
}

std::vector<Relationship> readRelationships(const ZipReader& zip, const QString& part) {
    std::vector<Relationship> out;
    const auto bytes = zip.read(part);
    // A package without this relationships part yields no relationships rather than an error.
    if (!bytes)
        return out;
    QXmlStreamReader r(*bytes);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("Relationship")) {
            const auto a = r.attributes();
            // External targets are not parts of the package, so they are left out.
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
            out.push_back({a.value(QLatin1String("Id")).toString(),
                           a.value(QLatin1String("Type")).toString(),
                           a.value(QLatin1String("Target")).toString()});
        }
    }
    if (r.hasError())
        throw BadPart{};
    return out;
}

bool typeIs(const Relationship& relationship, const char* kind) {
    // The type URI is matched by its last segment, so any namespace whose URI ends in "/kind" is
    // accepted.
    return relationship.type.endsWith(u'/' + QLatin1String(kind));
}

} // namespace

PackageLayout readLayout(const ZipReader& zip) {
    PackageLayout layout;
    for (const auto& relationship : readRelationships(zip, QStringLiteral("_rels/.rels")))
        if (typeIs(relationship, "officeDocument"))
            layout.workbookPart = resolve(QString(), relationship.target);
    // With no officeDocument relationship the usual location is assumed; only a missing workbook
    // part is an error.
    if (layout.workbookPart.isEmpty())
        layout.workbookPart = QStringLiteral("xl/workbook.xml");
    const auto workbook = zip.read(layout.workbookPart);
    if (!workbook)
        throw BadPart{};
    layout.relationshipsPart = relationshipsOf(layout.workbookPart);
    const auto relationships = readRelationships(zip, layout.relationshipsPart);
    for (const auto& relationship : relationships) {
        if (typeIs(relationship, "sharedStrings"))
            layout.sharedStringsPart = resolve(layout.workbookPart, relationship.target);
        else if (typeIs(relationship, "styles"))
            layout.stylesPart = resolve(layout.workbookPart, relationship.target);
    }
    QXmlStreamReader r(*workbook);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement() || r.name() != QLatin1String("sheet"))
            continue;
        QString id;
        // The sheet's relationship id is an attribute named "id" in some namespace; an unprefixed
        // "id" is ignored.
        for (const auto& a : r.attributes())
            if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
                id = a.value().toString();
        for (const auto& relationship : relationships) {
            // Sheets whose relationship is not a worksheet are skipped, and so is a sheet whose id
            // matches no relationship.
            if (relationship.id == id && typeIs(relationship, "worksheet")) {
                layout.sheets.push_back({r.attributes().value(QLatin1String("name")).toString(),
                                         resolve(layout.workbookPart, relationship.target)});
            }
        }
    }
    if (r.hasError())
        throw BadPart{};
    return layout;
}

QString withStylesRelationship(const QString& relationships, const QString& stylesPart,
                               const QString& workbookPart) {
    const QString folder = folderOf(workbookPart);
    // A styles part inside the workbook's folder gets a relative target ("xl/styles.xml" with
    // folder "xl/" gives "styles.xml"); any other part gets an absolute one.
    const QString target =
        stylesPart.startsWith(folder) ? stylesPart.mid(folder.size()) : u'/' + stylesPart;
    const QString entry =
        QStringLiteral("<Relationship Id=\"rIdOrvaStyles\" Type=\"http://schemas."
                       "openxmlformats.org/officeDocument/2006/relationships/styles\" "
                       "Target=\"%1\"/>")
            .arg(target);
    // The last "</" is taken as the root's closing tag, so the entry becomes the root's last
    // child; text with no closing tag is rejected.
    const qsizetype close = relationships.lastIndexOf(QLatin1String("</"));
    if (close < 0)
        throw BadPart{};
    return QString(relationships).insert(close, entry);
}

QString withStylesContentType(const QString& contentTypes, const QString& stylesPart) {
    // The part name gets a leading slash here because layout part names are stored without one.
    const QString entry = QStringLiteral("<Override PartName=\"/%1\" ContentType=\"application/"
                                         "vnd.openxmlformats-officedocument.spreadsheetml.styles+"
                                         "xml\"/>")
                              .arg(stylesPart);
    const qsizetype close = contentTypes.lastIndexOf(QLatin1String("</"));
    if (close < 0)
        throw BadPart{};
    return QString(contentTypes).insert(close, entry);
}

} // namespace orva::platform::workbook
