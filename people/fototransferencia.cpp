#include "people/fototransferencia.h"

#include "exchange/aws_s3.h"
#include "platform/progress/backgroundwork.h"
#include "platform/progress/progressstrip.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <climits>

namespace orva::people {
namespace {

const QString kBarraInferior = QStringLiteral("FrmBarraInferior1");

int Kilobytes(long long bytes) {
    return static_cast<int>(std::clamp<long long>(bytes / 1024, 0, INT_MAX));
}

/// A strip laid over a window that has none of its own. It follows the window's lower
/// record toolbar when there is one (whose buttons take no input while the transfer runs,
/// and whose "Cancelar" would be mistaken for the strip's), else the bottom edge; the
/// place is taken again whenever the window or the toolbar moves or changes size, since
/// a panel just shown has not settled yet.
class TiraSobrepuesta : public platform::ProgressStrip {
public:
    explicit TiraSobrepuesta(QWidget* ventana) : ProgressStrip(ventana), ventana_(ventana) {
        setAutoFillBackground(true);
        hide();
        ventana->installEventFilter(this);
        // The toolbar and each panel between it and the window: any of them may move.
        for (QWidget* w = ventana->findChild<QWidget*>(kBarraInferior); w && w != ventana;
             w = w->parentWidget())
            w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            if (isVisible())
                acomodar();
            break;
        default:
            break;
        }
        return ProgressStrip::eventFilter(watched, event);
    }

    void showEvent(QShowEvent* event) override {
        acomodar();
        ProgressStrip::showEvent(event);
    }

private:
    void acomodar() {
        // Its parts may still be hidden, and then the strip's own hint is empty.
        const int alto = std::max({label()->sizeHint().height(), bar()->sizeHint().height(),
                                   cancelButton()->sizeHint().height()});
        QRect lugar(4, std::max(0, ventana_->height() - alto - 4), ventana_->width() - 8, alto);
        const QWidget* barra = ventana_->findChild<QWidget*>(kBarraInferior);
        if (barra && barra->isVisible()) {
            const QPoint origen = barra->mapTo(ventana_, QPoint(0, 0));
            lugar = QRect(origen.x(), origen.y(), barra->width(), std::max(alto, barra->height()));
        }
        setGeometry(lugar);
        raise();
    }

    QWidget* ventana_;
};

} // namespace

platform::ProgressStrip* TiraDeTransferencia(QWidget* ventana) {
    // A strip of a dialog the window owns is not the window's: the dialog may be gone.
    for (auto* tira : ventana->findChildren<platform::ProgressStrip*>())
        if (tira->window() == ventana->window())
            return tira;
    return new TiraSobrepuesta(ventana);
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
