// The grid's context menu: a person chosen as leader, coordinator, independent
// coordinator or activist is written into every selected row, one save and one log entry
// per row, with the progress strip moving as they go.
#include "assignments/asignaciones.h"
#include "assignments/cambiarlideres_escritura.h"
#include "data/errors.h"
#include "platform/dialogs/dialogs.h"
#include "platform/grid/gridview.h"
#include "platform/progress/progressstrip.h"

#include <QAction>
#include <QTreeView>

namespace orva::assignments {
namespace {
std::size_t Indice(Rol rol) {
    return static_cast<std::size_t>(rol);
}
} // namespace

void TfrmAsignaciones::PopupMenuOpcionesPopup() {
    for (std::size_t i = 0; i < accionesRol.size(); ++i) {
        const bool elegido = elegidos_[i] != 0;
        accionesRol[i][0]->setEnabled(!elegido);
        accionesRol[i][1]->setEnabled(elegido);
    }
}

void TfrmAsignaciones::SeleccionarRol(Rol rol) {
    if (editando() || !uAsignaciones.isActive() || uAsignaciones.isEmpty())
        return;
    elegidos_[Indice(rol)] =
        static_cast<int>(uAsignaciones.fieldByName(QStringLiteral("IdPersonal")).asInteger());
    nombresElegidos_[Indice(rol)] =
        uAsignaciones.fieldByName(QStringLiteral("SNombreCompleto")).asString();
}

void TfrmAsignaciones::OmitirRol(Rol rol) {
    elegidos_[Indice(rol)] = 0;
}

void TfrmAsignaciones::AplicarRol(Rol rol) {
    const int persona = elegidos_[Indice(rol)];
    if (persona == 0 || editando() || !uAsignaciones.isActive())
        return;
    const DefRol& def = TablaRoles()[Indice(rol)];
    // The rows by key: each save reads its row again, which may move the others.
    QVariantList filas;
    const int llave = uAsignaciones.fieldIndex(QStringLiteral("IdAsignacion"));
    const int idPersona = uAsignaciones.fieldIndex(QStringLiteral("IdPersonal"));
    const int nombre = uAsignaciones.fieldIndex(QStringLiteral("SNombreCompleto"));
    for (int fila : cxGridViewAsignaciones->selectedSourceRows()) {
        // Nobody is his own superior: the whole selection waits until that row leaves it.
        if (uAsignaciones.valueAt(fila, idPersona).toInt() == persona) {
            platform::dialogs().error(MensajePropioSuperior(
                uAsignaciones.valueAt(fila, nombre).toString(), QString::fromUtf8(def.palabra)));
            return;
        }
        filas << uAsignaciones.valueAt(fila, llave);
    }
    const int total = static_cast<int>(filas.size());
    panelProgreso->show(true);
    platform::RecordSaver guardar(uAsignaciones, nullptr);
    bool completo = true;
    for (const QVariant& id : filas) {
        try {
            if (!uAsignaciones.locate(QStringLiteral("IdAsignacion"), id))
                continue;
            uAsignaciones.edit();
            uAsignaciones.setValue(QLatin1String(def.columna), persona);
            platform::RecordSaver::Steps pasos;
            // The row's name column for the role as it reads once saved: the superior
            // chosen (the list shows the earlier one until it is read again).
            pasos.logText = [this, &def, rol] {
                return QStringLiteral("Asignación ") + QString::fromUtf8(def.palabra) + u' ' +
                       nombresElegidos_[Indice(rol)] + QStringLiteral(" - Promovido ") +
                       uAsignaciones.fieldByName(QStringLiteral("SNombreCompleto")).asString();
            };
            guardar.save(pasos);
        } catch (const std::exception& error) {
            guardar.cancel();
            panelProgreso->show(false);
            platform::dialogs().error(data::errorText(error));
            completo = false;
            break;
        }
        // By rows, so that more than a hundred still move the bar.
        panelProgreso->advance(1, total, 0);
    }
    if (completo)
        platform::dialogs().information(QStringLiteral("Proceso terminado con éxito."));
    releerLista();
    // After the list is read again: reading it selects the focused row anew.
    cxGridViewAsignaciones->treeView()->clearSelection();
    panelProgreso->show(false);
    if (completo) // after a refusal the choice stays, to apply again once the cause is gone
        elegidos_[Indice(rol)] = 0;
}

} // namespace orva::assignments
