/*
 * Runs the activism reports window: one option per entry of Reportes(), a grid over zReportes, and
 * buttons to filter, export and print. Choosing an option records it in elegido_, shows that
 * report's columns in its order and loads zReportes with its statement and parameters. Printing
 * reads the same statement into zReporteFiltro and lets the grid's filter pick its rows, so the
 * printout matches the grid. The first show loads the contract header row and then shows only the
 * options the user's rights allow.
 */
#include "reports/reporteentregaapoyo.h"

#include "data/connection.h"
#include "data/records.h"
#include "data/session.h"
#include "exchange/exportargrid.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dialogs/dialogs.h"
#include "platform/grid/filterheader.h"
#include "platform/grid/gridview.h"
#include "reports/consultas.h"
#include "reports/definiciones.h"
#include "reports/filasrejilla.h"
#include "reports/impresion.h"

#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace orva::reports {
namespace {

QDateEdit* Fecha(const char* nombre, const QDate& valor) {
    auto* editor = new QDateEdit(valor);
    editor->setObjectName(QLatin1String(nombre));
    editor->setCalendarPopup(true);
    editor->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return editor;
}

QPushButton* Boton(const char* nombre, const QString& texto) {
    auto* boton = new QPushButton(texto);
    boton->setObjectName(QLatin1String(nombre));
    return boton;
}

} // namespace

// The three datasets share the connection Uconnection; zReporteFiltro is kept apart from zReportes
// so that printing never reloads the rows behind the grid.
TFrmReporteEntregaApoyo::TFrmReporteEntregaApoyo(QWidget* parent)
    : QWidget(parent), zReportes(&data::connection().Uconnection),
      zReporteFiltro(&data::connection().Uconnection), zPermisos(&data::connection().Uconnection) {
    setObjectName(QLatin1String(Forma));
    setWindowTitle(QStringLiteral("Reporte de Apoyos Entregados"));
    zReportes.setObjectName(QStringLiteral("zReportes"));
    zReporteFiltro.setObjectName(QStringLiteral("zReporteFiltro"));
    zPermisos.setObjectName(QStringLiteral("zPermisos"));

    auto* raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);

    grpReportes = new QGroupBox(QStringLiteral("Reportes"));
    grpReportes->setObjectName(QStringLiteral("grpReportes"));
    auto* lista = new QVBoxLayout(grpReportes);
    int indice = 0;
    // indice counts in step with Reportes(), so opciones[i] and each button's captured index both
    // name Reportes()[i]; aplicarPermisos and ElegirReporte rely on that.
    for (const DefReporte& def : Reportes()) {
        auto* opcion = new QRadioButton(QString::fromUtf8(def.opcion));
        opcion->setObjectName(QStringLiteral("rb") + QString::fromUtf8(def.permiso));
        lista->addWidget(opcion);
        opciones << opcion;
        connect(opcion, &QRadioButton::clicked, this, [this, indice] { ElegirReporte(indice); });
        ++indice;
    }
    lista->addStretch(1);
    raiz->addWidget(grpReportes);

    auto* derecha = new QVBoxLayout;
    auto* arriba = new QHBoxLayout;
    cxFechaInicio = Fecha("cxFechaInicio", data::PrimerDiaMes());
    cxFechaFinal = Fecha("cxFechaFinal", QDate::currentDate());
    cxFiltro = Boton("cxFiltro", QStringLiteral("Filtrar"));
    auto* etiquetaInicio = new QLabel(QStringLiteral("Fecha Inicio"));
    auto* etiquetaFin = new QLabel(QStringLiteral("Fecha Fin"));
    etiquetaInicio->setBuddy(cxFechaInicio);
    etiquetaFin->setBuddy(cxFechaFinal);
    for (QWidget* w : {static_cast<QWidget*>(etiquetaInicio), static_cast<QWidget*>(cxFechaInicio),
                       static_cast<QWidget*>(etiquetaFin), static_cast<QWidget*>(cxFechaFinal),
                       static_cast<QWidget*>(cxFiltro)}) {
        arriba->addWidget(w);
        // The five range widgets are kept together so that ElegirReporte can show or hide them by
        // the report's conFechas.
        rangoVisible_ << w;
    }
    arriba->addStretch(1);
    cxButton1 = Boton("cxButton1", QStringLiteral("Exportar"));
    cxImprime = Boton("cxImprime", QStringLiteral("Generar Reporte"));
    arriba->addWidget(cxButton1);
    arriba->addWidget(cxImprime);
    derecha->addLayout(arriba);

    cxGridViewReportes = new platform::GridView;
    cxGridViewReportes->setObjectName(QStringLiteral("cxGridViewReportes"));
    modelo_ = new platform::DatasetModel(&zReportes, this);
    cxGridViewReportes->setModel(modelo_);
    cxGridViewReportes->setColumns(ColumnasReportes());
    cxGridViewReportes->setFilterRowVisible(true);
    cxGridViewReportes->filterHeader()->setTypingPause(0); // the filter row applies at once
    derecha->addWidget(cxGridViewReportes, 1);
    raiz->addLayout(derecha, 1);

    // Only the expired-credential report uses the range.
    for (QWidget* w : rangoVisible_)
        w->setVisible(false);

    connect(cxFiltro, &QPushButton::clicked, this, &TFrmReporteEntregaApoyo::cxFiltroClick);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmReporteEntregaApoyo::cxButton1Click);
    connect(cxImprime, &QPushButton::clicked, this, &TFrmReporteEntregaApoyo::cxImprimeClick);
}

