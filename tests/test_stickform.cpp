// The report form: probeli, and what the before-print routine does to the labels for a record.
#include <gtest/gtest.h>

#include "Forms.h"
#include "main.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/QuickRep.h"
#include "stickform.h"

namespace {

// Fills the table and sets the report up from the design values without printing, so a test can
// change a field or the table and then run the before-print routine itself.
class StickForm : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        Start();
        FormMain->FillFromSettings();
        FormMain->SetUpReport();
    }
    // The flag goes in true and must come back true: the routine may change the labels but must
    // not suppress the band.
    void beforePrint() {
        bool printBand = true;
        FormBC->QRSubDetail1BeforePrint(FormBC->QRSubDetail1, printBand);
        EXPECT_TRUE(printBand);
    }
};

}  // namespace

TEST_F(StickForm, ProbeliPutsOneBlankBetweenEveryTwoCharacters) {
    // A blank in the input counts as a character too: "a b" gets one on each side of it, so three
    // stand between the letters.
    const std::pair<QString, QString> cases[] = {
        {"", ""}, {"7", "7"}, {"12", "1 2"}, {"00000017", "0 0 0 0 0 0 1 7"}, {"a b", "a   b"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FormBC->probeli(in), out) << in.toStdString();
    // n characters give 2n - 1: 8 digits and 7 blanks make 15.
    EXPECT_EQ(FormBC->probeli("00000017").size(), 15);
}

TEST_F(StickForm, BeforePrintSizesTheLabelsAndFillsThemFromTheRecord) {
    // SetUp() has already filled the table, so it is emptied first to leave the record appended
    // here as the one First() lands on.
    GStickerTable->EmptyDataSet();
    GStickerTable->AppendRecord({1, QStringView(u"00000017"), QStringView(u"первая\r\nвторая")});
    GStickerTable->First();
    beforePrint();
    EXPECT_EQ(FormBC->QRLabelBC->Caption(), "*00000017*");
    EXPECT_EQ(FormBC->QRLabelBCC->Caption(), "0 0 0 0 0 0 1 7");
    EXPECT_EQ(FormBC->QRLabelTE->Caption(), QString::fromUtf8("первая\r\nвторая"));
    // Labels are 4 px narrower than the sticker: 152 - 4 = 148.
    for (report::TQRLabel* label : {FormBC->QRLabelBC, FormBC->QRLabelBCC, FormBC->QRLabelTE})
        EXPECT_EQ(label->Width, 148) << label->objectName().toStdString();

    // With a gap of 3 the sticker is 150 px wide, and so each label is 146.
    FormMain->EditSP->SetText("3");
    FormMain->SetUpReport();
    beforePrint();
    EXPECT_EQ(FormBC->QRLabelTE->Width, 146);
}

TEST_F(StickForm, AnEmptyTableGivesTwoAsterisksAndEmptyLines) {
    // With no record to read, the barcode caption is just the asterisks that enclose the number.
    GStickerTable->EmptyDataSet();
    beforePrint();
    EXPECT_EQ(FormBC->QRLabelBC->Caption(), "**");
    EXPECT_EQ(FormBC->QRLabelBCC->Caption(), "");
    EXPECT_EQ(FormBC->QRLabelTE->Caption(), "");
}

TEST_F(StickForm, TheDigitsLineGrownByALargerFontKeepsItsHeight) {
    EXPECT_EQ(FormBC->QRLabelBCC->Height, 11);
    EXPECT_EQ(FormBC->QRLabelBC->Height, 61);
    EXPECT_EQ(FormBC->QRLabelTE->Height, 29);
    FormMain->EditFSK->SetText("10");
    FormMain->SetUpReport();
    const int grown = FormBC->QRLabelBCC->Height;
    EXPECT_GT(grown, 11);
    // Going to a smaller font does not shrink the label: its height stays as grown through both
    // the set-up and the before-print call.
    FormMain->EditFSK->SetText("6");
    FormMain->SetUpReport();
    beforePrint();
    EXPECT_EQ(FormBC->QRLabelBCC->Height, grown);
}
