// Pages drawn at printer resolutions read back with an independent decoder; pixel checks of the
// frame at printer and preview resolutions, the labels' white strips and the drawing order.
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

#include "Shots.h"
#include "platform/report/LabelFace.h"
#include "platform/report/Printing.h"
#include "test_report_sheet.h"

namespace {

QString padded(long long n) { return QString::number(n).rightJustified(8, u'0'); }

// Every sticker's own rectangle, cut from the page and decoded alone, so that a barcode is found
// where its record stands.
void expectEveryStickerReadsBack(const QImage& page, const report::SheetLayout& layout, int stickerWidthPx,
                                 int bandHeightPx, double dpi) {
    const double dotsPerTenth = dpi / 254.0;
    int checked = 0;
    for (const report::BandPlace& place : layout.Bands(0)) {
        if (place.gap) continue;
        const QRect r(int(layout.ColumnLeft(place.column) * dotsPerTenth), int(place.top * dotsPerTenth),
                      int(stickerWidthPx * 25.4 / 9.6 * dotsPerTenth),
                      int(bandHeightPx * 25.4 / 9.6 * dotsPerTenth));
        const std::vector<std::string> found = DecodeCode39(page.copy(r));
        ASSERT_EQ(found.size(), 1u) << "record " << place.record + 1 << " at " << dpi << " dpi";
        EXPECT_EQ(QString::fromStdString(found[0]), padded(place.record + 1)) << dpi << " dpi";
        ++checked;
    }
    EXPECT_EQ(checked, 80);
}

class Render : public SheetTest {};

}  // namespace

TEST_F(Render, AllEightyBarcodesOfAPageReadBackAt300And600Dpi) {
    SetUpSheet({{"EditPO", "100"}});
    const report::SheetLayout layout = Layout();
    for (int dpi : {300, 600}) {
        const QImage page = report::RenderPage(rep(), layout, 0, dpi);
        if (dpi == 300) KeepShot(page, "page-300dpi");
        expectEveryStickerReadsBack(page, layout, 152, 69, dpi);
    }
}

