#include "QuickRep.h"

#include "dataset/ClientDataSet.h"

#include <utility>

namespace report {

TQRLabel::TQRLabel(QObject* band) : QObject(band) {}

void TQRLabel::SetFontSize(int points) { fontSize_ = points; }

TQRBand::TQRBand(QObject* owner) : QObject(owner) {}

TQRSubDetail::TQRSubDetail(QObject* owner) : TQRBand(owner) {}

void TQRSubDetail::SetHasChild(bool on) {
    if (on && !child_) {
        child_ = std::make_unique<TQRChildBand>(nullptr);
        child_->SetHeight(40);
    } else if (!on) {
        child_.reset();
    }
}

TQuickRep::TQuickRep(QObject* owner) : QObject(owner) {}

TQuickRep::~TQuickRep() = default;

void TQuickRep::SetOrientation(Orientation orientation) {
    if (orientation == orientation_) return;
    orientation_ = orientation;
    std::swap(page_[Width], page_[Length]);
}

long long TQuickRep::BandWidthPixels() const {
    auto px = [](double tenths) { return tenths / PixelsToTenths(1.0); };
    const long long pageWidth = Nearest(px(page_[Width]));
    const long long margins = Nearest(px(page_[LeftMargin] + page_[RightMargin]));
    const long long space = Nearest(px(page_[ColumnSpace]));
    return (pageWidth - margins - space * (columns_ - 1)) / columns_;
}

}  // namespace report
