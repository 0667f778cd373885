// Deleting a delivery, then its documents in the storage; and "Detalle", the documents
// of the selected delivery.
#include "apoyos/apoyo.h"
#include "apoyos/carpetaapoyo.h"
#include "apoyos/documentos.h"
#include "data/errors.h"
#include "exchange/aws_s3.h"
#include "platform/dialogs/dialogs.h"
#include "platform/progress/backgroundwork.h"
#include "shell/permisos.h"

namespace orva::apoyos {
namespace {

/// Keys whose failure is told one by one; the rest are counted in one more message, so
/// that a folder refused whole does not bury the user under boxes.
constexpr std::size_t kFallidosDetallados = 5;

} // namespace

void TfrmApoyo::btnDeleteClick() {
    // Does nothing without an open, non-empty list, or while a row is being edited.
    if (!uApoyos.isActive() || uApoyos.isEmpty() || editando())
        return;
    if (!platform::dialogs().confirm(QStringLiteral("¿Desea eliminar el registro seleccionado?")))
        return;
    // Declared outside the try so that the folder step after a successful delete still has the
    // deleted row's key.
    qlonglong idApoyo = 0;
    try {
        // sAccion holds the action word only during the delete. Every exit path below clears it.
        sAccion = QStringLiteral("Elimina");
        idApoyo = uApoyos.fieldByName(QStringLiteral("IdApoyo")).asInteger();
        const QString concepto = uApoyos.fieldByName(QStringLiteral("IdConcepto")).asString();
        // The log text joins the action word, the key and the concept id read before the row goes
        // away.
        guardado_.remove(sAccion + QStringLiteral("Módulob de Apoyos - Código: ") +
                         QString::number(idApoyo) + QStringLiteral(" - ") + concepto);
    } catch (const data::DatabaseError& error) {
        sAccion.clear();
        // A row that other records reference gets a plain warning instead of the database text.
        if (error.isReferenced())
            platform::dialogs().warning(
                QStringLiteral("No se puede eliminar el elemento seleccionado porque está "
                               "relacionado con otros registros."));
        else
            platform::dialogs().error(QStringLiteral("Error al eliminar: ") +
                                      data::errorText(error));
        return;
    } catch (const data::Exception& error) {
        // Expected refusals (another user holds the row, the row is gone) speak for
        // themselves.
        sAccion.clear();
        platform::dialogs().error(data::errorText(error));
        return;
    } catch (const std::exception& error) {
        sAccion.clear();
        platform::dialogs().error(QStringLiteral("Error inesperado: ") + data::errorText(error));
        return;
    }
    sAccion.clear();
    // The delete stands whatever happens to the documents.
    EliminarCarpetaApoyo(idApoyo);
}

void TfrmApoyo::EliminarCarpetaApoyo(qlonglong idApoyo) {
    // A key of zero or below has no folder to remove.
    if (idApoyo <= 0)
        return;
    exchange::TAwsCreds creds;
    // Credentials are loaded on each delete. Without all four parts, the row stays deleted and its
    // documents stay in storage.
    exchange::LoadAwsCreds(creds);
    if (!CredencialesCompletas(creds)) {
        platform::dialogs().error(
            QStringLiteral("Faltan credenciales AWS para eliminar la carpeta del apoyo en S3."));
        return;
    }
    // The prefix is built from the key, the same form beforeWrite stores for a new delivery, not
    // from the row's URL_documentos.
    const QString prefijo = PrefijoApoyo(idApoyo);
    BorradoCarpeta borrado;
    try {
        // The worker thread writes `borrado` by reference. It is read only after EnSegundoPlano
        // returns.
        EnSegundoPlano(
            [&](platform::WorkControl& control) {
                borrado = BorrarCarpeta(creds, prefijo.toStdString(), &control);
            },
            panelProgreso, this, QStringLiteral("Eliminando los documentos del apoyo"));
    } catch (const platform::WorkCanceled&) {
        // A cancel skips the per-key report, since keys already removed stay removed.
        platform::dialogs().warning(QStringLiteral(
            "Se detuvo la eliminación de los documentos del apoyo; algunos pueden seguir en S3."));
        return;
    } catch (const std::exception& error) {
        platform::dialogs().error(data::errorText(error));
        return;
    }
    // Problems are reported in order: a listing failure, up to five failed keys one by one, a
    // single count of the rest, then the folder key. For example, 8 failed keys give 5 boxes plus
    // one that says "otros 3".
    if (!borrado.errorListado.empty())
        platform::dialogs().error(
            QStringLiteral("No se pudieron listar los objetos de la carpeta del apoyo en S3:\r\n") +
            QString::fromStdString(borrado.errorListado));
    for (std::size_t i = 0; i < borrado.fallidos.size() && i < kFallidosDetallados; ++i)
        platform::dialogs().error(QStringLiteral("No se pudo eliminar el objeto \"") +
                                  QString::fromStdString(borrado.fallidos[i].first) +
                                  QStringLiteral("\" en S3:\r\n") +
                                  QString::fromStdString(borrado.fallidos[i].second));
    if (borrado.fallidos.size() > kFallidosDetallados)
        platform::dialogs().error(
            QStringLiteral("Tampoco se pudieron eliminar otros %1 objetos de la carpeta %2 en S3.")
                .arg(borrado.fallidos.size() - kFallidosDetallados)
                .arg(prefijo));
    if (!borrado.errorCarpeta.empty())
        platform::dialogs().error(
            QStringLiteral("No se pudo eliminar la carpeta del apoyo en S3 (") + prefijo +
            QStringLiteral("):\r\n") + QString::fromStdString(borrado.errorCarpeta));
}

void TfrmApoyo::btnDetalleClick() {
    if (editando())
        return;
    if (!uApoyos.isActive() || uApoyos.isEmpty()) {
        platform::dialogs().information(QStringLiteral("No hay ningún apoyo seleccionado."));
        return;
    }
    const qlonglong idApoyo = uApoyos.fieldByName(QStringLiteral("IdApoyo")).asInteger();
    const QString carpeta =
        uApoyos.fieldByName(QStringLiteral("URL_documentos")).asString().trimmed();
    // A row without a valid key cannot name a documents folder, so the dialog is not opened.
    if (idApoyo <= 0) {
        platform::dialogs().warning(
            QStringLiteral("El apoyo seleccionado no tiene IdApoyo válido."));
        return;
    }
    // A modal dialog on the stack. It is given the key and the row's stored folder text, which may
    // be empty.
    TfrmApoyosDocumentos documentos(this);
    documentos.InitializeForApoyo(idApoyo, carpeta);
    // Loading and deleting documents follow the module's Insertar and Eliminar rights.
    shell::AplicarPermisosBarras(&documentos, moduloActual_);
    // The hook runs before exec, while the dialog is set up but not yet blocking.
    if (alAbrirDocumentos_)
        alAbrirDocumentos_(documentos);
    documentos.exec();
}

} // namespace orva::apoyos
