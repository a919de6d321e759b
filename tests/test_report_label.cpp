// Labels: line breaking measured at the design resolution, and the height that grows to one line.
#include <gtest/gtest.h>

#include "platform/report/Code39.h"
#include "platform/report/LabelFace.h"
#include "platform/report/QuickRep.h"

using namespace report;

namespace {

const QString kArial = QStringLiteral("Arial");

}  // namespace

TEST(ReportLabel, LinesBreakAfterBlanksAndHyphens) {
    const LabelFace& face = FaceFor(kArial, 7);
    auto fitting = [&](const char* text) { return face.TextWidth(QString::fromUtf8(text)) + 1; };
    struct Case {
        const char* caption;
        double width;
        QStringList lines;
    };
    const Case cases[] = {
        {"один два-три", fitting("один два-"), {"один два-", "три"}},
        {"aa bb-cc", fitting("bb-"), {"aa ", "bb-", "cc"}},
        {"один два-три", fitting("один два-три"), {"один два-три"}},
        {"ab\r\ncd", 1000, {"ab", "cd"}},  // a carriage return starts a paragraph
        {"ab\ncd", 1000, {"abcd"}},        // a line feed alone is dropped
        {"ab\r\r\ncd", 1000, {"ab", "", "cd"}},
        {"абвгдежз xy", fitting("абв"), {"абв", "xy"}},  // a word too wide is cut, its rest dropped
        {"", 100, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BreakLines(QString::fromUtf8(c.caption), c.width, face), c.lines)
            << c.caption << " " << c.width;
}

TEST(ReportLabel, ABarcodeWiderThanItsLabelLosesItsLastCharacters) {
    const LabelFace& face = FaceFor(code39::kFamily, 36);
    EXPECT_EQ(BreakLines(QStringLiteral("*00000017*"), 148, face), QStringList{"*00000017*"});
    EXPECT_EQ(BreakLines(QStringLiteral("*000000000017*"), 148, face), QStringList{"*0000000000"});
    EXPECT_EQ(BreakLines(QStringLiteral("*00000017*"), 0, face), QStringList{""});
}

TEST(ReportLabel, ALabelGrowsToOneLineOfItsFontAndStaysGrown) {
    QObject band;
    TQRLabel label(&band);
    label.FontName = kArial;
    label.Height = 11;
    label.SetFontSize(6);
    EXPECT_EQ(label.Height, 11);  // the design digits line fits its font
    label.SetFontSize(10);
    const int grown = FaceFor(kArial, 10).LineHeight() + 1;
    EXPECT_GT(grown, 11);
    EXPECT_EQ(label.Height, grown);
    label.SetFontSize(6);
    label.SetCaption(QStringLiteral("1"));
    EXPECT_EQ(label.Height, grown);
}
