#include "platform/layout/scrollpanel.h"

#include <QApplication>
#include <QScrollBar>
#include <QSplitter>
#include <algorithm>

namespace orva::platform {

ScrollPanel::ScrollPanel(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("panelDesplazable"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(content);
    content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // The editor with the focus is scrolled into view as Tab or Enter reaches it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && widget() && widget()->isAncestorOf(now))
            ensureWidgetVisible(now, 8, 24); // with the caption above the box
    });
}

QSize ScrollPanel::sizeHint() const {
    const QWidget* content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    const QSize wanted = content->sizeHint().expandedTo(content->minimumSizeHint());
    return wanted + QSize(2 * frameWidth(), 2 * frameWidth());
}

QSize ScrollPanel::minimumSizeHint() const {
    // Two lines of editors at least; the rest scrolls.
    const int line = fontMetrics().height() * 2 + 12;
    return {120, std::min(2 * line, sizeHint().height())};
}

void DarAltoAlPanel(QSplitter* splitter, QWidget* panel) {
    const int index = splitter->indexOf(panel);
    if (index < 1 || splitter->count() != 2)
        return;
    // The room of both widgets: the splitter's height less its one handle, now shown.
    const int total = splitter->contentsRect().height() - splitter->handleWidth();
    if (total <= 0)
        return;
    const int lista = splitter->widget(0)->minimumSizeHint().height();
    const int alto = std::max(0, std::min(panel->sizeHint().height(), total - lista));
    splitter->setSizes({total - alto, alto});
}

QSplitter* ListaSobrePanel(QWidget* parent, QWidget* lista, QWidget* panel) {
    auto* splitter = new QSplitter(Qt::Vertical, parent);
    splitter->setObjectName(QStringLiteral("cxSplitDatos"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(lista);
    splitter->addWidget(panel);
    return splitter;
}

void MostrarPanelDatos(QSplitter* splitter, QWidget* panel, bool visible) {
    panel->setVisible(visible);
    splitter->handle(1)->setVisible(visible);
    if (visible)
        DarAltoAlPanel(splitter, panel);
}

} // namespace orva::platform
