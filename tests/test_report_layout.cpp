// Laying out the sheet: the sticker width, the column edges and where every band stands, to the
// tenth of a millimetre.
#include <gtest/gtest.h>

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Layout.h"
#include "platform/report/QuickRep.h"

using namespace report;

namespace {

// The defaults are the worked example. Tests override single members with designated initialisers,
// which must follow this order of declaration.
struct Settings {
    TQRUnit units = Pixels;
    int left = 16, right = 16, top = 10, bottom = 5;
    int gap = 0;
    int rowHeight = 69;
    int columns = 5;
    int records = 100;
};

// The report as the print action writes it, in the same order, over a table of `records` rows.
class Sheet {
public:
    // owner is declared first because rep and table are built with its address, and it outlives
    // both. Units go in before the page values, which are read in them: a left margin of 16 is 16
    // pixels or 16 mm.
    explicit Sheet(const Settings& s) : rep(&owner), band(new TQRSubDetail(&rep)), table(&owner) {
        table.AddFieldDef("num", dataset::FieldType::Integer);
        table.CreateDataSet();
        for (int i = 1; i <= s.records; ++i) table.AppendRecord({i});
        rep.SetSubDetail(band);
        rep.SetUnits(s.units);
        rep.SetPageValue(LeftMargin, s.left);
        rep.SetPageValue(RightMargin, s.right);
        rep.SetPageValue(TopMargin, s.top);
        rep.SetPageValue(BottomMargin, s.bottom);
        rep.SetPageValue(ColumnSpace, s.gap);
        band->SetHasChild(s.gap != 0);
        // With a gap of 0 there is no child band and ChildBand() is null, so the height is set
        // just when the band exists.
        if (s.gap != 0) band->ChildBand()->SetHeight(s.gap);
        band->SetHeight(s.rowHeight);
        rep.SetColumns(s.columns);
        band->SetDataSet(&table);
    }
    SheetLayout Layout() {
        // This step settles the report's own values, for instance zeroing margins too big for the
        // page, so it must run before the layout is built from them.
        rep.PrepareLayout();
        return SheetLayout(rep);
    }
    std::vector<BandPlace> Stickers(const SheetLayout& layout, int page) const {
        std::vector<BandPlace> out;
        for (const BandPlace& p : layout.Bands(page))
            if (!p.gap) out.push_back(p);
        return out;
    }

    QObject owner;
    TQuickRep rep;
    TQRSubDetail* band;
    dataset::TClientDataSet table;
};

}  // namespace

TEST(ReportLayout, TheWorkedExampleToTheTenth) {
    Sheet sheet({});
    // The paper is 794 pixels wide, so 794 - 32 over 5 columns is 152.4, cut to 152.
    EXPECT_EQ(sheet.rep.BandWidthPixels(), 152);
    EXPECT_EQ(sheet.band->ClientWidth(), 152);
    const SheetLayout layout = sheet.Layout();
    // The step is worked out in tenths from the page and not from the 152 pixels: (2100 - 2 x
    // 42.33) / 5 is 403.07, cut to 403. Converting 152 pixels would give about 402.
    EXPECT_EQ(layout.ColumnStep(), 403);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(layout.ColumnLeft(k), std::vector<long long>({42, 445, 848, 1251, 1654})[k]);
    EXPECT_NEAR(sheet.band->HeightTenths(), 182.6, 0.05);  // 18.26 mm

    const std::vector<BandPlace> first = sheet.Stickers(layout, 0);
    ASSERT_EQ(first.size(), 80u);
    // A row of 69 pixels is 182.56 tenths and is placed as 183. Between the margins there are 2970
    // - 26 - 13 = 2931 tenths, so 16 rows fit in a column and 80 stickers on a page.
    for (int r = 0; r < 80; ++r) {
        EXPECT_EQ(first[size_t(r)].record, r);
        EXPECT_EQ(first[size_t(r)].column, r / 16) << r;
        EXPECT_EQ(first[size_t(r)].top, 26 + 183 * (r % 16)) << r;
    }
    ASSERT_EQ(layout.PageCount(), 2);
    const std::vector<BandPlace> second = sheet.Stickers(layout, 1);
    ASSERT_EQ(second.size(), 20u);
    EXPECT_EQ(second[0].record, 80);
    EXPECT_EQ(second[0].column, 0);
    EXPECT_EQ(second[0].top, 26);
}

