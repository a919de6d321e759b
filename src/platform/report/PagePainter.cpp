#include "PagePainter.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

#include "LabelFace.h"
#include "Layout.h"
#include "QuickRep.h"

namespace report {
namespace {

constexpr double kTenthsPerPixel = kTenthsPerInch / kScreenPixelsPerInch;
constexpr double kTenthsPerPoint = kTenthsPerInch / 72.0;

// Tenths of a millimetre to whole device dots, so that touching rectangles meet exactly.
class DeviceGrid {
public:
    explicit DeviceGrid(const QPaintDevice& device)
        : sx_(device.logicalDpiX() / kTenthsPerInch), sy_(device.logicalDpiY() / kTenthsPerInch) {}
    int X(double tenths) const { return int(std::lround(tenths * sx_)); }
    int Y(double tenths) const { return int(std::lround(tenths * sy_)); }
    double ExactX(double tenths) const { return tenths * sx_; }
    double ExactY(double tenths) const { return tenths * sy_; }
    // Edges rounded, not sizes.
    QRect Rect(double left, double top, double width, double height) const {
        return QRect(QPoint(X(left), Y(top)), QPoint(X(left + width) - 1, Y(top + height) - 1));
    }

private:
    double sx_;
    double sy_;
};

void drawLabel(QPainter& painter, const DeviceGrid& grid, TQRLabel& label, double bandLeft, double bandTop) {
    label.RaiseToOneLine();
    const double left = bandLeft + label.Left * kTenthsPerPixel;
    const double top = bandTop + label.Top * kTenthsPerPixel;
    const double width = label.Width * kTenthsPerPixel;
    const double height = label.Height * kTenthsPerPixel;
    if (!label.Transparent && label.Width > 0 && label.Height > 0)
        painter.fillRect(grid.Rect(left, top, width, height), label.Color);
    const LabelFace& face = FaceFor(label.FontName, label.FontSize());
    const QStringList lines = label.WordWrap ? BreakLines(label.Caption(), label.Width, face)
                                             : QString(label.Caption()).remove(u'\n').split(u'\r');
    const double lineHeight = face.DeviceLineHeight(painter);
    // A line is drawn only when it ends within the label's height plus 0.1 mm.
    const double limit = grid.ExactY(top + height + 1) + 1e-6;
    const double from = grid.ExactX(left);
    const double to = grid.ExactX(left + width);
    double y = grid.ExactY(top);
    painter.setPen(label.FontColor);
    for (const QString& line : lines) {
        if (y + lineHeight > limit) break;
        face.DrawLine(painter, line, from, to, label.Alignment, y);
        y += lineHeight;
    }
}

// The first dot of a side `thickness` dots thick that ends before dot `end`, moved back where need
// be so that at least one of its dots comes before `ownEnd`, where the bands drawn later begin,
// but never before the frame's `start`.
int sideFrom(int start, int end, int thickness, int ownEnd) {
    return std::max(start, std::min(end - thickness, ownEnd - 1));
}

// The bands drawn after a sticker, the next of its column and those of the next column, begin at
// `ownRight` and `ownBottom` and paint over what the frame has beyond them.
void drawFrame(QPainter& painter, const DeviceGrid& grid, const TQRFrame& frame, double left, double top,
               double width, double height, double ownRight, double ownBottom) {
    // The frame's rectangle is 0.1 mm higher than the band; its sides lie inside it.
    const QRect r = grid.Rect(left, top, width, height + 1);
    const int across = std::max(1, grid.X(frame.WidthPoints * kTenthsPerPoint));
    const int down = std::max(1, grid.Y(frame.WidthPoints * kTenthsPerPoint));
    const int right = sideFrom(r.left(), r.right() + 1, across, grid.X(ownRight));
    const int bottom = sideFrom(r.top(), r.bottom() + 1, down, grid.Y(ownBottom));
    if (frame.Sides[DrawTop]) painter.fillRect(QRect(r.left(), r.top(), r.width(), down), frame.Color);
    if (frame.Sides[DrawBottom])
        painter.fillRect(QRect(QPoint(r.left(), bottom), r.bottomRight()), frame.Color);
    if (frame.Sides[DrawLeft]) painter.fillRect(QRect(r.left(), r.top(), across, r.height()), frame.Color);
    if (frame.Sides[DrawRight]) painter.fillRect(QRect(QPoint(right, r.top()), r.bottomRight()), frame.Color);
}

}  // namespace

void DrawPage(QPainter& painter, TQuickRep& report, const SheetLayout& layout, int page) {
    TQRSubDetail* band = report.SubDetail();
    if (!band) return;
    const DeviceGrid grid(*painter.device());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const double width = band->ClientWidth() * kTenthsPerPixel;
    const std::vector<TQRLabel*> labels = band->Labels();
    dataset::TClientDataSet* table = band->DataSet();
    layout.ForEachBand(page, [&](const BandPlace& place) {
        const double left = double(layout.ColumnLeft(place.column));
        const double top = double(place.top);
        if (place.gap) {
            const TQRChildBand* child = band->ChildBand();
            painter.fillRect(grid.Rect(left, top, width, child->HeightTenths()), child->Color);
            return;
        }
        if (table && table->RecordCount() > 0) table->SetRecNo(int(place.record + 1));
        bool printBand = true;
        if (band->BeforePrint) band->BeforePrint(band, printBand);
        if (!printBand) return;  // its place stays blank: the layout does not ask the handler
        const double height = band->HeightTenths();
        painter.fillRect(grid.Rect(left, top, width, height), band->Color);
        for (TQRLabel* label : labels) drawLabel(painter, grid, *label, left, top);
        // The layout places the next band of the column one height, rounded to whole tenths, lower.
        if (band->Frame.Any())
            drawFrame(painter, grid, band->Frame, left, top, width, height,
                      double(layout.ColumnLeft(place.column + 1)), top + double(Nearest(height)));
    });
    painter.restore();
}

}  // namespace report
