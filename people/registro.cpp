#include "people/registro.h"

#include "people/colaboradores.h"
#include "people/confbiometrico.h"
#include "people/credenciales.h"
#include "shell/ventanas.h"

namespace orva::people {

void RegistrarPersonas() {
    // The photo viewer belongs to its collaborator window and is not opened by name.
    shell::RegistrarVentana(QStringLiteral("frmColaboradores"),
                            [] { return new TfrmColaboradores; });
    shell::RegistrarVentana(QLatin1String(TfrmColaboradores_vigencia::Forma),
                            [] { return new TfrmColaboradores_vigencia; });
    shell::RegistrarVentana(QLatin1String(TfrmColaboradores_tramite::Forma),
                            [] { return new TfrmColaboradores_tramite; });
    // Not a child of the main window: every opening makes a new one, and the program's
    // reference follows the newest.
    shell::RegistrarVentana(
        QLatin1String(TFrmConfBiometrico::Forma), [] { return NuevaConfBiometrico(); }, false);
}

} // namespace orva::people
