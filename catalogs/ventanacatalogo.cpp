/*
 * Runs one catalog window from its definition. The constructor builds the dataset, lookup lists,
 * model, grid, data panel, toolbar wiring and the record saver, and leaves the window browsing. On
 * the first show the lists and rows are loaded and the grid columns declared. Add and edit both
 * pass through editar, which disables the grid and shows the panel; Aceptar saves through the
 * RecordSaver and Cancelar cancels through it, and both end in volverANavegar. sOpcion carries the
 * running operation's word into the log text, and the virtual hooks let a derived window add its
 * own steps.
 */
#include "catalogs/ventanacatalogo.h"
#include "platform/record/closeguard.h"

#include "catalogs/listas.h"
#include "catalogs/modelocatalogo.h"
#include "catalogs/paneldatos.h"
#include "data/dataset.h"
#include "data/errors.h"
#include "data/notices.h"
#include "data/records.h"
#include "exchange/exportargrid.h"
#include "platform/dataset/datasetrecord.h"
#include "platform/dialogs/dialogs.h"
#include "platform/focus/editorfocus.h"
#include "platform/grid/gridview.h"
#include "platform/record/recordsaver.h"
#include "platform/report/imprimirgrid.h"
#include "shell/barrainferior.h"
#include "shell/barrasuperior.h"
#include "shell/permisos.h"
#include "shell/ventanas.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orva::catalogs {
namespace {

// Operation words kept in sOpcion and placed first in the log text.
const QString kAgrega = QStringLiteral("Agrega");
const QString kEdita = QStringLiteral("Edita");
const QString kElimina = QStringLiteral("Elimina");

// A save check fails on a missing, null or blank value: "  " is empty, while 0 is not, since its
// text is "0".
bool vacio(const QVariant& valor) {
    return !valor.isValid() || valor.isNull() || valor.toString().trimmed().isEmpty();
}

} // namespace

TfrmCatalogo::TfrmCatalogo(const DefCatalogo& def, QWidget* parent) : QWidget(parent), def_(def) {
    setObjectName(def.forma);
    setWindowTitle(def.titulo);
    // The window frees itself once closed.
    setAttribute(Qt::WA_DeleteOnClose);

    // The dataset reads nothing here; its statement is prepared and opened in cargar at the first
    // show.
    uDatos = new data::Dataset(nullptr, this);
    uDatos->setObjectName(QStringLiteral("uDatos"));
    listas_ = new ListasCatalogo(def.listas, this);
    modelo_ = new ModeloCatalogo(uDatos, *listas_, this);

    auto* arriba = new QWidget(this);
    arriba->setObjectName(QStringLiteral("PanelTitulo"));
    auto* fila = new QHBoxLayout(arriba);
    lblTitulo = new QLabel(def.etiqueta, arriba);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont grande = lblTitulo->font();
    grande.setBold(true);
    // Title at 1.4 times the label's normal point size, in bold.
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    lblTitulo->setFont(grande);
    FrmBarraSuperior1 = new shell::TFrmBarraSuperior(arriba);
    fila->addWidget(lblTitulo);
    fila->addStretch();
    fila->addWidget(FrmBarraSuperior1);

    cxSplitDatos = new QSplitter(Qt::Vertical, this);
    cxSplitDatos->setObjectName(QStringLiteral("cxSplitDatos"));
    // Neither the grid nor the panel can be dragged down to nothing.
    cxSplitDatos->setChildrenCollapsible(false);
    cxGrid = new platform::GridView(cxSplitDatos);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->setModel(modelo_);
    PanelDatos = new PanelCatalogo(def, *listas_, cxSplitDatos);
    cxSplitDatos->addWidget(cxGrid);
    cxSplitDatos->addWidget(PanelDatos);
    // Extra height goes to the grid, not to the data panel.
    cxSplitDatos->setStretchFactor(0, 1);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(arriba);
    columna->addWidget(cxSplitDatos, 1);

    shell::TFrmBarraSuperior* b = FrmBarraSuperior1;
    connect(b->btnAdd, &QToolButton::clicked, this, &TfrmCatalogo::btnAddClick);
    connect(b->btnEdit, &QToolButton::clicked, this, &TfrmCatalogo::btnEditClick);
    connect(b->btnDelete, &QToolButton::clicked, this, &TfrmCatalogo::btnDeleteClick);
    connect(b->btnRefresh, &QToolButton::clicked, this, &TfrmCatalogo::btnRefreshClick);
    connect(b->btnExporta, &QToolButton::clicked, this, &TfrmCatalogo::btnExportaClick);
    connect(b->btnPrinter, &QToolButton::clicked, this, &TfrmCatalogo::btnPrinterClick);
    // Aceptar and Cancelar live in the data panel's own bottom bar, not in the top toolbar.
    shell::TFrmBarraInferior* abajo = PanelDatos->FrmBarraInferior1;
    connect(abajo->btnPost, &QPushButton::clicked, this, &TfrmCatalogo::btnPostClick);
    connect(abajo->btnCancel, &QPushButton::clicked, this, &TfrmCatalogo::btnCancelClick);

    // Windows that move on with Enter only inside their data panel have it from the
    // start; the others attach it to the whole window when shown.
    if (def.enter == TeclaEnter::Editores)
        (new platform::EditorFocus(this))->watch(PanelDatos);
    // The saver writes the dataset's current row to def.tabla by def.llave, with def.codigo as the
    // code field, reading the editors through the panel's binder.
    guardado_ = std::make_unique<platform::RecordSaver>(*uDatos, &PanelDatos->binder(), def.tabla,
                                                        def.llave, def.codigo);
    // The window starts in browsing, with the data panel and its splitter handle hidden.
    mostrarPanel(false);
}

