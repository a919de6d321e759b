// The print action: validation, conversion, the fill of the table and the report's set-up.
#include "ErrorCapture.h"
#include "Forms.h"
#include "main.h"
#include "stickform.h"

#include "platform/report/QuickRep.h"
#include "platform/vcl/Application.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <cmath>

namespace {

// Counts how often each edit box changed colour: a flash is ten changes.
class FlashWatch : public QObject {
public:
    // The filter goes on the edit boxes that exist at this moment, so the forms must already be
    // created. Qt drops the filter when the watch is destroyed.
    FlashWatch() {
        for (vcl::TEdit* e : FormMain->findChildren<vcl::TEdit*>()) e->installEventFilter(this);
    }
    QMap<QString, int> changes;

protected:
    // Returns false so the change still reaches the edit box. A box that did not change has no key
    // in the map, which value() reads as 0.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange) ++changes[watched->objectName()];
        return false;
    }
};

// Rows are numbered from 1 while fields are numbered from 0: field 0 is the running number, 1 the
// padded sticker number and 2 the sticker text.
QStringList records(int field) {
    QStringList out;
    for (int r = 1; r <= GStickerTable->RecordCount(); ++r) out << GStickerTable->FieldAsString(r, field);
    return out;
}

class PrintAction : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        Start();
    }
    void print() { QTest::mouseClick(FormMain->BitBtnPrn, Qt::LeftButton); }
    report::TQuickRep* rep() const { return FormBC->QuickRep1; }
    report::TQRSubDetail* band() const { return FormBC->QRSubDetail1; }
    PreviewCloser preview;
    ErrorCapture errors;
};

}  // namespace

TEST_F(PrintAction, TheFirstFieldThatIsNotDigitsFlashesAndNothingElseHappens) {
    for (const char* bad : {"", " 1", "1 ", "-1", "+1", "1.0", "1,0"}) {
        FormMain->EditSP->SetText(QString::fromLatin1(bad));
        // A second bad field shows that checking stops at the first one: EditSP flashes and EditHS
        // must keep a count of 0.
        FormMain->EditHS->SetText("x");
        FlashWatch watch;
        const QColor before = FormMain->EditSP->Color();
        print();
        EXPECT_EQ(watch.changes.value("EditSP"), 10) << bad;
        EXPECT_EQ(watch.changes.value("EditHS"), 0) << bad;
        EXPECT_EQ(FormMain->EditSP->Color(), before);
        EXPECT_EQ(FormMain->EditSP->text(), QLatin1String(bad));
    }
    // A failed digits check ends the action before the table, the report's units or the preview is
    // touched, and it opens no message box.
    EXPECT_EQ(GStickerTable->RecordCount(), 0);
    EXPECT_EQ(preview.opened, 0);
    EXPECT_EQ(rep()->Units(), report::Native);
    EXPECT_TRUE(errors.texts.isEmpty());
}

TEST_F(PrintAction, FillsOneRecordPerNumberOfTheRange) {
    // The width is a minimum, and the first 100 characters are stored: 17 at width 101 is 99 zeros
    // and 17, of which the 99 zeros and the 1 remain. The range ending at 2147483647 checks that
    // counting stops at the largest 32-bit value, and 8 to 7 gives no records.
    const struct {
        const char *from, *to, *width;
        QStringList bk;
    } cases[] = {
        {"5", "7", "3", {"005", "006", "007"}},
        {"9", "9", "8", {"00000009"}},
        {"00017", "17", "8", {"00000017"}},
        {"12345", "12345", "3", {"12345"}},
        {"12345", "12345", "0", {"12345"}},
        {"17", "17", "101", {QString(99, u'0') + "1"}},
        {"17", "17", "2000000000", {QString(100, u'0')}},
        {"2147483645", "2147483647", "1", {"2147483645", "2147483646", "2147483647"}},
        {"8", "7", "8", {}},
    };
    for (const auto& c : cases) {
        FormMain->EditS->SetText(QString::fromLatin1(c.from));
        FormMain->EditPO->SetText(QString::fromLatin1(c.to));
        FormMain->EditBKSZ->SetText(QString::fromLatin1(c.width));
        print();
        EXPECT_EQ(records(1), c.bk) << c.from << ".." << c.to << " width " << c.width;
        QStringList nums;
        for (int n = 1; n <= c.bk.size(); ++n) nums << QString::number(n);
        EXPECT_EQ(records(0), nums);
    }
    EXPECT_EQ(preview.opened, int(std::size(cases)));  // an empty range still opens the preview
    EXPECT_TRUE(errors.texts.isEmpty());
}

TEST_F(PrintAction, TheStickerTextIsTheMemoCutTo200Characters) {
    FormMain->EditS->SetText("1");
    FormMain->EditPO->SetText("2");
    FormMain->EditTE->setPlainText("ab\ncd");
    print();
    // The memo's single line feed is stored as a carriage return and a line feed, so these five
    // characters become six.
    EXPECT_EQ(records(2), QStringList({"ab\r\ncd", "ab\r\ncd"}));
    FormMain->EditTE->setPlainText(QString(250, u'т'));
    print();
    EXPECT_EQ(records(2), QStringList({QString(200, u'т'), QString(200, u'т')}));
    FormMain->EditTE->clear();
    print();
    EXPECT_EQ(records(2), QStringList({"", ""}));
}

