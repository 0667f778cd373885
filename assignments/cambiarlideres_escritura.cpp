#include "assignments/cambiarlideres_escritura.h"

#include "data/dataset.h"
#include "data/errors.h"
#include "platform/progress/backgroundwork.h"
#include "platform/record/recordsaver.h"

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
    // The same save as every record window: the row and its log entry in one transaction,
    // the log written only once the server kept the row.
    platform::RecordSaver guardar(lista, nullptr);
    for (int i = 0; i < r.filas.size(); ++i) {
        if (control && control->canceled()) {
            res.cancelada = true;
            break;
        }
        const FilaAsignada& fila = r.filas[i];
        try {
            if (!lista.locate(kLlave, fila.idAsignacion))
                throw data::Exception(QStringLiteral(
                    "El registro ya no existe o ya no pertenece a esta lista: otro usuario lo "
                    "eliminó o lo cambió."));
            lista.edit();
            lista.setValue(r.columna, r.valor);
            platform::RecordSaver::Steps pasos;
            pasos.logText = [&r, &fila] { return r.bitacora + fila.nombre; };
            guardar.save(pasos);
        } catch (const std::exception& error) {
            guardar.cancel();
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
    return texto;
}

QString MensajeReasignacionCancelada(const Reasignacion& r, const ResultadoReasignacion& res) {
    return QStringLiteral("Proceso cancelado: se cambiaron %1 de %2; los demás quedaron sin "
                          "cambio.")
        .arg(QString::number(res.cambiadas), Registros(static_cast<int>(r.filas.size())));
}

} // namespace orva::assignments
