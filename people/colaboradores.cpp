/*
 * Builds the collaborators window: a title line with the assigned structures and two buttons, the
 * shared top toolbar, and a grid of people over a data panel. The constructor creates the
 * datasets, lays out the widgets, binds every editor inside the data panel, wires the buttons and
 * hides the panel. While the panel is shown the grid is disabled, so the current row cannot change
 * under an open edit. Leaving the voter-key and validity boxes is caught by an event filter.
 * Closing first asks about an open edit and then clears a pending photo.
 */
#include "people/colaboradores.h"
#include "platform/record/closeguard.h"

#include <QCloseEvent>

#include "data/connection.h"
#include "people/frmmostrarfoto.h"
#include "people/listafija.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/editors/dbdateedit.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dblookup.h"
#include "platform/editors/dbmaskedit.h"
#include "platform/editors/dbswitch.h"
#include "platform/focus/editorfocus.h"
#include "platform/grid/gridview.h"
#include "platform/layout/elidedlabel.h"
#include "platform/layout/scrollpanel.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orva::people {
namespace {

// Makes a bound text box with an object name; a maximum of 0 or less leaves the box's default
// length.
platform::DbEdit* Texto(const QString& campo, const char* nombre, bool mayusculas, int maximo = 0) {
    auto* e = new platform::DbEdit(campo);
    e->setObjectName(QLatin1String(nombre));
    e->setUpperCase(mayusculas);
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

platform::DbLookup* Lista(const QString& campo, const char* nombre) {
    auto* l = new platform::DbLookup(campo);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

QPushButton* Boton(const QString& texto, const char* nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

/// A caption over its editor (`enfocar`, when given, is the box the caption stands for).
QWidget* ConEtiqueta(const QString& texto, QWidget* editor, QWidget* enfocar = nullptr) {
    auto* caja = new QWidget;
    auto* v = new QVBoxLayout(caja);
    // No margins, so a captioned box lines up with bare widgets placed in the same grid.
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* etiqueta = new QLabel(texto);
    // The buddy is `enfocar` when given, so a caption over a compound box, such as the postal code
    // with its "+", focuses the lookup rather than the container.
    etiqueta->setBuddy(enfocar ? enfocar : editor);
    v->addWidget(etiqueta);
    v->addWidget(editor);
    return caja;
}

} // namespace

// Every dataset is built on the same Uconnection of the shared connection.
TfrmColaboradores::TfrmColaboradores(QWidget* parent)
    : QWidget(parent), uColaboradores(&data::connection().Uconnection),
      zUsuariosEstructuras(&data::connection().Uconnection),
      uCodigosPostales(&data::connection().Uconnection),
      uMunicipios(&data::connection().Uconnection), uSecciones(&data::connection().Uconnection),
      uLocalidades(&data::connection().Uconnection) {
    setObjectName(QStringLiteral("frmColaboradores"));
    setWindowTitle(QStringLiteral("Colaboradores"));
    // Object names let other code find these datasets by name, the way the catalog window's list
    // is found with findChild.
    uColaboradores.setObjectName(QStringLiteral("uColaboradores"));
    zUsuariosEstructuras.setObjectName(QStringLiteral("zUsuariosEstructuras"));
    uCodigosPostales.setObjectName(QStringLiteral("uCodigosPostales"));
    uMunicipios.setObjectName(QStringLiteral("uMunicipios"));
    uSecciones.setObjectName(QStringLiteral("uSecciones"));
    uLocalidades.setObjectName(QStringLiteral("uLocalidades"));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    auto* encabezado = lblEncabezado = new QLabel(QStringLiteral("MÓDULO COLABORADORES"));
    encabezado->setObjectName(QStringLiteral("lblEncabezado"));
    QFont grande = encabezado->font();
    grande.setBold(true);
    // The title is bold and 1.3 times the default point size, so 9 points becomes 11.7.
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    encabezado->setFont(grande);
    // The title shares its line with the structures and their two buttons: the lines
    // saved go to the list and the data panel on short screens.
    crearBarraFiltro();
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(encabezado);
    filtro->addSpacing(12);
    // The structures label takes stretch 1, so it absorbs the spare width and the buttons keep
    // their size.
    filtro->addWidget(cxLblEstructuras, 1);
    filtro->addWidget(cxButton2);
    filtro->addWidget(cxBuscarHuella);
    raiz->addLayout(filtro);

    FrmBarraSuperior1 = new shell::TFrmBarraSuperior(this);
    FrmBarraSuperior1->setObjectName(QStringLiteral("FrmBarraSuperior1"));
    raiz->addWidget(FrmBarraSuperior1);

    // crearLista must run before the splitter is built, because it creates the grid that is handed
    // to it.
    crearLista();
    cxSplitDatos = platform::ListaSobrePanel(this, cxGridViewColaboradores, crearPanelDatos());
    // The splitter gets stretch 1, so it takes all the height the title line and toolbar leave.
    raiz->addWidget(cxSplitDatos, 1);

    // Binds the editors found inside PanelDatos, so it must run after crearPanelDatos has filled
    // the panel.
    binder_.addAll(PanelDatos);
    // Signals are connected only once every widget exists, because conectar reaches into both bars
    // and the panel's buttons.
    conectar();
    // Enter moves on and the focused box is highlighted in the data boxes; the grid's find
    // panel and filter row keep Enter, which applies them at once.
    platform::EditorFocus::install(PanelDatos);
    // The window opens with the panel hidden and the grid enabled.
    mostrarPanel(false);
}

TfrmColaboradores::~TfrmColaboradores() {
    // A photo loaded but not saved is cleared when the window is destroyed, as closeEvent also
    // does.
    foto_.LimpiarFotoPendiente();
}

void TfrmColaboradores::crearBarraFiltro() {
    // Cut to the window's width (the full list in its tooltip): a user with many
    // structures must not make the window wider than the screen.
    cxLblEstructuras = new platform::ElidedLabel(QStringLiteral("ESTRUCTURAS ASIGNADAS:"));
    cxLblEstructuras->setObjectName(QStringLiteral("cxLblEstructuras"));
    cxButton2 = Boton(QStringLiteral("Ver Foto"), "cxButton2");
    cxBuscarHuella = Boton(QStringLiteral("Validar Huella"), "cxBuscarHuella");
}

void TfrmColaboradores::crearLista() {
    cxGridViewColaboradores = new platform::GridView;
    cxGridViewColaboradores->setObjectName(QStringLiteral("cxGridViewColaboradores"));
    // The grid shows uColaboradores through a model parented to this window.
    modelo_ = new platform::DatasetModel(&uColaboradores, this);
    cxGridViewColaboradores->setModel(modelo_);
    // The column table is static, so it is built once and shared by every window of this kind.
    static const platform::ColumnSpec kColumnas[] = {
        {"SCodigo", "Código", true},
        {"FechaAlta", "Fecha de Registro", false},
        {"SINE", "INE", true},
        {"SCurp", "CURP", false},
        {"Seccion", "Sección", true},
        {"IVigencia", "Vigencia", true},
        {"DFechaNacimiento", "Fecha de Nacimiento", true},
        {"SNombre", "Nombres", true},
        {"SAPaterno", "Apellido Paterno", true},
        {"SAMaterno", "Apellido Materno", true},
        {"ESexo", "Género", true},
        {"SDomicilio", "Domicilio", true},
        {"CodigoPostal", "Código Postal", true},
        {"Municipio", "Municipio", true},
        {"Localidad", "Localidad", false},
        {"STelefono", "Teléfono", false},
        {"SCorreoElectronico", "Correo", false},
        {"Activo", "Activo", false},
        {"sHuella", "Huella", true},
        {"sFoto", "Foto", true},
        {"ETramiteINE", "Trámite", false},
    };
    const QList<platform::GridColumn> columnas = platform::gridColumns(kColumnas);
    cxGridViewColaboradores->setColumns(columnas);
    cxGridViewColaboradores->setAutoColumnWidths(true);
    cxGridViewColaboradores->setFilterRowVisible(true);
    cxGridViewColaboradores->setDoubleClickTogglesRowHeight(true);
    instalarEstilos();
}

QWidget* TfrmColaboradores::crearPanelDatos() {
    PanelDatos = new QWidget;
    PanelDatos->setObjectName(QStringLiteral("PanelDatos"));
    cxCodigo = Texto(QStringLiteral("SCodigo"), "cxCodigo", false);
    cxCodigo->setReadOnly(true);
    cxNombre = Texto(QStringLiteral("SNombre"), "cxNombre", true);
    cxAPaterno = Texto(QStringLiteral("SAPaterno"), "cxAPaterno", true);
    cxAMaterno = Texto(QStringLiteral("SAMaterno"), "cxAMaterno", true);
    cxGenero =
        new ListaFija(QStringLiteral("ESexo"), {QStringLiteral("Hombre"), QStringLiteral("Mujer")});
    cxGenero->setObjectName(QStringLiteral("cxGenero"));
    cxFechaNacimiento = new platform::DbDateEdit(QStringLiteral("DFechaNacimiento"));
    cxFechaNacimiento->setObjectName(QStringLiteral("cxFechaNacimiento"));
    // The voter key and CURP are upper-cased and limited to 18 characters.
    cxINE = Texto(QStringLiteral("SINE"), "cxINE", true, 18);
    // Validity is a four-digit masked field; after the first ';' comes the flag for keeping the
    // mask's literals, and the last part is the blank character '_'.
    cxDateVigencia =
        new platform::DbMaskEdit(QStringLiteral("IVigencia"), QStringLiteral("0000;1;_"));
    cxDateVigencia->setObjectName(QStringLiteral("cxDateVigencia"));
    cxBuscar = Boton(QStringLiteral("Encontrar Colaborador"), "cxBuscar");
    cxValidarINE = Boton(QStringLiteral("Validar INE"), "cxValidarINE");
    cxValidarINE->setEnabled(false);
    cxTramite =
        new platform::DbSwitch(QStringLiteral("ETramiteINE"), QStringLiteral("INE en Trámite"));
    cxTramite->setObjectName(QStringLiteral("cxTramite"));
    cxCurp = Texto(QStringLiteral("SCurp"), "cxCurp", true, 18);
    cxTelefono = new platform::DbMaskEdit(QStringLiteral("STelefono"),
                                          QStringLiteral("!\\(999\\)000-000 0;1;_"));
    cxTelefono->setObjectName(QStringLiteral("cxTelefono"));
    cxCorreo = Texto(QStringLiteral("SCorreoElectronico"), "cxCorreo", false);
    cxActivo = new platform::DbSwitch(QStringLiteral("Activo"), QStringLiteral("Activo"));
    cxActivo->setObjectName(QStringLiteral("cxActivo"));
    cxDomicilio = Texto(QStringLiteral("SDomicilio"), "cxDomicilio", false);
    lcbCodigoPostal = Lista(QStringLiteral("IdCodigoPostal"), "lcbCodigoPostal");
    cxButton1 = Boton(QStringLiteral("+"), "cxButton1");
    // The "+" is capped at 28 pixels wide, so the postal-code lookup keeps most of its cell.
    cxButton1->setMaximumWidth(28);
    lcbMunicipio = Lista(QStringLiteral("IdMunicipio"), "lcbMunicipio");
    lcbSeccion = Lista(QStringLiteral("IdSeccion"), "lcbSeccion");
    lcbLocalidad = Lista(QStringLiteral("IdLocalidad"), "lcbLocalidad");
    bImagen = new QLabel(QStringLiteral("Agregue una foto.."));
    bImagen->setObjectName(QStringLiteral("bImagen"));
    bImagen->setAlignment(Qt::AlignCenter);
    bImagen->setMinimumSize(160, 160);
    bImagen->setFrameShape(QFrame::StyledPanel);
    btnVer = Boton(QStringLiteral("Ver Foto"), "btnVer");
    btnCargar = Boton(QStringLiteral("Cargar Foto"), "btnCargar");
    cxHuella = Boton(QStringLiteral("Huella"), "cxHuella");

    // The grid has six columns: names and birth date on row 0, the voter key with its buttons on
    // row 1, CURP, phone, mail and Activo on row 2, and the address box spanning all six on row 3.
    auto* datos = new QGridLayout;
    datos->addWidget(ConEtiqueta(QStringLiteral("Código"), cxCodigo), 0, 0);
    datos->addWidget(ConEtiqueta(QStringLiteral("Nombres"), cxNombre), 0, 1);
    datos->addWidget(ConEtiqueta(QStringLiteral("Apellido Paterno"), cxAPaterno), 0, 2);
    datos->addWidget(ConEtiqueta(QStringLiteral("Apellido Materno"), cxAMaterno), 0, 3);
    datos->addWidget(ConEtiqueta(QStringLiteral("Género"), cxGenero), 0, 4);
    datos->addWidget(ConEtiqueta(QStringLiteral("Fecha de Nacimiento"), cxFechaNacimiento), 0, 5);
    datos->addWidget(ConEtiqueta(QStringLiteral("INE"), cxINE), 1, 0, 1, 2);
    datos->addWidget(ConEtiqueta(QStringLiteral("Fecha de Vigencia"), cxDateVigencia), 1, 2);
    // Buttons and switches sit at the bottom of their cells so they line up with the editors under
    // the captions beside them.
    datos->addWidget(cxBuscar, 1, 3, Qt::AlignBottom);
    datos->addWidget(cxValidarINE, 1, 4, Qt::AlignBottom);
    datos->addWidget(cxTramite, 1, 5, Qt::AlignBottom);
    datos->addWidget(ConEtiqueta(QStringLiteral("CURP"), cxCurp), 2, 0, 1, 2);
    datos->addWidget(ConEtiqueta(QStringLiteral("Teléfono"), cxTelefono), 2, 2);
    datos->addWidget(ConEtiqueta(QStringLiteral("Correo"), cxCorreo), 2, 3, 1, 2);
    datos->addWidget(cxActivo, 2, 5, Qt::AlignBottom);

    auto* direccion = new QGroupBox(QStringLiteral("DIRECCIÓN"));
    auto* d = new QGridLayout(direccion);
    d->addWidget(ConEtiqueta(QStringLiteral("Domicilio"), cxDomicilio), 0, 0, 1, 3);
    auto* cp = new QWidget;
    auto* cpFila = new QHBoxLayout(cp);
    cpFila->setContentsMargins(0, 0, 0, 0);
    cpFila->addWidget(lcbCodigoPostal, 1);
    cpFila->addWidget(cxButton1);
    // The caption stands over the lookup and its "+" together, but focuses the lookup.
    d->addWidget(ConEtiqueta(QStringLiteral("Código Postal"), cp, lcbCodigoPostal), 0, 3);
    d->addWidget(ConEtiqueta(QStringLiteral("Municipio"), lcbMunicipio), 1, 0);
    d->addWidget(ConEtiqueta(QStringLiteral("Sección"), lcbSeccion), 1, 1);
    d->addWidget(ConEtiqueta(QStringLiteral("Localidad"), lcbLocalidad), 1, 2, 1, 2);
    datos->addWidget(direccion, 3, 0, 1, 6);

    auto* foto = new QVBoxLayout;
    foto->addWidget(bImagen, 1);
    auto* botonesFoto = new QHBoxLayout;
    botonesFoto->addWidget(btnVer);
    botonesFoto->addWidget(btnCargar);
    botonesFoto->addWidget(cxHuella);
    foto->addLayout(botonesFoto);

    // The editors scroll when the window is short; Aceptar and Cancelar stay in view.
    auto* editores = new QWidget;
    auto* cuerpo = new QHBoxLayout(editores);
    cuerpo->setContentsMargins(0, 0, 0, 0);
    cuerpo->addLayout(datos, 1);
    cuerpo->addLayout(foto);
    // The editors and the bottom bar go into PanelDatos, and the bar is returned so conectar can
    // wire its btnPost and btnCancel.
    FrmBarraInferior1 = shell::PanelConBarraInferior(PanelDatos, editores);
    return PanelDatos;
}

void TfrmColaboradores::conectar() {
    connect(FrmBarraSuperior1->btnAdd, &QToolButton::clicked, this,
            &TfrmColaboradores::btnAddClick);
    connect(FrmBarraSuperior1->btnEdit, &QToolButton::clicked, this,
            &TfrmColaboradores::btnEditClick);
    connect(FrmBarraSuperior1->btnDelete, &QToolButton::clicked, this,
            &TfrmColaboradores::btnDeleteClick);
    connect(FrmBarraSuperior1->btnRefresh, &QToolButton::clicked, this,
            &TfrmColaboradores::btnRefreshClick);
    connect(FrmBarraSuperior1->btnExporta, &QToolButton::clicked, this,
            &TfrmColaboradores::btnExportaClick);
    connect(FrmBarraSuperior1->btnPrinter, &QToolButton::clicked, this,
            &TfrmColaboradores::btnPrinterClick);
    connect(FrmBarraInferior1->btnPost, &QPushButton::clicked, this,
            &TfrmColaboradores::btnPostClick);
    connect(FrmBarraInferior1->btnCancel, &QPushButton::clicked, this,
            &TfrmColaboradores::btnCancelClick);
    connect(cxBuscar, &QPushButton::clicked, this, &TfrmColaboradores::cxBuscarClick);
    connect(cxButton1, &QPushButton::clicked, this, &TfrmColaboradores::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &TfrmColaboradores::cxButton2Click);
    connect(btnCargar, &QPushButton::clicked, this, &TfrmColaboradores::btnCargarClick);
    connect(btnVer, &QPushButton::clicked, this, &TfrmColaboradores::btnVerClick);
    connect(cxHuella, &QPushButton::clicked, this, &TfrmColaboradores::cxHuellaClick);
    connect(cxBuscarHuella, &QPushButton::clicked, this, &TfrmColaboradores::cxBuscarHuellaClick);
    // These handlers run on every change, including values set from code, because toggled and
    // currentIndexChanged fire for programmatic changes too.
    connect(cxTramite, &QCheckBox::toggled, this, &TfrmColaboradores::cxTramitePropertiesChange);
    connect(lcbMunicipio, &QComboBox::currentIndexChanged, this,
            &TfrmColaboradores::lcbMunicipioPropertiesChange);
    connect(lcbSeccion, &QComboBox::currentIndexChanged, this,
            &TfrmColaboradores::lcbSeccionPropertiesChange);
    // Leaving the voter-key and validity boxes.
    cxINE->installEventFilter(this);
    cxDateVigencia->installEventFilter(this);
}

bool TfrmColaboradores::eventFilter(QObject* watched, QEvent* event) {
    // Only focus-out is acted on, and the event is then passed on, so the boxes still handle it
    // themselves.
    if (event->type() == QEvent::FocusOut) {
        if (watched == cxINE)
            cxINEExit();
        else if (watched == cxDateVigencia)
            cxDateVigenciaExit();
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmColaboradores::closeEvent(QCloseEvent* event) {
    // If the user does not agree to leave an edit in progress, the window stays open and nothing
    // is cleared.
    if (!platform::mayClose(platform::openEditOf(this))) {
        event->ignore();
        return;
    }
    // The pending photo is cleared only once the close has been accepted.
    foto_.LimpiarFotoPendiente();
    QWidget::closeEvent(event);
}

void TfrmColaboradores::mostrarPanel(bool visible) {
    // Showing the panel disables the grid so the current row cannot change under an open edit;
    // hiding the panel enables it again.
    platform::MostrarPanelDatos(cxSplitDatos, PanelDatos, visible);
    cxGridViewColaboradores->setEnabled(!visible);
}

} // namespace orva::people
