// Adding, editing, cancelling and saving a delivery. The sequence (key and code under the
// table's lock, write, log in the same transaction, a refused save keeping what was
// typed) is the record saver's; the window adds its checks, the folder prefix of a new
// delivery and its log text.
#include "apoyos/apoyo.h"
#include "apoyos/carpetaapoyo.h"
#include "data/errors.h"
#include "data/session.h"
#include "platform/dataset/datasetrecord.h"
#include "platform/dialogs/dialogs.h"
#include "platform/editors/dbdateedit.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dblookup.h"
#include "platform/editors/dbnumberedit.h"
#include "platform/grid/gridview.h"
#include "shell/barrasuperior.h"
#include "shell/permisos.h"

#include <QDateTime>
#include <QSignalBlocker>

namespace orva::apoyos {

bool TfrmApoyo::editando() const {
    return uApoyos.state() == data::Dataset::State::Edit ||
           uApoyos.state() == data::Dataset::State::Insert;
}

void TfrmApoyo::mostrarEdicion(const QString& accion) {
    {
        const QSignalBlocker bloqueo(cxPersonal); // loading the row is not the user's choice
        platform::DatasetRecord registro(uApoyos);
        binder_.load(registro);
    }
    cxPersonalPropertiesChange();
    mostrarPanel(true);
    cxGridViewApoyo->setEnabled(false);
    FrmBarraSuperior1->btnAddClick();
    cxFecha->setFocus();
    sAccion = accion;
}

void TfrmApoyo::btnAddClick() {
    if (!uApoyos.isActive() || editando())
        return;
    if (!platform::showingErrors([&] {
            uApoyos.append();
            uApoyos.setValue(QStringLiteral("dFechaSolicitud"), QDateTime::currentDateTime());
        })) {
        if (uApoyos.state() == data::Dataset::State::Insert)
            uApoyos.cancel();
        return;
    }
    mostrarEdicion(QStringLiteral("Agrega"));
}

void TfrmApoyo::btnEditClick() {
    if (!uApoyos.isActive() || uApoyos.isEmpty() || editando())
        return;
    // Takes the row's lock: refused while another workstation edits it.
    if (!platform::showingErrors([&] { uApoyos.edit(); }))
        return;
    mostrarEdicion(QStringLiteral("Edita"));
}

void TfrmApoyo::btnCancelClick() {
    platform::showingErrors([&] { guardado_.cancel(); });
    volverANavegar();
}

void TfrmApoyo::volverANavegar() {
    mostrarPanel(false);
    cxGridViewApoyo->setEnabled(true);
    FrmBarraSuperior1->btnActivarClick();
    shell::AplicarPermisosBarras(this, moduloActual_);
    sAccion.clear();
}

void TfrmApoyo::cxPersonalPropertiesChange() {
    // The person named in the log text is the one chosen here.
    if (!editando() || !uAsignaciones.isActive())
        return;
    uAsignaciones.locate(QStringLiteral("SNombreCompleto"), cxPersonal->currentText());
}

bool TfrmApoyo::validarAlGuardar() {
    const struct {
        QString texto;
        QWidget* caja;
        const char* mensaje;
    } requeridos[] = {
        {cxFecha->text(), cxFecha, "Capture la fecha de solicitud del apoyo."},
        {cxPersonal->currentText(), cxPersonal, "Seleccione el colaborador que recibe el apoyo."},
        {cxTotal->text(), cxTotal, "Capture el total del apoyo en pesos."},
        {cxApoyo->text(), cxApoyo, "Capture las notas del apoyo."},
    };
    for (const auto& r : requeridos) {
        if (r.texto.trimmed().isEmpty()) {
            platform::dialogs().information(QString::fromUtf8(r.mensaje));
            r.caja->setFocus();
            return false;
        }
    }
    return true;
}

QString TfrmApoyo::textoBitacora() {
    const QString nombre =
        uAsignaciones.isActive() && !uAsignaciones.isEmpty()
            ? uAsignaciones.fieldByName(QStringLiteral("SNombreCompleto")).asString()
            : QString();
    return sAccion + QStringLiteral(" Apoyo: ") +
           uApoyos.fieldByName(QStringLiteral("SCodigo")).asString() +
           QStringLiteral(" - Colaborador ") + nombre;
}

void TfrmApoyo::btnPostClick() {
    if (!editando())
        return;
    platform::RecordSaver::Steps pasos;
    pasos.validate = [this] { return validarAlGuardar(); };
    pasos.beforeWrite = [this] {
        // The key and code are taken by now: a new delivery's folder follows its key.
        if (uApoyos.state() == data::Dataset::State::Insert)
            uApoyos.setValue(
                QStringLiteral("URL_documentos"),
                PrefijoApoyo(uApoyos.fieldByName(QStringLiteral("IdApoyo")).asInteger()));
        uApoyos.setValue(QStringLiteral("IdUsuarioRealizo"), data::sesion().IdUsuarioActual);
        uApoyos.setValue(QStringLiteral("DFechaRealizo"), QDateTime::currentDateTime());
    };
    pasos.logText = [this] { return textoBitacora(); };
    try {
        if (!guardado_.save(pasos))
            return;
    } catch (const std::exception& error) {
        // Still editing with everything as typed: "Aceptar" again once the cause is gone.
        platform::dialogs().error(QStringLiteral("No se pudo guardar el apoyo: ") +
                                  data::errorText(error));
        return;
    }
    const QVariant id = uApoyos.value(QStringLiteral("IdApoyo"));
    volverANavegar();
    platform::showingErrors([&] {
        uApoyos.refresh();
        uApoyos.locate(QStringLiteral("IdApoyo"), id);
    });
    platform::dialogs().information(QStringLiteral("Registro guardado correctamente."));
}

} // namespace orva::apoyos
