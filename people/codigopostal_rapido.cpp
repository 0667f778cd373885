// The "+" beside the postal code: a postal code missing from the catalog is added without
// leaving the person being typed.
#include "data/binding.h"
#include "data/catalog.h"
#include "data/connection.h"
#include "data/errors.h"
#include "data/records.h"
#include "people/colaboradores.h"
#include "platform/dialogs/dialogs.h"
#include "platform/editors/dblookup.h"
#include "platform/editors/delphimask.h"
#include "shell/ventanas.h"

#include <QRegularExpression>
#include <QToolButton>

namespace orva::people {
namespace {

const QString kVentanaCodigos = QStringLiteral("frmCodigosPostales");

/// Opens the postal-code catalog window with this window's filter and starts an add
/// there. False when that window is not part of the program.
bool AgregarEnCatalogo(const data::Dataset& propios) {
    // When the catalog window is not registered, this returns false and the caller falls back to
    // asking for the code in a dialog.
    if (!shell::VentanaRegistrada(kVentanaCodigos))
        return false;
    // If the catalog window is already open, it is only shown: no filter is copied and no add is
    // started.
    if (shell::MostrarSiAbierta(kVentanaCodigos))
        return true;
    QWidget* ventana = shell::AbrirVentana(kVentanaCodigos);
    // If the window could not be created, this still returns true, so no dialog is offered in its
    // place.
    if (!ventana)
        return true;
    try {
        // The catalog's list, found by object name, takes this window's filter and filtered state
        // so it shows the same codes. A failure here is swallowed and the window stays unfiltered.
        if (auto* lista = ventana->findChild<data::Dataset*>(QStringLiteral("uCodigoPostal"))) {
            lista->setFilter(propios.filter());
            lista->setFiltered(propios.isFiltered());
        }
    } catch (const std::exception&) {
        // The catalog window opens unfiltered.
    }
    // Clicking its add button starts a new row as if the user had pressed it.
    if (auto* agregar = ventana->findChild<QToolButton*>(QStringLiteral("btnAdd")))
        agregar->click();
    return true;
}

} // namespace

void TfrmColaboradores::cxButton1Click() {
    // This acts only while the record is being edited, because the dialog path writes the chosen
    // code into uColaboradores.
    if (!editando())
        return;
    platform::showingErrors([&] {
        if (!AgregarEnCatalogo(uCodigosPostales))
            agregarCodigoPostal();
    });
}

void TfrmColaboradores::agregarCodigoPostal() {
    platform::InputOptions opciones;
    // The mask string is converted to a Qt input mask before the dialog uses it.
    opciones.inputMask = platform::translateDelphiMask(QStringLiteral("00000;1;_")).qtMask;
    const std::optional<QString> respuesta = platform::dialogs().input(
        QStringLiteral("Código Postal"), QStringLiteral("Nuevo código postal:"), opciones);
    // If the dialog is cancelled, nothing changes.
    if (!respuesta)
        return;
    const QString codigo = respuesta->trimmed();
    static const QRegularExpression kCinco(QStringLiteral("^[0-9]{5}$"));
    // The trimmed answer must be exactly five digits, so a partly filled mask is rejected here
    // with a message.
    if (!kCinco.match(codigo).hasMatch()) {
        platform::dialogs().message(QStringLiteral("El código postal debe tener 5 dígitos."));
        return;
    }
    QVariant id;
    // A code already in the catalog is not added again; its id goes into the record exactly as a
    // new one would.
    if (uCodigosPostales.locate(QStringLiteral("SCodigoPostal"), codigo)) {
        id = uCodigosPostales.value(QStringLiteral("IdCodigoPostal"));
        platform::dialogs().information(
            QStringLiteral("El código postal %1 ya está en el catálogo.").arg(codigo));
    } else {
        data::Dataset nuevo(&data::connection().Uconnection);
        if (!data::AsignarConsulta(&nuevo, QStringLiteral("master_codigo_postal"),
                                   QStringLiteral("UPDATE"), true))
            throw data::Exception(
                QStringLiteral("No se encontró la consulta SQL master_codigo_postal"));
        data::FiltrarConsulta(nuevo, QStringLiteral("IdCodigoPostal,EActivo"), {0, -1});
        nuevo.open();
        nuevo.append();
        // The new row takes the table's next key and next folio, both read from the server at this
        // moment.
        id = data::SiguienteId(QStringLiteral("master_codigo_postal"),
                               QStringLiteral("IdCodigoPostal"));
        nuevo.setValue(QStringLiteral("IdCodigoPostal"), id);
        nuevo.setValue(
            QStringLiteral("SCodigo"),
            data::GenerarFolio(QStringLiteral("master_codigo_postal"), QStringLiteral("SCodigo")));
        nuevo.setValue(QStringLiteral("SCodigoPostal"), codigo);
        nuevo.setValue(QStringLiteral("EActivo"), QStringLiteral("Si"));
        nuevo.post(); // applied at once
        data::RegistrarBitacora(QStringLiteral("Agrega Código Postal - ") + codigo);
        // The list is reread so the lookup can offer the new code, and is then positioned on it.
        uCodigosPostales.refresh();
        uCodigosPostales.locate(QStringLiteral("IdCodigoPostal"), id);
    }
    // The id is written both into the record and into the lookup box, so the open edit shows it at
    // once.
    uColaboradores.setValue(QStringLiteral("IdCodigoPostal"), id);
    lcbCodigoPostal->setEditorValue(id);
}

} // namespace orva::people
