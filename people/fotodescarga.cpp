/*
 * Downloads a person's stored photo. It turns the stored address into an object key, builds a safe
 * local file name in the user's private "Recursos" folder, and fetches the object through
 * TransferirEnSegundoPlano with progress and cancel. The key comes from the configured bucket's
 * own address prefix when the address starts with it, otherwise from what follows
 * ".amazonaws.com/". Either way, any query part is dropped. Download failures are shown in a
 * dialog and an empty path is returned.
 */
#include "people/fotodescarga.h"

#include "data/errors.h"
#include "exchange/aws_s3.h"
#include "people/fotocarpetas.h"
#include "people/fototransferencia.h"
#include "platform/dialogs/dialogs.h"
#include "platform/progress/backgroundwork.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace orva::people {
namespace {

/// The part after the last "/", "\" or ":"; the whole text when that part is empty.
QString UltimaParte(const QString& texto, const QString& separadores) {
    // Starting at -1 makes mid(0) return the whole text when no separator occurs. For example,
    // "a/b:c.jpg" cuts at the ":" and gives "c.jpg", while "dir/" gives an empty part and so
    // returns "dir/" whole.
    qsizetype corte = -1;
    for (QChar s : separadores)
        corte = std::max(corte, texto.lastIndexOf(s));
    const QString parte = texto.mid(corte + 1);
    return parte.isEmpty() ? texto : parte;
}

/// The key of an address of the configured storage: what follows its own address of the
/// bucket (a provider reached by endpoint, path-style), else ExtraerLlaveObjeto.
QString LlaveDeDireccion(const QString& direccion, const exchange::TAwsCreds& creds) {
    if (!creds.Bucket.empty()) {
        // The address built for an empty key serves as the bucket's prefix. Whatever follows it in
        // the stored address is the key.
        const QString propio = QString::fromStdString(exchange::S3ObjectUrl(creds, ""));
        if (!propio.isEmpty() && direccion.startsWith(propio)) {
            QString llave = direccion.mid(propio.size());
            const qsizetype pregunta = llave.indexOf(QLatin1Char('?'));
            if (pregunta >= 0)
                llave.truncate(pregunta);
            // The rest of the address is percent-encoded, so "fotos%20nuevas/a.jpg" becomes the
            // key "fotos nuevas/a.jpg".
            return QUrl::fromPercentEncoding(llave.toUtf8());
        }
    }
    return ExtraerLlaveObjeto(direccion);
}

} // namespace

QString ExtraerLlaveObjeto(const QString& direccion) {
    static const QString kDominio = QStringLiteral(".amazonaws.com/");
    QString llave = direccion;
    const qsizetype pos = llave.indexOf(kDominio);
    if (pos >= 0)
        llave = llave.mid(pos + kDominio.size());
    const qsizetype pregunta = llave.indexOf(QLatin1Char('?'));
    if (pregunta >= 0)
        llave.truncate(pregunta);
    return llave;
}

QString NombreArchivoSeguro(const QString& nombre, const QString& extensionPorDefecto) {
    QString texto = nombre;
    texto.replace(QLatin1Char('\\'), QLatin1Char('/'));
    texto = UltimaParte(texto, QStringLiteral("/\\:"));
    // For example, "perfil ñ#1" becomes "perfil __1". It has no suffix, so the default is
    // appended, giving "perfil __1.jpg".
    static const QRegularExpression kNoPermitidos(QStringLiteral("[^ \\-.0-9A-Z_a-z]"));
    texto.replace(kNoPermitidos, QStringLiteral("_"));
    if (QFileInfo(texto).suffix().isEmpty())
        texto += extensionPorDefecto;
    return texto;
}

QString NombreArchivoDescarga(const QString& llave, const QString& codigo) {
    // Unlike NombreArchivoSeguro, an empty last part here means "no name in the key".
    QString nombre = llave.mid(
        std::max(llave.lastIndexOf(QLatin1Char('\\')), llave.lastIndexOf(QLatin1Char(':'))) + 1);
    if (nombre.isEmpty())
        nombre = QStringLiteral("foto_") + codigo.trimmed() + QStringLiteral(".jpg");
    return NombreArchivoSeguro(nombre, QStringLiteral(".jpg"));
}

QString CarpetaRecursos() {
    return CarpetaPrivada(QStringLiteral("Recursos"));
}

QString MostrarFoto(const QString& sParamCodigo, const QString& sParamURL, QWidget* ventana) {
    const QString direccion = sParamURL.trimmed();
    if (direccion.isEmpty()) {
        platform::dialogs().information(
            QStringLiteral("Este colaborador no tiene foto guardada. Cárgala para visualizarla."));
        return {};
    }
    const QString codigo = sParamCodigo.trimmed();
    exchange::TAwsCreds creds;
    // With no bucket configured, LlaveDeDireccion skips the own-prefix rule and uses
    // ExtraerLlaveObjeto alone.
    exchange::LoadAwsCreds(creds);
    const QString llave = LlaveDeDireccion(direccion, creds);
    const QDir carpeta(CarpetaRecursos());
    const QString destino = carpeta.filePath(NombreArchivoDescarga(llave, codigo));
    // The key and the destination are converted before the transfer, so the background thread
    // reads only these fixed strings.
    const std::string llaveTexto = llave.toStdString();
    const std::string destinoTexto = destino.toStdString();
    bool escrito = false;
    std::string rechazo;
    try {
        // escrito and rechazo are captured by reference. They are read only after this call has
        // returned.
        TransferirEnSegundoPlano(
            [&] {
                escrito = exchange::S3GetFile(creds, llaveTexto, destinoTexto);
                // The last error is shared: read it here, right after the call.
                if (!escrito)
                    rechazo = exchange::S3LastError();
            },
            ventana, QStringLiteral("Descargando la foto (KB)"));
        if (escrito)
            return destino;
        platform::dialogs().error(QStringLiteral("No fue posible obtener la imagen: ") +
                                  QString::fromStdString(rechazo));
    } catch (const platform::WorkCanceled&) {
        // The user stopped it: nothing was written and there is nothing to explain.
    } catch (const std::exception& error) {
        platform::dialogs().error(QStringLiteral("No fue posible obtener la imagen: ") +
                                  QString::fromUtf8(error.what()));
    }
    return {};
}

} // namespace orva::people
