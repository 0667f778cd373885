#pragma once
// The lower record toolbar: "Aceptar" and "Cancelar", right-aligned. The window connects
// them to its btnPostClick and btnCancelClick.
#include <QFrame>

class QKeySequence;
class QPushButton;

namespace orva::shell {

class TFrmBarraInferior : public QFrame {
    Q_OBJECT
public:
    /// Placed in windows under the name FrmBarraInferior1.
    explicit TFrmBarraInferior(QWidget* parent = nullptr);

    QPushButton* btnPost;   ///< "Aceptar"
    QPushButton* btnCancel; ///< "Cancelar"

    /// `tecla` presses `boton` while the focus is anywhere in `panel`.
    void atajo(const QKeySequence& tecla, QPushButton* boton, QWidget* panel);
};

/// Lays out a record window's data panel: `editores` scroll when the window is short, and
/// the lower toolbar under them stays in view. Returns the toolbar.
TFrmBarraInferior* PanelConBarraInferior(QWidget* panel, QWidget* editores);

} // namespace orva::shell