TFrmReporteEntregaApoyo::~TFrmReporteEntregaApoyo() = default;

void TFrmReporteEntregaApoyo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

// Dates are reset first. Then the header row the templates read as "contrato" is loaded into
// uContrato with Contrato bound to -1. Last, the options are filtered by rights.
void TFrmReporteEntregaApoyo::FormShow() {
    cxFechaInicio->setDate(data::PrimerDiaMes());
    cxFechaFinal->setDate(QDate::currentDate());
    platform::showingErrors([&] {
        AbrirConsulta(data::connection().uContrato, QStringLiteral("proyectos_inicio"),
                      QStringLiteral("Contrato"), {-1});
    });
    aplicarPermisos();
}

void TFrmReporteEntregaApoyo::aplicarPermisos() {
    // The ADMIN user sees every report without a rights query.
    if (data::sesion().sUsuarioActual == u"ADMIN") {
        for (QRadioButton* opcion : opciones)
            opcion->setVisible(true);
        return;
    }
    for (QRadioButton* opcion : opciones)
        opcion->setVisible(false);
    // Without the rights nothing is offered: a failure here leaves every option hidden.
    platform::showingErrors([&] {
        AbrirConsulta(zPermisos, QStringLiteral("admin_roles_modulos_usuarios"),
                      QStringLiteral("IdUsuario"), {data::sesion().IdUsuarioActual});
        const int clave = zPermisos.fieldIndex(QStringLiteral("SNombreForm_Programa"));
        const int acceder = zPermisos.fieldIndex(QStringLiteral("Acceder"));
        // Only rows with Acceder "Si" count; a module that matches no report's permiso is ignored,
        // and a duplicate row just shows the same option again.
        for (int fila = 0; fila < zPermisos.recordCount(); ++fila) {
            if (zPermisos.valueAt(fila, acceder).toString() != u"Si")
                continue;
            const QString modulo = zPermisos.valueAt(fila, clave).toString();
            for (std::size_t i = 0; i < Reportes().size(); ++i)
                if (modulo == QString::fromUtf8(Reportes()[i].permiso))
                    opciones[static_cast<int>(i)]->setVisible(true);
        }
    });
}

void TFrmReporteEntregaApoyo::VisibleFalseColumnas() {
    // Hides all NumColumnas columns by logical index, the same numbering as the Columna enum.
    for (int c = 0; c < NumColumnas; ++c)
        cxGridViewReportes->setColumnVisible(c, false);
}

