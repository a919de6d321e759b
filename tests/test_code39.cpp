// The Code 39 face: its table, its metrics against the sticker's design values, bars snapped to
// whole device dots, and a round trip through zbar.
#include <QPainter>
#include <cmath>
#include <set>

#include "platform/report/Code39.h"
#include "platform/report/LabelFace.h"
#include "test_report_sheet.h"

using namespace report;

namespace {

const QString kAll = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%");

// One line drawn black on white at the given resolution, with room around it.
QImage drawLine(const QString& text, int points, int dpi) {
    const LabelFace face(code39::kFamily, points);
    const double scale = dpi / 96.0;
    QImage image(int((face.TextWidth(text) + 40) * scale), int((face.LineHeight() + 20) * scale),
                 QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    face.DrawLine(painter, text, 0, image.width(), Qt::AlignHCenter, 10 * scale);
    return image;
}

// Widths of the dark runs across the middle row.
std::vector<int> barWidths(const QImage& image) {
    std::vector<int> widths;
    const int y = image.height() / 2;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 128) {
            ++run;
        } else if (run > 0) {
            widths.push_back(run);
            run = 0;
        }
    }
    return widths;
}

}  // namespace

TEST(Code39, TheStartCharacterInNarrowBarUnits) {
    const std::vector<code39::Bar> bars = code39::Bars(u"*", 1, 2.5);
    const std::vector<std::pair<double, double>> expected = {
        {0, 1}, {3.5, 1}, {5.5, 2.5}, {9, 2.5}, {12.5, 1}};
    ASSERT_EQ(bars.size(), expected.size());
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_DOUBLE_EQ(bars[i].left, expected[i].first) << i;
        EXPECT_DOUBLE_EQ(bars[i].width, expected[i].second) << i;
    }
}

TEST(Code39, EveryCharacterHasFiveBarsThreeWideElementsAndOneCell) {
    std::set<std::vector<double>> shapes;
    for (QChar c : kAll) {
        const QString two = QString(c) + u'*';
        const std::vector<code39::Bar> bars = code39::Bars(two, 1, 2.5);
        ASSERT_EQ(bars.size(), 10u) << c.toLatin1();
        EXPECT_DOUBLE_EQ(bars[5].left, 14.5) << c.toLatin1();  // the next cell starts after 7 + 3 × 2.5
        double barWide = 0;
        std::vector<double> shape;
        for (size_t i = 0; i < 5; ++i) {
            barWide += bars[i].width > 1;
            shape.push_back(bars[i].left);
            shape.push_back(bars[i].width);
        }
        double inked = 0;
        for (size_t i = 0; i < 5; ++i) inked += bars[i].width;
        const double spaces = 13.5 - inked;  // the four spaces between the first and the last bar
        EXPECT_DOUBLE_EQ(barWide + (spaces - 4) / 1.5, 3) << c.toLatin1();
        shapes.insert(shape);
    }
    EXPECT_EQ(shapes.size(), size_t(kAll.size()));  // no two characters alike
}

TEST(Code39, SmallLettersAreCapitalsAndOtherCharactersLeaveTheirCellBlank) {
    const auto lower = code39::Bars(u"abc", 1, 2.5);
    const auto upper = code39::Bars(u"ABC", 1, 2.5);
    ASSERT_EQ(lower.size(), upper.size());
    for (size_t i = 0; i < lower.size(); ++i) EXPECT_DOUBLE_EQ(lower[i].left, upper[i].left);
    for (const char16_t* text : {u"#", u"\u0416", u"_", u"~"}) {
        EXPECT_FALSE(code39::HasBars(QChar(text[0])));
        const auto bars = code39::Bars(QString::fromUtf16(text) + u'*', 1, 2.5);
        ASSERT_EQ(bars.size(), 5u);
        EXPECT_DOUBLE_EQ(bars[0].left, 14.5);  // the missing character keeps its width, blank
    }
    // A barcode with a character it cannot hold does not read as a shorter number.
    const QImage image = drawLine(QStringLiteral("*12#34*"), 36, 300);
    EXPECT_TRUE(DecodeCode39(image).empty() || DecodeCode39(image)[0] != "1234");
}

