// Starting an add, an edit or a new position in the assignment window, and the lists
// and checks that follow the boxes while the data panel is open.
#include "assignments/asignaciones.h"
#include "assignments/consultas.h"
#include "data/binding.h"
#include "data/errors.h"
#include "data/records.h"
#include "data/session.h"
#include "people/listafija.h"
#include "platform/dataset/datasetrecord.h"
#include "platform/dialogs/dialogs.h"
#include "platform/editors/dbdateedit.h"
#include "platform/editors/dbedit.h"
#include "platform/editors/dblookup.h"

#include <QDate>
#include <QScopedValueRollback>

namespace orva::assignments {
namespace {

const QString kAlta = QStringLiteral("Alta");

/// Moves `lista` to the row whose `campo` is `valor`; otherwise leaves it where it stands.
/// The key of the row it stands on (null when the list is empty).
QVariant LlaveDe(data::Dataset& lista, const char* campo, const QVariant& valor) {
    if (!lista.isActive() || lista.isEmpty())
        return {};
    if (valor.isValid())
        lista.locate(QLatin1String(campo), valor);
    return lista.fieldByName(QLatin1String(campo)).value();
}

} // namespace

bool TfrmAsignaciones::editando() const {
    return uAsignaciones.state() == data::Dataset::State::Edit ||
           uAsignaciones.state() == data::Dataset::State::Insert;
}

void TfrmAsignaciones::cargarEditores() {
    cargando_ = true;
    platform::DatasetRecord registro(uAsignaciones);
    binder_.load(registro);
    cargados_.clear();
    for (platform::BoundEditor* e : binder_.editors())
        cargados_.insert(e->fieldName(), registro.value(e->fieldName()));
    cargando_ = false;
}

void TfrmAsignaciones::conservarNoOfrecidos() {
    for (platform::BoundEditor* e : binder_.editors()) {
        auto* lista = dynamic_cast<platform::DbLookup*>(e);
        if (lista && lista->currentIndex() < 0 && uAsignaciones.value(e->fieldName()).isNull())
            uAsignaciones.setValue(e->fieldName(), cargados_.value(e->fieldName()));
    }
}

void TfrmAsignaciones::motivosDelTipo(const QString& tipo) {
    // Only the motives of the movement type the row has: a motive of another type would
    // be stored with it. A filter left by an earlier list is dropped first.
    uMotivos.setFiltered(false);
    uMotivos.setFilter({});
    Abrir(uMotivos, "activ_asignaciones_motivos", QStringLiteral("ETipoMovimiento"),
          {tipo.isEmpty() ? QVariant(-1) : QVariant(tipo)});
}

void TfrmAsignaciones::motivoDelTipo() {
    // The row's motive when the list offers it, else the type's first.
    const QVariant motivo = uAsignaciones.value(QStringLiteral("IdMotivo"));
    if (!motivo.isNull() && uMotivos.locate(QStringLiteral("IdMotivo"), motivo))
        return;
    uMotivos.first();
    uAsignaciones.setValue(QStringLiteral("IdMotivo"), LlaveDe(uMotivos, "IdMotivo", {}));
}

void TfrmAsignaciones::abrirPromovidos(const QVariant& idPersonal) {
    if (idPersonal.isValid())
        Abrir(uPromovido, "master_personal_promovido_asig", QStringLiteral("IdPersonal"),
              {idPersonal});
    else
        Abrir(uPromovido, "master_personal_promovido");
}

void TfrmAsignaciones::abrirCandidatos(const QVariant& idEstructura) {
    Abrir(uActivista, "activ_asignaciones_activista", QStringLiteral("IdEstructura"),
          {idEstructura.isNull() ? QVariant(-1) : idEstructura});
}

void TfrmAsignaciones::btnAddClick() {
    if (editando() || !uAsignaciones.isActive())
        return;
    try {
        motivosDelTipo(kAlta);
        abrirPromovidos({});
        uAsignaciones.append();
        uAsignaciones.setValue(QStringLiteral("IdAsignacion"),
                               data::SiguienteId(QStringLiteral("activ_asignaciones"),
                                                 QStringLiteral("IdAsignacion")));
        uAsignaciones.setValue(QStringLiteral("DFechaMovimiento"), QDate::currentDate());
        uAsignaciones.setValue(QStringLiteral("ETipoMovimiento"), kAlta);
        uAsignaciones.setValue(QStringLiteral("EActualMov"), QStringLiteral("Si"));
        uAsignaciones.setValue(QStringLiteral("IdCargo"), 4);
        uAsignaciones.setValue(QStringLiteral("IdGradoEstudios"),
                               LlaveDe(uGradoEstudios, "IdGradoEstudios", 1));
        uAsignaciones.setValue(QStringLiteral("IdEstadoCivil"),
                               LlaveDe(uEstadoCivil, "IdEstadoCivil", 1));
        motivoDelTipo();
        const QVariant estructura = LlaveDe(uEstructuras, "IdEstructura", 1);
        uAsignaciones.setValue(QStringLiteral("IdEstructura"), estructura);
        abrirCandidatos(estructura);
        uAsignaciones.setValue(QStringLiteral("IdZona"), LlaveDe(uZonas, "IdZona", 1));
    } catch (const std::exception& error) {
        if (uAsignaciones.state() == data::Dataset::State::Insert)
            uAsignaciones.cancel();
        platform::dialogs().error(data::errorText(error));
        return;
    }
    tipoCargado_ = kAlta;
    mostrarPanel(true);
    cargarEditores();
    lcbTipoMovimiento->setEnabled(false);
    lcbPromovido->setFocus();
    sAccion = QStringLiteral("Agrega");
}

void TfrmAsignaciones::btnEditClick() {
    if (editando() || !uAsignaciones.isActive() || uAsignaciones.isEmpty())
        return;
    try {
        // The lists reload under the open panel: their boxes' changes are not the clerk's.
        const QScopedValueRollback<bool> llenando(cargando_, true);
        uAsignaciones.edit();
        tipoCargado_ = uAsignaciones.fieldByName(QStringLiteral("ETipoMovimiento")).asString();
        motivosDelTipo(tipoCargado_);
        abrirPromovidos(uAsignaciones.value(QStringLiteral("IdPersonal")));
        abrirCandidatos(uAsignaciones.value(QStringLiteral("IdEstructura")));
    } catch (const std::exception& error) {
        if (uAsignaciones.state() == data::Dataset::State::Edit)
            uAsignaciones.cancel();
        platform::dialogs().error(data::errorText(error));
        return;
    }
    mostrarPanel(true);
    cargarEditores();
    // A row entered with motive 1 keeps its movement type and date.
    const bool fijo = uAsignaciones.fieldByName(QStringLiteral("IdMotivo")).asInteger() == 1;
    lcbTipoMovimiento->setEnabled(!fijo);
    cxFechaMovimiento->setEnabled(!fijo);
    sAccion = QStringLiteral("Edita");
    // The position of a row is not changed by an edit: a new position is a row of its own.
    lcbCargo->setEnabled(false);
    lcbEstructura->setFocus();
}

void TfrmAsignaciones::cxNuevoPuestoClick() {
    if (editando() || !uAsignaciones.isActive() || uAsignaciones.isEmpty())
        return;
    const QString nombre = uAsignaciones.fieldByName(QStringLiteral("SNombreCompleto")).asString();
    if (!platform::dialogs().confirm(QStringLiteral("¿Desea Agregar un Nuevo Puesto para \"") +
                                     nombre + QStringLiteral("\" ?")))
        return;
    const QString modificacion = QStringLiteral("Modificación");
    try {
        motivosDelTipo(modificacion);
        data::Dataset origen;
        Abrir(origen, "activ_asignaciones", QStringLiteral("IdAsignacion"),
              {uAsignaciones.value(QStringLiteral("IdAsignacion"))});
        if (origen.isEmpty())
            throw data::Exception(
                QStringLiteral("La asignación seleccionada ya no existe; refresque la lista."));
        abrirPromovidos(origen.value(QStringLiteral("IdPersonal")));
        abrirCandidatos(origen.value(QStringLiteral("IdEstructura")));
        uAsignaciones.append();
        uAsignaciones.setValue(QStringLiteral("IdAsignacion"),
                               data::SiguienteId(QStringLiteral("activ_asignaciones"),
                                                 QStringLiteral("IdAsignacion")));
        for (const char* campo :
             {"IdLider", "IdCoordinador", "IdCoordinadorIndep", "IdActivista", "IdPersonal", "SINE",
              "IdMotivo", "IdEstructura", "IdLocalidad", "IdZona", "IdGradoEstudios",
              "IdEstadoCivil", "SFaceBook", "STwitter"})
            uAsignaciones.setValue(QLatin1String(campo), origen.value(QLatin1String(campo)));
        uAsignaciones.setValue(QStringLiteral("DFechaMovimiento"), QDate::currentDate());
        uAsignaciones.setValue(QStringLiteral("ETipoMovimiento"), modificacion);
        uAsignaciones.setValue(QStringLiteral("IdUsuarioRealizo"), data::sesion().IdUsuarioActual);
        uAsignaciones.setValue(QStringLiteral("EActualMov"), QStringLiteral("Si"));
        motivoDelTipo();
    } catch (const std::exception& error) {
        if (uAsignaciones.state() == data::Dataset::State::Insert)
            uAsignaciones.cancel();
        platform::dialogs().error(data::errorText(error));
        return;
    }
    tipoCargado_ = modificacion;
    mostrarPanel(true);
    cargarEditores();
    lcbPromovido->setEnabled(false);
    sAccion = QStringLiteral("Nuevo Puesto");
    lcbCargo->setEnabled(true);
    lcbCargo->setFocus();
}

void TfrmAsignaciones::lcbEstructuraPropertiesChange() {
    if (!editando() || cargando_)
        return;
    platform::showingErrors([&] {
        uEstructuras.locate(QStringLiteral("SDescripcion"), lcbEstructura->currentText());
        abrirCandidatos(lcbEstructura->editorValue());
    });
}

bool TfrmAsignaciones::altaRechazada() {
    if (sAccion != u"Nuevo Puesto" && sAccion != u"Edita")
        return false;
    // Only "Alta" chosen for a row that was not one: an "Alta" row edited stays an "Alta".
    if (lcbTipoMovimiento->currentText() != kAlta || tipoCargado_ == kAlta)
        return false;
    platform::dialogs().error(QStringLiteral(
        "No se puede asignar movimiento de Alta a una Edición ó nueva asingación de Puesto!"));
    return true;
}

void TfrmAsignaciones::lcbMotivoExit() {
    if (!editando() || cargando_)
        return;
    if (altaRechazada()) {
        // Back to the row's type: the refusal is said once, and the clerk can go on or
        // cancel without meeting it again.
        cargando_ = true;
        lcbTipoMovimiento->setEditorValue(uAsignaciones.value(QStringLiteral("ETipoMovimiento")));
        cargando_ = false;
        lcbTipoMovimiento->setFocus();
        return;
    }
    platform::showingErrors([&] {
        const QString tipo = lcbTipoMovimiento->currentText();
        uAsignaciones.setValue(QStringLiteral("ETipoMovimiento"), tipo);
        motivosDelTipo(tipo);
        motivoDelTipo();
        lcbMotivo->setEditorValue(uAsignaciones.value(QStringLiteral("IdMotivo")));
    });
}

bool TfrmAsignaciones::propioSuperior() {
    const QString persona = uAsignaciones.value(QStringLiteral("IdPersonal")).toString();
    if (persona.isEmpty())
        return false;
    for (const DefRol& def : TablaRoles()) {
        const QString columna = QLatin1String(def.columna);
        if (uAsignaciones.value(columna).toString() != persona)
            continue;
        platform::dialogs().error(QStringLiteral("El colaborador no puede ser su propio ") +
                                  QString::fromUtf8(def.palabra) + u'.');
        for (platform::BoundEditor* caja : binder_.editors())
            if (caja->fieldName() == columna)
                caja->widget()->setFocus();
        return true;
    }
    return false;
}

bool TfrmAsignaciones::sinMotivo() {
    // A type changed in this edit takes one of its own motives, never the old one.
    if (lcbTipoMovimiento->currentText() == tipoCargado_ || lcbMotivo->currentIndex() >= 0)
        return false;
    platform::dialogs().error(QStringLiteral("Elija el Motivo del movimiento de ") +
                              lcbTipoMovimiento->currentText() + u'.');
    lcbMotivo->setFocus();
    return true;
}

void TfrmAsignaciones::cxPromovidoPropertiesEditValueChanged() {
    if (!editando() || cargando_)
        return;
    const QVariant id = lcbPromovido->editorValue();
    if (id.isNull() || !uPromovido.isActive() ||
        !uPromovido.locate(QStringLiteral("IdPersonal"), id))
        return;
    const QVariant ine = uPromovido.value(QStringLiteral("SINE"));
    uAsignaciones.setValue(QStringLiteral("IdPersonal"), id);
    uAsignaciones.setValue(QStringLiteral("SINE"), ine);
    cxClaveElector->setEditorValue(ine);
}

QString TfrmAsignaciones::nombrePromovido() {
    const QVariant id = lcbPromovido->editorValue();
    if (id.isNull() || !uPromovido.isActive() ||
        !uPromovido.locate(QStringLiteral("IdPersonal"), id))
        return {};
    return uPromovido.fieldByName(QStringLiteral("Nombre")).asString();
}

bool TfrmAsignaciones::fechaAntesDeAlta() {
    if (lcbTipoMovimiento->currentText() == kAlta)
        return false;
    const QVariant persona = lcbPromovido->editorValue();
    // A day that does not exist is told as such, by the box itself, not as an early one.
    if (persona.isNull() || !cxFechaMovimiento->date().isValid())
        return false;
    // The statement gives the person's "Alta" movements dated after the day typed: any
    // row means the movement would come before the person entered.
    data::Dataset altas;
    Abrir(altas, "activ_asignaciones_historico", QStringLiteral("IdPersonal,DFechaAlta"),
          {persona, data::FechaSQL(cxFechaMovimiento->date())});
    if (altas.isEmpty())
        return false;
    platform::dialogs().error(
        QStringLiteral("No se puede asignar una Fecha Menor a la fecha de \"Alta\" "));
    cxFechaMovimiento->setFocus();
    return true;
}

void TfrmAsignaciones::cxFechaMovimientoExit() {
    if (!editando() || cargando_)
        return;
    if (const QString motivo = cxFechaMovimiento->invalidReason(); !motivo.isEmpty()) {
        platform::dialogs().error(motivo);
        return;
    }
    platform::showingErrors([&] { fechaAntesDeAlta(); });
}

} // namespace orva::assignments
