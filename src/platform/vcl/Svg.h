#pragma once
#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace vcl {

// Renders an SVG picture at exactly the given pixel size, on the given ground.
QPixmap RenderSvg(const QString& path, QSize size, const QColor& ground = Qt::transparent);

}  // namespace vcl
