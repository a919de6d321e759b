// The dialog's top-most band, in a program of its own: the first taking-out of the application's
// top-most windows is the one that acts, and it must come from the dialog here.
#include "formYN.h"
#include "platform/vcl/TopMost.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(FormYesNoTopMost, TheShownDialogStaysAboveWhileTheApplicationsOtherTopMostWindowsLeaveTheBand) {
    vcl::CreateForm(FormYesNo);
    QWidget other;
    other.setGeometry(10, 10, 200, 100);
    vcl::SetTopMost(&other, true);
    other.show();
    ASSERT_TRUE(vcl::IsTopMost(&other));

    bool dialogTopMost = false, otherTopMost = true;
    QRect shownAt;
    QTimer::singleShot(0, [&] {
        dialogTopMost = vcl::IsTopMost(FormYesNo);
        otherTopMost = vcl::IsTopMost(&other);
        shownAt = FormYesNo->geometry();
        QTest::mouseClick(FormYesNo->BitBtnDa, Qt::LeftButton);
    });
    EXPECT_EQ(FormYesNo->ShowModal(), 1);
    EXPECT_TRUE(dialogTopMost);
    EXPECT_FALSE(otherTopMost);
    EXPECT_EQ(shownAt, QRect(636, 126, 520, 120)) << "entering the band neither moves nor resizes";
    EXPECT_FALSE(vcl::IsTopMost(FormYesNo));
    EXPECT_EQ(other.geometry(), QRect(10, 10, 200, 100));

    // Later calls are nested in the first and leave the band alone.
    vcl::SetTopMost(&other, true);
    QTimer::singleShot(0, [] { QTest::mouseClick(FormYesNo->BitBtnNet, Qt::LeftButton); });
    FormYesNo->ShowModal();
    EXPECT_TRUE(vcl::IsTopMost(&other));

    delete FormYesNo;
    FormYesNo = nullptr;
}

}  // namespace
