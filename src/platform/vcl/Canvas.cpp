/*
 * Draws on a borrowed QPainter, which must outlive the canvas. The pen position passes from MoveTo
 * and each LineTo to the next line, and CopyRect uses the mode last set.
 */
#include "Canvas.h"

#include <QPainter>

namespace vcl {
namespace {

int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

TCanvas::TCanvas(QPainter& painter) : painter_(painter) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

// Width 0 is a cosmetic pen, one pixel wide under any scaling.
void TCanvas::SetPenColor(const QColor& colour) { painter_.setPen(QPen(colour, 0)); }

void TCanvas::MoveTo(int x, int y) { pen_ = QPoint(x, y); }

void TCanvas::LineTo(int x, int y) {
    const QPoint end(x, y);
    // From (0, 0) to (5, 0) the step is (1, 0), so the last pixel drawn is (4, 0).
    const QPoint last = end - QPoint(sign(x - pen_.x()), sign(y - pen_.y()));
    if (end != pen_) painter_.drawLine(pen_, last);
    pen_ = end;
}

void TCanvas::SetCopyMode(CopyMode mode) { copyMode_ = mode; }

void TCanvas::CopyRect(const QRect& dest, const QPixmap& source, const QRect& sourceRect) {
    // Restored afterwards, because lines drawn later use the painter's mode too.
    const QPainter::CompositionMode previous = painter_.compositionMode();
    painter_.setCompositionMode(copyMode_ == CopyMode::SrcAnd ? QPainter::RasterOp_SourceAndDestination
                                                              : QPainter::CompositionMode_Source);
    painter_.drawPixmap(dest, source, sourceRect);
    painter_.setCompositionMode(previous);
}

void TCanvas::Draw(int x, int y, const QPixmap& picture) {
    const QPainter::CompositionMode previous = painter_.compositionMode();
    // The picture is drawn opaque whatever copyMode_ says.
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.drawPixmap(x, y, picture);
    painter_.setCompositionMode(previous);
}

}  // namespace vcl
