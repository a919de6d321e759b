#include "LabelFace.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <map>
#include <utility>

#include "Code39.h"
#include "Units.h"

namespace report {
namespace {

// A paint device at the design resolution, for measuring.
const QImage& designDevice() {
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(std::lround(kScreenPixelsPerInch / 0.0254));
        i.setDotsPerMeterX(dotsPerMeter);
        i.setDotsPerMeterY(dotsPerMeter);
        return i;
    }();
    return image;
}

bool useBarcodeFace(const QString& family) {
    return family.compare(code39::kFamily, Qt::CaseInsensitive) == 0 && !QFontDatabase::hasFamily(family);
}

QFont sized(const QString& family, int points) {
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

double deviceScale(const QPainter& painter) {
    return painter.device()->logicalDpiY() / double(kScreenPixelsPerInch);
}

}  // namespace

LabelFace::LabelFace(const QString& family, int points)
    : barcode_(useBarcodeFace(family)),
      points_(points),
      font_(sized(family, points)),
      designMetrics_(font_, &designDevice()),
      lineHeight_(barcode_ ? int(std::ceil(code39::LineHeightPixels(points)))
                           : QFontMetrics(font_, &designDevice()).height()),
      deviceMetrics_(designMetrics_) {}

const QFontMetricsF& LabelFace::deviceMetrics(const QPainter& painter) const {
    const int dpi = painter.device()->logicalDpiY();
    if (dpi != deviceDpi_) {
        deviceDpi_ = dpi;
        deviceFont_ = QFont(font_, painter.device());
        deviceMetrics_ = QFontMetricsF(font_, painter.device());
    }
    return deviceMetrics_;
}

double LabelFace::TextWidth(QStringView text) const {
    if (barcode_) return text.size() * code39::CellPixels(points_);
    return designMetrics_.horizontalAdvance(text.toString());
}

double LabelFace::DeviceLineHeight(const QPainter& painter) const {
    if (barcode_) return code39::LineHeightPixels(points_) * deviceScale(painter);
    return deviceMetrics(painter).height();
}

double AlignedStart(double left, double right, double width, Qt::Alignment alignment) {
    if (alignment & Qt::AlignRight) return right - width;
    if (alignment & Qt::AlignHCenter) return (left + right - width) / 2;
    return left;
}

std::pair<double, double> BarWidths(double narrowExact) {
    // Every bar of a kind is the same whole number of dots, the wide ones kept wider than 2.2
    // narrow ones where the device allows it; rounding down when rounding to nearest would
    // widen the code past what its line has room for.
    const double wideExact = narrowExact * code39::kWideToNarrow;
    const double room = code39::CellWidth(narrowExact, wideExact) * kBarRoundingRoom;
    for (double narrow : {std::round(narrowExact), std::floor(narrowExact)}) {
        if (narrow < 1) break;
        const double wide = std::clamp(std::round(wideExact), narrow + 1, 3 * narrow);
        if (code39::CellWidth(narrow, wide) <= room) return {narrow, wide};
    }
    // Below a dot a bar (a small zoom on the screen): the exact widths, so that the code keeps
    // its length and place.
    return {narrowExact, wideExact};
}

void LabelFace::DrawLine(QPainter& painter, const QString& text, double left, double right,
                         Qt::Alignment alignment, double top) const {
    if (text.isEmpty()) return;
    if (!barcode_) {
        const QFontMetricsF& metrics = deviceMetrics(painter);
        painter.setFont(deviceFont_);
        const double width = metrics.horizontalAdvance(text);
        painter.drawText(QPointF(AlignedStart(left, right, width, alignment), top + metrics.ascent()), text);
        return;
    }
    const auto [narrow, wide] = BarWidths(code39::NarrowPixels(points_) * deviceScale(painter));
    const std::vector<code39::Bar> bars = code39::Bars(text, narrow, wide);
    const double total = text.size() * code39::CellWidth(narrow, wide) - narrow;
    const double start = std::round(AlignedStart(left, right, total, alignment));
    const double y0 = std::round(top);
    const double y1 = std::round(top + DeviceLineHeight(painter));
    std::vector<QRectF> rects;
    rects.reserve(bars.size());
    for (const code39::Bar& bar : bars) rects.emplace_back(start + bar.left, y0, bar.width, y1 - y0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(painter.pen().color());
    painter.setPen(Qt::NoPen);
    painter.drawRects(rects.data(), int(rects.size()));  // one path for the whole barcode
    painter.restore();
}

const LabelFace& FaceFor(const QString& family, int points) {
    static std::map<std::pair<QString, int>, LabelFace> faces;
    auto key = std::make_pair(family, points);
    auto found = faces.find(key);
    if (found == faces.end()) found = faces.emplace(key, LabelFace(family, points)).first;
    return found->second;
}

QStringList BreakLines(const QString& caption, double width, const LabelFace& face) {
    // A line's text fits while its width plus 1 px stays within the label; blanks at its end
    // take no room.
    auto fits = [&](const QString& line) {
        QStringView text(line);
        while (text.endsWith(u' ')) text.chop(1);
        return face.TextWidth(text) + 1 <= width;
    };
    // Nothing fits a label narrower than a pixel: spare the measuring.
    if (width < 1) return {QString()};
    QStringList lines;
    QString text = caption;
    text.remove(u'\n');
    for (const QString& paragraph : text.split(u'\r')) {
        if (fits(paragraph)) {  // the common case, measured once
            lines << paragraph;
            continue;
        }
        QString line;
        qsizetype start = 0;
        while (start < paragraph.size()) {
            qsizetype end = start;
            while (end < paragraph.size() && paragraph[end] != u' ' && paragraph[end] != u'-') ++end;
            if (end < paragraph.size()) ++end;  // the blank or hyphen ends the word
            const QString word = paragraph.mid(start, end - start);
            start = end;
            if (fits(line + word)) {
                line += word;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            line = word;
            if (fits(line)) continue;
            // The longest start of the word that fits.
            qsizetype keep = 0;
            while (keep < line.size() && fits(line.left(keep + 1))) ++keep;
            lines << line.left(keep);
            line.clear();
        }
        if (!line.isEmpty() || paragraph.isEmpty()) lines << line;
    }
    return lines;
}

}  // namespace report
