// Starting and ending an add or an edit, the paperwork rules, the voter-key look-up and
// the fingerprint entry points of the collaborator window.
#include "data/binding.h"
#include "data/catalog.h"
#include "data/connection.h"
#include "data/errors.h"
#include "data/records.h"
#include "data/styles.h"
#include "people/colaboradores.h"
#include "people/confbiometrico.h"
#include "platform/dataset/datasetrecord.h"
#include "platform/dialogs/dialogs.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dblookup.h"
#include "platform/editors/dbmaskedit.h"
#include "platform/editors/dbswitch.h"
#include "platform/grid/gridview.h"
#include "shell/barrasuperior.h"
#include "shell/permisos.h"

#include <QDate>
#include <QLabel>
#include <QPointer>
#include <QSplitter>

namespace orva::people {
namespace {

/// The section kept for people whose credential is in paperwork.
constexpr int kSeccionTramite = 44;

/// The logged-in user's EAdmin ("No" for users who are not administrators); empty when
/// the session has no user row (the administrator's own path).
QString EAdminActual() {
    // An inactive or empty user dataset, or one without the EAdmin field, gives empty text;
    // btnEditClick then treats the user as an administrator because it only restricts on "No".
    data::Dataset& usuario = data::connection().uUsuario;
    if (!usuario.isActive() || usuario.isEmpty())
        return {};
    const data::Field campo = usuario.findField(QStringLiteral("EAdmin"));
    return campo.isValid() ? campo.asString() : QString();
}

} // namespace

// Both adding and editing count, so every rule guarded by this also applies to a new row.
bool TfrmColaboradores::editando() const {
    return uColaboradores.state() == data::Dataset::State::Edit ||
           uColaboradores.state() == data::Dataset::State::Insert;
}

// The voter key read from the server is kept empty on insert, so a new person has nothing stored
// to compare with. The key box colour is reset on every load.
void TfrmColaboradores::cargarEditores() {
    platform::DatasetRecord registro(uColaboradores);
    binder_.load(registro);
    ineLeido_ = uColaboradores.state() == data::Dataset::State::Insert
                    ? QString()
                    : uColaboradores.fieldByName(QStringLiteral("SINE")).asString();
    pintarINE(data::estilos::cxNormal);
}

void TfrmColaboradores::btnAddClick() {
    try {
        // With the list not open, for example after a failed opening, nothing happens.
        if (!uColaboradores.isActive())
            return;
        foto_.LimpiarFotoPendiente();
        uColaboradores.append();
        // An inactive or empty list gives a null key instead of a throw, so the new row still gets
        // its other defaults.
        const auto llave = [](data::Dataset& lista, const char* campo) -> QVariant {
            if (!lista.isActive() || lista.isEmpty())
                return {};
            return lista.fieldByName(QLatin1String(campo)).value();
        };
        uColaboradores.setValue(QStringLiteral("Activo"), QStringLiteral("Si"));
        uColaboradores.setValue(
            QStringLiteral("SCodigo"),
            data::GenerarFolio(QStringLiteral("master_personal"), QStringLiteral("SCodigo")));
        uColaboradores.setValue(QStringLiteral("FechaAlta"), QDate::currentDate());
        uColaboradores.setValue(QStringLiteral("ESexo"), QStringLiteral("Hombre"));
        uColaboradores.setValue(QStringLiteral("ETramiteINE"), QStringLiteral("No"));
        uColaboradores.setValue(QStringLiteral("IdCodigoPostal"),
                                llave(uCodigosPostales, "IdCodigoPostal"));
        uColaboradores.setValue(QStringLiteral("IdLocalidad"), llave(uLocalidades, "IdLocalidad"));
        uColaboradores.setValue(QStringLiteral("IdMunicipio"), llave(uMunicipios, "IdMunicipio"));
        uColaboradores.setValue(QStringLiteral("IdSeccion"), llave(uSecciones, "IdSeccion"));
        // The locality is located by IdLocalidad 1 and then read again, overriding the locality
        // set just above.
        if (uLocalidades.isActive() && !uLocalidades.isEmpty()) {
            uLocalidades.locate(QStringLiteral("IdLocalidad"), 1);
            uColaboradores.setValue(QStringLiteral("IdLocalidad"),
                                    llave(uLocalidades, "IdLocalidad"));
        }
    } catch (const std::exception& error) {
        // On failure a half-built row is cancelled so the list does not stay in Insert state, and
        // the panel is never shown.
        if (uColaboradores.state() == data::Dataset::State::Insert)
            uColaboradores.cancel();
        platform::dialogs().error(data::errorText(error));
        return;
    }
    mostrarPanel(true);
    FrmBarraSuperior1->btnAddClick();
    cxINE->setEnabled(true);
    cxTramite->setEnabled(true);
    {
        const QSignalBlocker bloqueo(cxTramite); // loading the row is not a change of the switch
        cargarEditores();
    }
    cxNombre->setFocus();
    sAccion = QStringLiteral("Agrega");
}

void TfrmColaboradores::btnEditClick() {
    if (!uColaboradores.isActive() || uColaboradores.isEmpty())
        return;
    foto_.LimpiarFotoPendiente();
    try {
        uColaboradores.edit();
    } catch (const std::exception& error) {
        platform::dialogs().error(data::errorText(error));
        return;
    }
    // Only EAdmin "No" restricts. Example: EAdmin "No" with ETramiteINE "No" disables both the key
    // box and the switch; ETramiteINE "Si" enables them again.
    const bool administrador = EAdminActual() != u"No";
    const bool enTramite =
        uColaboradores.fieldByName(QStringLiteral("ETramiteINE")).asString() == u"Si";
    cxINE->setEnabled(administrador || enTramite);
    cxTramite->setEnabled(administrador || enTramite);
    mostrarPanel(true);
    FrmBarraSuperior1->btnEditClick();
    {
        const QSignalBlocker bloqueo(cxTramite);
        cargarEditores();
    }
    sAccion = QStringLiteral("Edita");
}

// Cancel errors are shown, but the window returns to browse mode regardless.
void TfrmColaboradores::btnCancelClick() {
    foto_.LimpiarFotoPendiente();
    platform::showingErrors([&] { guardado_.cancel(); });
    volverANavegar();
}

// Permissions are applied after the toolbar is reset, so they take precedence over its button
// states.
void TfrmColaboradores::volverANavegar() {
    mostrarPanel(false);
    FrmBarraSuperior1->btnActivarClick();
    shell::AplicarPermisosBarras(this, moduloActual_);
    sAccion.clear();
    limpiarImagen();
}

// Switching paperwork on while editing moves the section to kSeccionTramite in both the row and
// the look-up box; switching it off leaves the section unchanged.
void TfrmColaboradores::cxTramitePropertiesChange() {
    if (!editando() || !cxTramite->isChecked())
        return;
    uColaboradores.setValue(QStringLiteral("IdSeccion"), kSeccionTramite);
    lcbSeccion->setEditorValue(kSeccionTramite);
}

// Entering a real key (not empty and not "-") ends paperwork. The switch is cleared with its
// signals blocked so cxTramitePropertiesChange does not run, and the row field is set to "No".
void TfrmColaboradores::cxINEExit() {
    const QString texto = cxINE->text().trimmed();
    if (!editando() || texto.isEmpty() || texto == u"-")
        return;
    {
        const QSignalBlocker bloqueo(cxTramite);
        cxTramite->setChecked(false);
    }
    uColaboradores.setValue(QStringLiteral("ETramiteINE"), QStringLiteral("No"));
    pintarINE(data::estilos::cxNormal);
}

// Only numeric text is checked, and a year before the current one only shows a message without
// blocking; non-numeric text passes silently.
void TfrmColaboradores::cxDateVigenciaExit() {
    if (!editando())
        return;
    bool numero = false;
    const int anio = cxDateVigencia->text().trimmed().toInt(&numero);
    if (numero && anio < QDate::currentDate().year())
        platform::dialogs().message(QStringLiteral("La Fecha de Vigencia es Menor al año actual"));
}

void TfrmColaboradores::pintarINE(std::uint32_t color) {
    QPalette paleta = cxINE->palette();
    paleta.setColor(QPalette::Base, QColor::fromRgb(static_cast<QRgb>(color)));
    cxINE->setPalette(paleta);
}

// Runs its own query on the main connection, filtered by the trimmed key. Any returned row whose
// IdPersonal differs from excepto means another person holds the key; a missing query throws.
bool TfrmColaboradores::claveRegistrada(const QString& ine, qlonglong excepto) const {
    data::Dataset consulta(&data::connection().Uconnection);
    if (!data::AsignarConsulta(&consulta, QStringLiteral("master_personal"),
                               QStringLiteral("UPDATE"), false))
        throw data::Exception(QStringLiteral("No se encontró la consulta SQL master_personal"));
    data::FiltrarConsulta(consulta, QStringLiteral("SINE"), {ine.trimmed()});
    consulta.open();
    for (consulta.first(); !consulta.eof(); consulta.next())
        if (consulta.fieldByName(QStringLiteral("IdPersonal")).asInteger() != excepto)
            return true;
    return false;
}

// Only in Edit state is the row's own id excluded; when adding, -1 is passed, so every match
// counts. The key box gets the level-5 colour when the key is taken and the level-2 colour when it
// is free.
void TfrmColaboradores::cxBuscarClick() {
    try {
        const qlonglong propio =
            uColaboradores.state() == data::Dataset::State::Edit
                ? uColaboradores.fieldByName(QStringLiteral("IdPersonal")).asInteger()
                : -1;
        if (claveRegistrada(cxINE->text(), propio)) {
            platform::dialogs().error(QStringLiteral("El Colaborador ya se encuentra registrado!"));
            cxINE->setFocus();
            pintarINE(data::estilos::cxstylNiv5);
        } else {
            cxINE->setFocus();
            pintarINE(data::estilos::cxstylNiv2);
        }
    } catch (const std::exception& error) {
        platform::dialogs().error(data::errorText(error));
    }
}

// Keeps the municipality list's current row on the entry chosen by its text, but only while
// editing.
void TfrmColaboradores::lcbMunicipioPropertiesChange() {
    if (editando() && uMunicipios.isActive())
        uMunicipios.locate(QStringLiteral("SDescripcion"), lcbMunicipio->currentText());
}

// The same as for municipalities, and skipped while the section list is empty.
void TfrmColaboradores::lcbSeccionPropertiesChange() {
    if (editando() && uSecciones.isActive() && !uSecciones.isEmpty())
        uSecciones.locate(QStringLiteral("SSeccion"), lcbSeccion->currentText());
}

void TfrmColaboradores::cxHuellaClick() {
    if (!uColaboradores.isActive() || uColaboradores.isEmpty() || uColaboradores.recNo() < 1) {
        platform::dialogs().message(QStringLiteral("No hay colaborador seleccionado."));
        return;
    }
    // A person being added has no stored row yet, so the fingerprint must wait for a save.
    if (sAccion == u"Agrega" && editando()) {
        platform::dialogs().message(QStringLiteral(
            "Guarda primero los datos del colaborador antes de capturar la huella."));
        return;
    }
    const qlonglong id = uColaboradores.fieldByName(QStringLiteral("IdPersonal")).asInteger();
    if (id == 0) {
        platform::dialogs().message(QStringLiteral("El colaborador no tiene IdPersonal válido."));
        return;
    }
    // A new window each time (it is not a child of the main window, so no open one is
    // found by name); the program's reference then points to it.
    TFrmConfBiometrico* huella = NuevaConfBiometrico();
    huella->show();
    huella->ConfigurarModoColaborador();
    huella->CargarColaborador(static_cast<int>(id));
}

// Reuses the program's fingerprint window if one exists; otherwise it creates one owned by this
// window.
void TfrmColaboradores::cxBuscarHuellaClick() {
    TFrmConfBiometrico* huella = frmConfBiometrico();
    if (!huella)
        huella = NuevaConfBiometrico(this);
    huella->ConfigurarModoBusquedaGlobal();
    const QPointer<TfrmColaboradores> colaboradores(this);
    // The callback replaces any earlier one. Through the QPointer it does nothing once this window
    // is destroyed.
    huella->FOnPersonaEncontrada = [colaboradores](TFrmConfBiometrico*, int idPersonal) {
        if (colaboradores)
            colaboradores->MarcarColaboradorEncontrado(idPersonal);
    };
    huella->raise();
    if (huella->isVisible()) {
        // Already on screen (opened by "Huella"): it searches now instead of at showing.
        huella->activateWindow();
        huella->IniciarBusquedaGlobal();
        return;
    }
    // Modal without a nested loop: the reader's events keep arriving as usual.
    huella->setWindowModality(Qt::ApplicationModal);
    huella->show();
}

// Non-positive ids are ignored. When the id is not found, the list keeps its current row.
void TfrmColaboradores::MarcarColaboradorEncontrado(int idPersonal) {
    if (idPersonal <= 0 || !uColaboradores.isActive())
        return;
    if (uColaboradores.locate(QStringLiteral("IdPersonal"), idPersonal))
        cxGridViewColaboradores->setCurrentSourceRow(uColaboradores.currentRow());
}

} // namespace orva::people