void TFrmReporteEntregaApoyo::ElegirReporte(int indice) {
    // An index outside the table is ignored, leaving the current report unchanged.
    if (indice < 0 || indice >= static_cast<int>(Reportes().size()))
        return;
    const DefReporte& def = Reportes()[static_cast<std::size_t>(indice)];
    elegido_ = &def;
    // A click already checks the button; this covers calls made in code, so the checked option
    // matches the report shown.
    if (!opciones[indice]->isChecked())
        opciones[indice]->setChecked(true);
    for (QWidget* w : rangoVisible_)
        w->setVisible(def.conFechas);
    VisibleFalseColumnas();
    // Another report starts afresh: the previous one's order and filters would pick and
    // print its rows in a way nobody sees.
    cxGridViewReportes->clearSortAndFilters();
    // The report's columns in its own order, from the left.
    QHeaderView* encabezado = cxGridViewReportes->filterHeader();
    int lugar = 0;
    // Each column moves from wherever it stands to the next place from the left. For Árbol, Zona
    // goes to 0, Cargo to 1 and so on up to Total Promovidos at 4, and the hidden columns end up
    // to their right. An ancho of 0 leaves the width to the grid.
    for (const ColumnaVisible& c : def.columnas) {
        encabezado->moveSection(encabezado->visualIndex(c.columna), lugar++);
        cxGridViewReportes->setColumnVisible(c.columna, true);
        cxGridViewReportes->setColumnWidth(c.columna, c.ancho);
    }
    // The rows load after the columns are arranged, so the current index read below belongs to the
    // new rows.
    cargar(def);
    // The focused cell on the report's first column, so that the grid shows its left edge.
    QTreeView* arbol = cxGridViewReportes->treeView();
    const QModelIndex actual = arbol->currentIndex();
    // With no current cell or no columns nothing moves, but the scroll bar still returns to the
    // left.
    if (actual.isValid() && !def.columnas.empty())
        arbol->setCurrentIndex(actual.siblingAtColumn(def.columnas.front().columna));
    arbol->horizontalScrollBar()->setValue(0);
}

// Only the end date reaches the values, and ValoresDe uses it only for VigenciaVencida, so for
// other reports the date editors do not change the rows.
void TFrmReporteEntregaApoyo::cargar(const DefReporte& def) {
    platform::showingErrors([&] {
        AbrirConsulta(zReportes, QLatin1String(def.consulta), ParametrosDe(def),
                      ValoresDe(def, data::FechaSQL(cxFechaFinal->date())));
    });
}

void TFrmReporteEntregaApoyo::cxFiltroClick() {
    // Before any report is chosen there is nothing to reload.
    if (elegido_)
        cargar(*elegido_);
}

void TFrmReporteEntregaApoyo::cxButton1Click() {
    // Exports from the grid view rather than from zReportes, through ExportarGridExcel.
    platform::showingErrors([&] { exchange::ExportarGridExcel(*cxGridViewReportes); });
}

void TFrmReporteEntregaApoyo::cxImprimeClick() {
    // Checks the grid's dataset first: no chosen report, a closed dataset or no rows ends with a
    // message before any query runs.
    if (!elegido_ || !zReportes.isActive() || zReportes.isEmpty()) {
        platform::dialogs().information(QStringLiteral("No existen registros a imprimir."));
        return;
    }
    const DefReporte& def = *elegido_;
    platform::showingErrors([&] {
        // The report's own dataset, read afresh with the grid's statement and parameters;
        // the grid's filter then picks the rows from it.
        AbrirConsulta(zReporteFiltro, QLatin1String(def.consulta), ParametrosDe(def),
                      ValoresDe(def, data::FechaSQL(cxFechaFinal->date())));
        // Rows of zReporteFiltro in the grid's order; the grid's column filters, find text and
        // sort are reproduced, not its selection.
        const auto filas = FilasFiltradas(*cxGridViewReportes, zReporteFiltro);
        // The grid's filters may leave nothing: no page of headings alone.
        if (filas.empty()) {
            platform::dialogs().information(QStringLiteral("No existen registros a imprimir."));
            // This returns only from the lambda, which ends the slot since nothing follows it.
            return;
        }
        // The template name and the option caption, as the title, come from the definition; filas
        // is const here, so it is copied into the by-value parameter.
        ImprimirReporte(this, QString::fromLatin1(def.plantilla), QString::fromUtf8(def.opcion),
                        zReporteFiltro, filas);
    });
}

} // namespace orva::reports
