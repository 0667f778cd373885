/*
 * Builds the collaborator photo viewer and reloads it each time it is shown. On every showing it
 * reads the current row of the owning collaborator window's uColaboradores dataset, and
 * people::MostrarFoto fetches that photo to a local file while this dialog's own strip shows the
 * download. The file is then decoded and scaled into the label. Each failure ends in a message box
 * and leaves the placeholder text, and nothing is kept between showings.
 */
#include "people/frmmostrarfoto.h"

#include "data/errors.h"
#include "people/colaboradores.h"
#include "people/fotodescarga.h"
#include "platform/dialogs/dialogs.h"
#include "platform/progress/progressstrip.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QVBoxLayout>

namespace orva::people {

TfrmMostrarFoto::TfrmMostrarFoto(TfrmColaboradores* colaboradores, QWidget* parent)
    : QDialog(parent ? parent : colaboradores), colaboradores_(colaboradores) {
    setObjectName(QStringLiteral("frmMostrarFoto"));
    setWindowTitle(QStringLiteral("Imagen Colaborador"));
    bImagen = new QLabel(QStringLiteral("No se encontró una foto.."));
    bImagen->setObjectName(QStringLiteral("bImagen"));
    bImagen->setAlignment(Qt::AlignCenter);
    bImagen->setMinimumSize(360, 360);
    // The strip lives inside the dialog, under the image, and stays hidden until a transfer shows
    // it.
    tiraDescarga = new platform::ProgressStrip(this);
    tiraDescarga->hide();
    auto* v = new QVBoxLayout(this);
    v->addWidget(bImagen, 1);
    v->addWidget(tiraDescarga);
    resize(420, 440);
}

void TfrmMostrarFoto::showEvent(QShowEvent* event) {
    // FormShow runs after the base show event on every showing, so a reused dialog loads the row
    // selected now.
    QDialog::showEvent(event);
    FormShow();
}

void TfrmMostrarFoto::FormShow() {
    // The label is reset first, so a failed load never leaves the previous collaborator's photo on
    // screen.
    bImagen->clear();
    bImagen->setText(QStringLiteral("No se encontró una foto.."));
    data::Dataset* lista = colaboradores_ ? &colaboradores_->uColaboradores : nullptr;
    if (!lista || !lista->isActive() || lista->isEmpty() || lista->recNo() < 1) {
        platform::dialogs().information(
            QStringLiteral("No hay colaborador seleccionado para mostrar la foto."));
        return;
    }
    QString path;
    // Any thrown error, a cancel included, becomes an error box here. path then stays empty, so
    // the check below also shows its own message.
    platform::showingErrors([&] {
        // The download shows its progress here: the collaborator window is behind this
        // modal dialog and its cancel button could not be pressed.
        path =
            people::MostrarFoto(lista->fieldByName(QStringLiteral("SCodigo")).asString(),
                                lista->fieldByName(QStringLiteral("SURL_Foto")).asString(), this);
    });
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        platform::dialogs().error(QStringLiteral("No se pudo obtener la imagen del colaborador."));
        return;
    }
    QImageReader lector(path);
    // Applies the file's orientation metadata, so rotated camera photos show upright.
    lector.setAutoTransform(true);
    const QImage imagen = lector.read();
    if (imagen.isNull()) {
        platform::dialogs().error(QStringLiteral("No se pudo cargar la imagen: ") +
                                  lector.errorString());
        return;
    }
    // The image is scaled to the label's current size with its aspect ratio kept. For example, a
    // 1200×800 photo in a 360×360 label becomes 360×240.
    bImagen->setPixmap(QPixmap::fromImage(
        imagen.scaled(bImagen->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace orva::people