// At 36 points the barcode of "*00000017*" fits its 148 px label on a 152 px sticker, with a
// narrow bar of at least 0.19 mm and ten narrow bars of blank paper to the next sticker.
TEST(Code39, TheMetricsFitTheDesignSticker) {
    const double narrow = code39::NarrowPixels(36);
    EXPECT_GE(narrow * 0.254 / 0.96 * 10, 0.19 * 0.999);
    EXPECT_GE(code39::kWideToNarrow, 2.2);
    EXPECT_LE(code39::kWideToNarrow, 3.0);
    const LabelFace face(code39::kFamily, 36);
    ASSERT_TRUE(face.IsBarcode());
    EXPECT_LE(face.TextWidth(u"*00000017*") + 1, 148);
    const double inked = 10 * code39::CellPixels(36) - narrow;
    EXPECT_GE((152 - inked) / narrow, 10);
    EXPECT_LE(face.LineHeight() + 1, 61);  // the barcode label keeps its height
    EXPECT_NEAR(code39::CellPixels(72), 2 * code39::CellPixels(36), 1e-9);
    EXPECT_NEAR(code39::LineHeightPixels(72), 2 * code39::LineHeightPixels(36), 1e-9);
}

TEST(Code39, BarsOfOneKindAreTheSameWholeNumberOfDotsOnEveryDevice) {
    for (int dpi : {96, 150, 300, 600, 1200}) {
        const std::vector<int> widths = barWidths(drawLine(QStringLiteral("*00000017*"), 36, dpi));
        ASSERT_EQ(widths.size(), 50u) << dpi;
        const std::set<int> kinds(widths.begin(), widths.end());
        ASSERT_EQ(kinds.size(), 2u) << dpi;
        const double ratio = double(*kinds.rbegin()) / *kinds.begin();
        if (dpi >= 300) {
            EXPECT_GE(ratio, 2.2) << dpi;
            EXPECT_LE(ratio, 3.0) << dpi;
            EXPECT_GE(*kinds.begin() * 25.4 / dpi, 0.19) << dpi;
        }
    }
}

TEST(Code39, EveryCharacterReadsBack) {
    for (const char* text : {"*0123456789*", "*ABCDEFGHIJKLM*", "*NOPQRSTUVWXYZ*", "*-. $/+%*", "*abc*"}) {
        const std::vector<std::string> found = DecodeCode39(drawLine(QString::fromLatin1(text), 36, 300));
        ASSERT_EQ(found.size(), 1u) << text;
        EXPECT_EQ(QString::fromStdString(found[0]), QString::fromLatin1(text).mid(1).chopped(1).toUpper())
            << text;
    }
}

// At every zoom of the preview, small ones included, the code keeps its length, so that it never
// reaches into the next sticker.
TEST(Code39, TheCodeKeepsItsLengthAtEveryResolution) {
    const QString text = QStringLiteral("*00000017*");
    const double exact = LabelFace(code39::kFamily, 36).TextWidth(text);
    for (int dpi = 40; dpi <= 400; dpi += 7) {
        const QImage image = drawLine(text, 36, dpi);
        const int y = image.height() / 2;
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0) first = x;
                last = x;
            }
        ASSERT_GE(first, 0) << dpi;
        EXPECT_LE((last - first + 1) / (exact * dpi / 96.0), kBarRoundingRoom + 0.02) << dpi;
    }
}

TEST(Code39, BarWidthsRoundToWholeDotsOrKeepTheExactWidthsBelowADot) {
    EXPECT_EQ(BarWidths(2.8), std::make_pair(3.0, 7.0));
    EXPECT_EQ(BarWidths(0.9), std::make_pair(1.0, 2.0));
    EXPECT_EQ(BarWidths(1.5), std::make_pair(1.0, 3.0));  // 2 and 4 would run 20 % long
    EXPECT_EQ(BarWidths(0.6), std::make_pair(0.6, 1.5));
}
