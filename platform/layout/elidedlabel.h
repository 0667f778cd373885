#pragma once
#include <QLabel>

namespace orva::platform {

/// A one-line caption that never widens its window: text longer than the room given is
/// cut with "…" and shown whole in its tooltip ("ESTRUCTURAS ASIGNADAS: [A, B, …]").
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = {}, QWidget* parent = nullptr);

    /// Whether the text is cut at the present width.
    bool isElided() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orva::platform
