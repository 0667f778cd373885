// The mass assignment's layout and connections.
#include "assignments/asignacionmasiva.h"
#include "assignments/columnas.h"

#include "data/connection.h"
#include "data/styles.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/grid/gridview.h"
#include "platform/layout/elidedlabel.h"
#include "platform/progress/progressstrip.h"
#include "shell/barrasuperior.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace orva::assignments {

namespace {

// Creates a button with UTF-8 text and an object name but no parent; it gets one when
// crearBarraFiltro adds it to the row's layout.
QPushButton* Boton(const char* texto, const char* nombre) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QLatin1String(nombre));
    return b;
}

} // namespace

// The three datasets share the one connection, and none is opened here: the lists are read on the
// first show, through showEvent and FormShow. conectar runs last because it connects to the
// toolbar, the buttons and both grids, which only exist once crearBarraFiltro and crearListas have
// returned.
TfrmAsignacion_masiva::TfrmAsignacion_masiva(QWidget* parent)
    : QWidget(parent), zUsuariosEstructuras(&data::connection().Uconnection),
      uCargos(&data::connection().Uconnection), uAsignaciones(&data::connection().Uconnection) {
    setObjectName(QLatin1String(Forma));
    setWindowTitle(QStringLiteral("Asignaciones Masivas"));
    zUsuariosEstructuras.setObjectName(QStringLiteral("zUsuariosEstructuras"));
    uCargos.setObjectName(QStringLiteral("uCargos"));
    uAsignaciones.setObjectName(QStringLiteral("uAsignaciones"));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    auto* encabezado = new QLabel(QStringLiteral(" ASIGNACIÓN MASIVA"));
    encabezado->setObjectName(QStringLiteral("lblEncabezado"));
    QFont grande = encabezado->font();
    grande.setBold(true);
    // Bold, at 1.3 times the label's default point size.
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    encabezado->setFont(grande);
    FrmBarraSuperior1 = new shell::TFrmBarraSuperior(this);
    FrmBarraSuperior1->setObjectName(QStringLiteral("FrmBarraSuperior1"));
    // The title shares its line with the record toolbar: the lines saved go to the lists.
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(encabezado);
    arriba->addSpacing(12);
    // Stretch 1: the toolbar takes all the width the title leaves.
    arriba->addWidget(FrmBarraSuperior1, 1);
    raiz->addLayout(arriba);
    raiz->addWidget(crearBarraFiltro());

    panelProgreso = new platform::ProgressStrip(this);
    panelProgreso->setObjectName(QStringLiteral("panelProgreso"));
    panelProgreso->bar()->setObjectName(QStringLiteral("progreso"));
    // Hidden until some operation shows it.
    panelProgreso->setVisible(false);
    raiz->addWidget(panelProgreso);

    crearListas();
    // Stretch 1: the two lists take all the height below the filter bar.
    raiz->addWidget(cxSplitListas, 1);
    conectar();
}

TfrmAsignacion_masiva::~TfrmAsignacion_masiva() = default;

QWidget* TfrmAsignacion_masiva::crearBarraFiltro() {
    auto* barra = new QWidget;
    barra->setObjectName(QStringLiteral("BarraFiltro"));
    // Cut to the window's width (the whole list in its tooltip): many structures must not
    // make the window wider than the screen.
    cxLblEstructuras = new platform::ElidedLabel(QStringLiteral("ESTRUCTURAS ASIGNADAS:"));
    cxLblEstructuras->setObjectName(QStringLiteral("cxLblEstructuras"));
    // Only the three holder buttons are disabled below. "Asignar Estructura" starts enabled, and
    // DetalleColaboradores enables it again in every case.
    cxAsignarLider = Boton("Asignar a Líder", "cxAsignarLider");
    cxAsignarCoordinador = Boton("Asignar a Coordinador", "cxAsignarCoordinador");
    cxAsignarActivista = Boton("Asignar a Activista", "cxAsignarActivista");
    cxAsignarEstructura = Boton("Asignar Estructura", "cxAsignarEstructura");
    // Until a holder is shown no person can be handed to anyone.
    for (QPushButton* b : {cxAsignarLider, cxAsignarCoordinador, cxAsignarActivista})
        b->setEnabled(false);
    auto* fila = new QHBoxLayout(barra);
    fila->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 on the label: the buttons keep their own width, and the label is what gets cut.
    fila->addWidget(cxLblEstructuras, 1);
    for (QPushButton* b :
         {cxAsignarLider, cxAsignarCoordinador, cxAsignarActivista, cxAsignarEstructura})
        fila->addWidget(b);
    return barra;
}

