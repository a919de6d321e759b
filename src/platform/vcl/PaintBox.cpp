/*
 * Hands painting to whoever is connected to Paint. The painter and canvas live only until
 * paintEvent returns, so a handler must draw during the signal and keep no reference.
 */
#include "PaintBox.h"

#include "Canvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace vcl {

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {}

void TPaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setClipRect(rect());
    TCanvas canvas(painter);
    emit Paint(canvas);
}

void TPaintBox::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TPaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit DblClick();
}

}  // namespace vcl
