/*
 * Draws its text on one line, cut with an ellipsis on the right when it is wider than the contents
 * area. It shows the whole text as a tooltip only while the text is cut.
 */
#include "platform/layout/elidedlabel.h"

#include <QPainter>
#include <QStyle>

namespace orva::platform {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Horizontal policy Ignored lets layouts give the label less than its text width;
    // minimumSizeHint then keeps room for a few characters.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

bool ElidedLabel::isElided() const {
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

QSize ElidedLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("WWW…")),
            QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    const QString whole = text();
    const QString tip = isElided() ? whole : QString();
    // The tip is recomputed on each paint, so it follows resizes and text changes; it is set only
    // when it differs.
    if (toolTip() != tip)
        setToolTip(tip);
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(whole, Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, static_cast<int>(alignment()) | Qt::TextSingleLine,
                          palette(), isEnabled(), shown, foregroundRole());
}

} // namespace orva::platform
