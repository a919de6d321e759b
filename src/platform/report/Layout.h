#pragma once
// Laying out the sheet by arithmetic alone: where every band of the report stands (page, column,
// top), without drawing anything. Per page only its first band is kept, so a run of a million
// bands lays out in milliseconds and a page is placed again, band by band, when it is drawn.
#include <functional>
#include <vector>

namespace report {

class TQuickRep;

struct BandPlace {
    long long record;  // 0-based; the one sticker of an empty table is record 0
    bool gap;          // the child band that follows the record's band
    int column;        // 0-based
    long long top;     // tenths of a millimetre from the paper's top edge
};

class SheetLayout {
public:
    // The report's settings as they stand; call TQuickRep::PrepareLayout first.
    explicit SheetLayout(const TQuickRep& report);

    int PageCount() const { return int(pageStarts_.size()); }
    long long RecordCount() const { return records_; }

    // Tenths of a millimetre.
    double PageWidth() const { return pageWidth_; }
    double PageLength() const { return pageLength_; }
    long long ColumnLeft(int column) const { return firstLeft_ + column * (space_ + columnStep_); }
    long long ColumnStep() const { return columnStep_; }

    // The bands of a page in the order they are placed; page is 0-based.
    void ForEachBand(int page, const std::function<void(const BandPlace&)>& visit) const;
    std::vector<BandPlace> Bands(int page) const;

private:
    template <class Visit>
    void place(long long first, long long end, Visit visit) const;
    long long heightOf(long long band) const;
    bool mustMove(long long pos, long long height) const;

    double pageWidth_;
    double pageLength_;
    double bottomLimit_;  // the page length less the bottom margin
    double usable_;       // the page length less both margins
    long long top_;
    int columns_;
    long long firstLeft_;
    long long space_;
    long long columnStep_;
    long long bandHeight_;
    long long gapHeight_;
    bool hasGap_;
    long long records_;
    long long bands_;
    std::vector<long long> pageStarts_;  // the first band of every page
};

}  // namespace report
