/*
 * Draws a pixmap at its own size, optionally with one colour masked out. Both setters go through
 * prepare(), which rebuilds the drawn copy from the untouched picture, so transparency can be
 * switched off again.
 */
#include "Image.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace vcl {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    prepare();
}

void TImage::SetTransparent(bool on) {
    transparent_ = on;
    prepare();
}

void TImage::prepare() {
    shown_ = picture_;
    if (transparent_ && !picture_.isNull()) {
        const QImage image = picture_.toImage();
        // The bottom-left pixel of a picture 20 high is (0, 19); its colour is masked wherever it
        // occurs.
        shown_.setMask(picture_.createMaskFromColor(image.pixelColor(0, image.height() - 1)));
    }
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, shown_);
}

void TImage::mousePressEvent(QMouseEvent* event) { event->accept(); }

void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit DblClick();
}

}  // namespace vcl
