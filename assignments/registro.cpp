/*
 * Registers the three assignment windows under their Forma names, each with a factory that creates
 * a new window when the shell asks for it.
 */
#include "assignments/registro.h"

#include "assignments/asignaciones.h"
#include "assignments/asignacionmasiva.h"
#include "assignments/historial.h"
#include "shell/ventanas.h"

namespace orva::assignments {

void RegistrarAsignaciones() {
    // Each factory casts to QWidget* so all three lambdas return the same type that
    // RegistrarVentana stores.
    shell::RegistrarVentana(QString::fromLatin1(TfrmAsignaciones::Forma),
                            [] { return static_cast<QWidget*>(new TfrmAsignaciones); });
    shell::RegistrarVentana(QString::fromLatin1(TfrmAsignaciones_historial::Forma),
                            [] { return static_cast<QWidget*>(new TfrmAsignaciones_historial); });
    shell::RegistrarVentana(QString::fromLatin1(TfrmAsignacion_masiva::Forma),
                            [] { return static_cast<QWidget*>(new TfrmAsignacion_masiva); });
}

} // namespace orva::assignments
