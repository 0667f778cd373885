/*
 * Builds the delivery window's widgets: a heading with the date filter, the top toolbar, a hidden
 * progress strip, and a splitter with the grid above the data panel. The grid reads uApoyos
 * through a DatasetModel, and the panel's editors are tied to the same row through binder_. The
 * constructor's order matters: each builder sets the member pointers that the next steps use, so
 * binding and signal wiring come only after both bars and the panel exist. The window starts in
 * browse mode with the panel hidden, and no data is loaded until its first show.
 */
#include "apoyos/apoyo.h"
#include "platform/record/closeguard.h"

#include <QCloseEvent>

#include "data/connection.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/editors/dbdateedit.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dblookup.h"
#include "platform/editors/dbnumberedit.h"
#include "platform/focus/editorfocus.h"
#include "platform/grid/gridview.h"
#include "platform/layout/scrollpanel.h"
#include "platform/progress/progressstrip.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orva::apoyos {
namespace {

/// The money format of the amounts and of their sum.
const QString kFormatoMonto = QStringLiteral("$,0.00;-$,0.00");

/// A caption beside its editor, in one row of the form grid.
void Fila(QGridLayout* rejilla, int fila, int columna, const QString& texto, QWidget* editor) {
    // Each call fills two cells: the caption goes in column `columna` and the editor in the next
    // one. The buddy ties the caption to its editor for keyboard focus.
    auto* etiqueta = new QLabel(texto);
    etiqueta->setBuddy(editor);
    rejilla->addWidget(etiqueta, fila, columna);
    rejilla->addWidget(editor, fila, columna + 1);
}

// A date box with a calendar popup, shown as day/month/year.
QDateEdit* Fecha(const char* nombre) {
    auto* fecha = new QDateEdit;
    fecha->setObjectName(QLatin1String(nombre));
    fecha->setCalendarPopup(true);
    fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return fecha;
}

} // namespace

// All three datasets share the one application connection.
TfrmApoyo::TfrmApoyo(QWidget* parent)
    : QWidget(parent), uApoyos(&data::connection().Uconnection),
      zTipoApoyos(&data::connection().Uconnection), uAsignaciones(&data::connection().Uconnection) {
    setObjectName(QLatin1String(Forma));
    setWindowTitle(QStringLiteral("Apoyos"));
    uApoyos.setObjectName(QStringLiteral("uApoyos"));
    zTipoApoyos.setObjectName(QStringLiteral("zTipoApoyos"));
    uAsignaciones.setObjectName(QStringLiteral("uAsignaciones"));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    // The filter widgets are null until crearFiltro runs, so it must come before the row below
    // adds them.
    crearFiltro();
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(lblEncabezado);
    filtro->addStretch(1);
    filtro->addWidget(new QLabel(QStringLiteral("Fecha Inicio")));
    filtro->addWidget(cxFechaInicio);
    filtro->addWidget(new QLabel(QStringLiteral("Fecha Fin")));
    filtro->addWidget(cxFechaFinal);
    filtro->addWidget(cxFiltro);
    raiz->addLayout(filtro);

    // The top bar must exist before conectar, which wires its buttons.
    FrmBarraSuperior1 = new shell::TFrmBarraSuperior(this);
    FrmBarraSuperior1->setObjectName(QStringLiteral("FrmBarraSuperior1"));
    // "Detalle" opens the documents of the selected delivery (btnDetalleClick).
    FrmBarraSuperior1->btnDetalle->setVisible(true); // this window's documents
    raiz->addWidget(FrmBarraSuperior1);

    // The strip is shown only while storage work runs: EliminarCarpetaApoyo passes it to
    // EnSegundoPlano.
    panelProgreso = new platform::ProgressStrip(this);
    panelProgreso->setObjectName(QStringLiteral("panelProgreso"));
    panelProgreso->setVisible(false);
    raiz->addWidget(panelProgreso);

    crearLista();
    // crearPanelDatos runs inside this call, after crearLista, so both the grid and PanelDatos
    // exist here. The stretch of 1 gives the splitter the spare height.
    cxSplitDatos = platform::ListaSobrePanel(this, cxGridViewApoyo, crearPanelDatos());
    raiz->addWidget(cxSplitDatos, 1);

    // Binding needs the finished panel. mostrarEdicion later loads the current row through
    // binder_, and guardado_ writes from it.
    binder_.addAll(PanelDatos);
    // conectar needs FrmBarraInferior1, which is set inside crearPanelDatos.
    conectar();
    platform::EditorFocus::install(PanelDatos);
    mostrarPanel(false);
}

