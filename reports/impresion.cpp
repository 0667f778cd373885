/*
 * Loads the template and builds two named sources: the chosen rows and the header row of
 * uContrato. It prepares the pages under a progress strip and presents them. Cancelling ends
 * quietly; other exceptions from reading or preparing reach the caller.
 */
#include "reports/impresion.h"

#include "data/connection.h"
#include "platform/report/datasetsource.h"
#include "platform/report/longwork.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reportpresenter.h"
#include "platform/report/reporttemplate.h"
#include "reports/fuentereporte.h"

namespace orva::reports {

void ImprimirReporte(QWidget* ventana, const QString& plantilla, const QString& titulo,
                     const data::Dataset& datos, std::vector<int> filas) {
    using namespace platform::report;
    auto reporte = std::make_shared<const Report>(ReadTemplate(TemplatePath(plantilla)));
    FuenteReporte fuente(datos, kOrigenReporte);
    // The rows are taken in the given order, so the printout follows the grid's sort.
    fuente.setRows(std::move(filas));
    DatasetSource contrato(data::connection().uContrato, kOrigenContrato);

    // The window takes no input while the pages are made, so the rows stay as they are.
    PreparedReport paginas;
    try {
        platform::RunWithProgress(
            ventana, QStringLiteral("Preparando el reporte"), [&](platform::WorkControl& trabajo) {
                // Captured by reference, paginas is filled only if preparation finishes.
                paginas = PrepareReport(reporte, {&fuente, &contrato}, titulo, &trabajo);
            });
    } catch (const platform::WorkCanceled&) {
        return;
    }
    PresentReport(paginas);
}

} // namespace orva::reports
