/*
 * Registers, under the form name frmCasillas, a factory that makes a new polling-station window.
 */
#include "casillas/registro.h"

#include "casillas/casillas.h"
#include "shell/ventanas.h"

namespace orva::casillas {

void RegistrarCasillas() {
    shell::RegistrarVentana(QLatin1String(TfrmCasillas::Forma),
                            [] { return static_cast<QWidget*>(new TfrmCasillas); });
}

} // namespace orva::casillas