TfrmApoyo::~TfrmApoyo() = default;

void TfrmApoyo::crearFiltro() {
    lblEncabezado = new QLabel(QStringLiteral("MÓDULO DE APOYOS ENTREGADOS"));
    lblEncabezado->setObjectName(QStringLiteral("lblEncabezado"));
    QFont grande = lblEncabezado->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    lblEncabezado->setFont(grande);
    cxFechaInicio = Fecha("cxFechaInicio");
    cxFechaFinal = Fecha("cxFechaFinal");
    cxFiltro = new QPushButton(QStringLiteral("Filtrar"));
    cxFiltro->setObjectName(QStringLiteral("cxFiltro"));
}

void TfrmApoyo::crearLista() {
    cxGridViewApoyo = new platform::GridView;
    cxGridViewApoyo->setObjectName(QStringLiteral("cxGridViewApoyo"));
    // The model is parented to the window and shows the rows of uApoyos.
    modelo_ = new platform::DatasetModel(&uApoyos, this);
    cxGridViewApoyo->setModel(modelo_);
    // "Teléfono" is bound to no field of the list: it stays empty, as the column always was.
    static const platform::ColumnSpec kColumnas[] = {
        {"SCodigo", "Código", true},
        {"sCodigopersonal", "Código", false},
        {"dFechaSolicitud", "Fecha de Solicitud", true},
        {"SINE", "INE", false},
        {"Localidad", "Localidad", false},
        {"Lider", "Líder", true},
        {"Coordinador", "Coordinador", true},
        {"Activista", "Activista", true},
        {"SNombreCompleto", "Colaborador", true},
        {"", "Teléfono", false},
        {"ConceptoAp", "Tipo Apoyo", true},
        {"SApoyoSolicitado", "Notas", true},
        {"dMonto", "Total MXN", true},
    };
    // dMonto is the last entry of kColumnas, so .last() is its column. Reordering the table would
    // move the money format onto a different column.
    QList<platform::GridColumn> columnas = platform::gridColumns(kColumnas);
    columnas.last().displayFormat = kFormatoMonto; // dMonto
    cxGridViewApoyo->setColumns(columnas);
    // The footer shows the sum of dMonto, with its caption under the notes column beside it.
    cxGridViewApoyo->setFooterSum(cxGridViewApoyo->column(QStringLiteral("dMonto")), true);
    cxGridViewApoyo->setFooterCaption(cxGridViewApoyo->column(QStringLiteral("SApoyoSolicitado")),
                                      QStringLiteral("Total MXN"));
    cxGridViewApoyo->setAutoColumnWidths(true);
    cxGridViewApoyo->setFilterRowVisible(true);
}

