#pragma once
// The program's application object: the one net for errors that no handler caught.
#include <QApplication>

namespace orva::app {

/// An exception that leaves an event handler would otherwise cross Qt's event loop and
/// end the program, losing whatever the user had typed in every window. Here it is
/// caught once, at the top: the user is told "Error inesperado: <text>" through the
/// dialogs service, the error is recorded in the error catalogue, and the program goes
/// on with the next event.
class AplicacionOrva : public QApplication {
public:
    AplicacionOrva(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

/// Tells the user about an error that reached the top and records it (window of
/// `receiver`, kind of error); never throws.
void ErrorInesperado(const QString& texto, const QString& clase, QObject* receiver);
/// A refusal a handler left uncaught that is part of working with others (the row is
/// being edited at another workstation, or is gone): shown as it is, not recorded.
void ErrorEsperado(const QString& texto);

} // namespace orva::app
