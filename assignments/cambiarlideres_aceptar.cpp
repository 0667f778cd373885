// "Aceptar" of the leader-change dialog: the rows selected in the mass assignment written
// off the window's thread, then the list read again and the user told of a refusal.
#include "assignments/asignacionmasiva.h"
#include "assignments/cambiarlideres.h"

#include "data/connection.h"
#include "platform/dialogs/dialogs.h"
#include "platform/editors/dblookup.h"
#include "platform/progress/backgroundwork.h"

namespace orva::assignments {

namespace {

/// The list stands on the row its box shows (none chosen: where it stands, the first).
void SituarEn(data::Dataset& lista, const char* llave, const QVariant& elegido) {
    if (elegido.isValid())
        lista.locate(QLatin1String(llave), elegido);
}

} // namespace

std::optional<Reasignacion> TfrmCambiar_Lideres::preparar(const QList<FilaAsignada>& filas) {
    const DefModo& def = Modo(modo_);
    Reasignacion r;
    r.columna = QLatin1String(def.columna);
    r.filas = filas;
    r.columnaTitular = masiva_->columnaTitular();
    r.titular = titular_;
    if (modo_ == ModoCambio::Estructura) {
        if (!uAsignar_estructura.isActive() || uAsignar_estructura.isEmpty()) {
            platform::dialogs().error(QStringLiteral("No hay una estructura activa a la cual "
                                                     "asignar los registros seleccionados."));
            return std::nullopt;
        }
        SituarEn(uAsignar_estructura, "IdEstructura", cxAsignarEstructura->editorValue());
        r.valor = uAsignar_estructura.value(QStringLiteral("IdEstructura"));
        r.bitacora = QString::fromUtf8(def.bitacora) +
                     uAsignar_estructura.fieldByName(QStringLiteral("SDescripcion")).asString() +
                     QStringLiteral(" a Colaborador ");
        return r;
    }
    // The rows shown on the right are those of the holder focused on the left; a holder
    // of another position would take a person of this one into the wrong column.
    if (masiva_->cargoEnfocado() != def.idCargo) {
        platform::dialogs().error(
            QStringLiteral("El titular elegido en Asignaciones Masivas no tiene la posición de "
                           "esta asignación; ábrala de nuevo con el botón de su posición."));
        return std::nullopt;
    }
    if (!uAsignar_lider.isActive() || uAsignar_lider.isEmpty()) {
        platform::dialogs().error(
            QStringLiteral("La estructura no tiene a quién asignar los registros seleccionados."));
        return std::nullopt;
    }
    SituarEn(uAsignar_lider, "IdPersonal", cxAsignarLider->editorValue());
    r.valor = uAsignar_lider.value(QStringLiteral("IdPersonal"));
    const QString palabra = QString::fromUtf8(def.palabra);
    if (r.valor.toString() == titular_.toString()) {
        platform::dialogs().error(QStringLiteral("El nuevo ") + palabra +
                                  QStringLiteral(" es el mismo que el actual; elija otro."));
        return std::nullopt;
    }
    for (const FilaAsignada& fila : filas)
        if (fila.idPersonal.isValid() && fila.idPersonal.toString() == r.valor.toString()) {
            platform::dialogs().error(MensajePropioSuperior(fila.nombre, palabra));
            return std::nullopt;
        }
    r.bitacora = QString::fromUtf8(def.bitacora) +
                 uAsignar_lider.fieldByName(QStringLiteral("SNombreCompleto")).asString() +
                 QStringLiteral(" a Colaborador ");
    return r;
}

ResultadoReasignacion TfrmCambiar_Lideres::escribir(const Reasignacion& r) {
    // The rows are written through a dataset of their own on a worker thread: the grid
    // keeps painting its rows meanwhile, the strip counts and offers "Cancelar", and the
    // program takes no other input until the run ends (nothing else uses the connection).
    data::Dataset copia(&data::connection().Uconnection);
    masiva_->CopiarLista(copia);
    ResultadoReasignacion res;
    platform::runInBackground(
        [&](platform::WorkControl& control) {
            control.setTotal(static_cast<int>(r.filas.size()));
            res = Reasignar(copia, r, &control);
        },
        masiva_->panelProgreso, masiva_);
    return res;
}

void TfrmCambiar_Lideres::cxAceptarClick() {
    if (!masiva_) {
        close();
        return;
    }
    const QList<FilaAsignada> filas = masiva_->filasSeleccionadas();
    std::optional<Reasignacion> r;
    if (!filas.isEmpty()) {
        r = preparar(filas);
        if (!r)
            return;
    }
    ResultadoReasignacion res;
    const bool escrito = platform::showingErrors([&] {
        if (r)
            res = escribir(*r);
    });
    masiva_->ReleerAsignaciones();
    if (!escrito)
        return;
    if (res.fallida >= 0) {
        platform::dialogs().error(MensajeReasignacionInterrumpida(*r, res));
        return;
    }
    if (res.cancelada) {
        platform::dialogs().warning(MensajeReasignacionCancelada(*r, res));
        return;
    }
    if (r && !res.ajenas.isEmpty())
        platform::dialogs().warning(MensajeRegistrosAjenos(*r, res));
    close();
}

void TfrmCambiar_Lideres::cxCancelarClick() {
    close();
}

} // namespace orva::assignments
