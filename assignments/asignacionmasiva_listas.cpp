// The mass assignment's lists: the holders, the assignments under the focused one, the
// list commands of the toolbar, and the four buttons that open the leader-change dialog.
#include "assignments/asignacionmasiva.h"
#include "assignments/cambiarlideres.h"
#include "assignments/consultas.h"

#include "data/binding.h"
#include "data/errors.h"
#include "data/session.h"
#include "exchange/exportargrid.h"
#include "platform/dialogs/dialogs.h"
#include "platform/grid/gridview.h"
#include "platform/report/imprimirgrid.h"
#include "shell/barrasuperior.h"
#include "shell/ventanas.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeView>

namespace orva::assignments {

namespace {

/// How the assignments under a holder are read, by the holder's position.
struct DefTitular {
    // Compared with the focused holder's IdCargo. Only 1, 2 and 3 have an entry.
    int idCargo;
    const char* parametros; ///< bound with the holder's IdPersonal and -1
    const char* resaltada;  ///< the right grid's column that points to the holder
    ModoCambio modo;        ///< whose button is the one enabled
};

// A position with no entry here, including 0 for an empty list, makes Titular return nullptr.
constexpr DefTitular kTitulares[] = {
    {1, "IdLider, IdEstructura", "Lider", ModoCambio::Lider},
    {2, "IdCoordinador,  IdEstructura", "Coordinador", ModoCambio::Coordinador},
    {3, "IdActivista,  IdEstructura", "Activista", ModoCambio::Activista},
};

// A linear search over the table, returning nullptr when nothing matches. DetalleColaboradores
// treats that as "leave everything as it is".
const DefTitular* Titular(int idCargo) {
    for (const DefTitular& def : kTitulares)
        if (def.idCargo == idCargo)
            return &def;
    return nullptr;
}

// The same statement name is used by DetalleColaboradores to open the list and by CopiarLista to
// copy it, so the copy reads the same rows the grid shows.
const char* const kLista = "activ_asignaciones_activistas_lideres";

} // namespace

// abierta_ limits FormShow to the first show. Showing the window again, for example after it was
// minimised, keeps the lists and the filter as they were.
void TfrmAsignacion_masiva::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!abierta_) {
        abierta_ = true;
        FormShow();
    }
}

// Order matters here. The structures are read first, because they give the filter and the label.
// Then the holders are read, and focus goes to the first one. Only after cargando_ is cleared are
// the holder's assignments read, once.
void TfrmAsignacion_masiva::FormShow() {
    // This window does not apply the module rights.
    const QVariant usuario = data::sesion().IdUsuarioActual;
    bool sinEstructuras = false;
    cargando_ = true;
    // If a read throws, the rest of the lambda is skipped. sinEstructuras then stays false, so no
    // "no structures" message appears, and uCargos may stay closed; btnRefreshClick checks for
    // exactly that.
    platform::showingErrors([&] {
        Abrir(zUsuariosEstructuras, "activ_usuarios_estructuras", QStringLiteral("IdUsuario"),
              {usuario});
        const EstructurasUsuario estructuras = LeerEstructurasUsuario(zUsuariosEstructuras);
        filtroEstructuras_ = estructuras.filtro;
        sinEstructuras = estructuras.nombres.isEmpty();
        cxLblEstructuras->setText(sinEstructuras
                                      ? QStringLiteral("ESTRUCTURAS ASIGNADAS: [ NINGUNA ]")
                                      : QStringLiteral("ESTRUCTURAS ASIGNADAS: [") +
                                            estructuras.nombres.join(QStringLiteral(" ,")) + u']');
        // The label may be cut to the window's width, so the tooltip keeps the full text.
        cxLblEstructuras->setToolTip(cxLblEstructuras->text());
        Abrir(uCargos, "activ_asignaciones_lideres",
              QStringLiteral("IdCargo,EActualMov,IdEstructura,IdUsuario"),
              {4, QStringLiteral("Si"), 0, usuario});
    });
    if (sinEstructuras)
        platform::dialogs().error(
            QStringLiteral("El administrador no ha asignado Estructuras para este Usuario!"));
    // Focus goes to the first holder, which becomes the one DetalleColaboradores reads.
    if (uCargos.isActive() && !uCargos.isEmpty())
        uCargos.first();
    cargando_ = false;
    DetalleColaboradores();
    FrmBarraSuperior1->btnActivarClick();
    // The position groups start open.
    cxGridViewCargos->expandAll();
}

// Returns 0 when the list is closed or empty. 0 matches no entry in kTitulares, so no assignments
// are read.
int TfrmAsignacion_masiva::cargoEnfocado() {
    if (!uCargos.isActive() || uCargos.isEmpty())
        return 0;
    return static_cast<int>(uCargos.fieldByName(QStringLiteral("IdCargo")).asInteger());
}

