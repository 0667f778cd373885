#include "shell/barrainferior.h"

#include "platform/layout/scrollpanel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace orva::shell {

TFrmBarraInferior::TFrmBarraInferior(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("FrmBarraInferior1"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(4, 4, 4, 4);
    fila->addStretch(1);
    btnPost = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                              QStringLiteral("Aceptar"), this);
    btnPost->setObjectName(QStringLiteral("btnPost"));
    btnPost->setToolTip(QStringLiteral("Salvar cambios (F10)"));
    btnCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                QStringLiteral("Cancelar"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Cancelar cambios (F12)"));
    for (QPushButton* b : {btnPost, btnCancel}) {
        b->setAutoDefault(false);
        fila->addWidget(b);
    }
    // The keys the tooltips promise, wherever the focus is in the panel that holds the bar.
    QWidget* panel = parent ? parent : this;
    atajo(QKeySequence(Qt::Key_F10), btnPost, panel);
    atajo(QKeySequence(Qt::Key_F12), btnCancel, panel);
}

void TFrmBarraInferior::atajo(const QKeySequence& tecla, QPushButton* boton, QWidget* panel) {
    auto* a = new QShortcut(tecla, panel);
    a->setContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QShortcut::activated, boton, [boton] {
        if (boton->isVisible() && boton->isEnabled())
            boton->click();
    });
}

namespace {

class EscapeCancela : public QObject {
public:
    EscapeCancela(QPushButton* cancelar, QObject* parent) : QObject(parent), cancelar_(cancelar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier &&
            cancelar_->isVisible() && cancelar_->isEnabled()) {
            cancelar_->click();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPushButton* cancelar_;
};

} // namespace

TFrmBarraInferior* PanelConBarraInferior(QWidget* panel, QWidget* editores) {
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new platform::ScrollPanel(editores), 1);
    auto* barra = new TFrmBarraInferior(panel);
    v->addWidget(barra);
    // Escape cancels, as in any dialog. Only here, where the panel holds editors alone (a
    // grid's find box keeps its own Escape), and only the Escape no editor took: an open
    // list or calendar is a window of its own and closes with it first.
    panel->installEventFilter(new EscapeCancela(barra->btnCancel, panel));
    return barra;
}

} // namespace orva::shell