namespace {

constexpr int kDpi = 300;

// Device dots of a point given in design pixels from a sticker's top-left corner.
QPoint dot(const report::SheetLayout& layout, const report::BandPlace& place, double xPx, double yPx) {
    const double perTenth = kDpi / 254.0;
    return QPoint(int(std::floor((layout.ColumnLeft(place.column) + xPx * 254 / 96) * perTenth)),
                  int(std::floor((place.top + yPx * 254 / 96) * perTenth)));
}

int darkIn(const QImage& image, const QRect& r) {
    int dark = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

// The dots of a region of a sticker given in design pixels.
QRect region(const report::SheetLayout& layout, const report::BandPlace& place, double x0, double y0,
             double x1, double y1) {
    return QRect(dot(layout, place, x0, y0), dot(layout, place, x1, y1));
}

}  // namespace

// The bars show from the top of the barcode line to the top of the digits line; the opaque
// digits and text labels, drawn after it, cover the rest across their whole width.
TEST_F(Render, TheOpaqueLabelsCoverTheBarsBelowTheirTops) {
    SetUpSheet();
    const report::SheetLayout layout = Layout();
    const QImage page = report::RenderPage(rep(), layout, 0, kDpi);
    const report::BandPlace first = layout.Bands(0)[0];
    // Left of the centred digits and text, right of where the bars begin.
    EXPECT_GT(darkIn(page, region(layout, first, 15, 5, 30, 25)), 100);
    EXPECT_EQ(darkIn(page, region(layout, first, 15, 27.5, 30, 37.5)), 0);  // the digits line's strip
    EXPECT_EQ(darkIn(page, region(layout, first, 15, 38.5, 30, 66)), 0);    // the text line's
    EXPECT_GT(darkIn(page, region(layout, first, 40, 28, 112, 37)), 20);    // the digits themselves
}

TEST_F(Render, TheFrameIsDrawnLastAndNeighbouringSidesLieAgainstEachOther) {
    FormMain->CheckRAM->setChecked(true);
    SetUpSheet({{"EditOTK", "0"}});  // the opaque digits line over the top side
    const report::SheetLayout layout = Layout();
    const QImage page = report::RenderPage(rep(), layout, 0, kDpi);
    const std::vector<report::BandPlace> bands = layout.Bands(0);
    const report::BandPlace& upper = bands[0];
    const report::BandPlace& lower = bands[1];
    const double perTenth = kDpi / 254.0;
    const int x = dot(layout, upper, 76, 0).x();
    const int boundary = int(std::lround(lower.top * perTenth));
    // One side is 1 pt, four dots here: the two sides together make an unbroken line of about
    // twice that, the upper sticker's bottom side above the boundary and the lower's top below.
    int top = boundary, bottom = boundary;
    while (qGray(page.pixel(x, top - 1)) < 128) --top;
    while (qGray(page.pixel(x, bottom + 1)) < 128) ++bottom;
    EXPECT_LT(top, boundary);
    EXPECT_GE(bottom, boundary + 3);
    EXPECT_GE(bottom - top + 1, 6);
    EXPECT_LE(bottom - top + 1, 9);
    // The top side stays over the white digits line; the left and right sides run down the edges.
    const QRect topSide = region(layout, upper, 10, 0.6, 140, 0.6);
    EXPECT_EQ(darkIn(page, topSide), topSide.width());
    const QRect leftSide = region(layout, upper, 0.5, 5, 0.5, 60);
    EXPECT_EQ(darkIn(page, leftSide), leftSide.height());
    const QRect rightSide = region(layout, upper, 151.5, 5, 151.5, 60);
    EXPECT_EQ(darkIn(page, rightSide), rightSide.height());
    EXPECT_EQ(darkIn(page, region(layout, upper, 3, 5, 8, 60)), 0);  // inside the sides: white
}

namespace {

// Tenths of a millimetre to the edge between two dots of a page drawn at `dpi`.
int edge(double tenths, int dpi) { return int(std::lround(tenths * dpi / 254.0)); }

// A sticker on a drawn page: its frame's rectangle, 0.1 mm higher than the band, rounded to dots,
// and the dots that stay its own: the bands drawn after it, the next of its column and those of
// the next column, paint over the rest.
struct StickerDots {
    long long record;
    QRect frame;
    QRect own;
};

std::vector<StickerDots> stickersOn(const report::TQuickRep& rep, const report::SheetLayout& layout, int page,
                                    int dpi) {
    const double width = rep.SubDetail()->ClientWidth() * 254.0 / 96;
    const double height = rep.SubDetail()->HeightTenths();
    const std::vector<report::BandPlace> bands = layout.Bands(page);
    std::vector<StickerDots> stickers;
    for (size_t i = 0; i < bands.size(); ++i) {
        const report::BandPlace& band = bands[i];
        if (band.gap) continue;
        const double left = double(layout.ColumnLeft(band.column));
        const double right = band.column + 1 < rep.Columns()
                                 ? std::min(left + width, double(layout.ColumnLeft(band.column + 1)))
                                 : left + width;
        const bool followed = i + 1 < bands.size() && bands[i + 1].column == band.column;
        const double bottom = followed ? double(bands[i + 1].top) : band.top + height + 1;
        const QPoint topLeft(edge(left, dpi), edge(double(band.top), dpi));
        stickers.push_back(
            {band.record,
             QRect(topLeft, QPoint(edge(left + width, dpi) - 1, edge(band.top + height + 1, dpi) - 1)),
             QRect(topLeft, QPoint(edge(right, dpi) - 1, edge(bottom, dpi) - 1))});
    }
    return stickers;
}

// Framed sheets in pixels, margins 16, 16, 10 and 5 unless a row says otherwise.
struct FramedSheet {
    const char* what;
    bool millimetres;
    std::map<QString, QString> fields;
};
const FramedSheet kFramedSheets[] = {
    {"gap bands under the stickers", false, {{"EditPO", "110"}, {"EditSP", "3"}, {"EditHS", "98"}}},
    {"stickers against each other", false, {{"EditPO", "80"}}},
    {"millimetres", true, {{"EditPO", "60"}, {"EditSP", "3"}, {"EditHS", "75"}}},
    // 397 px of sticker in a column 105.0 mm wide: each sticker reaches 0.1 mm into the next column.
    {"columns overlapping",
     false,
     {{"EditPO", "32"}, {"EditMAL", "0"}, {"EditMAR", "38"}, {"EditRCNT", "2"}}},
};

class FramedRender : public SheetTest {
protected:
    void SetUpFramed(const FramedSheet& sheet) {
        std::map<QString, QString> fields = sheet.fields;
        fields.merge(std::map<QString, QString>{
            {"EditSP", "0"}, {"EditHS", "69"}, {"EditMAL", "16"}, {"EditMAR", "16"}, {"EditRCNT", "5"}});
        FormMain->CheckRAM->setChecked(true);
        (sheet.millimetres ? FormMain->RadioMM : FormMain->RadioPIX)->setChecked(true);
        SetUpSheet(fields);
    }
};

}  // namespace

// The preview draws at 96 dots per inch times its zoom. Whatever that comes to, every side of
// every sticker's frame keeps a line of dots along the edge of the sticker's own dots.
TEST_F(FramedRender, EverySideOfEveryStickerShowsAtEveryPreviewResolution) {
    for (const FramedSheet& sheet : kFramedSheets) {
        SetUpFramed(sheet);
        const report::SheetLayout layout = Layout();
        std::vector<QString> missing;
        for (int dpi = 30; dpi <= 200; ++dpi)
            for (int page = 0; page < layout.PageCount(); ++page) {
                const QImage image = report::RenderPage(rep(), layout, page, dpi);
                for (const StickerDots& sticker : stickersOn(rep(), layout, page, dpi)) {
                    const QRect& r = sticker.own;
                    const std::pair<const char*, QRect> sides[] = {
                        {"top", QRect(r.left(), r.top(), r.width(), 1)},
                        {"bottom", QRect(r.left(), r.bottom(), r.width(), 1)},
                        {"left", QRect(r.left(), r.top(), 1, r.height())},
                        {"right", QRect(r.right(), r.top(), 1, r.height())},
                    };
                    for (const auto& [side, line] : sides)
                        if (darkIn(image, line) != line.width() * line.height())
                            missing.push_back(
                                QString("%1 of %2 at %3 dpi").arg(side).arg(sticker.record + 1).arg(dpi));
                }
            }
        EXPECT_TRUE(missing.empty()) << sheet.what << ": " << missing.size() << " sides missing, as the "
                                     << missing.front().toStdString();
    }
}

// At printer resolutions each side is a 1 pt strip along the frame's rectangle rounded to dots,
// as far as the bands drawn after it leave it: just the frame on paper, dot for dot.
TEST_F(FramedRender, AtPrinterResolutionsTheFrameIsItsRectangleRoundedToDots) {
    for (const FramedSheet& sheet : kFramedSheets) {
        SetUpFramed(sheet);
        const report::SheetLayout layout = Layout();
        // Where columns overlap, the next column's stickers cover only the rows they stand in.
        if (layout.ColumnLeft(1) - layout.ColumnLeft(0) < rep().SubDetail()->ClientWidth() * 254.0 / 96)
            continue;
        report::TQRFrame& frame = rep().SubDetail()->Frame;
        for (int dpi : {300, 600})
            for (int page = 0; page < layout.PageCount(); ++page) {
                const QImage framed = report::RenderPage(rep(), layout, page, dpi);
                const report::TQRFrame sides = frame;
                frame = report::TQRFrame{};
                QImage expected = report::RenderPage(rep(), layout, page, dpi);
                frame = sides;
                const int line = int(std::lround(dpi / 72.0));
                QPainter painter(&expected);
                for (const StickerDots& sticker : stickersOn(rep(), layout, page, dpi)) {
                    const QRect& f = sticker.frame;
                    for (const QRect& side : {QRect(f.left(), f.top(), f.width(), line),
                                              QRect(f.left(), f.bottom() + 1 - line, f.width(), line),
                                              QRect(f.left(), f.top(), line, f.height()),
                                              QRect(f.right() + 1 - line, f.top(), line, f.height())})
                        painter.fillRect(side & sticker.own, Qt::black);
                }
                painter.end();
                EXPECT_TRUE(framed == expected)
                    << sheet.what << ", page " << page + 1 << " at " << dpi << " dpi";
            }
    }
}

// A line that reaches below its sticker is painted over by the next band of the column, which
// fills its rectangle white first; below the last band of the column it stays visible.
TEST_F(Render, OverflowBelowAStickerIsCoveredByTheNextBand) {
    SetUpSheet({{"EditOTT", "62"}});
    const report::SheetLayout layout = Layout();
    const QImage page = report::RenderPage(rep(), layout, 0, kDpi);
    const std::vector<report::BandPlace> bands = layout.Bands(0);
    // The text (38 px wide or so, centred) of the first sticker would reach 7 px into the second,
    // above the second's bars, which start 2 px down.
    EXPECT_EQ(darkIn(page, region(layout, bands[1], 40, 0.5, 112, 1.5)), 0);
    const report::BandPlace& lastInColumn = bands[15];
    ASSERT_EQ(bands[16].column, 1);
    EXPECT_GT(darkIn(page, region(layout, lastInColumn, 40, 69.5, 112, 73)), 20);
}

// A text longer than its line wraps; lines that do not end within the label are not drawn: the
// label looks as if the text held only the lines that fit.
TEST_F(Render, WrappedTextKeepsToItsLabel) {
    FormMain->EditTE->setPlainText(
        QString::fromUtf8("один два три четыре пять шесть семь восемь девять десять "
                          "одиннадцать двенадцать тринадцать четырнадцать"));
    SetUpSheet();
    const report::SheetLayout layout = Layout();
    const report::BandPlace first = layout.Bands(0)[0];
    const QRect label = region(layout, first, 0, 38, 152, 69);
    const QImage page = report::RenderPage(rep(), layout, 0, kDpi).copy(label);
    const QStringList lines =
        report::BreakLines(FormBC->QRLabelTE->Caption(), 148, report::FaceFor("Arial", 7));
    ASSERT_GE(lines.size(), 3);
    EXPECT_GT(darkIn(page, QRect(0, page.height() / 2, page.width(), page.height() / 2)),
              50);  // line 2 drawn

    FormMain->EditTE->setPlainText(lines[0] + lines[1]);
    SetUpSheet();
    EXPECT_EQ(report::RenderPage(rep(), Layout(), 0, kDpi).copy(label), page);
}

TEST_F(Render, ThePrintPathWritesAPdfThatReadsBack) {
    SetUpSheet({{"EditPO", "100"}});
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("sheet.pdf"));
    int calls = 0;
    ASSERT_TRUE(report::PrintToPrinter(rep(), printer, [&](int done, int total) {
        EXPECT_EQ(total, 2);
        EXPECT_EQ(done, ++calls);
        return true;
    }));
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "300", "-png", "-f", "1", "-l", "1", "-singlefile",
                                             dir.filePath("sheet.pdf"), dir.filePath("page")}),
              0);
    const QImage page(dir.filePath("page.png"));
    ASSERT_EQ(page.width(), 2480);
    ASSERT_NEAR(page.height(), 3508, 1);
    expectEveryStickerReadsBack(page, Layout(), 152, 69, 300);

    // Cancelling after the first page stops the print.
    QPrinter second(QPrinter::HighResolution);
    second.setOutputFileName(dir.filePath("cancelled.pdf"));
    EXPECT_FALSE(report::PrintToPrinter(rep(), second, [](int, int) { return false; }));
}

TEST_F(Render, ThePrintersPageRangeAndCopiesAreKept) {
    SetUpSheet({{"EditPO", "300"}});  // 4 pages
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(dir.filePath("range.pdf"));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    printer.setCopyCount(2);
    int total = 0;
    ASSERT_TRUE(report::PrintToPrinter(rep(), printer, [&](int, int t) { return (total = t), true; }));
    QProcess info;
    info.start("pdfinfo", {dir.filePath("range.pdf")});
    ASSERT_TRUE(info.waitForFinished());
    const QString out = QString::fromLatin1(info.readAllStandardOutput());
    const int expected = printer.supportsMultipleCopies() ? 2 : 4;
    EXPECT_EQ(total, expected);
    EXPECT_TRUE(out.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(expected))))
        << out.toStdString();
    EXPECT_TRUE(out.contains("595 x 842 pts (A4)")) << out.toStdString();  // A4 portrait, in points
}