void TfrmAsignacion_masiva::DetalleColaboradores() {
    // The highlight is cleared first. For an unknown position, no column stands out, even though
    // the old rows stay.
    resaltada_.clear();
    columnaResaltada_ = -1;
    const DefTitular* def = Titular(cargoEnfocado());
    if (def) {
        const QString parametros = QString::fromLatin1(def->parametros);
        // These values are bound in the order of parametros: the holder's IdPersonal first, then
        // -1.
        const QVariantList valores{uCargos.value(QStringLiteral("IdPersonal")), -1};
        platform::showingErrors([&] {
            Abrir(uAsignaciones, kLista, parametros, valores);
            // The binding is stored only after Abrir returns without throwing, so CopiarLista
            // always copies the last binding that actually opened.
            parametros_ = parametros;
            valores_ = valores;
        });
        resaltada_ = QLatin1String(def->resaltada);
        // This can be -1 if the grid has no column of that name; the cell style then highlights
        // nothing.
        columnaResaltada_ = cxGridViewAsignaciones->column(resaltada_);
        // Only the button of the focused holder's kind is enabled. For example, a focused
        // coordinator (IdCargo 2) enables cxAsignarCoordinador alone.
        cxAsignarLider->setEnabled(def->modo == ModoCambio::Lider);
        cxAsignarCoordinador->setEnabled(def->modo == ModoCambio::Coordinador);
        cxAsignarActivista->setEnabled(def->modo == ModoCambio::Activista);
    }
    // Any other position leaves the rows and the buttons as they were.
    cxAsignarEstructura->setEnabled(true);
    // Repaints the cells, so the style picks up the new highlighted column even when the rows did
    // not change.
    cxGridViewAsignaciones->treeView()->viewport()->update();
}

QList<FilaAsignada> TfrmAsignacion_masiva::filasSeleccionadas() const {
    QList<FilaAsignada> filas;
    if (!uAsignaciones.isActive())
        return filas;
    // The column indexes are looked up once, not for each row. IdPersonal and IdEstructura may be
    // missing from the list; those values then stay invalid QVariants.
    const int llave = uAsignaciones.fieldIndex(QStringLiteral("IdAsignacion"));
    const int nombre = uAsignaciones.fieldIndex(QStringLiteral("SNombreCompleto"));
    const int persona = uAsignaciones.fieldIndex(QStringLiteral("IdPersonal"));
    const int estructura = uAsignaciones.fieldIndex(QStringLiteral("IdEstructura"));
    // The rows come in the order selectedSourceRows gives them, which is the grid's order.
    for (int fila : cxGridViewAsignaciones->selectedSourceRows())
        filas << FilaAsignada{
            uAsignaciones.valueAt(fila, llave), uAsignaciones.valueAt(fila, nombre).toString(),
            persona >= 0 ? uAsignaciones.valueAt(fila, persona) : QVariant(),
            estructura >= 0 ? uAsignaciones.valueAt(fila, estructura) : QVariant()};
    return filas;
}

void TfrmAsignacion_masiva::CopiarLista(data::Dataset& copia) const {
    // parametros_ stays empty until DetalleColaboradores first opens the list without error. Until
    // then, any copy is refused with data::Exception.
    if (parametros_.isEmpty())
        throw data::Exception(QStringLiteral("No hay una lista de asignaciones abierta."));
    Asignar(copia, kLista);
    data::FiltrarConsulta(copia, parametros_, valores_);
}

void TfrmAsignacion_masiva::ReleerAsignaciones() {
    // A closed list is left closed; only an open one is read again, with its same binding.
    if (uAsignaciones.isActive())
        platform::showingErrors([&] { uAsignaciones.refresh(); });
    // After the list is read again: reading it selects the focused row anew.
    cxGridViewAsignaciones->treeView()->clearSelection();
}

// Each click makes a new dialog, owned by this window. The module is set before Configurar reads
// anything. With no holder focused, the dialog gets invalid values for the person and the
// structure.
TfrmCambiar_Lideres* TfrmAsignacion_masiva::abrirDialogo(ModoCambio modo) {
    auto* dialogo = new TfrmCambiar_Lideres(this);
    shell::setModuloActual(QStringLiteral("dxAsignaciones"));
    const bool hayTitular = uCargos.isActive() && !uCargos.isEmpty();
    dialogo->Configurar(modo, hayTitular ? uCargos.value(QStringLiteral("IdPersonal")) : QVariant(),
                        hayTitular ? uCargos.value(QStringLiteral("IdEstructura")) : QVariant(),
                        filtroEstructuras_);
    dialogo->show();
    return dialogo;
}

void TfrmAsignacion_masiva::cxAsignarLiderClick() {
    abrirDialogo(ModoCambio::Lider);
}

void TfrmAsignacion_masiva::cxAsignarCoordinadorClick() {
    abrirDialogo(ModoCambio::Coordinador);
}

void TfrmAsignacion_masiva::cxAsignarActivistaClick() {
    abrirDialogo(ModoCambio::Activista);
}

void TfrmAsignacion_masiva::cxAsignarEstructuraClick() {
    abrirDialogo(ModoCambio::Estructura);
}

void TfrmAsignacion_masiva::btnAddClick() {
    // Only records the action; nothing is opened or written here. accion() exposes it.
    sAccion = QStringLiteral("Agrega");
}

void TfrmAsignacion_masiva::btnEditClick() {
    sAccion = QStringLiteral("Edita");
}

// If both left-hand datasets are open, only the right list is handled. It is read again if open,
// or opened for the focused holder if not.
void TfrmAsignacion_masiva::btnRefreshClick() {
    // A window opened while the server was gone never read its holders: both lists are
    // read as at opening, not only the one on the right.
    if (!zUsuariosEstructuras.isActive() || !uCargos.isActive()) {
        FormShow();
        return;
    }
    if (uAsignaciones.isActive())
        platform::showingErrors([&] { uAsignaciones.refresh(); });
    else
        DetalleColaboradores();
}

void TfrmAsignacion_masiva::btnExportaClick() {
    // Exports the assignments grid only, not the holders.
    platform::showingErrors([&] { exchange::ExportarGridExcel(*cxGridViewAsignaciones); });
}

void TfrmAsignacion_masiva::btnPrinterClick() {
    platform::showingErrors([&] {
        platform::ImprimirGrid(*cxGridViewAsignaciones, QStringLiteral("Módulo de Asignaciones"));
    });
}

} // namespace orva::assignments