void TfrmAsignacion_masiva::crearListas() {
    cxGridViewCargos = new platform::GridView;
    cxGridViewCargos->setObjectName(QStringLiteral("cxGridViewCargos"));
    // The model is parented to the window and reads uCargos directly, so the grid shows whatever
    // row set the dataset holds at the moment.
    modeloCargos_ = new platform::DatasetModel(&uCargos, this);
    cxGridViewCargos->setModel(modeloCargos_);
    cxGridViewCargos->setColumns(ColumnasTitulares());
    cxGridViewCargos->setFilterRowVisible(true);
    cxGridViewCargos->setDoubleClickTogglesRowHeight(true);
    // One holder at a time: the focused row alone decides what the right list shows.
    cxGridViewCargos->treeView()->setSelectionMode(QAbstractItemView::SingleSelection);
    // Leaders, coordinators and activists, each position a group, in descending order.
    cxGridViewCargos->setGroupColumns({cxGridViewCargos->column(QStringLiteral("Cargo"))});
    // The groups are sorted on the Cargo column in descending order.
    cxGridViewCargos->setGroupDescending(true);

    cxGridViewAsignaciones = new platform::GridView;
    cxGridViewAsignaciones->setObjectName(QStringLiteral("cxGridViewAsignaciones"));
    modeloAsignaciones_ = new platform::DatasetModel(&uAsignaciones, this);
    cxGridViewAsignaciones->setModel(modeloAsignaciones_);
    cxGridViewAsignaciones->setColumns(ColumnasAsignacionMasiva());
    cxGridViewAsignaciones->setFilterRowVisible(true);
    cxGridViewAsignaciones->setDoubleClickTogglesRowHeight(true);
    // The column that points to the holder stands out.
    cxGridViewAsignaciones->setCellStyle([this](int, int columna, platform::CellStyle& estilo) {
        // columnaResaltada_ is -1 when no holder kind matched, or when the grid has no column of
        // that name. The check keeps every column plain in that case, instead of comparing against
        // a real index.
        if (columna >= 0 && columna == columnaResaltada_)
            estilo.background = QColor::fromRgb(static_cast<QRgb>(data::estilos::cxstylNiv4));
    });

    cxSplitListas = new QSplitter(Qt::Horizontal, this);
    cxSplitListas->setObjectName(QStringLiteral("cxSplitListas"));
    // Neither list can be dragged down to nothing.
    cxSplitListas->setChildrenCollapsible(false);
    cxSplitListas->addWidget(cxGridViewCargos);
    cxSplitListas->addWidget(cxGridViewAsignaciones);
    // A 1:2 ratio: the assignments get twice the extra width the holders get.
    cxSplitListas->setStretchFactor(0, 1);
    cxSplitListas->setStretchFactor(1, 2);
}

void TfrmAsignacion_masiva::conectar() {
    connect(FrmBarraSuperior1->btnAdd, &QToolButton::clicked, this,
            &TfrmAsignacion_masiva::btnAddClick);
    connect(FrmBarraSuperior1->btnEdit, &QToolButton::clicked, this,
            &TfrmAsignacion_masiva::btnEditClick);
    connect(FrmBarraSuperior1->btnRefresh, &QToolButton::clicked, this,
            &TfrmAsignacion_masiva::btnRefreshClick);
    connect(FrmBarraSuperior1->btnExporta, &QToolButton::clicked, this,
            &TfrmAsignacion_masiva::btnExportaClick);
    connect(FrmBarraSuperior1->btnPrinter, &QToolButton::clicked, this,
            &TfrmAsignacion_masiva::btnPrinterClick);
    // "Eliminar" does nothing in this window.
    connect(cxAsignarLider, &QPushButton::clicked, this,
            &TfrmAsignacion_masiva::cxAsignarLiderClick);
    connect(cxAsignarCoordinador, &QPushButton::clicked, this,
            &TfrmAsignacion_masiva::cxAsignarCoordinadorClick);
    connect(cxAsignarActivista, &QPushButton::clicked, this,
            &TfrmAsignacion_masiva::cxAsignarActivistaClick);
    connect(cxAsignarEstructura, &QPushButton::clicked, this,
            &TfrmAsignacion_masiva::cxAsignarEstructuraClick);
    // The right list follows the focused holder, by mouse or by keyboard: what the
    // leader-change dialog writes depends on that holder, so the rows shown must be its.
    connect(cxGridViewCargos, &platform::GridView::currentSourceRowChanged, this, [this] {
        // While FormShow opens uCargos, cargando_ is set, so the row moves caused by that opening
        // do not each reread the right list. FormShow calls DetalleColaboradores once at the end
        // instead.
        if (!cargando_)
            DetalleColaboradores();
    });
}

} // namespace orva::assignments
