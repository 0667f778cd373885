/*
 * Shows the system's action log for a date range in a grid with a filter row and a find panel. The
 * constructor builds the widgets and binds the grid to zKardex through a dataset model. The first
 * show calls FormShow once, which maximises the window when it sits in an MDI subwindow, sets the
 * range from the first of the month to today and loads it. Filtrar reloads the log with whatever
 * range is chosen.
 */
#include "reports/kardex.h"

#include "data/connection.h"
#include "data/records.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dialogs/dialogs.h"
#include "platform/grid/filterheader.h"
#include "platform/grid/gridview.h"
#include "reports/consultas.h"

#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace orva::reports {
namespace {

// Builds a named calendar date editor shown as day/month/year; its date is set later, in FormShow.
QDateEdit* Fecha(const char* nombre) {
    auto* editor = new QDateEdit;
    editor->setObjectName(QLatin1String(nombre));
    editor->setCalendarPopup(true);
    editor->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return editor;
}

QList<platform::GridColumn> ColumnasKardex() {
    static const platform::ColumnSpec kColumnas[] = {
        {"sUsuario", "Usuario"},
        {"dIdFecha", "Fecha"},
        {"sHora", "Hora"},
        {"sDescripcion", "Movimiento"},
        {"sNombreUsuario", "Nombre Usuario"},
    };
    QList<platform::GridColumn> columnas = platform::gridColumns(kColumnas);
    // These indexes follow the spec array above: 3 is Movimiento and 1 is Fecha, so reordering the
    // array must move them too.
    columnas[3].width = 498; // the action text is what the user reads
    columnas[1].displayFormat = QStringLiteral("dd/MM/yyyy");
    return columnas;
}

} // namespace

TfrmKardex::TfrmKardex(QWidget* parent)
    : QWidget(parent), zKardex(&data::connection().Uconnection) {
    setObjectName(QLatin1String(Forma));
    setWindowTitle(QStringLiteral("Kardex de Movimientos"));
    zKardex.setObjectName(QStringLiteral("zKardex"));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    auto* arriba = new QHBoxLayout;
    cxFechaInicio = Fecha("cxFechaInicio");
    cxFechaFinal = Fecha("cxFechaFinal");
    cxFiltrar = new QPushButton(QStringLiteral("Filtrar"));
    cxFiltrar->setObjectName(QStringLiteral("cxFiltrar"));
    auto* etiquetaInicio = new QLabel(QStringLiteral("Fecha Inicio"));
    etiquetaInicio->setBuddy(cxFechaInicio);
    auto* etiquetaFin = new QLabel(QStringLiteral("Fecha Fin"));
    etiquetaFin->setBuddy(cxFechaFinal);
    arriba->addWidget(etiquetaInicio);
    arriba->addWidget(cxFechaInicio);
    arriba->addWidget(etiquetaFin);
    arriba->addWidget(cxFechaFinal);
    arriba->addWidget(cxFiltrar);
    arriba->addStretch(1);
    raiz->addLayout(arriba);

    gridKardex = new platform::GridView;
    gridKardex->setObjectName(QStringLiteral("gridKardex"));
    modelo_ = new platform::DatasetModel(&zKardex, this);
    gridKardex->setModel(modelo_);
    gridKardex->setColumns(ColumnasKardex());
    gridKardex->setFilterRowVisible(true);
    // Unlike the reports window, the filter row waits for a typing pause of 200 before it filters.
    gridKardex->filterHeader()->setTypingPause(200);
    gridKardex->findEdit()->setPlaceholderText(QStringLiteral("Buscar movimiento..."));
    raiz->addWidget(gridKardex, 1);

    connect(cxFiltrar, &QPushButton::clicked, this, &TfrmKardex::cxFiltrarClick);
}

TfrmKardex::~TfrmKardex() = default;

void TfrmKardex::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show event comes each time the window is shown again; the flag limits FormShow to the
    // first one, so a later show does not reset the user's dates.
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

void TfrmKardex::FormShow() {
    // A borderless window that takes the whole working area.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        marco->setWindowFlag(Qt::FramelessWindowHint);
        marco->showMaximized();
    }
    // The dates are set before loading, since cxFiltrarClick reads them.
    cxFechaInicio->setDate(data::PrimerDiaMes());
    cxFechaFinal->setDate(QDate::currentDate());
    cxFiltrarClick();
}

void TfrmKardex::cxFiltrarClick() {
    platform::showingErrors([&] {
        // Dates pass through FechaSQL in the order of the parameter names, start then end.
        AbrirConsulta(
            zKardex, QStringLiteral("kardex_sistema"), QStringLiteral("FechaInicio,FechaFin"),
            {data::FechaSQL(cxFechaInicio->date()), data::FechaSQL(cxFechaFinal->date())});
    });
}

} // namespace orva::reports
