// The photo buttons of the collaborator window: picking a photo for the next save,
// showing the stored one in the panel, and the viewer window.
#include "data/errors.h"
#include "people/colaboradores.h"
#include "people/fotodescarga.h"
#include "people/fotopendiente.h"
#include "people/frmmostrarfoto.h"
#include "platform/dialogs/dialogs.h"

#include <QImageReader>
#include <QLabel>

namespace orva::people {

// Reads the file with its orientation tag applied (setAutoTransform), then draws it scaled to the
// panel's size with its proportions kept.
void TfrmColaboradores::mostrarImagen(const QString& path) {
    QImageReader lector(path);
    lector.setAutoTransform(true);
    const QImage imagen = lector.read();
    if (imagen.isNull())
        return; // a photo that cannot be shown is still uploaded
    bImagen->setPixmap(QPixmap::fromImage(
        imagen.scaled(bImagen->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TfrmColaboradores::limpiarImagen() {
    bImagen->clear();
    bImagen->setText(QStringLiteral("Agregue una foto.."));
}

// The panel is cleared before the dialog opens, so a cancelled choice or a refused file leaves the
// prompt text rather than an earlier photo. On success PrepararFoto has filled foto_, and its
// FPendingTmpPath is both what the panel shows and what antesDeEscribir uploads on save.
void TfrmColaboradores::btnCargarClick() {
    limpiarImagen();
    const QString elegido = platform::dialogs().openFileName(
        QStringLiteral("Selecciona imagen del colaborador"),
        QStringLiteral("Imágenes|*.jpg;*.jpeg;*.png;*.bmp;*.gif;*.tif;*.tiff;*.webp"));
    if (elegido.isEmpty())
        return;
    try {
        switch (PrepararFoto(elegido, foto_)) {
        case PreparacionFoto::NoPermitida:
            platform::dialogs().warning(QStringLiteral("Solo se permiten imágenes."));
            return;
        case PreparacionFoto::Fallida:
            platform::dialogs().error(QStringLiteral("No se pudo preparar la imagen."));
            return;
        case PreparacionFoto::Lista:
            mostrarImagen(foto_.FPendingTmpPath);
            platform::dialogs().information(QStringLiteral("Imagen lista para subir al guardar."));
            return;
        }
    } catch (const std::exception& error) {
        // Any exception from the preparation or the dialogs ends as an error message instead of
        // leaving the click handler.
        platform::dialogs().error(data::errorText(error));
    }
}

// Wraps the free function of the same name so that a failure becomes an error dialog plus an empty
// path, which btnVerClick takes as nothing to show.
QString TfrmColaboradores::MostrarFoto(const QString& sParamCodigo, const QString& sParamURL) {
    try {
        return people::MostrarFoto(sParamCodigo, sParamURL, this);
    } catch (const std::exception& error) {
        platform::dialogs().error(data::errorText(error));
        return {};
    }
}

void TfrmColaboradores::btnVerClick() {
    // The code and photo URL come from the dataset's current row, so a closed or empty dataset
    // leaves nothing to read.
    if (!uColaboradores.isActive() || uColaboradores.isEmpty())
        return;
    const QString path =
        MostrarFoto(uColaboradores.fieldByName(QStringLiteral("SCodigo")).asString(),
                    uColaboradores.fieldByName(QStringLiteral("SURL_Foto")).asString());
    if (!path.isEmpty())
        mostrarImagen(path);
}

// The viewer is created on the first click, with this window as parent, and reused by every later
// click.
void TfrmColaboradores::cxButton2Click() {
    if (!visor_)
        visor_ = new TfrmMostrarFoto(this);
    visor_->exec();
}

} // namespace orva::people
