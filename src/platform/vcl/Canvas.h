#pragma once
// Drawing the classic way on a QPainter: a pen that moves and draws lines leaving out their end
// point, and copies of pictures in a chosen raster mode.
#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRect>

class QPainter;

namespace vcl {

enum class CopyMode {
    SrcCopy,  // the picture replaces what is there
    SrcAnd,   // each pixel becomes the bitwise AND of what is there and the picture's pixel
};

class TCanvas {
public:
    explicit TCanvas(QPainter& painter);

    void SetPenColor(const QColor& colour);
    void MoveTo(int x, int y);
    // Draws from the pen position up to, not including, (x, y), then moves the pen there, so that
    // the next line starts on the point this one left out. Exact for horizontal and vertical lines.
    void LineTo(int x, int y);

    void SetCopyMode(CopyMode mode);
    // Copies sourceRect of the picture onto dest, pixel for pixel, in the copy mode in force.
    void CopyRect(const QRect& dest, const QPixmap& source, const QRect& sourceRect);
    // Draws the picture opaque, at its own size, with its top-left corner at (x, y).
    void Draw(int x, int y, const QPixmap& picture);

private:
    QPainter& painter_;
    QPoint pen_;
    CopyMode copyMode_ = CopyMode::SrcCopy;
};

}  // namespace vcl
