#pragma once
// Uploading the pending photo of a person when the person is saved.
#include <QString>

class QWidget;

namespace orva::people {

struct FotoPendiente;

/// The object key of a person's photo: "assets/imagenes/colaboradores/<code>/perfil_
/// <timestamp><ext>".
QString LlaveFotoPerfil(const QString& codigo, const QString& marca, const QString& extension);

/// Uploads the pending photo under the person's key and returns the address to store.
/// The transfer runs off the window's thread while `ventana` (may be null) waits with its
/// progress strip and "Cancelar" (see TransferirEnSegundoPlano). Nothing is returned
/// unless the whole photo arrived, so a save that stops here stores nothing:
/// - data::Exception "Faltan credenciales AWS (revisa aws.ini)." when the access key,
///   secret, region or bucket is missing;
/// - data::Exception "Falló la subida a S3: …" when the upload is refused, the service
///   cannot be reached or does not answer in time;
/// - platform::WorkCanceled when the user canceled the upload.
QString SubirFotoPendiente(const FotoPendiente& foto, const QString& codigo,
                           QWidget* ventana = nullptr);

} // namespace orva::people
