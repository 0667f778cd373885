/*
 * Paints the program icon at six sizes, a rounded teal square with a bold white centred "O" on a
 * transparent ground, all gathered in one QIcon.
 */
#include "app/icono.h"

#include <QPainter>
#include <QPixmap>

namespace orva::app {

QIcon IconoOrva() {
    QIcon icono;
    for (const int lado : {16, 24, 32, 48, 64, 128}) {
        QPixmap imagen(lado, lado);
        imagen.fill(Qt::transparent);
        QPainter p(&imagen);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x00, 0xBD, 0xCD)); // the program's highlight colour
        // Corners and letter scale with the side: at 32 pixels the radius is 6.4 and the letter 24
        // pixels high.
        const qreal radio = lado / 5.0;
        p.drawRoundedRect(QRectF(0, 0, lado, lado), radio, radio);
        QFont letra(QStringLiteral("Liberation Sans"));
        letra.setBold(true);
        letra.setPixelSize(lado * 3 / 4);
        p.setFont(letra);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("O"));
        p.end();
        icono.addPixmap(imagen);
    }
    return icono;
}

} // namespace orva::app
