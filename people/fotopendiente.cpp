/*
 * Turns the picture the user picked into the pending photo recorded in FotoPendiente. PrepararFoto
 * checks the extension and converts accepted formats other than JPEG and PNG to a JPEG whose
 * larger side is 350 pixels. Results above kLimiteFotoKB are compressed into a new pending file,
 * and anything else is kept as is. Intermediate files are made in the pending folder by
 * CrearArchivoPrivado and are deleted once superseded or when preparation fails. The pending
 * record changes only after a new prepared file exists.
 */
#include "people/fotopendiente.h"

#include "data/errors.h"
#include "people/fotocarpetas.h"
#include "people/fotocompresion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace orva::people {
namespace {

// Lower-cased so that "Foto.JPG" gives ".jpg". A name with no suffix gives empty text, which
// ExtensionAceptada rejects.
QString ExtensionDe(const QString& path) {
    const QString sufijo = QFileInfo(path).suffix().toLower();
    return sufijo.isEmpty() ? QString() : QStringLiteral(".") + sufijo;
}

/// A new file of the pending folder holding `contenido`, readable by the user alone; a
/// failed write leaves no file behind.
QString EscribirArchivoPendiente(const QString& prefijo, const QByteArray& contenido) {
    QFile archivo;
    CrearArchivoPrivado(CarpetaPendientes(), prefijo, QStringLiteral(".jpg"), archivo);
    // A short write or a failed flush counts as failure, as does an error still recorded after
    // close.
    const bool escrito = archivo.write(contenido) == contenido.size() && archivo.flush();
    archivo.close();
    if (!escrito || archivo.error() != QFileDevice::NoError) {
        const QString error = archivo.errorString();
        // The partial file is removed before the throw, so a failure leaves nothing behind in the
        // folder.
        archivo.remove();
        throw data::Exception(
            QStringLiteral("No se pudo escribir el archivo %1: %2").arg(archivo.fileName(), error));
    }
    return archivo.fileName();
}

// Deletes only a converted copy. When trabajo is the picked file itself, nothing is removed.
void BorrarSiEsNuestro(const QString& trabajo, const QString& elegido) {
    if (trabajo != elegido && QFileInfo::exists(trabajo))
        QFile::remove(trabajo);
}

} // namespace

void FotoPendiente::LimpiarFotoPendiente() {
    if (!FPendingTmpPath.isEmpty() && FPendingTmpPath != FPendingSrcPath &&
        QFileInfo::exists(FPendingTmpPath))
        QFile::remove(FPendingTmpPath);
    FPendingTmpPath.clear();
    FPendingSrcPath.clear();
    FPendingExt.clear();
}

bool ComprimirFoto(const QString& archivo, double limiteKB, int altoCaja, int anchoCaja,
                   FotoPendiente& pendiente) {
    QImage decodificada;
    if (!CargarImagenComoBitmap(archivo, decodificada))
        return false;
    const QByteArray jpeg = JpegBajoLimite(decodificada, limiteKB, altoCaja, anchoCaja);
    // The new file is written before the old record is cleared, so a write error leaves the
    // earlier pending photo untouched.
    const QString destino = EscribirArchivoPendiente(QStringLiteral("colab_tmp_"), jpeg);
    pendiente.LimpiarFotoPendiente();
    pendiente.FPendingSrcPath = archivo;
    pendiente.FPendingTmpPath = destino;
    pendiente.FPendingExt = QStringLiteral(".jpg");
    return true;
}

QString ConvertirAJpeg(const QString& elegido) {
    if (!QFileInfo::exists(elegido))
        return {};
    QImageReader reader(elegido);
    reader.setAutoTransform(true);
    const QImage imagen = reader.read();
    if (imagen.isNull())
        return {};
    constexpr int kLadoMayor = 350;
    // The larger side becomes 350 pixels, smaller pictures included. For example, 1000x500 gives
    // 350x175, 400x800 gives 175x350, and 100x50 is enlarged to 350x175.
    const QImage escalada = imagen.width() >= imagen.height()
                                ? imagen.scaledToWidth(kLadoMayor, Qt::SmoothTransformation)
                                : imagen.scaledToHeight(kLadoMayor, Qt::SmoothTransformation);
    // The picture is drawn over an opaque white RGB888 canvas, so transparent areas come out white
    // in the JPEG.
    QImage lienzo(escalada.size(), QImage::Format_RGB888);
    lienzo.fill(Qt::white);
    {
        // The painter is scoped so that it finishes drawing before the canvas is written.
        QPainter painter(&lienzo);
        painter.drawImage(0, 0, escalada);
    }
    QFile archivo;
    CrearArchivoPrivado(CarpetaPendientes(), QStringLiteral("colab_conv_"), QStringLiteral(".jpg"),
                        archivo);
    QImageWriter writer(&archivo, "jpeg");
    const bool escrito = writer.write(lienzo);
    archivo.close();
    if (!escrito) {
        archivo.remove();
        return {};
    }
    return archivo.fileName();
}

bool ExtensionAceptada(const QString& ext) {
    static const QStringList kAceptadas = {".jpg", ".jpeg", ".png",  ".bmp",
                                           ".gif", ".tif",  ".tiff", ".webp"};
    // The comparison is case-sensitive, which is why ExtensionDe lower-cases first.
    return kAceptadas.contains(ext);
}

PreparacionFoto PrepararFoto(const QString& elegido, FotoPendiente& pendiente) {
    QString ext = ExtensionDe(elegido);
    if (!ExtensionAceptada(ext))
        return PreparacionFoto::NoPermitida;
    QString trabajo = elegido;
    if (ext != u".jpg" && ext != u".jpeg" && ext != u".png") {
        trabajo = ConvertirAJpeg(elegido);
        ext = QStringLiteral(".jpg");
        if (trabajo.isEmpty())
            return PreparacionFoto::Fallida;
    }
    // For example, a 2 MB PNG, or a converted copy above 350 KB, is compressed, while a 300 KB
    // JPEG is kept as picked.
    if (TamanoArchivoKB(trabajo) > kLimiteFotoKB) {
        bool lista = false;
        try {
            lista = ComprimirFoto(trabajo, kLimiteFotoKB, kCajaFoto, kCajaFoto, pendiente);
        } catch (...) {
            BorrarSiEsNuestro(trabajo, elegido);
            throw;
        }
        if (!lista) {
            BorrarSiEsNuestro(trabajo, elegido);
            return PreparacionFoto::Fallida;
        }
        // The converted copy was only a step on the way: the compressed file is pending.
        if (trabajo != elegido) {
            QFile::remove(trabajo);
            pendiente.FPendingSrcPath = elegido;
        }
        return PreparacionFoto::Lista;
    }
    // When trabajo is the picked file, source and prepared paths are equal, so
    // LimpiarFotoPendiente will never delete the user's file.
    pendiente.LimpiarFotoPendiente();
    pendiente.FPendingSrcPath = elegido;
    pendiente.FPendingTmpPath = trabajo;
    pendiente.FPendingExt = ext;
    return PreparacionFoto::Lista;
}

} // namespace orva::people
