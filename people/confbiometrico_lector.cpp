// Starting and stopping the reader, enrolment, verification of the loaded person and the
// one-to-many search of the fingerprint window.
#include "data/binding.h"
#include "data/catalog.h"
#include "data/errors.h"
#include "data/notices.h"
#include "people/confbiometrico.h"
#include "people/fototransferencia.h"
#include "people/huellasguardadas.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fingerprint/fingerprintengine.h"
#include "platform/progress/backgroundwork.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>

namespace orva::people {
namespace {

/// The lowest score a match must reach, for matchers that score.
constexpr int kUmbralBusqueda = 8;

// The column holding the stored template text, and the key that both filters uPersonal and locates
// the person's row.
const QString kCampoHuella = QStringLiteral("SRUL_Huella");
const QString kCampoId = QStringLiteral("IdPersonal");

/// Writes the enrolled template, as the reader's raw bytes, to "fingerprint.tpl" in the
/// user's data folder, readable by the user alone: it is biometric data.
void GuardarArchivoPlantilla(const QString& plantilla) {
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // mkpath also creates missing parent folders; an empty location or a failed creation throws.
    if (carpeta.isEmpty() || !QDir().mkpath(carpeta))
        throw data::Exception(QStringLiteral("No se encontró la carpeta de datos del usuario."));
    QSaveFile archivo(QDir(carpeta).filePath(QStringLiteral("fingerprint.tpl")));
    // The template arrives as base64 text and is stored decoded.
    const QByteArray bytes = QByteArray::fromBase64(plantilla.toLatin1());
    // QSaveFile replaces the file only on commit, so a failed write or permission change leaves
    // any earlier file untouched.
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(bytes) != bytes.size() ||
        !archivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner) || !archivo.commit())
        throw data::Exception(
            QStringLiteral("No se pudo guardar el archivo de la huella %1: %2")
                .arg(QDir::toNativeSeparators(archivo.fileName()), archivo.errorString()));
}

} // namespace

// Reader ---------------------------------------------------------------------------------

void TFrmConfBiometrico::InicializarLector() {
    // Bumping operacion_ drops reports of whatever the reader did before. On failure the reader is
    // stopped and both flags cleared; on success the search cache starts empty. Either way the
    // capture mode goes back to identification.
    ++operacion_;
    FRegistrando = false;
    const int codigo = lector_->start();
    if (codigo != platform::FingerprintStarted) {
        lector_->stop();
        FEngineInit = false;
        fpcHandle = 0;
        platform::dialogs().error(QStringLiteral("Inicio Fallido! ") + QString::number(codigo));
    } else {
        lector_->clearCache();
        fpcHandle = 1;
        lblEstado->setText(QStringLiteral("Biometrico conectado"));
        FEngineInit = true;
    }
    FMatchType = 2;
}

void TFrmConfBiometrico::FinalizarLector() {
    ++operacion_;
    FRegistrando = false;
    if (FEngineInit) {
        lector_->cancelEnroll();
        lector_->cancelCapture();
        // The cache is cleared only while one exists; stop is called only for a reader that
        // started.
        if (fpcHandle != 0) {
            lector_->clearCache();
            fpcHandle = 0;
        }
        lector_->stop();
    }
    FEngineInit = false;
}

// Does not check FEngineInit; callers check it first. Bumping operacion_ drops pending reports of
// the cancelled work.
void TFrmConfBiometrico::CancelarLectura() {
    ++operacion_;
    FRegistrando = false;
    lector_->cancelEnroll();
    lector_->cancelCapture();
}

void TFrmConfBiometrico::AbrirPersonal(int idPersonal) {
    // Closing first lets the statement be reassigned; a missing statement throws, and the filter
    // keeps one IdPersonal.
    uPersonal.close();
    if (!data::AsignarConsulta(&uPersonal, QStringLiteral("master_personal"),
                               QStringLiteral("UPDATE"), true))
        throw data::Exception(QStringLiteral("No se encontró la consulta SQL master_personal"));
    data::FiltrarConsulta(uPersonal, kCampoId, {idPersonal});
    uPersonal.open();
}

void TFrmConfBiometrico::CargarColaborador(int AIdPersonal) {
    FIdPersonal = AIdPersonal;
    FBusquedaGlobal = false;
    cxValidar->setVisible(true);
    cxRegistrar->setVisible(true);
    // The person is loaded, but the reader is not started here; "Enlinea" only when opening
    // succeeded.
    if (platform::showingErrors([&] { AbrirPersonal(AIdPersonal); }))
        lblEstado->setText(QStringLiteral("Enlinea"));
}

// Enrolment ------------------------------------------------------------------------------

