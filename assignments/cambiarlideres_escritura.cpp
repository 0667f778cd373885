#include "assignments/cambiarlideres_escritura.h"

#include "data/dataset.h"
#include "data/errors.h"
#include "data/records.h"
#include "platform/progress/backgroundwork.h"

#include <QHash>

namespace orva::assignments {

namespace {

const QString kLlave = QStringLiteral("IdAsignacion");

/// "1 registro" / "3 registros".
QString Registros(int n) {
    return QString::number(n) +
           (n == 1 ? QStringLiteral(" registro") : QStringLiteral(" registros"));
}

} // namespace

ResultadoReasignacion Reasignar(data::Dataset& lista, const Reasignacion& r,
                                platform::WorkControl* control) {
    ResultadoReasignacion res;
    if (r.filas.isEmpty())
        return res;
    if (!lista.isActive())
        lista.open();
    // Each row is written as a record window saves one: edited under its row lock, then
    // the row and its log entry in one transaction, the log only once the server kept the
    // row. Unlike a record window's save, the row is not read back afterwards: the caller
    // reads the whole list again when the run ends, and reading each row back took about
    // three quarters of the time of a run (bench/assignments).
    if (!lista.cachedUpdates())
        lista.setCachedUpdates(true);
    data::DbConnection* enlace = lista.connection();
    // Where each key stands, found once: a save keeps the rows where they are.
    const int llave = lista.fieldIndex(kLlave);
    QHash<QString, int> filaDe;
    for (int fila = 0; fila < lista.recordCount(); ++fila)
        filaDe.insert(lista.valueAt(fila, llave).toString(), fila);
    const auto situar = [&](const QVariant& id) {
        const int fila = filaDe.value(id.toString(), -1);
        if (fila >= 0 && fila < lista.recordCount() &&
            lista.valueAt(fila, llave).toString() == id.toString()) {
            lista.setCurrentRow(fila);
            return true;
        }
        return lista.locate(kLlave, id);
    };
    // Whether the row being edited, as the server holds it now, is still one the dialog
    // listed: another workstation may have handed it elsewhere meanwhile.
    const auto sigueEnLista = [&](const FilaAsignada& fila) {
        if (!r.columnaTitular.isEmpty() &&
            lista.value(r.columnaTitular).toString() != r.titular.toString())
            return false;
        if (lista.fieldIndex(QStringLiteral("EActualMov")) >= 0 &&
            lista.value(QStringLiteral("EActualMov")).toString() != u"Si")
            return false;
        return fila.idEstructura.isNull() ||
               lista.value(QStringLiteral("IdEstructura")).toString() ==
                   fila.idEstructura.toString();
    };
    for (int i = 0; i < r.filas.size(); ++i) {
        if (control && control->canceled()) {
            res.cancelada = true;
            break;
        }
        const FilaAsignada& fila = r.filas[i];
        try {
            if (!situar(fila.idAsignacion)) {
                res.ajenas << i;
                continue;
            }
            lista.edit();
            if (!sigueEnLista(fila)) {
                lista.cancel();
                res.ajenas << i;
                continue;
            }
            lista.setValue(r.columna, r.valor);
            const QString bitacora = r.bitacora + fila.nombre;
            lista.saveRow([&] { data::RegistrarBitacora(bitacora, enlace); });
        } catch (const data::RowGoneError&) {
            lista.cancel();
            res.ajenas << i;
            continue;
        } catch (const std::exception& error) {
            // Nothing of this row was written: the edit and its lock go.
            lista.cancel();
            if (lista.updatesPending())
                lista.cancelUpdates();
            res.fallida = i;
            res.error = data::errorText(error);
            break;
        }
        ++res.cambiadas;
        if (control)
            control->addDone();
    }
    return res;
}

namespace {

/// One line for each row skipped because it was no longer the holder's.
QString LineasAjenas(const Reasignacion& r, const ResultadoReasignacion& res) {
    QString texto;
    for (int i : res.ajenas)
        texto += QStringLiteral("\nEl registro %1 (%2) ya no pertenece a esta lista; no se "
                                "cambió.")
                     .arg(QString::number(i + 1), r.filas.value(i).nombre);
    return texto;
}

} // namespace

QString MensajeRegistrosAjenos(const Reasignacion& r, const ResultadoReasignacion& res) {
    if (res.ajenas.isEmpty())
        return {};
    return QStringLiteral("Se cambiaron %1 de %2.")
               .arg(QString::number(res.cambiadas), Registros(static_cast<int>(r.filas.size()))) +
           LineasAjenas(r, res);
}

QString MensajeReasignacionInterrumpida(const Reasignacion& r, const ResultadoReasignacion& res) {
    const int total = static_cast<int>(r.filas.size());
    const QString nombre =
        res.fallida >= 0 && res.fallida < total ? r.filas[res.fallida].nombre : QString();
    QString texto = QStringLiteral("Se cambiaron %1 de %2 antes del error.\n"
                                   "No se pudo cambiar el registro %3 (%4): %5")
                        .arg(QString::number(res.cambiadas), Registros(total),
                             QString::number(res.fallida + 1), nombre, res.error);
    if (res.fallida + 1 < total)
        texto += QStringLiteral("\nLos registros siguientes quedaron sin cambio.");
    return texto + LineasAjenas(r, res);
}

QString MensajePropioSuperior(const QString& nombre, const QString& palabra) {
    return nombre + QStringLiteral(" no puede ser su propio ") + palabra +
           QStringLiteral("; quítelo de la selección.");
}

QString MensajeReasignacionCancelada(const Reasignacion& r, const ResultadoReasignacion& res) {
    return QStringLiteral("Proceso cancelado: se cambiaron %1 de %2; los demás quedaron sin "
                          "cambio.")
               .arg(QString::number(res.cambiadas), Registros(static_cast<int>(r.filas.size()))) +
           LineasAjenas(r, res);
}

} // namespace orva::assignments
