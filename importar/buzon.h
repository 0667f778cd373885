#pragma once
// What the passes report from the worker thread (memo lines, a cleared memo, marked
// cells), kept in order until the window's thread delivers it to its memo and grid.
#include "importar/importacion.h"

#include <QMutex>
#include <QString>
#include <vector>

class QPlainTextEdit;

namespace orva::importar {

class ModeloHoja;

class BuzonAvisos {
public:
    /// The notices the passes call; safe from any thread.
    AvisosImportacion avisos();
    /// Hands everything reported so far to the memo and the grid (window's thread).
    void entregar(QPlainTextEdit& memo, ModeloHoja& hoja);

private:
    enum class Clase { LimpiarMemo, Linea, Marca };
    struct Aviso {
        Clase clase;
        QString linea;
        Marca marca;
    };
    void poner(Aviso aviso);

    QMutex mutex_;
    std::vector<Aviso> pendientes_;
};

} // namespace orva::importar
