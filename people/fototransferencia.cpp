#include "people/fototransferencia.h"

#include "exchange/aws_s3.h"
#include "platform/progress/backgroundwork.h"
#include "platform/progress/progressstrip.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <climits>

namespace orva::people {
namespace {

const QString kTiraPropia = QStringLiteral("tiraTransferencia");

int Kilobytes(long long bytes) {
    return static_cast<int>(std::clamp<long long>(bytes / 1024, 0, INT_MAX));
}

} // namespace

platform::ProgressStrip* TiraDeTransferencia(QWidget* ventana) {
    // A strip of a dialog the window owns is not the window's: the dialog may be gone.
    platform::ProgressStrip* tira = nullptr;
    for (auto* candidata : ventana->findChildren<platform::ProgressStrip*>())
        if (candidata->window() == ventana->window()) {
            tira = candidata;
            break;
        }
    if (!tira) {
        tira = new platform::ProgressStrip(ventana);
        tira->setObjectName(kTiraPropia);
        tira->setAutoFillBackground(true);
        tira->hide();
    }
    if (tira->objectName() == kTiraPropia && tira->parentWidget() == ventana) {
        // Its parts are hidden until the work starts, so the strip's own hint is empty.
        const int alto =
            std::max({tira->label()->sizeHint().height(), tira->bar()->sizeHint().height(),
                      tira->cancelButton()->sizeHint().height()});
        tira->setGeometry(4, std::max(0, ventana->height() - alto - 4), ventana->width() - 8, alto);
        tira->raise();
    }
    return tira;
}

void TransferirEnSegundoPlano(const std::function<void()>& transferencia, QWidget* ventana,
                              const QString& leyenda) {
    platform::ProgressStrip* tira = ventana ? TiraDeTransferencia(ventana) : nullptr;
    platform::runInBackground(
        [&transferencia](platform::WorkControl& control) {
            const exchange::S3TransferScope vigilancia(
                {[&control](long long hecho, long long total) {
                     control.setTotal(Kilobytes(total));
                     control.setDone(Kilobytes(hecho));
                 },
                 [&control] { return control.canceled(); }});
            try {
                transferencia();
            } catch (const exchange::AwsS3Canceled&) {
                throw platform::WorkCanceled();
            }
        },
        tira, ventana, leyenda);
}

} // namespace orva::people
