#include "shell/registrousuarios.h"

#include "shell/usuarios.h"
#include "shell/ventanas.h"

namespace orva::shell {

void RegistrarUsuarios() {
    RegistrarVentana(QLatin1String(TfrmUsuario::Forma), [] { return new TfrmUsuario; });
}

} // namespace orva::shell
