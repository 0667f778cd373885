#pragma once
// Writing a mass re-assignment: every chosen assignment gets the same new superior or
// structure, one save and one action-log entry per row, in the order given. The first
// refusal stops the run; the rows saved before it stay saved, and the caller learns how
// many there were and which row failed, to tell the user.
#include <QList>
#include <QString>
#include <QVariant>

namespace orva::data {
class Dataset;
}

namespace orva::platform {
class WorkControl;
}

namespace orva::assignments {

/// One assignment to change: its key and the person's full name (for the log text and
/// for telling the user which row failed, even when the row is gone from the server).
struct FilaAsignada {
    QVariant idAsignacion;
    QString nombre;
    QVariant idPersonal = {}; ///< the person placed, who cannot be his own superior
};

/// What every row gets.
struct Reasignacion {
    QString columna;  ///< IdLider, IdCoordinador, IdActivista or IdEstructura
    QVariant valor;   ///< the new superior's IdPersonal or the new IdEstructura
    QString bitacora; ///< the log text before the row's name ("… a Colaborador ")
    QList<FilaAsignada> filas;
};

struct ResultadoReasignacion {
    int cambiadas = 0;      ///< rows saved
    int fallida = -1;       ///< index in `filas` of the row refused; -1 when none was
    QString error;          ///< the refusal, in Spanish
    bool cancelada = false; ///< the user stopped the run between two rows
};

/// Saves the rows of `r` through `lista`, a dataset holding them (opened here when it is
/// not open): each row is edited, given `r.valor` in `r.columna` and saved with its log
/// entry in one transaction. A row `lista` no longer holds counts as refused. `control`
/// (may be null) is told each row done and asked whether the user canceled. Runs on any
/// thread that may use the dataset's connection; errors opening `lista` reach the caller.
ResultadoReasignacion Reasignar(data::Dataset& lista, const Reasignacion& r,
                                platform::WorkControl* control = nullptr);

/// What the user reads after a refused row: how many rows were changed before it, which
/// row failed and why.
QString MensajeReasignacionInterrumpida(const Reasignacion& r, const ResultadoReasignacion& res);

/// What the user reads when a selected row's person would become his own superior
/// (`palabra`: "Líder" …): nothing is written until that row leaves the selection.
QString MensajePropioSuperior(const QString& nombre, const QString& palabra);

/// What the user reads after canceling: how many rows were changed.
QString MensajeReasignacionCancelada(const Reasignacion& r, const ResultadoReasignacion& res);

} // namespace orva::assignments