TEST_F(PrintAction, WritesTheReportSettingsInTheirUnits) {
    FormMain->EditSP->SetText("3");
    FormMain->CheckRAM->setChecked(true);
    print();
    // Page values are read back in tenths of a millimetre, and a pixel is 1/96 inch or 254/96
    // tenths: a margin of 16 becomes about 42.33 and a gap of 3 about 7.94.
    EXPECT_EQ(rep()->Units(), report::Pixels);
    EXPECT_NEAR(rep()->PageTenths(report::LeftMargin), 16 * 254.0 / 96, 1e-9);
    EXPECT_NEAR(rep()->PageTenths(report::RightMargin), 16 * 254.0 / 96, 1e-9);
    EXPECT_NEAR(rep()->PageTenths(report::TopMargin), 10 * 254.0 / 96, 1e-9);
    EXPECT_NEAR(rep()->PageTenths(report::BottomMargin), 5 * 254.0 / 96, 1e-9);
    EXPECT_NEAR(rep()->PageTenths(report::ColumnSpace), 3 * 254.0 / 96, 1e-9);
    ASSERT_TRUE(band()->HasChild());
    EXPECT_EQ(band()->ChildBand()->Height(), 3);
    EXPECT_EQ(band()->Height(), 69);
    EXPECT_EQ(rep()->Columns(), 5);
    EXPECT_EQ(FormBC->QRLabelBC->Top, 2);
    EXPECT_EQ(FormBC->QRLabelBCC->Top, 27);
    EXPECT_EQ(FormBC->QRLabelTE->Top, 38);
    EXPECT_EQ(FormBC->QRLabelBC->FontSize(), 36);
    EXPECT_EQ(FormBC->QRLabelBCC->FontSize(), 6);
    EXPECT_EQ(FormBC->QRLabelTE->FontSize(), 7);
    for (bool side : band()->Frame.Sides) EXPECT_TRUE(side);
    EXPECT_EQ(band()->DataSet(), GStickerTable);

    // The second print runs on the same report, so it also has to undo the first: a gap of 0
    // removes the child band, and the cleared box switches off each frame side.
    FormMain->RadioMM->setChecked(true);
    FormMain->EditSP->SetText("0");
    FormMain->CheckRAM->setChecked(false);
    print();
    EXPECT_EQ(rep()->Units(), report::MM);
    EXPECT_DOUBLE_EQ(rep()->PageTenths(report::LeftMargin), 160);
    EXPECT_DOUBLE_EQ(rep()->PageTenths(report::BottomMargin), 50);
    EXPECT_DOUBLE_EQ(rep()->PageTenths(report::ColumnSpace), 0);
    EXPECT_FALSE(band()->HasChild());
    for (bool side : band()->Frame.Sides) EXPECT_FALSE(side);
}

// A digit string past the 32-bit range stops the action at its conversion, keeping what was done.
TEST_F(PrintAction, AValueTooLargeStopsAtItsConversionAndKeepsWhatWasDoneBefore) {
    // The stages stand in the order in which the action completes them, and the checks below
    // compare with >=, so a new stage must go in at its place in that order.
    enum Stage { Nothing, Table, Margins, Gap, RowHeight, Columns };
    const struct {
        // A pointer to member is kept because each round destroys the forms and builds new ones;
        // it is resolved against the current FormMain.
        vcl::TEdit* TFormMain::*field;
        Stage reached;
    } cases[] = {
        {&TFormMain::EditS, Nothing},    {&TFormMain::EditPO, Nothing},    {&TFormMain::EditBKSZ, Nothing},
        {&TFormMain::EditMAB, Table},    {&TFormMain::EditSP, Margins},    {&TFormMain::EditHS, Gap},
        {&TFormMain::EditRCNT, RowHeight}, {&TFormMain::EditOTB, Columns}, {&TFormMain::EditFST, Columns},
    };
    for (const auto& c : cases) {
        DestroyForms();
        Start();
        // The report's state before: design values; the table holds one earlier record.
        GStickerTable->AppendRecord({1, QStringView(u"old"), QStringView(u"")});
        // These values differ from the starting report, such as 3 columns against 4, so a step
        // that ran can be told from one that did not.
        FormMain->EditS->SetText("3");
        FormMain->EditPO->SetText("4");
        FormMain->EditSP->SetText("2");
        FormMain->EditHS->SetText("50");
        FormMain->EditRCNT->SetText("3");
        vcl::TEdit* tooLarge = FormMain->*c.field;
        // One above the largest 32-bit value: it consists of digits, so it passes validation and
        // fails at conversion.
        tooLarge->SetText("2147483648");
        errors.texts.clear();
        print();
        const std::string name = tooLarge->objectName().toStdString();
        ASSERT_EQ(errors.texts, QStringList{"'2147483648' is not a valid integer value."}) << name;
        EXPECT_EQ(errors.captions.back(), vcl::ApplicationTitle());
        // The range and the width are converted before the table is refilled, so a failure in any
        // of the three leaves the earlier record in place.
        EXPECT_EQ(records(1), c.reached >= Table ? QStringList({"00000003", "00000004"}) : QStringList{"old"}) << name;
        EXPECT_EQ(rep()->Units(), c.reached >= Table ? report::Pixels : report::Native) << name;
        // An oversized EditMAB leaves the left margin at zero too, so the bottom margin is
        // converted before the left one is written.
        EXPECT_EQ(rep()->PageTenths(report::LeftMargin) > 0, c.reached >= Margins) << name;
        EXPECT_EQ(rep()->PageTenths(report::ColumnSpace) > 0, c.reached >= Gap) << name;
        EXPECT_EQ(band()->HasChild(), c.reached >= Gap) << name;
        EXPECT_EQ(band()->Height() == 50, c.reached >= RowHeight) << name;
        EXPECT_EQ(rep()->Columns(), c.reached >= Columns ? 3 : 4) << name;
        EXPECT_EQ(FormBC->QRLabelTE->Top, 0) << name;  // no label is touched
        EXPECT_EQ(band()->DataSet(), nullptr) << name;
    }
    EXPECT_EQ(preview.opened, 0);
}

