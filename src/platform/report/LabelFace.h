#pragma once
// The face a label is written in: an installed font, or our Code 39 face for the barcode family
// when no installed font has it. Text is measured at the design resolution (96 pixels per inch),
// whatever the screen, so that lines break as the sheet was designed; it is drawn at the output
// device's resolution.
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <utility>

class QPainter;

namespace report {

class LabelFace {
public:
    LabelFace(const QString& family, int points);

    bool IsBarcode() const { return barcode_; }
    // Design pixels.
    double TextWidth(QStringView text) const;
    int LineHeight() const { return lineHeight_; }

    // On the painter's device, in its dots.
    double DeviceLineHeight(const QPainter& painter) const;
    // Draws one line between left and right as aligned (left, right or centred), its top at
    // top; bars snap to whole device dots.
    void DrawLine(QPainter& painter, const QString& text, double left, double right, Qt::Alignment alignment,
                  double top) const;

private:
    // Metrics and font for the device last drawn on, kept: a page draws thousands of lines.
    const QFontMetricsF& deviceMetrics(const QPainter& painter) const;

    bool barcode_;
    int points_;
    QFont font_;
    QFontMetricsF designMetrics_;
    int lineHeight_;
    mutable int deviceDpi_ = 0;
    mutable QFont deviceFont_;
    mutable QFontMetricsF deviceMetrics_;
};

// The face for a family and size, made once and kept.
const LabelFace& FaceFor(const QString& family, int points);

// How much wider than exact a code's cells may come out when its bars are rounded to whole dots.
constexpr double kBarRoundingRoom = 1.05;

// The narrow and the wide bar in device dots for a narrow bar of `narrowExact` dots: whole dots,
// the same for every bar of a kind, wherever a dot is fine enough to hold the code's length.
std::pair<double, double> BarWidths(double narrowExact);

// Where a line `width` wide starts between left and right.
double AlignedStart(double left, double right, double width, Qt::Alignment alignment);

// Breaks a caption into the lines of a label `width` design pixels wide. A carriage return starts
// a paragraph, line feeds are dropped; words end after a blank or a hyphen and go on a line while
// its text (plus 1 px) fits; a word too wide on its own is cut to what fits, the rest dropped.
QStringList BreakLines(const QString& caption, double width, const LabelFace& face);

}  // namespace report
