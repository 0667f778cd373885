/*
 * Queues import notices from the worker thread and replays them on the window's thread. The three
 * callbacks from avisos() capture this, so the mailbox must outlive the passes that use them; each
 * callback only appends under the mutex. entregar takes the whole queue in one swap and applies it
 * in order.
 */
#include "importar/buzon.h"

#include "importar/modelohoja.h"

#include <QMutexLocker>
#include <QPlainTextEdit>
#include <QStringList>

namespace orva::importar {

AvisosImportacion BuzonAvisos::avisos() {
    return {[this] {
                poner({Clase::LimpiarMemo, {}, {}});
            },
            [this](const QString& linea) {
                poner({Clase::Linea, linea, {}});
            },
            [this](const Marca& marca) {
                poner({Clase::Marca, {}, marca});
            }};
}

void BuzonAvisos::poner(Aviso aviso) {
    const QMutexLocker candado(&mutex_);
    pendientes_.push_back(std::move(aviso));
}

void BuzonAvisos::entregar(QPlainTextEdit& memo, ModeloHoja& hoja) {
    std::vector<Aviso> avisos;
    {
        const QMutexLocker candado(&mutex_);
        avisos.swap(pendientes_);
    }
    // Lines go to the memo together: one append per run of lines keeps it quick.
    QStringList lineas;
    auto volcar = [&] {
        if (!lineas.isEmpty())
            memo.appendPlainText(lineas.join(u'\n'));
        lineas.clear();
    };
    for (const Aviso& aviso : avisos) {
        switch (aviso.clase) {
        // Lines still buffered are dropped along with the memo: the sequence a, b, clear, c leaves
        // only c in the memo.
        case Clase::LimpiarMemo:
            lineas.clear();
            memo.clear();
            break;
        case Clase::Linea:
            lineas << aviso.linea;
            break;
        case Clase::Marca:
            hoja.marcar(aviso.marca);
            break;
        }
    }
    volcar();
}

} // namespace orva::importar
