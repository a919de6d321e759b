/*
 * Paints panels and bevels in the palette's Light and Dark colours and sets the colours, place and
 * tab order of controls. Edges go through drawBox, except for the single-line bevel; swapping its
 * two colours turns a raised edge into a lowered one. The colour helpers work through the
 * control's palette, from which TPanel also takes its caption colour when painting.
 */
#include "Controls.h"

#include <QPainter>

namespace vcl {
namespace {

// A 1-pixel rectangle on the edge pixels of r (a QRect's right and bottom are its last column and
// row): one colour along its top and left, another along its bottom and right.
void drawBox(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(bottomRight);
    // Drawn last, so the second colour takes the bottom-left and top-right corners, which both
    // pairs of lines share.
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

TPanel::TPanel(QWidget* parent, BevelCut outer, BevelCut inner)
    : QFrame(parent), outer_(outer), inner_(inner) {}

// The vcl:: is needed because the member's own name hides the free function.
void TPanel::SetColor(const QColor& colour) { vcl::SetColor(this, colour); }

void TPanel::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The caption comes first, so the bevels stay visible over a text that reaches the edge.
    if (!caption_.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, caption_);
    }
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    QRect r = rect();
    for (BevelCut cut : {outer_, inner_}) {
        // A missing bevel takes no room: with no outer one, the inner one lies on the panel's
        // edge.
        if (cut == BevelCut::None) continue;
        if (cut == BevelCut::Raised)
            drawBox(painter, r, light, dark);
        else
            drawBox(painter, r, dark, light);
        // In a panel of 100 by 20 the second bevel is 98 by 18.
        r.adjust(1, 1, -1, -1);
    }
}

TBevel::TBevel(QWidget* parent, BevelShape shape) : QWidget(parent), shape_(shape) {}

void TBevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QRect all = rect();
    if (shape_ == BevelShape::Box) return drawBox(painter, all, light, dark);
    if (shape_ == BevelShape::Frame) {
        // In a 10 by 10 bevel the dark box spans pixels 1 to 9 and the light one 0 to 8. The light
        // box must come second, as it wins where they cross.
        drawBox(painter, all.adjusted(1, 1, 0, 0), dark, dark);
        return drawBox(painter, all.adjusted(0, 0, -1, -1), light, light);
    }
    painter.setPen(light);
    // A square bevel gets the horizontal line.
    if (height() > width())
        painter.drawLine(0, 0, 0, height() - 1);
    else
        painter.drawLine(0, 0, width() - 1, 0);
}

void SetFontColor(QWidget* control, const QColor& colour) {
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, colour);
    control->setPalette(p);
}

void SetColor(QWidget* control, const QColor& colour) {
    QPalette p = control->palette();
    p.setColor(QPalette::Window, colour);
    control->setPalette(p);
    control->setAutoFillBackground(true);
}

void PlaceLabel(QLabel* label, int left, int top, int width, int height, Qt::Alignment alignment) {
    label->setAlignment(alignment | Qt::AlignTop);
    // Measured from the label's present text and font, so both must be set before this call.
    const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 1;
    if (needed > width) {
        // With left 100, width 50 and 62 needed, left becomes 88 and the right edge stays at 150.
        if (alignment & Qt::AlignRight) left -= needed - width;
        width = needed;
    }
    label->setGeometry(left, top, width, height);
}

void SetTabOrder(std::initializer_list<QWidget*> order) {
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

}  // namespace vcl
