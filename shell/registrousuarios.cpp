/*
 * Registers the three user-administration windows by form name, each with a factory that builds a
 * new window. Only frmAsignacionEstructuras passes the extra false argument.
 */
#include "shell/registrousuarios.h"

#include "shell/asignacionestructuras.h"
#include "shell/roles.h"
#include "shell/usuarios.h"
#include "shell/ventanas.h"

namespace orva::shell {

void RegistrarUsuarios() {
    RegistrarVentana(QLatin1String(TfrmUsuario::Forma), [] { return new TfrmUsuario; });
    RegistrarVentana(QLatin1String(TfrmRoles::Forma), [] { return new TfrmRoles; });
    RegistrarVentana(
        QLatin1String(TfrmAsignacionEstructuras::Forma),
        [] { return new TfrmAsignacionEstructuras; }, false);
}

} // namespace orva::shell