// Values loaded past the typing limit are validated and converted whole.
TEST_F(PrintAction, ValuesLoadedPastTheTypingLimitPrintWhole) {
    DestroyForms();
    StartWith("bks: 00000000001\r\nbkpo: 00000000020\r\nhs: " + QByteArray(28, '0') +
              "69\r\nfst: " + QByteArray(40, '0') + "7\r\n");
    print();
    EXPECT_TRUE(errors.texts.isEmpty());
    const QStringList bk = records(1);
    ASSERT_EQ(bk.size(), 20);
    EXPECT_EQ(bk.first(), "00000001");
    EXPECT_EQ(bk.last(), "00000020");
    EXPECT_EQ(band()->Height(), 69);
    EXPECT_EQ(FormBC->QRLabelTE->FontSize(), 7);

    DestroyForms();
    StartWith("bks: 100000000000000000000\r\n");
    print();
    EXPECT_EQ(errors.texts, QStringList{"'100000000000000000000' is not a valid integer value."});
    EXPECT_EQ(errors.captions.value(0), vcl::ApplicationTitle());
    EXPECT_EQ(preview.opened, 1);
}

TEST_F(PrintAction, ARangeAboveTheLimitIsRefusedWithAMessageAndChangesNothing) {
    GStickerTable->AppendRecord({1, QStringView(u"old"), QStringView(u"")});
    FormMain->EditS->SetText("1");
    // Both ends count, so 1 to 1000001 is one sticker too many, while 2 to 1000001 further down is
    // exactly the limit.
    FormMain->EditPO->SetText(QString::number(kMaxStickerCount + 1));
    print();
    ASSERT_EQ(errors.texts.size(), 1);
    EXPECT_TRUE(errors.texts[0].contains(QString::fromUtf8("не больше 1000000"))) << errors.texts[0].toStdString();
    EXPECT_EQ(records(1), QStringList{"old"});
    EXPECT_EQ(rep()->Units(), report::Native);
    EXPECT_EQ(preview.opened, 0);

    // This range holds 2147483648 numbers, one more than a 32-bit int can represent, so its size
    // needs a wider type than its ends.
    FormMain->EditS->SetText("0");
    FormMain->EditPO->SetText("2147483647");
    print();
    EXPECT_EQ(errors.texts.size(), 2);
    EXPECT_EQ(records(1), QStringList{"old"});

    FormMain->EditS->SetText("2");
    FormMain->EditPO->SetText(QString::number(kMaxStickerCount + 1));
    print();
    EXPECT_EQ(errors.texts.size(), 2);
    EXPECT_EQ(GStickerTable->RecordCount(), kMaxStickerCount);
    EXPECT_EQ(GStickerTable->FieldAsString(int(kMaxStickerCount), 1), "01000001");
}

// While the preview of one click is open, another click changes neither the table nor the report.
TEST_F(PrintAction, AClickDuringARunningPreviewIsIgnored) {
    int attempts = 0;
    preview.whileOpen = [&] {
        // Stops after the first call: the second preview further down runs this hook again and
        // must not click from inside.
        if (attempts++ > 0) return;
        ASSERT_TRUE(rep()->Running());
        FormMain->EditS->SetText("100");
        FormMain->EditPO->SetText("100");
        FormMain->RadioMM->setChecked(true);
        print();
        // The nested click is dropped, so the table keeps sticker 1. The values typed here stay in
        // the boxes and serve the later click, which gives 00000100.
        EXPECT_EQ(records(1), QStringList({"00000001"}));
        EXPECT_EQ(rep()->Units(), report::Pixels);
    };
    FormMain->EditS->SetText("1");
    FormMain->EditPO->SetText("1");
    print();
    EXPECT_EQ(preview.opened, 1);
    print();  // once the preview has closed, the next click is taken
    EXPECT_EQ(preview.opened, 2);
    EXPECT_EQ(records(1), QStringList({"00000100"}));
}
