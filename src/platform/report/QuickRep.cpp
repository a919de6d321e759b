/*
 * Holds the report's settings and the rules that make them fit to lay out. BandWidthPixels derives
 * the column width from the page, and both a sub-detail's ClientWidth and PrepareLayout's check
 * rest on it. PrepareLayout has to run before a layout is built, because it changes margins that
 * do not fit and raises on values that cannot be drawn; the setters themselves accept such values.
 */
#include "QuickRep.h"

#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "LabelFace.h"
#include "rtl/SysUtils.h"

namespace report {

TQRLabel::TQRLabel(QObject* band) : QObject(band) {}

void TQRLabel::SetCaption(const QString& caption) {
    caption_ = caption;
    RaiseToOneLine();
}

void TQRLabel::SetFontSize(int points) {
    fontSize_ = points;
    RaiseToOneLine();
}

void TQRLabel::RaiseToOneLine() {
    // Sizes the report refuses to draw are not measured either.
    if (fontSize_ < 1 || fontSize_ > kMaxFontPoints) return;
    // Height only grows: 17 with a line height of 20 becomes 21, and a smaller font later leaves
    // it at 21.
    Height = std::max(Height, FaceFor(FontName, fontSize_).LineHeight() + 1);
}

TQRBand::TQRBand(QObject* owner) : QObject(owner) {}

// Collected afresh from the direct children at each call, so making a label with the band as its
// parent is enough to add it.
std::vector<TQRLabel*> TQRBand::Labels() const {
    std::vector<TQRLabel*> labels;
    for (QObject* child : children())
        if (auto* label = qobject_cast<TQRLabel*>(child)) labels.push_back(label);
    return labels;
}

// Being owned by the report does not make this its band; SetSubDetail does that.
TQRSubDetail::TQRSubDetail(TQuickRep* owner) : TQRBand(owner), report_(owner) {}

void TQRSubDetail::SetHasChild(bool on) {
    if (on && !child_) {
        // Without a parent, because the unique_ptr alone owns the child band. Switching off
        // deletes it with its labels, so pointers from ChildBand() must not be kept past that.
        child_ = std::make_unique<TQRChildBand>(nullptr);
        child_->SetHeight(40);
    } else if (!on) {
        child_.reset();
    }
}

int TQRSubDetail::ClientWidth() const { return report_ ? int(report_->BandWidthPixels()) : 0; }

TQuickRep::TQuickRep(QObject* owner) : QObject(owner) {}

// Defined here because the header only declares QPrinter, and deleting printer_ needs the full
// type.
TQuickRep::~TQuickRep() = default;

void TQuickRep::SetOrientation(Orientation orientation) {
    if (orientation == orientation_) return;
    orientation_ = orientation;
    // Only the sides change places, 2100 x 2970 becoming 2970 x 2100; each margin stays at its own
    // edge.
    std::swap(page_[Width], page_[Length]);
}

long long TQuickRep::BandWidthPixels() const {
    auto px = [](double tenths) { return tenths / PixelsToTenths(1.0); };
    const long long pageWidth = Nearest(px(page_[Width]));
    const long long margins = Nearest(px(page_[LeftMargin] + page_[RightMargin]));
    const long long space = Nearest(px(page_[ColumnSpace]));
    // In floating point, so that a huge column space cannot overflow; the fraction is dropped.
    const double rest = double(pageWidth - margins) - double(space) * (columns_ - 1);
    // A width of 794, margins of 76 and a space of 10 in 3 columns leave 794 - 76 - 20 = 698, so
    // 232 each. Oversized margins or spaces give a negative width; the lower bound keeps it within
    // the integer's range.
    return (long long)std::max(-1e15, std::trunc(rest / columns_));
}

namespace {

void checkLength(long long pixels, const char* what) {
    if (pixels < 0 || pixels > kMaxLengthPixels)
        throw rtl::Exception(QString::fromUtf8("%1 %2 пикс. не подходит: допустимо от 0 до %3 пикс")
                                 .arg(QString::fromUtf8(what))
                                 .arg(pixels)
                                 .arg(kMaxLengthPixels));
}

}  // namespace

void TQuickRep::PrepareLayout() {
    // Margins of 1500 and 1000 fit a landscape width of 2970 but not a portrait 2100, so both
    // become 0. This precedes the width check, which would otherwise refuse the page.
    if (page_[LeftMargin] + page_[RightMargin] > page_[Width]) page_[LeftMargin] = page_[RightMargin] = 0;
    if (page_[TopMargin] + page_[BottomMargin] > page_[Length]) page_[TopMargin] = page_[BottomMargin] = 0;
    const long long width = BandWidthPixels();
    if (width < kMinBandWidthPixels)
        throw rtl::Exception(
            QString::fromUtf8(
                "Колонки не помещаются на странице: при %1 колонках ширина колонки выходит %2 пикс. "
                "Уменьшите поля, промежуток между колонками или число колонок")
                .arg(columns_)
                .arg(width));
    if (!subDetail_) return;
    checkLength(subDetail_->Height(), "Высота полосы");
    if (subDetail_->HasChild()) checkLength(subDetail_->ChildBand()->Height(), "Высота дочерней полосы");
    for (const TQRLabel* label : subDetail_->Labels()) {
        checkLength(label->Top, "Отступ надписи сверху");
        // RaiseToOneLine silently skips these sizes; here they stop the report with a message.
        if (label->FontSize() < 1 || label->FontSize() > kMaxFontPoints)
            throw rtl::Exception(QString::fromUtf8("Размер шрифта %1 пт не подходит: допустимо от 1 до %2 пт")
                                     .arg(label->FontSize())
                                     .arg(kMaxFontPoints));
    }
}

QPrinter& TQuickRep::Printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Never replaced once made, so the reference holds as long as the report.
    return *printer_;
}

void TQuickRep::ApplyPrinterSetup() {
    SetOrientation(Printer().pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                                  : Orientation::Portrait);
}

}  // namespace report