void TFrmConfBiometrico::cxRegistrarClick() {
    MostrarCaptura();
    if (!FEngineInit)
        return; // the start already told why
    // Cancelling drops a running capture's reports; FRegistrando is set after it, because
    // CancelarLectura clears it.
    CancelarLectura();
    FRegistrando = true;
    lector_->beginEnroll();
    lblEstado->setText(QStringLiteral("Coloque su Huella"));
}

void TFrmConfBiometrico::OnEnroll(bool resultado, const std::string& plantilla) {
    FRegistrando = false;
    if (!resultado) {
        platform::dialogs().warning(QStringLiteral("Registro Fallido"));
        return;
    }
    // One template serves both forms the window keeps: the reader has a single format.
    sRegTemplate = QString::fromStdString(plantilla);
    sRegTemplate10 = sRegTemplate;
    if (sRegTemplate.isEmpty()) {
        platform::dialogs().error(QStringLiteral("Register Failed, template length is zero"));
        return;
    }
    if (sRegTemplate10.isEmpty()) {
        platform::dialogs().error(
            QStringLiteral("Registro 10.0 falló, la longitud de la plantilla es cero"));
        return;
    }
    // The file is written only after the row was saved; a failed file write is shown but the
    // enrolment still ends as a success and the window closes.
    if (!platform::showingErrors([&] { GuardarHuella(sRegTemplate10); }))
        return;
    platform::showingErrors([&] { GuardarArchivoPlantilla(sRegTemplate10); });
    lblEstado->setText(QStringLiteral("Registro exitoso¡"));
    Terminar();
}

// Throws when the dataset is closed or the person is not found; the current row is used when it
// already is the person, otherwise the row is searched for.
void TFrmConfBiometrico::GuardarHuella(const QString& plantilla) {
    if (!uPersonal.isActive())
        throw data::Exception(
            QStringLiteral("Dataset uPersonal no está activo al guardar la huella."));
    const QString noEncontrado =
        QStringLiteral("No se encontró el colaborador para guardar la huella.");
    if (uPersonal.isEmpty())
        throw data::Exception(noEncontrado);
    // Never another person's row: when the loaded person is not there, nothing is written.
    if (uPersonal.fieldByName(kCampoId).asInteger() != FIdPersonal &&
        !uPersonal.locate(kCampoId, FIdPersonal))
        throw data::Exception(noEncontrado);
    uPersonal.edit();
    try {
        uPersonal.setValue(kCampoHuella, plantilla);
        uPersonal.saveRow();
    } catch (...) {
        uPersonal.cancel(); // nothing stored; the old template stays
        throw;
    }
    // The refresh reloads the saved row, and the notice lets other windows on master_personal
    // reload.
    uPersonal.refresh();
    emit data::changeNotices().tableChanged(QStringLiteral("master_personal"));
}

// Verification ---------------------------------------------------------------------------

QString TFrmConfBiometrico::LeerHuellaGuardada() {
    // Opens the person on demand; an empty result stands for no row, another person's row or a
    // null field alike.
    if (!uPersonal.isActive())
        AbrirPersonal(FIdPersonal);
    if (uPersonal.isEmpty())
        return {};
    if (uPersonal.fieldByName(kCampoId).asInteger() != FIdPersonal &&
        !uPersonal.locate(kCampoId, FIdPersonal))
        return {};
    const data::Field huella = uPersonal.fieldByName(kCampoHuella);
    return huella.isNull() ? QString() : huella.asString();
}

void TFrmConfBiometrico::cxValidarClick() {
    // In global mode the button restarts the search instead of verifying.
    if (FBusquedaGlobal) {
        IniciarBusquedaGlobal();
        return;
    }
    MostrarCaptura();
    cxRegistrar->hide();
    // The reader is restarted on every press, so a start that failed before can be retried.
    InicializarLector();
    if (!FEngineInit)
        return;
    CancelarLectura();
    // A failed read has shown its error and ends here.
    if (!platform::showingErrors([&] { sRegTemplate10 = LeerHuellaGuardada(); }))
        return;
    // Blanks are no template, as the list's "Huella" column and the search treat them.
    if (sRegTemplate10.trimmed().isEmpty()) {
        lblEstado->setText(
            QStringLiteral("El colaborador no tiene huella registrada en la base de datos."));
        return;
    }
    // Set before beginVerify so that OnCaptureVerificacion accepts the results.
    FMatchType = 1;
    if (!lector_->beginVerify(sRegTemplate10.toStdString())) {
        // A stored text this reader cannot read matches no finger.
        lblEstado->setText(QStringLiteral("Verificación fallida"));
        return;
    }
    lblEstado->setText(QStringLiteral("Colocar dedo en sensor"));
}

void TFrmConfBiometrico::OnCaptureVerificacion(bool coincide) {
    // Results arriving while the window is not verifying are ignored.
    if (FMatchType != 1)
        return;
    if (!coincide) {
        lblEstado->setText(QStringLiteral("Verificación fallida")); // capturing goes on
        return;
    }
    lblEstado->setText(QStringLiteral("Verificación correcta"));
    // Stops the capture before the message, so no further result arrives while it is open.
    CancelarLectura();
    platform::dialogs().information(QStringLiteral("Huella verificada correctamente."));
    Terminar();
}

