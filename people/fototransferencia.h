#pragma once
// Photo transfers with the object storage run off the window's thread: the window keeps
// painting and its timers firing, its progress strip shows the kilobytes moved and
// "Cancelar", and the result comes back on the window's thread.
#include <QString>
#include <functional>

class QWidget;

namespace orva::platform {
class ProgressStrip;
}

namespace orva::people {

/// The progress strip of `ventana`: one it holds in its own window, or else a strip
/// laid over its lower record toolbar (FrmBarraInferior1) or, without one, its bottom
/// edge; hidden while no transfer runs.
platform::ProgressStrip* TiraDeTransferencia(QWidget* ventana);

/// Runs `transferencia` (calls of the object storage client, which must touch no widget
/// nor the database) on a worker thread while `ventana` (may be null: no strip) waits
/// with its strip showing `leyenda`. Raises platform::WorkCanceled when the user pressed
/// "Cancelar" (the transfer under way is stopped); any other error of the work, the
/// client's Spanish time-out text included, is raised as it was thrown.
void TransferirEnSegundoPlano(const std::function<void()>& transferencia, QWidget* ventana,
                              const QString& leyenda);

} // namespace orva::people