TfrmCatalogo::~TfrmCatalogo() = default;

QWidget* TfrmCatalogo::editor(const QString& campo) const {
    return PanelDatos->editor(campo);
}

data::Dataset* TfrmCatalogo::lista(const QString& campo) const {
    return listas_->datos(campo);
}

// Show and close -----------------------------------------------------------------------------

void TfrmCatalogo::showEvent(QShowEvent* event) {
    // mostrada_ lets FormShow run on the first show only, so showing the window again does not
    // reload its rows.
    QWidget::showEvent(event);
    if (mostrada_)
        return;
    mostrada_ = true;
    FormShow();
}

void TfrmCatalogo::FormShow() {
    // The module key is taken at show time and used each time aplicarPermisos runs.
    btnPermisos = shell::ModuloActual();
    cargar();
    mostrarPanel(false);
    // Ventana windows get Enter-to-advance over the whole window here; Editores windows already
    // had it on the panel from the constructor.
    if (def_.enter == TeclaEnter::Ventana)
        platform::EditorFocus::install(this);
    aplicarPermisos();
    alMostrar();
}

void TfrmCatalogo::cargar() {
    // A list that cannot be read leaves its editor empty; the rows still load.
    platform::showingErrors([this] { listas_->Cargar(); });
    // Runs whether or not the lists could be read.
    PanelDatos->enlazarListas();
    platform::showingErrors([this] {
        // If opening fails the dataset stays inactive, which btnRefreshClick checks in order to
        // load again.
        PrepararCarga(*uDatos, def_.carga, def_.tabla, def_.filtro);
        uDatos->open();
    });
    // Columns are declared even when loading failed, so the grid keeps its headings.
    declararColumnas();
}

void TfrmCatalogo::declararColumnas() {
    QList<platform::GridColumn> columnas;
    auto agregar = [&columnas](const QString& campo, const QString& titulo) {
        platform::GridColumn c;
        c.fieldName = campo;
        c.caption = titulo;
        columnas << c;
    };
    // Columns listed in the definition replace the default set entirely.
    if (!def_.columnas.isEmpty()) {
        for (const DefColumna& c : def_.columnas)
            agregar(c.campo, c.titulo);
        cxGrid->setColumns(columnas);
        return;
    }
    // Default set: code (when there is one), name, one name column per lookup list, then EActivo.
    // A definition with a code, one list and tieneActivo gives 4 columns.
    if (!def_.codigo.isEmpty())
        agregar(def_.codigo, QStringLiteral("Código"));
    agregar(def_.nombre, def_.tituloNombre);
    for (const DefLista& l : def_.listas)
        agregar(l.columnaNombre, l.tituloColumna);
    if (def_.tieneActivo)
        agregar(QStringLiteral("EActivo"), def_.tituloActivo);
    cxGrid->setColumns(columnas);
}

