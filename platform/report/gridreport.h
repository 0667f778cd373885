#pragma once
// The report of a grid: the general template completed with a column header band of the
// visible columns' captions, one group header band per grouped column, the data band
// with one cell per visible column, and the page turned to landscape for wide grids.
#include "platform/grid/gridcolumn.h"
#include "platform/report/reportmodel.h"
#include "platform/report/reportsource.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orva::platform {
class WorkControl;
}

namespace orva::platform::report {

/// The name (and expression prefix) of the grid's rows in the report.
inline const QString kGridSourceName = QStringLiteral("frxDBDataSet1");
/// The template of grid printouts and the objects it must have.
inline const QString kGridTemplate = QStringLiteral("ReporteGeneral");
inline const QString kTitleObject = QStringLiteral("rTitulo");
inline const QString kRuleObject = QStringLiteral("lineainferior");

/// Size of the captions and cells of a grid printout, and the least it is scaled down to
/// when the columns are wider than the page.
inline constexpr double kGridPoints = 9;
inline constexpr double kGridFloorPoints = 6;

/// The widest word of a column's caption and of its printed values: a column is never
/// made narrower than these, so no word is broken or cut.
struct ColumnWords {
    QString caption;
    QString value;
};

/// Per visible column, the widest words of `source`'s rows (the values printed as the
/// data band prints them). With `work`, stops with WorkCanceled when the user cancels.
QList<ColumnWords> WidestWords(const ReportSource& source, const QList<GridColumnInfo>& visible,
                               WorkControl* work = nullptr);

/// Completes `report` (a copy of the template, which must have the title and rule
/// objects) for these columns and this title. Columns keep the grid's widths, widened
/// to their widest words; wider together than the landscape page, widths and type are
/// scaled down together to kGridFloorPoints at least. Gives the sort text: every grouped
/// column, then the sorted visible columns, then the other visible columns left to
/// right, each "Field asc" or "Field desc", separated by commas.
QString BuildGridReport(Report& report, const QList<GridColumnInfo>& visible,
                        const QList<GridColumnInfo>& grouped, const QString& title,
                        const QList<ColumnWords>& words = {});

/// The sort text of BuildGridReport.
QString GridSortText(const QList<GridColumnInfo>& visible, const QList<GridColumnInfo>& grouped);

/// The sort text made fit for a dataset with these fields: items without a field name,
/// or naming a field the dataset does not have, are dropped (there is nothing to order
/// them by); the rest joined with ", ".
QString DatasetOrder(const QString& sortText, const QStringList& datasetFields);

} // namespace orva::platform::report
