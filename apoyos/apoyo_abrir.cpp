// Opening the delivery window: the date range, its lists and the list commands.
#include "apoyos/apoyo.h"
#include "data/binding.h"
#include "data/catalog.h"
#include "data/errors.h"
#include "data/records.h"
#include "exchange/exportargrid.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dialogs/dialogs.h"
#include "platform/editors/dblookup.h"
#include "platform/grid/gridview.h"
#include "platform/report/imprimirgrid.h"
#include "shell/permisos.h"
#include "shell/ventanas.h"

#include <QDateEdit>

namespace orva::apoyos {
namespace {

// Puts the stored UPDATE-type query named `consulta` on the dataset, applies the parameters, then
// opens it. Each value goes with the name at the same position in `parametros`. A missing query
// throws data::Exception, which the caller's showingErrors reports.
void Abrir(data::Dataset& dataset, const char* consulta, const QString& parametros,
           const QVariantList& valores) {
    if (!data::AsignarConsulta(&dataset, QLatin1String(consulta), QStringLiteral("UPDATE"), true))
        throw data::Exception(QStringLiteral("No se encontró la consulta SQL %1 de tipo UPDATE")
                                  .arg(QLatin1String(consulta)));
    data::FiltrarConsulta(dataset, parametros, valores);
    dataset.open();
}

} // namespace

// abierta_ stays true after the first show, so hiding and showing the window again keeps the
// chosen range and does not reload.
void TfrmApoyo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!abierta_) {
        abierta_ = true;
        FormShow();
    }
}

void TfrmApoyo::FormShow() {
    moduloActual_ = shell::ModuloActual();
    // The default range runs from the first day of the current month through today.
    cxFechaInicio->setDate(data::PrimerDiaMes());
    cxFechaFinal->setDate(QDate::currentDate());
    cargar();
    shell::AplicarPermisosBarras(this, moduloActual_);
    mostrarPanel(false);
}

void TfrmApoyo::cargar() {
    // The three opens share one error report. A throw from one skips the opens after it, which
    // then stay closed until Refrescar runs cargar again.
    platform::showingErrors([&] {
        abrirApoyos();
        Abrir(zTipoApoyos, "activ_conceptos_apoyos", QStringLiteral("IdConcepto,SCodigo,EActivo"),
              {-1, -1, QStringLiteral("Si")});
        Abrir(uAsignaciones, "activ_asignaciones",
              QStringLiteral("IdAsignacion,DFechaMovimiento,ETipoMovimiento,SFaceBook,STwitter"),
              {-1, -1, -1, -1, -1});
    });
    // Each lookup model is parented to its dataset. A later cargar finds that parent and keeps the
    // existing lookup instead of adding another model.
    if (!cxPersonal->lookupModel() || cxPersonal->lookupModel()->parent() != &uAsignaciones)
        cxPersonal->setLookup(
            new platform::DatasetModel(&uAsignaciones, &uAsignaciones),
            QStringLiteral("IdPersonal"),
            {QStringLiteral("SNombreCompleto"), QStringLiteral("SINE"),
             QStringLiteral("Estructura")},
            {QStringLiteral("Nombre"), QStringLiteral("INE"), QStringLiteral("Estructura")});
    if (!cxTipoApoyo->lookupModel() || cxTipoApoyo->lookupModel()->parent() != &zTipoApoyos)
        cxTipoApoyo->setLookup(new platform::DatasetModel(&zTipoApoyos, &zTipoApoyos),
                               QStringLiteral("IdConcepto"), {QStringLiteral("SConcepto")});
}

void TfrmApoyo::abrirApoyos() {
    // The range limits travel as SQL date text taken from the two filter boxes.
    Abrir(uApoyos, "activ_apoyos", QStringLiteral("IdApoyo, IdPersonal,FechaInicio, FechaFin"),
          {-1, -1, data::FechaSQL(cxFechaInicio->date()), data::FechaSQL(cxFechaFinal->date())});
}

void TfrmApoyo::cxFiltroClick() {
    // While a row is being added or edited, the filter does nothing, so the row being typed is not
    // lost.
    if (editando())
        return;
    platform::showingErrors([&] { abrirApoyos(); });
}

void TfrmApoyo::btnRefreshClick() {
    if (editando())
        return;
    // A window opened while the server was down has nothing open yet: Refrescar loads it.
    if (!uApoyos.isActive()) {
        cargar();
        return;
    }
    // When the list is already open, only the deliveries are reread; the two lookup datasets stay
    // as they are.
    platform::showingErrors([&] { uApoyos.refresh(); });
}

void TfrmApoyo::btnExportaClick() {
    platform::showingErrors([&] { exchange::ExportarGridExcel(*cxGridViewApoyo); });
}

void TfrmApoyo::btnPrinterClick() {
    platform::showingErrors([&] {
        platform::ImprimirGrid(*cxGridViewApoyo, QStringLiteral("Módulo de Apoyos Entregados"));
    });
}

} // namespace orva::apoyos
