#pragma once
#include <QScrollArea>

class QSplitter;

namespace orva::platform {

/// The box a data panel's editors sit in: as large as they need when the window has the
/// room, and scrolling (never cutting) when it has not, so a window stays usable on an
/// 800×600 screen while the buttons outside the box stay in view.
class ScrollPanel : public QScrollArea {
    Q_OBJECT
public:
    /// Takes `content` (owned from then on).
    explicit ScrollPanel(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

/// The body of a record window: the list above the data panel in a vertical splitter named
/// "cxSplitDatos", neither of which the user can squeeze away entirely.
QSplitter* ListaSobrePanel(QWidget* parent, QWidget* lista, QWidget* panel);

/// Shows or hides the data panel of ListaSobrePanel's splitter with its handle; a panel
/// shown gets its height (DarAltoAlPanel).
void MostrarPanelDatos(QSplitter* splitter, QWidget* panel, bool visible);

/// Shares a vertical splitter between a list (its first widget) and the data panel just
/// shown: the panel gets the height it asks for, as far as the list keeps its minimum.
void DarAltoAlPanel(QSplitter* splitter, QWidget* panel);

} // namespace orva::platform
