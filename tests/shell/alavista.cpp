/*
 * Tells whether a widget lies whole inside each of its ancestors up to a given top widget, and
 * prints a screen's size for gtest messages.
 */
#include "alavista.h"

#include <QRect>
#include <QWidget>

namespace orva::test {

bool EnteroALaVista(const QWidget* w, const QWidget* top) {
    if (!w->isVisibleTo(top))
        return false;
    const QRect propio(w->mapTo(top, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (!QRect(p->mapTo(top, QPoint(0, 0)), p->size()).contains(propio))
            return false;
        if (p == top)
            break;
    }
    // Also checked against top itself, which matters when top is not among w's ancestors.
    return QRect(QPoint(0, 0), top->size()).contains(propio);
}

void PrintTo(const Pantalla& p, std::ostream* os) {
    *os << p.tamano.width() << "x" << p.tamano.height();
}

} // namespace orva::test
