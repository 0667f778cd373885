/*
 * Draws a map pin, a red disc with a downward point and a white centre, at 16, 24 and 32 pixels
 * and caches the three in one QIcon, built on first use and shared by every caller.
 */
#include "casillas/iconoubicacion.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace orva::casillas {

namespace {

QPixmap alfiler(int lado) {
    QPixmap imagen(lado, lado);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // The geometry scales with the side: at 32 px the disc radius is 9.6, its centre sits at (16,
    // 12.16), and the point runs from beside the disc's lower half down to y 31.
    const qreal r = lado * 0.3;
    const QPointF centro(lado / 2.0, r + lado * 0.08);
    QPainterPath forma;
    forma.addEllipse(centro, r, r);
    QPainterPath punta;
    punta.moveTo(centro.x() - r * 0.8, centro.y() + r * 0.5);
    punta.lineTo(centro.x(), lado - 1.0);
    punta.lineTo(centro.x() + r * 0.8, centro.y() + r * 0.5);
    punta.closeSubpath();
    forma = forma.united(punta);
    p.setPen(QPen(QColor(0x80, 0x10, 0x10), 1));
    p.setBrush(QColor(0xd0, 0x20, 0x20)); // the map's colour of a position
    p.drawPath(forma);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(centro, r * 0.4, r * 0.4);
    return imagen;
}

} // namespace

const QIcon& IconoUbicacion() {
    static const QIcon icono = [] {
        QIcon i;
        for (int lado : {16, 24, 32})
            i.addPixmap(alfiler(lado));
        return i;
    }();
    return icono;
}

} // namespace orva::casillas
