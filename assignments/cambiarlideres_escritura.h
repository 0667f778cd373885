#pragma once
// Writing a mass re-assignment: every chosen assignment gets the same new superior or
// structure, one save and one action-log entry per row, in the order given. A row another
// workstation moved away from the holder since the list was read is left as it is and
// reported; the first refusal stops the run. The rows saved before it stay saved, and the
// caller learns how many there were and which rows were not changed, to tell the user.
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
    QVariant idPersonal = {};   ///< the person placed, who cannot be his own superior
    QVariant idEstructura = {}; ///< the structure as listed (null: not checked)
};

/// What every row gets.
struct Reasignacion {
    QString columna;  ///< IdLider, IdCoordinador, IdActivista or IdEstructura
    QVariant valor;   ///< the new superior's IdPersonal or the new IdEstructura
    QString bitacora; ///< the log text before the row's name ("… a Colaborador ")
    QList<FilaAsignada> filas;
    /// The holder the rows were listed under: a row is written only while its column
    /// `columnaTitular` (IdLider …) still names `titular` and it is a current movement.
    QString columnaTitular;
    QVariant titular;
};

struct ResultadoReasignacion {
    int cambiadas = 0;      ///< rows saved
    int fallida = -1;       ///< index in `filas` of the row refused; -1 when none was
    QString error;          ///< the refusal, in Spanish
    bool cancelada = false; ///< the user stopped the run between two rows
    QList<int> ajenas;      ///< indexes in `filas` of rows no longer the holder's, not written
};

/// Saves the rows of `r` through `lista`, a dataset holding them (opened here when it is
/// not open): each row is edited (which locks it and reads it again), checked to still be
/// the holder's, given `r.valor` in `r.columna` and saved with its log entry in one
/// transaction. A row `lista` no longer holds, or no longer the holder's, is skipped. `control`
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

/// What the user reads after a run that skipped rows no longer the holder's (empty when
/// none was): how many rows were changed and which were not.
QString MensajeRegistrosAjenos(const Reasignacion& r, const ResultadoReasignacion& res);

/// What the user reads after canceling: how many rows were changed.
QString MensajeReasignacionCancelada(const Reasignacion& r, const ResultadoReasignacion& res);

} // namespace orva::assignments