// One-to-many search ---------------------------------------------------------------------

void TFrmConfBiometrico::IniciarBusquedaGlobal() {
    // A second press while reading would start a nested reading, so it is ignored.
    if (cargando_)
        return; // the templates are being read already
    FBusquedaGlobal = true;
    cxRegistrar->hide();
    cxValidar->show();
    if (!FEngineInit)
        InicializarLector();
    if (!FEngineInit)
        return;
    MostrarCaptura();
    CancelarLectura();
    // The cache is rebuilt from scratch on every search, and the names with it.
    lector_->clearCache();
    fpcHandle = 1;
    nombresBusqueda_.clear();
    lblEstado->setText(QStringLiteral("Cargando huellas registradas..."));

    // Everybody, whatever their structure or state. The window's loop runs while they are
    // read: this window may be closed, or even freed, before the reading returns.
    const QPointer<TFrmConfBiometrico> sigue(this);
    const unsigned operacion = operacion_;
    std::vector<HuellaGuardada> huellas;
    bool cancelada = false;
    // Set before reading so that done defers and the destructor cancels the reading instead of
    // closing under it.
    cargando_ = true;
    const bool leidas = platform::showingErrors([&] {
        try {
            huellas = LeerHuellasGuardadas(this, TiraDeTransferencia(this));
        } catch (const platform::WorkCanceled&) {
            cancelada = true;
        }
    });
    // The window was freed during the reading; no member may be touched.
    if (!sigue)
        return;
    // Cleared before the pending done, so that call closes the window instead of deferring again.
    cargando_ = false;
    if (cierrePendiente_) {
        const int resultado = *cierrePendiente_;
        cierrePendiente_.reset();
        done(resultado);
        return;
    }
    // Catches a close, a restarted reader or another operation begun while the window's loop ran
    // during the reading.
    if (cerrando_ || operacion != operacion_ || !FEngineInit)
        return; // the reader was stopped or given other work meanwhile
    if (!leidas || cancelada) {
        lblEstado->setText(cancelada
                               ? QStringLiteral("Búsqueda cancelada.")
                               : QStringLiteral("No se pudieron leer las huellas registradas."));
        return;
    }

    // Only templates the reader accepts are counted and named: ten rows with three rejected give
    // seven.
    int cuantas = 0;
    for (const HuellaGuardada& huella : huellas) {
        if (lector_->addToCache(huella.IdPersonal, huella.plantilla)) {
            nombresBusqueda_.insert(huella.IdPersonal, huella.SNombreCompleto);
            ++cuantas;
        }
    }
    if (cuantas == 0) {
        lblEstado->setText(QStringLiteral("No hay huellas registradas en la base de datos."));
        return;
    }
    FMatchType = 2;
    // FMatchType is set to identification first, so results that arrive are accepted; the
    // threshold is kUmbralBusqueda.
    if (!lector_->beginIdentify(kUmbralBusqueda)) {
        lblEstado->setText(QStringLiteral("El lector no permite buscar entre varias huellas."));
        return;
    }
    lblEstado->setText(QStringLiteral("Coloque el dedo para búsqueda rápida..."));
}

void TFrmConfBiometrico::OnCaptureIdentificacion(const platform::FingerprintMatch& encontrado) {
    if (FMatchType != 2)
        return;
    // An id of -1 means no cached template matched.
    if (encontrado.id == -1) {
        lblEstado->setText(QStringLiteral("Colaborador no Encontrado.")); // capturing goes on
        return;
    }
    // An id missing from the names gives an empty name.
    const QString nombre = nombresBusqueda_.value(encontrado.id);
    // The score only when the reader's matcher gives one; never a made-up figure.
    lblEstado->setText(
        encontrado.score
            ? QStringLiteral("Huella registrada: %1 (ID=%2, Score=%3)")
                  .arg(nombre)
                  .arg(encontrado.id)
                  .arg(*encontrado.score)
            : QStringLiteral("Huella registrada: %1 (ID=%2)").arg(nombre).arg(encontrado.id));
    // The capture stops before the callback, which may close or free the window.
    CancelarLectura();
    const QPointer<TFrmConfBiometrico> sigue(this);
    // The callback is copied, so a close inside it that clears FOnPersonaEncontrada does not
    // destroy the function while it runs.
    if (const TPersonaEncontradaEvent avisar = FOnPersonaEncontrada)
        avisar(this, encontrado.id);
    // Only a modal window closes itself; a non-modal one stays open with its capture stopped.
    if (sigue && windowModality() != Qt::NonModal)
        Terminar();
}

} // namespace orva::people
