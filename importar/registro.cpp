/*
 * Registers, under the window's form name, a factory that creates a new import window whenever it
 * is called.
 */
#include "importar/registro.h"

#include "importar/importardatos.h"
#include "shell/ventanas.h"

namespace orva::importar {

void RegistrarImportacion() {
    shell::RegistrarVentana(QString::fromLatin1(TfrmImportarDatos_Roziradad::Forma),
                            [] { return static_cast<QWidget*>(new TfrmImportarDatos_Roziradad); });
}

} // namespace orva::importar
