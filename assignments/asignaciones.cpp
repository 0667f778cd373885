/*
 * Builds the assignments window: a filterable grid over the uAsignaciones dataset above a data
 * panel of lookup, date and text editors, with a top record bar, a bottom Aceptar and Cancelar
 * bar, a progress strip that starts hidden and a right-click menu of actions for four roles. The
 * constructor creates twelve datasets on the shared connection and names them, then builds the
 * grid, the panel, the editor binding, the menu and the signal connections, in an order where each
 * step needs widgets made by the earlier ones. mostrarPanel switches between browsing the grid and
 * working in the panel. Leaving the date box and choosing a movement type run their handlers, and
 * closing waits on platform::mayClose.
 */
#include "assignments/asignaciones.h"
#include "platform/record/closeguard.h"

#include "assignments/columnas.h"
#include <QCloseEvent>

#include "data/connection.h"
#include "data/notices.h"
#include "data/styles.h"
#include "people/listafija.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/editors/dbdateedit.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dblookup.h"
#include "platform/focus/editorfocus.h"
#include "platform/grid/gridview.h"
#include "platform/layout/elidedlabel.h"
#include "platform/layout/scrollpanel.h"
#include "platform/progress/progressstrip.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace orva::assignments {
namespace {

// A lookup box for one field of the assignment row; Texto below does the same for a line editor.
platform::DbLookup* Lista(const QString& campo, const char* nombre) {
    auto* l = new platform::DbLookup(campo);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

platform::DbEdit* Texto(const QString& campo, const char* nombre) {
    auto* e = new platform::DbEdit(campo);
    e->setObjectName(QLatin1String(nombre));
    return e;
}

/// A caption beside its editor, in one row of a form grid.
void Fila(QGridLayout* rejilla, int fila, int columna, const QString& texto, QWidget* editor) {
    auto* etiqueta = new QLabel(texto);
    etiqueta->setBuddy(editor);
    rejilla->addWidget(etiqueta, fila, columna);
    rejilla->addWidget(editor, fila, columna + 1);
}

} // namespace

// Built once, on the first call, and shared by every window. Its rows run Líder, Coordinador,
// Coordinador Independiente, Activista; that order is both the order of the submenus and the first
// index of accionesRol. crearMenu reads each row's role, its group caption and its three action
// captions.
const std::array<DefRol, 4>& TablaRoles() {
    static const std::array<DefRol, 4> roles{{
        {Rol::Lider, "IdLider", "Líder", "Líder", "Seleccionar Líder",
         "Aplicar Líder a selecionados", "Omitir Seleccion Líder"},
        {Rol::Coordinador, "IdCoordinador", "Coordinador", "Coordinador", "Seleccionar Coordinador",
         "Aplicar Coordinador a seleccionados", "Omitir Selección Coordinador"},
        {Rol::CoordinadorIndep, "IdCoordinadorIndep", "Coordinador Independiente",
         "Coordinador Independiente", "Seleccionar Coordinador Independiente",
         "Aplicar Coordinador Independiete a seleccionados",
         "Omitir seleccionar Coordinador Independiente"},
        {Rol::Activista, "IdActivista", "Activista", "Activista", "Seleccionar Activista",
         "Aplicar Activista a seleccionados", "Omitir Selección Activista"},
    }};
    return roles;
}

// Every dataset, the lookup sources included, is built on the one Uconnection of the shared
// data::connection().
TfrmAsignaciones::TfrmAsignaciones(QWidget* parent)
    : QWidget(parent), uAsignaciones(&data::connection().Uconnection),
      uCargos(&data::connection().Uconnection), uPersonal(&data::connection().Uconnection),
      uMotivos(&data::connection().Uconnection), uLocalidad(&data::connection().Uconnection),
      uZonas(&data::connection().Uconnection), uGradoEstudios(&data::connection().Uconnection),
      uEstadoCivil(&data::connection().Uconnection), uEstructuras(&data::connection().Uconnection),
      zUsuariosEstructuras(&data::connection().Uconnection),
      uPromovido(&data::connection().Uconnection), uActivista(&data::connection().Uconnection) {
    setObjectName(QLatin1String(Forma));
    setWindowTitle(QStringLiteral("Módulo de Asignaciones"));
    const std::pair<data::Dataset*, const char*> nombres[] = {
        {&uAsignaciones, "uAsignaciones"},   {&uCargos, "uCargos"},
        {&uPersonal, "uPersonal"},           {&uMotivos, "uMotivos"},
        {&uLocalidad, "uLocalidad"},         {&uZonas, "uZonas"},
        {&uGradoEstudios, "uGradoEstudios"}, {&uEstadoCivil, "uEstadoCivil"},
        {&uEstructuras, "uEstructuras"},     {&zUsuariosEstructuras, "zUsuariosEstructuras"},
        {&uPromovido, "uPromovido"},         {&uActivista, "uActivista"},
    };
    for (const auto& [dataset, nombre] : nombres)
        dataset->setObjectName(QLatin1String(nombre));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    auto* encabezado = new QLabel(QStringLiteral("MÓDULO ASIGNACIONES"));
    encabezado->setObjectName(QStringLiteral("lblEncabezado"));
    // The header is bold at 1.3 times its default size, so 9 points becomes 11.7.
    QFont grande = encabezado->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    encabezado->setFont(grande);
    // Cut to the window's width (the full list in its tooltip): a user with many
    // structures must not make the window wider than the screen.
    cxLblEstructuras = new platform::ElidedLabel(QStringLiteral("ESTRUCTURAS ASIGNADAS:"));
    cxLblEstructuras->setObjectName(QStringLiteral("cxLblEstructuras"));
    lblTotalLideres = new QLabel(QStringLiteral("TOTAL LÍDERES - "));
    lblTotalCoordinadores = new QLabel(QStringLiteral("TOTAL COORDINADORES - "));
    lblTotalActivistas = new QLabel(QStringLiteral("TOTAL ACTIVISTAS - "));
    cxNuevoPuesto = new QPushButton(QStringLiteral("Asignar Nuevo Puesto"));
    cxNuevoPuesto->setObjectName(QStringLiteral("cxNuevoPuesto"));
    // The title shares its line with the structures: the lines saved go to the list and
    // the data panel on short screens.
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(encabezado);
    filtro->addSpacing(12);
    filtro->addWidget(cxLblEstructuras, 1);
    filtro->addWidget(lblTotalLideres);
    filtro->addWidget(lblTotalCoordinadores);
    filtro->addWidget(lblTotalActivistas);
    filtro->addWidget(cxNuevoPuesto);
    raiz->addLayout(filtro);
    FrmBarraSuperior1 = new shell::TFrmBarraSuperior(this);
    FrmBarraSuperior1->setObjectName(QStringLiteral("FrmBarraSuperior1"));
    raiz->addWidget(FrmBarraSuperior1);

    panelProgreso = new platform::ProgressStrip(this);
    panelProgreso->setObjectName(QStringLiteral("panelProgreso"));
    panelProgreso->bar()->setObjectName(QStringLiteral("progreso"));
    panelProgreso->setVisible(false);
    raiz->addWidget(panelProgreso);

    // Order matters: crearLista makes the grid that ListaSobrePanel places above the panel,
    // crearPanelDatos makes the panel and its bottom bar, binder_ can bind the panel's editors
    // only once they exist, crearMenu needs the grid's tree view, and conectar needs both bars and
    // the editors.
    crearLista();
    cxSplitDatos = platform::ListaSobrePanel(this, cxGridViewAsignaciones, crearPanelDatos());
    raiz->addWidget(cxSplitDatos, 1);

    binder_.addAll(PanelDatos);
    crearMenu();
    conectar();
    platform::EditorFocus::install(PanelDatos);
    // The window opens with the panel hidden and the grid enabled, by the same path that every
    // later closing of the panel takes.
    mostrarPanel(false);
}

TfrmAsignaciones::~TfrmAsignaciones() = default;

void TfrmAsignaciones::crearLista() {
    cxGridViewAsignaciones = new platform::GridView;
    cxGridViewAsignaciones->setObjectName(QStringLiteral("cxGridViewAsignaciones"));
    modelo_ = new platform::DatasetModel(&uAsignaciones, this);
    cxGridViewAsignaciones->setModel(modelo_);
    const QList<platform::GridColumn> columnas = ColumnasAsignaciones(false);
    cxGridViewAsignaciones->setColumns(columnas);
    cxGridViewAsignaciones->setAutoColumnWidths(true);
    cxGridViewAsignaciones->setFilterRowVisible(true);
    cxGridViewAsignaciones->setDoubleClickTogglesRowHeight(true);
    // The SINE column's position is looked up once and captured by value, so the style callback
    // compares a plain number for each cell; every cell in that column gets the level-one style
    // colour as its background.
    const int ine = cxGridViewAsignaciones->column(QStringLiteral("SINE"));
    cxGridViewAsignaciones->setCellStyle([ine](int, int columna, platform::CellStyle& estilo) {
        if (columna == ine)
            estilo.background = QColor::fromRgb(static_cast<QRgb>(data::estilos::cxstylNiv1));
    });
}

QWidget* TfrmAsignaciones::crearPanelDatos() {
    PanelDatos = new QWidget;
    PanelDatos->setObjectName(QStringLiteral("PanelDatos"));
    lcbPromovido = Lista(QStringLiteral("IdPersonal"), "lcbPromovido");
    lcbEstructura = Lista(QStringLiteral("IdEstructura"), "lcbEstructura");
    lcbCargo = Lista(QStringLiteral("IdCargo"), "lcbCargo");
    lcbLider = Lista(QStringLiteral("IdLider"), "lcbLider");
    lcbCoordinador = Lista(QStringLiteral("IdCoordinador"), "lcbCoordinador");
    lcbCoordinadorIndep = Lista(QStringLiteral("IdCoordinadorIndep"), "lcbCoordinadorIndep");
    lcbActivista = Lista(QStringLiteral("IdActivista"), "lcbActivista");
    // The movement type is a fixed list of four captions, not a dataset lookup.
    lcbTipoMovimiento =
        new people::ListaFija(QStringLiteral("ETipoMovimiento"),
                              {QStringLiteral("Alta"), QStringLiteral("Baja"),
                               QStringLiteral("Modificación"), QStringLiteral("Reingreso")});
    lcbTipoMovimiento->setObjectName(QStringLiteral("lcbTipoMovimiento"));
    cxFechaMovimiento = new platform::DbDateEdit(QStringLiteral("DFechaMovimiento"));
    cxFechaMovimiento->setObjectName(QStringLiteral("cxFechaMovimiento"));
    lcbMotivo = Lista(QStringLiteral("IdMotivo"), "lcbMotivo");
    cxClaveElector = Texto(QStringLiteral("SINE"), "cxClaveElector");
    // The elector key is shown from the row but cannot be typed over.
    cxClaveElector->setReadOnly(true);
    lcbZona = Lista(QStringLiteral("IdZona"), "lcbZona");
    lcbGradoEstudios = Lista(QStringLiteral("IdGradoEstudios"), "lcbGradoEstudios");
    lcbEstadoCivil = Lista(QStringLiteral("IdEstadoCivil"), "lcbEstadoCivil");
    cxFaceBook = Texto(QStringLiteral("SFaceBook"), "cxFaceBook");
    cxTwitter = Texto(QStringLiteral("STwitter"), "cxTwitter");

    // Three caption and editor pairs side by side: captions in columns 0, 2 and 4, editors in 1, 3
    // and 5, which alone stretch with the window.
    auto* rejilla = new QGridLayout;
    Fila(rejilla, 0, 0, QStringLiteral("Colaborador:"), lcbPromovido);
    Fila(rejilla, 1, 0, QStringLiteral("Estructura:"), lcbEstructura);
    Fila(rejilla, 2, 0, QStringLiteral("Cargo:"), lcbCargo);
    Fila(rejilla, 3, 0, QStringLiteral("Líder:"), lcbLider);
    Fila(rejilla, 4, 0, QStringLiteral("Coordinador:"), lcbCoordinador);
    Fila(rejilla, 5, 0, QStringLiteral("Coordinador Indep.:"), lcbCoordinadorIndep);
    Fila(rejilla, 6, 0, QStringLiteral("Activista:"), lcbActivista);
    Fila(rejilla, 0, 2, QStringLiteral("Tipo Movimiento"), lcbTipoMovimiento);
    Fila(rejilla, 1, 2, QStringLiteral("Fecha:"), cxFechaMovimiento);
    Fila(rejilla, 2, 2, QStringLiteral("Motivo"), lcbMotivo);
    Fila(rejilla, 3, 2, QStringLiteral("Clave Elector:"), cxClaveElector);
    Fila(rejilla, 0, 4, QStringLiteral("Zona:"), lcbZona);
    Fila(rejilla, 1, 4, QStringLiteral("Grado de Estudios:"), lcbGradoEstudios);
    Fila(rejilla, 2, 4, QStringLiteral("Estado Civil:"), lcbEstadoCivil);
    Fila(rejilla, 3, 4, QStringLiteral("Facebook:"), cxFaceBook);
    Fila(rejilla, 4, 4, QStringLiteral("Twitter:"), cxTwitter);
    for (int c : {1, 3, 5})
        rejilla->setColumnStretch(c, 1);

    // The editors scroll when the window is short; Aceptar and Cancelar stay in view.
    auto* editores = new QWidget;
    editores->setLayout(rejilla);
    // The bottom bar returned here holds Aceptar and Cancelar; conectar and eventFilter both rely
    // on it.
    FrmBarraInferior1 = shell::PanelConBarraInferior(PanelDatos, editores);
    return PanelDatos;
}

void TfrmAsignaciones::crearMenu() {
    PopupMenuOpciones = new QMenu(this);
    PopupMenuOpciones->setObjectName(QStringLiteral("PopupMenuOpciones"));
    // One submenu per row of TablaRoles, in table order; row i's select, apply and skip actions
    // land in accionesRol[i][0], [1] and [2].
    for (std::size_t i = 0; i < TablaRoles().size(); ++i) {
        const DefRol& def = TablaRoles()[i];
        QMenu* grupo = PopupMenuOpciones->addMenu(QString::fromUtf8(def.grupo));
        const Rol rol = def.rol;
        // Adds one action to this role's submenu and connects it with the window as context, so
        // the connection ends with the window.
        const auto item = [this, grupo](const char* texto, auto accion) {
            QAction* a = grupo->addAction(QString::fromUtf8(texto));
            connect(a, &QAction::triggered, this, accion);
            return a;
        };
        // The role is captured by value, so each of the twelve actions calls its handler with its
        // own role.
        accionesRol[i][0] = item(def.seleccionar, [this, rol] { SeleccionarRol(rol); });
        accionesRol[i][1] = item(def.aplicar, [this, rol] { AplicarRol(rol); });
        accionesRol[i][2] = item(def.omitir, [this, rol] { OmitirRol(rol); });
    }
    // Each time the menu is about to open, PopupMenuOpcionesPopup runs first.
    connect(PopupMenuOpciones, &QMenu::aboutToShow, this,
            &TfrmAsignaciones::PopupMenuOpcionesPopup);
    QTreeView* arbol = cxGridViewAsignaciones->treeView();
    arbol->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click opens the menu at the pointer, mapped from the viewport's coordinates to the
    // screen; while a row is being edited nothing opens.
    connect(arbol, &QWidget::customContextMenuRequested, this, [this, arbol](const QPoint& p) {
        if (!editando())
            PopupMenuOpciones->popup(arbol->viewport()->mapToGlobal(p));
    });
}

void TfrmAsignaciones::conectar() {
    connect(FrmBarraSuperior1->btnAdd, &QToolButton::clicked, this, &TfrmAsignaciones::btnAddClick);
    connect(FrmBarraSuperior1->btnEdit, &QToolButton::clicked, this,
            &TfrmAsignaciones::btnEditClick);
    connect(FrmBarraSuperior1->btnDelete, &QToolButton::clicked, this,
            &TfrmAsignaciones::btnDeleteClick);
    connect(FrmBarraSuperior1->btnRefresh, &QToolButton::clicked, this,
            &TfrmAsignaciones::btnRefreshClick);
    connect(FrmBarraSuperior1->btnExporta, &QToolButton::clicked, this,
            &TfrmAsignaciones::btnExportaClick);
    connect(FrmBarraSuperior1->btnPrinter, &QToolButton::clicked, this,
            &TfrmAsignaciones::btnPrinterClick);
    connect(FrmBarraInferior1->btnPost, &QPushButton::clicked, this,
            &TfrmAsignaciones::btnPostClick);
    connect(FrmBarraInferior1->btnCancel, &QPushButton::clicked, this,
            &TfrmAsignaciones::btnCancelClick);
    connect(cxNuevoPuesto, &QPushButton::clicked, this, &TfrmAsignaciones::cxNuevoPuestoClick);
    // currentIndexChanged fires for changes made by code as well as by the clerk, unlike the
    // activated signal used for the movement type below.
    connect(lcbEstructura, &QComboBox::currentIndexChanged, this,
            &TfrmAsignaciones::lcbEstructuraPropertiesChange);
    connect(lcbPromovido, &QComboBox::currentIndexChanged, this,
            &TfrmAsignaciones::cxPromovidoPropertiesEditValueChanged);
    // Change notices from the shared notices object call personasCambiaron.
    connect(&data::changeNotices(), &data::ChangeNotices::tableChanged, this,
            &TfrmAsignaciones::personasCambiaron);
    // The movement type the clerk chooses (mouse, arrows or typing) brings its motives at
    // once; leaving the box without a choice changes nothing, so a refusal is said once
    // and never stands between the clerk and "Cancelar".
    connect(lcbTipoMovimiento, &QComboBox::activated, this, &TfrmAsignaciones::lcbMotivoExit);
    // Leaving the date.
    cxFechaMovimiento->installEventFilter(this);
}

bool TfrmAsignaciones::eventFilter(QObject* watched, QEvent* event) {
    // A popup of the box (its calendar) is not leaving it; nor is going to "Aceptar",
    // which checks the date itself, or to "Cancelar", which drops it: a message there
    // would swallow the click.
    if (event->type() == QEvent::FocusOut && watched == cxFechaMovimiento &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // By the time the box gets FocusOut, focusWidget already names the widget taking focus; it
        // is null when no widget of the program takes it, and that still counts as leaving.
        const QWidget* destino = QApplication::focusWidget();
        if (!destino || !FrmBarraInferior1->isAncestorOf(destino))
            cxFechaMovimientoExit();
    }
    // The event goes on unchanged, so the date box still handles its own loss of focus.
    return QWidget::eventFilter(watched, event);
}

void TfrmAsignaciones::mostrarPanel(bool visible) {
    platform::MostrarPanelDatos(cxSplitDatos, PanelDatos, visible);
    // The grid is disabled while the panel shows, so the current row cannot change under an edit.
    cxGridViewAsignaciones->setEnabled(!visible);
    // The record buttons wait while a row is being added or edited, as in every record
    // window.
    if (visible)
        FrmBarraSuperior1->btnAddClick();
    else
        FrmBarraSuperior1->btnActivarClick();
}

void TfrmAsignaciones::closeEvent(QCloseEvent* event) {
    // When platform::mayClose refuses for what openEditOf reports for this window, the close is
    // ignored and the window stays open with its edit.
    if (!platform::mayClose(platform::openEditOf(this))) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace orva::assignments
