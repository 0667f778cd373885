// Saving a person: the checks, the photo upload and the log text of the collaborator
// window; the sequence itself (key and code, write, log, refusals) is the record saver's.
#include "data/binding.h"
#include "data/errors.h"
#include "data/notices.h"
#include "data/records.h"
#include "data/styles.h"
#include "people/colaboradores.h"
#include "people/fotosubida.h"
#include "people/validacion.h"
#include "platform/dataset/datasetrecord.h"
#include "platform/dialogs/dialogs.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dbswitch.h"

#include <QFileInfo>
#include <QSignalBlocker>

namespace orva::people {

namespace {
const QString kTabla = QStringLiteral("master_personal");
/// The unique index of the voter key.
const QString kIndiceINE = QStringLiteral("ux_personal_ine");
const QString kINERegistrada =
    QStringLiteral("La Clave INE del Colaborador ya se encuentra registrada!");
} // namespace

bool TfrmColaboradores::ineDuplicadaAlGuardar() {
    const QString ine = cxINE->text().trimmed();
    const bool agregando = uColaboradores.state() == data::Dataset::State::Insert;
    if (!agregando && ine.toUpper() == ineLeido_.trimmed().toUpper())
        return false;
    const qlonglong propio =
        agregando ? -1 : uColaboradores.fieldByName(QStringLiteral("IdPersonal")).asInteger();
    if (!claveRegistrada(ine, propio))
        return false;
    platform::dialogs().error(kINERegistrada);
    pintarINE(data::estilos::cxstylNiv5);
    cxINE->setFocus();
    return true;
}

bool TfrmColaboradores::validarAlGuardar() {
    // An empty validity box is no year at all.
    if (uColaboradores.fieldByName(QStringLiteral("IVigencia")).asString().trimmed().isEmpty())
        uColaboradores.setValue(QStringLiteral("IVigencia"), QVariant());
    platform::DatasetRecord registro(uColaboradores);
    ContextoValidacion contexto;
    contexto.agregando = uColaboradores.state() == data::Dataset::State::Insert;
    contexto.tramite = cxTramite->isChecked();
    contexto.textoINE = cxINE->text();
    contexto.ineDuplicada = [this] { return ineDuplicadaAlGuardar(); };
    const ResultadoValidacion resultado = ValidarColaborador(registro, contexto);
    if (resultado.apagarTramite) {
        const QSignalBlocker bloqueo(cxTramite);
        cxTramite->setChecked(false);
    }
    if (!resultado.valido && !resultado.mensaje.isEmpty())
        platform::dialogs().message(resultado.mensaje);
    return resultado.valido;
}

void TfrmColaboradores::antesDeEscribir() {
    cxCodigo->setEditorValue(uColaboradores.value(QStringLiteral("SCodigo")));
    if (!foto_.vacia() && QFileInfo::exists(foto_.FPendingTmpPath)) {
        const QString codigo = uColaboradores.fieldByName(QStringLiteral("SCodigo")).asString();
        uColaboradores.setValue(QStringLiteral("SURL_Foto"),
                                SubirFotoPendiente(foto_, codigo, this));
    }
}

QString TfrmColaboradores::textoBitacora() {
    const auto valor = [this](const char* campo) {
        return uColaboradores.fieldByName(QLatin1String(campo)).asString();
    };
    return sAccion + QStringLiteral(" Colaborador - Código: ") + valor("SCodigo") +
           QStringLiteral(" - ") + valor("SNombre") + u' ' + valor("SAPaterno") + u' ' +
           valor("SAMaterno");
}

void TfrmColaboradores::btnPostClick() {
    if (!editando())
        return;
    platform::RecordSaver::Steps pasos;
    pasos.validate = [this] { return validarAlGuardar(); };
    bool subiendo = false; // a failure of the photo is told as itself, not as a refused save
    pasos.beforeWrite = [this, &subiendo] {
        subiendo = true;
        antesDeEscribir();
        subiendo = false;
    };
    pasos.logText = [this] { return textoBitacora(); };
    // A voter key another workstation saved after the check above.
    pasos.duplicateMessage = [](const data::DatabaseError& error) {
        return error.message().contains(kIndiceINE) ? kINERegistrada : QString();
    };
    try {
        if (!guardado_.save(pasos))
            return;
    } catch (const std::exception& error) {
        // Still editing with everything as typed: "Aceptar" again once the cause is gone.
        if (subiendo)
            platform::dialogs().error(data::errorText(error));
        else
            platform::dialogs().message(QStringLiteral("Error al guardar: ") +
                                        data::errorText(error));
        return;
    }
    emit data::changeNotices().tableChanged(kTabla);
    volverANavegar();
}

} // namespace orva::people
