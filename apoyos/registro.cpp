/*
 * Registers the form name of TfrmApoyo with the shell, paired with a factory that creates a new
 * TfrmApoyo at each call.
 */
#include "apoyos/registro.h"

#include "apoyos/apoyo.h"
#include "shell/ventanas.h"

namespace orva::apoyos {

void RegistrarApoyos() {
    shell::RegistrarVentana(QLatin1String(TfrmApoyo::Forma),
                            [] { return static_cast<QWidget*>(new TfrmApoyo); });
}

} // namespace orva::apoyos
