#include "Layout.h"

#include "QuickRep.h"

namespace report {

// Places the bands first to end - 1, the first at the top of a page's first column: visit gets
// each band with its column, its top and whether it opens a page.
template <class Visit>
void SheetLayout::place(long long first, long long end, Visit visit) const {
    long long pos = top_;
    int column = 0;
    bool started = false;
    for (long long b = first; b < end; ++b) {
        const long long h = heightOf(b);
        if (h == 0) continue;  // draws nothing and keeps the position
        bool newPage = !started;
        if (started && mustMove(pos, h)) {
            pos = top_;
            if (++column == columns_) {
                column = 0;
                newPage = true;
            }
        }
        started = true;
        visit(b, column, pos, newPage);
        pos += h;
    }
}

SheetLayout::SheetLayout(const TQuickRep& report) {
    const double left = report.PageTenths(LeftMargin);
    const double right = report.PageTenths(RightMargin);
    const double top = report.PageTenths(TopMargin);
    const double bottom = report.PageTenths(BottomMargin);
    const double space = report.PageTenths(ColumnSpace);
    pageWidth_ = report.PageTenths(Width);
    pageLength_ = report.PageTenths(Length);
    bottomLimit_ = pageLength_ - bottom;
    usable_ = pageLength_ - top - bottom;
    top_ = Nearest(top);
    columns_ = report.Columns();
    firstLeft_ = Nearest(left);
    space_ = Nearest(space);
    columnStep_ = (Nearest(pageWidth_ - (left + right)) - space_ * (columns_ - 1)) / columns_;

    const TQRSubDetail* band = report.SubDetail();
    bandHeight_ = band ? Nearest(band->HeightTenths()) : 0;
    hasGap_ = band && band->HasChild();
    gapHeight_ = hasGap_ ? Nearest(band->ChildBand()->HeightTenths()) : 0;
    const dataset::TClientDataSet* table = band ? band->DataSet() : nullptr;
    records_ = table ? table->RecordCount() : 0;
    if (records_ == 0 && band && band->PrintIfEmpty) records_ = 1;
    bands_ = records_ * (hasGap_ ? 2 : 1);

    place(0, bands_, [&](long long b, int, long long, bool newPage) {
        if (newPage) pageStarts_.push_back(b);
    });
    if (pageStarts_.empty()) pageStarts_.push_back(bands_);  // a single blank page
}

long long SheetLayout::heightOf(long long band) const {
    return hasGap_ && band % 2 == 1 ? gapHeight_ : bandHeight_;
}

bool SheetLayout::mustMove(long long pos, long long height) const {
    const long long spaceLeft = Nearest(bottomLimit_ - pos);
    if (height <= usable_) return height > spaceLeft;
    // A band higher than the page stands where the position is, running past the bottom margin;
    // but one that would start at or below the bottom limit would be lost off the paper, so it
    // opens the next column instead.
    return spaceLeft <= 0;
}

void SheetLayout::ForEachBand(int page, const std::function<void(const BandPlace&)>& visit) const {
    if (page < 0 || page >= PageCount()) return;
    const long long first = pageStarts_[size_t(page)];
    const long long end = page + 1 < PageCount() ? pageStarts_[size_t(page) + 1] : bands_;
    place(first, end, [&](long long b, int column, long long top, bool) {
        visit({hasGap_ ? b / 2 : b, hasGap_ && b % 2 == 1, column, top});
    });
}

std::vector<BandPlace> SheetLayout::Bands(int page) const {
    std::vector<BandPlace> places;
    ForEachBand(page, [&](const BandPlace& place) { places.push_back(place); });
    return places;
}

}  // namespace report