QWidget* TfrmApoyo::crearPanelDatos() {
    PanelDatos = new QWidget;
    PanelDatos->setObjectName(QStringLiteral("PanelDatos"));
    // Each editor names its field in uApoyos. The two lookups get their lists later, in cargar,
    // once their datasets are open.
    cxFecha = new platform::DbDateEdit(QStringLiteral("dFechaSolicitud"));
    cxFecha->setObjectName(QStringLiteral("cxFecha"));
    cxPersonal = new platform::DbLookup(QStringLiteral("IdPersonal"));
    cxPersonal->setObjectName(QStringLiteral("cxPersonal"));
    cxTipoApoyo = new platform::DbLookup(QStringLiteral("IdConcepto"));
    cxTipoApoyo->setObjectName(QStringLiteral("cxTipoApoyo"));
    cxTotal =
        new platform::DbNumberEdit(QStringLiteral("dMonto"), platform::DbNumberEdit::Kind::Amount);
    cxTotal->setObjectName(QStringLiteral("cxTotal"));
    cxApoyo = new platform::DbEdit(QStringLiteral("SApoyoSolicitado"));
    cxApoyo->setObjectName(QStringLiteral("cxApoyo"));

    auto* rejilla = new QGridLayout;
    // There are two caption/editor columns: captions sit in grid columns 0 and 2 and editors in 1
    // and 3. Stretches of 2 and 3 give the editors the width, and the notes side gets more of it.
    Fila(rejilla, 0, 0, QStringLiteral("Fecha de Solicitud:"), cxFecha);
    Fila(rejilla, 1, 0, QStringLiteral("Colaborador:"), cxPersonal);
    Fila(rejilla, 2, 0, QStringLiteral("Tipo de apoyo:"), cxTipoApoyo);
    Fila(rejilla, 0, 2, QStringLiteral("Total MXN:"), cxTotal);
    Fila(rejilla, 1, 2, QStringLiteral("Notas:"), cxApoyo);
    rejilla->setColumnStretch(1, 2);
    rejilla->setColumnStretch(3, 3);

    // The editors scroll when the window is short; Aceptar and Cancelar stay in view.
    auto* editores = new QWidget;
    editores->setLayout(rejilla);
    // Returns the bottom bar whose Aceptar and Cancelar buttons conectar wires.
    FrmBarraInferior1 = shell::PanelConBarraInferior(PanelDatos, editores);
    return PanelDatos;
}

void TfrmApoyo::conectar() {
    // Uses the window as the receiver, so each connection ends when the window is destroyed.
    const auto boton = [this](QToolButton* b, void (TfrmApoyo::*accion)()) {
        connect(b, &QToolButton::clicked, this, accion);
    };
    boton(FrmBarraSuperior1->btnAdd, &TfrmApoyo::btnAddClick);
    boton(FrmBarraSuperior1->btnEdit, &TfrmApoyo::btnEditClick);
    boton(FrmBarraSuperior1->btnDelete, &TfrmApoyo::btnDeleteClick);
    boton(FrmBarraSuperior1->btnRefresh, &TfrmApoyo::btnRefreshClick);
    boton(FrmBarraSuperior1->btnExporta, &TfrmApoyo::btnExportaClick);
    boton(FrmBarraSuperior1->btnPrinter, &TfrmApoyo::btnPrinterClick);
    boton(FrmBarraSuperior1->btnDetalle, &TfrmApoyo::btnDetalleClick);
    // The bottom bar's buttons are QPushButtons, so they are connected outside the QToolButton
    // helper.
    connect(FrmBarraInferior1->btnPost, &QPushButton::clicked, this, &TfrmApoyo::btnPostClick);
    connect(FrmBarraInferior1->btnCancel, &QPushButton::clicked, this, &TfrmApoyo::btnCancelClick);
    connect(cxFiltro, &QPushButton::clicked, this, &TfrmApoyo::cxFiltroClick);
    // Loading a row changes the index too. mostrarEdicion blocks this signal while loading, then
    // calls the slot once itself.
    connect(cxPersonal, &QComboBox::currentIndexChanged, this,
            &TfrmApoyo::cxPersonalPropertiesChange);
}

void TfrmApoyo::mostrarPanel(bool visible) {
    platform::MostrarPanelDatos(cxSplitDatos, PanelDatos, visible);
}

void TfrmApoyo::closeEvent(QCloseEvent* event) {
    // When mayClose answers false, the close event is ignored and the window and its open edit
    // stay as they are.
    if (!platform::mayClose(platform::openEditOf(this))) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace orva::apoyos
