#include "app/aplicacion.h"

#include "data/connection.h"
#include "data/errorcatalog.h"
#include "data/errors.h"
#include "platform/dialogs/dialogs.h"

#include <QWidget>
#include <exception>

namespace orva::app {
namespace {

/// The form name the error catalogue keeps: the window the event went to.
QString formulario(QObject* receiver) {
    for (QObject* o = receiver; o; o = o->parent()) {
        if (auto* w = qobject_cast<QWidget*>(o)) {
            // An MDI child's own widget names the window, not its frame.
            for (QWidget* p = w; p; p = p->parentWidget())
                if (p->objectName().startsWith(QLatin1String("frm"), Qt::CaseInsensitive))
                    return p->objectName();
            return w->window()->objectName();
        }
    }
    return receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QString();
}

bool esErrorDeBaseDeDatos(const QString& clase) {
    return clase == u"EDatabaseError" || clase == u"EZSQLException" || clase == u"EZDatabaseError";
}

} // namespace

AplicacionOrva::AplicacionOrva(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacionOrva::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const data::RowLockedError& e) {
        // Another workstation works on the row: an expected refusal, told as it is.
        ErrorEsperado(data::errorText(e));
    } catch (const data::RowGoneError& e) {
        ErrorEsperado(data::errorText(e));
    } catch (const std::exception& e) {
        ErrorInesperado(data::errorText(e), data::errorKind(e), receiver);
    } catch (...) {
        ErrorInesperado(QStringLiteral("error desconocido"), QStringLiteral("desconocido"),
                        receiver);
    }
    return false;
}

void ErrorEsperado(const QString& texto) {
    try {
        platform::dialogs().error(texto);
    } catch (...) {
    }
}

void ErrorInesperado(const QString& texto, const QString& clase, QObject* receiver) {
    // Recording and telling must not throw again from the top of the event loop.
    try {
        const QString donde = formulario(receiver);
        platform::dialogs().error(QStringLiteral("Error inesperado: ") + texto);
        if (data::connection().zConnection.connected())
            data::RegistrarError(texto, donde, QStringLiteral("Error inesperado"), 0,
                                 esErrorDeBaseDeDatos(clase) ? 0 : 1);
    } catch (...) {
    }
}

} // namespace orva::app
