#include "exchange/exportargrid.h"

#include "exchange/gridexport_xls.h"
#include "exchange/gridexport_xlsx.h"
#include "platform/dialogs/dialogs.h"
#include "platform/grid/gridview.h"
#include "platform/report/longwork.h"

#include <QDir>
#include <QFileInfo>

namespace orva::exchange {
namespace {

/// The file types of the save dialog, in the order its filter lists them.
struct ExportType {
    QString description;
    QString extension; ///< with the dot
    bool xlsx;
};

const QList<ExportType>& exportTypes() {
    static const QList<ExportType> types = {
        {QStringLiteral("Libro de Excel 97-2003"), QStringLiteral(".xls"), false},
        {QStringLiteral("Libro de Excel"), QStringLiteral(".xlsx"), true},
    };
    return types;
}

QString dialogFilter() {
    QStringList parts;
    for (const ExportType& type : exportTypes())
        parts << type.description << QLatin1Char('*') + type.extension;
    return parts.join(QLatin1Char('|'));
}

/// The path to write and its type: a name typed with the extension of either type (in
/// any letter case) keeps it; any other name gets the extension of the type chosen in
/// the dialog.
std::pair<QString, const ExportType*> exportTarget(const platform::SaveChoice& choice) {
    for (const ExportType& type : exportTypes())
        if (choice.path.endsWith(type.extension, Qt::CaseInsensitive))
            return {choice.path, &type};
    const bool known = choice.filter >= 0 && choice.filter < exportTypes().size();
    const ExportType* type = &exportTypes()[known ? choice.filter : 0];
    return {choice.path + type->extension, type};
}

} // namespace

void ExportarGridExcel(platform::GridView& grid) {
    platform::Dialogs& dialogs = platform::dialogs();
    const std::optional<platform::SaveChoice> choice =
        dialogs.chooseSaveFile(QStringLiteral("Exportar a Excel"), dialogFilter());
    if (!choice || choice->path.isEmpty())
        return;
    const auto [path, type] = exportTarget(*choice);
    const QString shown = QDir::toNativeSeparators(path);
    if (QFileInfo::exists(path) &&
        !dialogs.confirm(
            QStringLiteral("El archivo «%1» ya existe. ¿Desea reemplazarlo?").arg(shown)))
        return;
    try {
        // Off the window's thread, with the count and "Cancelar": the window keeps
        // painting; it takes no input meanwhile, so the rows stay as they are.
        platform::RunWithProgress(&grid, QStringLiteral("Exportando a Excel"),
                                  [&, xlsx = type->xlsx](platform::WorkControl& work) {
                                      if (xlsx)
                                          writeGridXlsx(grid, path, &work);
                                      else
                                          writeGridXls(grid, path, &work);
                                  });
    } catch (const platform::WorkCanceled&) {
        return; // nothing written; the file that was there stays as it was
    }
    if (dialogs.confirm(QStringLiteral("¿Desea abrir el documento de excel exportado?")) &&
        !dialogs.openWithDefaultProgram(path))
        dialogs.warning(
            QStringLiteral("No hay un programa que abra el archivo «%1». El archivo se guardó "
                           "y puede abrirlo desde su programa de hojas de cálculo.")
                .arg(shown));
}

} // namespace orva::exchange
