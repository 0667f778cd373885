#pragma once
// Shared by the screen-size suites: whether a control can be reached without scrolling the
// whole window, and the screen sizes they are run at.
#include <QSize>
#include <ostream>

class QWidget;

namespace orva::test {

/// Whether `w` is shown whole: inside every widget that holds it, up to `top` (a scroll
/// area's viewport, a splitter, the MDI area, the main window).
bool EnteroALaVista(const QWidget* w, const QWidget* top);

/// A screen a suite is run at, and whether every control must fit there (otherwise only the
/// ones a user cannot do without).
struct Pantalla {
    QSize tamano;
    bool todoALaVista;
};

void PrintTo(const Pantalla& p, std::ostream* os);

} // namespace orva::test