TEST(ReportLayout, AGapOfThreePixels) {
    Sheet sheet({.gap = 3});
    EXPECT_EQ(sheet.rep.BandWidthPixels(), 150);
    const SheetLayout layout = sheet.Layout();
    EXPECT_EQ(layout.ColumnStep(), 396);
    EXPECT_EQ(layout.ColumnLeft(1), 42 + 8 + 396);
    const std::vector<BandPlace> bands = layout.Bands(0);
    ASSERT_EQ(bands.size(), 2u * 75);
    for (size_t i = 0; i < bands.size(); i += 2) {
        EXPECT_EQ(bands[i + 1].record, bands[i].record);  // every sticker followed by its gap band
        EXPECT_TRUE(bands[i + 1].gap);
        EXPECT_EQ(bands[i + 1].top, bands[i].top + 183);
        // A sticker with its gap takes 183 + 8 = 191 tenths, and 2931 / 191 gives 15 whole rows.
        EXPECT_EQ(bands[i].column, int(bands[i].record / 15));  // 15 stickers a column
    }
}

TEST(ReportLayout, MillimetresMoveOnlyThePageValues) {
    Sheet sheet({.units = MM, .gap = 3});
    const SheetLayout layout = sheet.Layout();
    EXPECT_EQ(layout.ColumnLeft(0), 160);
    // The column gap follows the chosen units, while band heights are given in pixels whatever the
    // units are.
    EXPECT_EQ(layout.ColumnLeft(1) - layout.ColumnLeft(0) - layout.ColumnStep(), 30);  // 3 mm between columns
    const std::vector<BandPlace> bands = layout.Bands(0);
    EXPECT_EQ(bands[1].top - bands[0].top, 183);  // the row stays 69 px
    EXPECT_EQ(bands[2].top - bands[1].top, 8);    // the gap band stays 3 px
}

TEST(ReportLayout, AGapBandThatDoesNotFitOpensTheNextColumn) {
    Sheet sheet({.gap = 3, .rowHeight = 98});
    const std::vector<BandPlace> bands = sheet.Layout().Bands(0);
    // Bands alternate sticker and gap, so index 20 is record 10. A row of 98 pixels is 259 tenths:
    // the eleventh sticker ends at 26 + 10 x 267 + 259 = 2955, within the limit of 2957, and 8
    // more for its gap no longer fit.
    const BandPlace& eleventh = bands[20];
    const BandPlace& itsGap = bands[21];
    const BandPlace& twelfth = bands[22];
    EXPECT_EQ(eleventh.record, 10);
    EXPECT_EQ(eleventh.column, 0);
    EXPECT_EQ(itsGap.column, 1);
    EXPECT_EQ(itsGap.top, 26);
    EXPECT_EQ(twelfth.column, 1);
    EXPECT_EQ(twelfth.top, 26 + 8);  // 0.8 mm lower than the first sticker
}

TEST(ReportLayout, MarginsThatExceedThePageAreZeroedAndStaySo) {
    // Each pair is too large for the paper: 150 + 150 exceeds 210 mm across and 200 + 100 exceeds
    // 297 mm down.
    Sheet sheet({.units = MM, .left = 150, .right = 150, .top = 200, .bottom = 100});
    const SheetLayout layout = sheet.Layout();
    EXPECT_EQ(sheet.rep.PageTenths(LeftMargin), 0);
    EXPECT_EQ(sheet.rep.PageTenths(RightMargin), 0);
    EXPECT_EQ(sheet.rep.PageTenths(TopMargin), 0);
    EXPECT_EQ(sheet.rep.PageTenths(BottomMargin), 0);
    EXPECT_EQ(sheet.rep.BandWidthPixels(), 158);
    EXPECT_EQ(layout.ColumnLeft(0), 0);
    EXPECT_EQ(layout.ColumnStep(), 420);  // the columns span the whole paper width
    EXPECT_EQ(layout.Bands(0)[0].top, 0);
}

TEST(ReportLayout, AColumnCountOfZeroKeepsThePreviousCount) {
    Sheet sheet({.columns = 3});
    sheet.rep.SetColumns(0);
    EXPECT_EQ(sheet.rep.Columns(), 3);
}

TEST(ReportLayout, AnEmptyTableGivesOneStickerAndItsGapBand) {
    Sheet sheet({.gap = 3, .records = 0});
    const SheetLayout layout = sheet.Layout();
    EXPECT_EQ(layout.PageCount(), 1);
    const std::vector<BandPlace> bands = layout.Bands(0);
    ASSERT_EQ(bands.size(), 2u);
    // The layout yields a record 0 although the table has no row, so a band's record is no proof
    // that data exists.
    EXPECT_EQ(bands[0].record, 0);
    EXPECT_FALSE(bands[0].gap);
    EXPECT_TRUE(bands[1].gap);
}

