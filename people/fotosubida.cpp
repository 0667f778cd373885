/*
 * Uploads the pending photo to object storage under a key built from the person's code, a
 * timestamp and the pending extension, and returns the address to store. The transfer runs through
 * TransferirEnSegundoPlano. Missing credentials, refusals and transfer errors become
 * data::Exception, and a cancellation reaches the caller unchanged.
 */
#include "people/fotosubida.h"

#include "data/errors.h"
#include "exchange/aws_s3.h"
#include "people/fotocompresion.h"
#include "people/fotopendiente.h"
#include "people/fototransferencia.h"
#include "platform/progress/backgroundwork.h"

namespace orva::people {

QString LlaveFotoPerfil(const QString& codigo, const QString& marca, const QString& extension) {
    // For example, code "123", mark "M" and ".jpg" give
    // "assets/imagenes/colaboradores/123/perfil_M.jpg".
    return QStringLiteral("assets/imagenes/colaboradores/%1/perfil_%2%3")
        .arg(codigo, marca, extension);
}

QString SubirFotoPendiente(const FotoPendiente& foto, const QString& codigo, QWidget* ventana) {
    exchange::TAwsCreds creds;
    exchange::LoadAwsCreds(creds);
    if (creds.AccessKey.empty() || creds.SecretKey.empty() || creds.Region.empty() ||
        creds.Bucket.empty())
        throw data::Exception(QStringLiteral("Faltan credenciales AWS (revisa aws.ini)."));
    const std::string llave =
        LlaveFotoPerfil(codigo.trimmed(), MarcaDeTiempo(), foto.FPendingExt).toStdString();
    const std::string archivo = foto.FPendingTmpPath.toStdString();
    std::string direccion;
    std::string rechazo;
    try {
        TransferirEnSegundoPlano(
            [&] {
                direccion = exchange::S3PutFile(creds, llave, archivo, {});
                // The last error is shared: read it here, right after the call.
                if (direccion.empty())
                    rechazo = exchange::S3LastError();
            },
            ventana, QStringLiteral("Subiendo la foto (KB)"));
    } catch (const platform::WorkCanceled&) {
        // Caught before the std::exception handler, so a cancellation reaches the caller as itself
        // instead of being wrapped as a failed upload.
        throw;
    } catch (const std::exception& error) {
        throw data::Exception(QStringLiteral("Falló la subida a S3: ") +
                              QString::fromUtf8(error.what()));
    }
    if (direccion.empty())
        throw data::Exception(QStringLiteral("Falló la subida a S3: ") +
                              QString::fromStdString(rechazo));
    // This checks for an "http" prefix. Any other non-empty answer is replaced by the object
    // address built from the credentials and the key.
    if (direccion.rfind("http", 0) != 0)
        direccion = exchange::S3ObjectUrl(creds, llave);
    return QString::fromStdString(direccion);
}

} // namespace orva::people
