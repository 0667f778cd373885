/*
 * Keeps the process's single dialogs service, which is created as a QtDialogs on first use unless
 * one was installed. It also wraps handler work so that errors end as error boxes.
 */
#include "platform/dialogs/dialogs.h"

#include "platform/dialogs/qtdialogs.h"

#include "data/errors.h"

namespace orva::platform {
namespace {

std::unique_ptr<Dialogs>& installed() {
    // A function-local static, so installDialogs works whether it runs before or after the first
    // dialogs() call.
    static std::unique_ptr<Dialogs> service;
    return service;
}

} // namespace

QString dialogKindName(DialogKind kind) {
    switch (kind) {
    case DialogKind::Message:
        return QStringLiteral("mensaje");
    case DialogKind::Information:
        return QStringLiteral("información");
    case DialogKind::Warning:
        return QStringLiteral("advertencia");
    case DialogKind::Error:
        return QStringLiteral("error");
    case DialogKind::Confirm:
        return QStringLiteral("confirmación Sí/No");
    case DialogKind::YesNoCancel:
        return QStringLiteral("pregunta Sí/No/Cancelar");
    case DialogKind::OkCancel:
        return QStringLiteral("pregunta Aceptar/Cancelar");
    case DialogKind::Input:
        return QStringLiteral("cuadro de captura");
    case DialogKind::OpenFile:
        return QStringLiteral("abrir archivo");
    case DialogKind::SaveFile:
        return QStringLiteral("guardar archivo");
    case DialogKind::OpenDocument:
        return QStringLiteral("abrir con el programa predeterminado");
    }
    return {};
}

Dialogs& dialogs() {
    auto& service = installed();
    // Installing null and then calling dialogs() brings back a fresh QtDialogs.
    if (!service)
        service = std::make_unique<QtDialogs>();
    return *service;
}

std::unique_ptr<Dialogs> installDialogs(std::unique_ptr<Dialogs> service) {
    // The previous service is handed back so that a test can reinstall it when done.
    auto previous = std::move(installed());
    installed() = std::move(service);
    return previous;
}

bool showingErrors(const std::function<void()>& work, const QString& prefix) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        // The prefix is joined with no separator, so the caller includes any ": " it wants.
        dialogs().error(prefix + data::errorText(error));
        return false;
    }
}

} // namespace orva::platform
