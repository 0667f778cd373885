#include "shell/ventanas.h"

#include <QApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

namespace orva::shell {
namespace {

QString& moduloActual() {
    static QString modulo;
    return modulo;
}

QPointer<QMdiArea>& area() {
    static QPointer<QMdiArea> a;
    return a;
}

QHash<QString, FabricaVentana>& fabricas() {
    static QHash<QString, FabricaVentana> f;
    return f;
}

/// Brings a child window to the front, with its main window active. Opened while the
/// main window is not the active one (a message has just been closed, and without a
/// window manager nothing gives the activation back), the area would only note the
/// window for later and leave it behind the others. A message still shown (the window's
/// own, as it opens) is waited for first.
class AlFrente : public QObject {
public:
    explicit AlFrente(QMdiSubWindow* ventana) : QObject(ventana), ventana_(ventana) {
        connect(&reloj_, &QTimer::timeout, this, &AlFrente::intentar);
        reloj_.start(50);
        intentar();
    }

private:
    void intentar() {
        if (!ventana_ || !ventana_->mdiArea() || ++intentos_ > 600) {
            deleteLater();
            return;
        }
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
            return; // the message is still being read
        reloj_.stop();
        if (QWidget* principal = ventana_->window(); !principal->isActiveWindow())
            principal->activateWindow();
        ventana_->mdiArea()->setActiveSubWindow(ventana_);
        ventana_->raise();
        deleteLater();
    }

    QPointer<QMdiSubWindow> ventana_;
    QTimer reloj_;
    int intentos_ = 0;
};

QString clave(const QString& nombreForm) {
    return nombreForm.toLower();
}

QMdiSubWindow* buscar(const QString& nombreForm) {
    if (!area())
        return nullptr;
    for (QMdiSubWindow* s : area()->subWindowList(QMdiArea::CreationOrder)) {
        QWidget* w = s->widget();
        if (w && w->objectName().compare(nombreForm, Qt::CaseInsensitive) == 0)
            return s;
    }
    return nullptr;
}

} // namespace

QString ModuloActual() {
    return moduloActual();
}

void setModuloActual(const QString& modulo) {
    moduloActual() = modulo;
}

void RegistrarAreaVentanas(QMdiArea* a) {
    area() = a;
}

QMdiArea* AreaVentanas() {
    return area();
}

bool MostrarSiAbierta(const QString& nombreForm) {
    QMdiSubWindow* s = buscar(nombreForm);
    if (!s)
        return false;
    if (s->isMinimized())
        s->showNormal();
    s->show();
    area()->setActiveSubWindow(s);
    s->raise();
    return true;
}

int VentanasAbiertas() {
    return area() ? static_cast<int>(area()->subWindowList().size()) : 0;
}

void CerrarVentanas() {
    if (!area())
        return;
    // The first window that stays open (its user chose to keep what is being typed) ends
    // the round: the user is not asked about the others.
    for (QMdiSubWindow* s : area()->subWindowList(QMdiArea::CreationOrder))
        if (!s->close())
            return;
}

void RegistrarVentana(const QString& nombreForm, std::function<QWidget*()> crear, bool mdi) {
    fabricas().insert(clave(nombreForm), FabricaVentana{std::move(crear), mdi});
}

bool VentanaRegistrada(const QString& nombreForm) {
    return fabricas().contains(clave(nombreForm));
}

QWidget* AbrirVentana(const QString& nombreForm, const QString& modulo) {
    const auto it = fabricas().constFind(clave(nombreForm));
    const bool mdi = it == fabricas().constEnd() || it->mdi;
    if (mdi && MostrarSiAbierta(nombreForm))
        return buscar(nombreForm)->widget();
    if (!modulo.isEmpty())
        setModuloActual(modulo);
    if (it == fabricas().constEnd() || !it->crear)
        return nullptr;
    QWidget* ventana = it->crear();
    if (!ventana)
        return nullptr;
    if (ventana->objectName().isEmpty())
        ventana->setObjectName(nombreForm);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    if (mdi && area()) {
        QMdiSubWindow* s = area()->addSubWindow(ventana);
        s->setAttribute(Qt::WA_DeleteOnClose);
        s->show();
        area()->setActiveSubWindow(s);
        new AlFrente(s);
    } else {
        ventana->show();
    }
    return ventana;
}

} // namespace orva::shell
