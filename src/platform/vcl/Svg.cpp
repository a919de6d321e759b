/*
 * Draws an SVG file into an image and returns it as a pixmap. The fill comes first because a new
 * QImage holds undefined pixels.
 */
#include "Svg.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace vcl {

QPixmap RenderSvg(const QString& path, QSize size, const QColor& ground) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    QSvgRenderer renderer(path);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return QPixmap::fromImage(image);
}

}  // namespace vcl