TEST(ReportLayout, BandsOfHeightZeroAreNotPlaced) {
    {
        Sheet sheet({.gap = 3, .rowHeight = 0, .records = 10});
        const SheetLayout layout = sheet.Layout();
        const std::vector<BandPlace> bands = layout.Bands(0);
        // Height 0 takes the stickers out of the placement; the ten gap bands of 8 tenths then
        // follow one another.
        ASSERT_EQ(bands.size(), 10u);  // only the gap bands
        for (size_t i = 0; i < bands.size(); ++i) {
            EXPECT_TRUE(bands[i].gap);
            EXPECT_EQ(bands[i].top, 26 + 8 * long(i));
        }
    }
    {
        Sheet sheet({.gap = 0, .rowHeight = 0});
        const SheetLayout layout = sheet.Layout();
        EXPECT_EQ(layout.PageCount(), 1);  // a single blank page
        EXPECT_TRUE(layout.Bands(0).empty());
    }
}

// A band higher than the page stands where the position is and runs past the bottom margin; the
// next one no longer starts below the paper but in the next column.
TEST(ReportLayout, BandsHigherThanThePageGetAColumnEach) {
    // 1200 pixels are 3175 tenths, more than the 2970 of the paper, so each sticker uses up a
    // column: 12 over 5 columns take 3 pages.
    Sheet sheet({.rowHeight = 1200, .records = 12});
    const SheetLayout layout = sheet.Layout();
    EXPECT_EQ(layout.PageCount(), 3);
    const std::vector<BandPlace> bands = layout.Bands(0);
    ASSERT_EQ(bands.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(bands[size_t(k)].column, k);
        EXPECT_EQ(bands[size_t(k)].top, 26);
    }
    // With a small gap band after each, the tall sticker still stands at the top of a column
    // and the gap band opens the next one.
    Sheet withGap({.gap = 3, .rowHeight = 1200, .records = 2});
    const std::vector<BandPlace> b = withGap.Layout().Bands(0);
    ASSERT_EQ(b.size(), 4u);
    // The first gap band opens column 1, and the second tall sticker follows it there at 26 + 8,
    // since it would not fit in an empty column either.
    EXPECT_EQ(b[1].column, 1);
    EXPECT_EQ(b[2].column, 1);
    EXPECT_EQ(b[2].top, 26 + 8);
}

TEST(ReportLayout, AMillionStickersKeepOnlyWherePagesStart) {
    Sheet sheet({.records = 1'000'000});
    const SheetLayout layout = sheet.Layout();
    EXPECT_EQ(layout.PageCount(), 12500);
    const std::vector<BandPlace> last = layout.Bands(12499);
    ASSERT_EQ(last.size(), 80u);
    // 12499 full pages of 80 come first, so the last page starts at record 999920.
    EXPECT_EQ(last.front().record, 999'920);
    EXPECT_EQ(last.back().record, 999'999);
    EXPECT_EQ(last.back().column, 4);
    EXPECT_TRUE(layout.Bands(12500).empty());
}

TEST(ReportLayout, LandscapeLaysOutOnTheLongSide) {
    Sheet sheet({});
    sheet.rep.SetOrientation(Orientation::Landscape);
    EXPECT_EQ(sheet.rep.PageTenths(Width), 2970);
    EXPECT_EQ(sheet.rep.PageTenths(Length), 2100);
    EXPECT_EQ(sheet.rep.BandWidthPixels(), (1123 - 32) / 5);
    const SheetLayout layout = sheet.Layout();
    EXPECT_EQ(sheet.Stickers(layout, 0).size(), 5u * 11);  // (2100 - 13 - 26) / 183 rows
}

TEST(ReportLayout, TheChildBandIsMadeWithFortyPixelsKeptWhileOnAndRemovedWhenOff) {
    Sheet sheet({});
    EXPECT_FALSE(sheet.band->HasChild());
    sheet.band->SetHasChild(true);
    ASSERT_TRUE(sheet.band->HasChild());
    EXPECT_EQ(sheet.band->ChildBand()->Height(), 40);
    sheet.band->ChildBand()->SetHeight(7);
    sheet.band->SetHasChild(true);
    EXPECT_EQ(sheet.band->ChildBand()->Height(), 7);
    sheet.band->SetHasChild(false);
    // Switching off removes the band together with its height, so a pointer kept from ChildBand()
    // must not be used afterwards; switching on again starts from 40, not 7.
    EXPECT_EQ(sheet.band->ChildBand(), nullptr);
    sheet.band->SetHasChild(true);
    EXPECT_EQ(sheet.band->ChildBand()->Height(), 40);
}