void TfrmCatalogo::closeEvent(QCloseEvent* event) {
    // An open edit can refuse the close; the ignored event keeps the window open.
    if (!platform::mayClose(platform::openEditOf(this))) {
        event->ignore();
        return;
    }
    // FormClose runs only once the close is accepted.
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmCatalogo::FormClose() {
    // What is still being edited is dropped with the window; its row lock goes with it.
    if (uDatos->state() == data::Dataset::State::Edit ||
        uDatos->state() == data::Dataset::State::Insert)
        uDatos->cancel();
    setAttribute(Qt::WA_DeleteOnClose);
}

// Browsing and editing ----------------------------------------------------------------------

void TfrmCatalogo::mostrarPanel(bool visible) {
    PanelDatos->setVisible(visible);
    // Handle 1 is the bar between grid and panel; hiding it keeps a hidden panel from being
    // dragged open.
    if (cxSplitDatos->count() > 1)
        cxSplitDatos->handle(1)->setVisible(visible);
}

void TfrmCatalogo::editar(const std::function<void()>& preparar, const QString& foco,
                          const QString& opcion) {
    // The grid is disabled so the row cannot be changed while it is being typed.
    cxGrid->setEnabled(false);
    mostrarPanel(true);
    FrmBarraSuperior1->btnAddClick();
    // preparar may throw (alAgregar may stop an add); the append or edit is then undone and the
    // window returns to browsing before the error is shown.
    try {
        preparar();
        PanelDatos->binder().load(platform::DatasetRecord(*uDatos));
    } catch (const std::exception& e) {
        uDatos->cancel();
        volverANavegar();
        platform::dialogs().error(data::errorText(e));
        return;
    }
    // Focus and the operation word are set only once the row is ready in the editors.
    enfocar(foco);
    sOpcion = opcion;
}

void TfrmCatalogo::volverANavegar() {
    cxGrid->setEnabled(true);
    mostrarPanel(false);
    // The toolbar goes back to browsing before the rights are applied again, so the rights have
    // the last say on which buttons are enabled.
    FrmBarraSuperior1->btnActivarClick();
    aplicarPermisos();
    sOpcion.clear();
}

void TfrmCatalogo::aplicarPermisos() {
    if (def_.aplicaPermisos)
        platform::showingErrors([this] { shell::AplicarPermisosBarras(this, btnPermisos); });
}

void TfrmCatalogo::enfocar(const QString& campo) {
    if (QWidget* w = editor(campo))
        w->setFocus(Qt::OtherFocusReason);
}

void TfrmCatalogo::nuevaLlaveYCodigo() {
    // The key, and the code when the catalog has one, are asked for while the row is appended, so
    // the editors show them as it is typed.
    uDatos->setValue(def_.llave, data::SiguienteId(def_.tabla, def_.llave));
    if (!def_.codigo.isEmpty())
        uDatos->setValue(def_.codigo, data::GenerarFolio(def_.tabla, def_.codigo));
}

void TfrmCatalogo::btnAddClick() {
    editar(
        [this] {
            // Order inside an add: append, key and code, EActivo "Si", list defaults, then the
            // window's own alAgregar.
            uDatos->append();
            nuevaLlaveYCodigo();
            if (def_.tieneActivo)
                uDatos->setValue(QStringLiteral("EActivo"), QStringLiteral("Si"));
            for (const DefLista& l : def_.listas)
                if (l.inicial.isValid())
                    uDatos->setValue(l.campo, l.inicial);
            alAgregar();
        },
        def_.foco.isEmpty() ? def_.nombre : def_.foco, kAgrega);
}

void TfrmCatalogo::btnEditClick() {
    // An unopened or empty dataset has no row to edit.
    if (!uDatos->isActive() || uDatos->isEmpty())
        return; // nothing to edit
    editar([this] { uDatos->edit(); }, def_.nombre, kEdita);
}

bool TfrmCatalogo::editando() const {
    return uDatos->state() == data::Dataset::State::Edit ||
           uDatos->state() == data::Dataset::State::Insert;
}

bool TfrmCatalogo::validar() {
    // Checks run in definition order and stop at the first empty field.
    for (const DefValidacion& v : def_.validaciones) {
        if (!vacio(uDatos->value(v.campo)))
            continue;
        platform::dialogs().message(v.mensaje);
        enfocar(v.campo);
        return false;
    }
    return true;
}

QString TfrmCatalogo::textoBitacora(const QString& opcion) {
    // With opcion "Edita", a log label, a logged value "12" and the name "Norte", the text is
    // "Edita" + label + "12 - Norte".
    return opcion + def_.bitacora + uDatos->fieldByName(def_.valorBitacora).asString() +
           QStringLiteral(" - ") + uDatos->fieldByName(def_.nombre).asString();
}

void TfrmCatalogo::btnPostClick() {
    platform::RecordSaver::Steps pasos;
    pasos.validate = [this] { return validar(); };
    // The log text is built only for catalogs that log saves, and it uses the operation word set
    // by editar.
    if (def_.bitacoraAlGuardar)
        pasos.logText = [this] { return textoBitacora(sOpcion); };
    try {
        // A false result (a failed check) leaves the window in editing, with nothing announced.
        if (!guardado_->save(pasos))
            return;
    } catch (const std::exception& e) {
        // Still editing, with everything as typed: "Aceptar" again once the cause is gone.
        platform::dialogs().error(data::errorText(e));
        return;
    }
    // Other windows showing this table are told before this one returns to browsing and runs
    // trasGuardar.
    emit data::changeNotices().tableChanged(def_.tabla);
    volverANavegar();
    trasGuardar();
}

void TfrmCatalogo::btnCancelClick() {
    // A failed cancel is shown, but the window returns to browsing all the same.
    platform::showingErrors([this] { guardado_->cancel(); });
    volverANavegar();
    trasCancelar();
}

// Delete, refresh, export, print -------------------------------------------------------------

void TfrmCatalogo::btnDeleteClick() {
    if (!uDatos->isActive() || uDatos->isEmpty())
        return;
    if (!platform::dialogs().confirm(QStringLiteral("¿Desea eliminar el registro seleccionado?")))
        return;
    // The word is set only while remove runs and is cleared on every way out below.
    sOpcion = kElimina;
    try {
        // The log text is built before the row goes, while its value and name can still be read.
        guardado_->remove(textoBitacora(kElimina));
    } catch (const data::DatabaseError& e) {
        sOpcion.clear();
        // A row other rows refer to: the catalog's own words, else the general Spanish
        // one; the server's text stays in the error catalogue.
        if (e.isReferenced()) {
            platform::dialogs().warning(def_.avisoEliminar.isEmpty() ? data::errorText(e)
                                                                     : def_.avisoEliminar);
            return;
        }
        // Any other database error goes to the general error handler under this window's name and
        // the "Eliminar" operation.
        data::ManejarError(e, objectName(), QStringLiteral("Eliminar"), 0);
        return;
    } catch (const std::exception& e) {
        sOpcion.clear();
        platform::dialogs().error(data::errorText(e));
        return;
    }
    sOpcion.clear();
    // Only a delete that got through is announced and followed by trasEliminar.
    emit data::changeNotices().tableChanged(def_.tabla);
    trasEliminar();
}

void TfrmCatalogo::btnRefreshClick() {
    // A window opened while the server was down has nothing open yet: Refrescar loads it.
    if (!uDatos->isActive()) {
        cargar();
        return;
    }
    // An open dataset is read again in place; a failure is shown and the rows stay as they were.
    platform::showingErrors([this] { uDatos->refresh(); });
}

void TfrmCatalogo::btnExportaClick() {
    platform::showingErrors([this] { exchange::ExportarGridExcel(*cxGrid); });
}

void TfrmCatalogo::btnPrinterClick() {
    // Catalogs with no print title do not print.
    if (def_.tituloImpresion.isEmpty())
        return;
    platform::showingErrors([this] { platform::ImprimirGrid(*cxGrid, def_.tituloImpresion); });
}

} // namespace orva::catalogs
