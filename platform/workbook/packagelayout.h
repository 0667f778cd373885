#pragma once
// Where a workbook package keeps its parts: the workbook part found through the package's
// relationships, its worksheets in order with their names, the shared strings and the
// styles.
#include "ziparchive.h"

#include <QString>
#include <vector>

namespace orva::platform::workbook {

struct PackageLayout {
    struct Sheet {
        QString name;
        QString part;
    };
    QString workbookPart;
    QString relationshipsPart; ///< the workbook part's relationships
    std::vector<Sheet> sheets; ///< worksheets only (chart sheets hold no cells)
    QString sharedStringsPart; ///< empty when there is none
    QString stylesPart;        ///< empty when there is none
};

/// Raises BadPart when the package lacks a workbook part or its parts cannot be read.
PackageLayout readLayout(const ZipReader& zip);

/// The texts that give a package without a styles part one at `stylesPart`: its
/// relationship (added to `relationships`) and its content type (added to `contentTypes`).
QString withStylesRelationship(const QString& relationships, const QString& stylesPart,
                               const QString& workbookPart);
QString withStylesContentType(const QString& contentTypes, const QString& stylesPart);

} // namespace orva::platform::workbook
