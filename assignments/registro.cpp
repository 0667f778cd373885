#include "assignments/registro.h"

#include "assignments/asignaciones.h"
#include "assignments/historial.h"
#include "shell/ventanas.h"

namespace orva::assignments {

void RegistrarAsignaciones() {
    shell::RegistrarVentana(QString::fromLatin1(TfrmAsignaciones::Forma),
                            [] { return static_cast<QWidget*>(new TfrmAsignaciones); });
    shell::RegistrarVentana(QString::fromLatin1(TfrmAsignaciones_historial::Forma),
                            [] { return static_cast<QWidget*>(new TfrmAsignaciones_historial); });
}

} // namespace orva::assignments
