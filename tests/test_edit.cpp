// The one-line edit box: a text the program sets stays whole; what the operator puts in stops at
// the typing limit and at the first line break.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "platform/vcl/Edit.h"

namespace {

// Puts text into a vcl::TEdit through SetText, as a program does, and through synthetic keys, the
// clipboard, a drop and input-method events, as an operator does, then compares Text() with the
// expected string. The fixture gives each test its own box, limited and shown before the body
// runs. Where notifications matter, a QSignalSpy on textChanged is created only after the starting
// text is in place. The expected strings are worked out for a limit of 10.
constexpr int kLimit = 10;

class EditBox : public testing::Test {
protected:
    void SetUp() override {
        box.SetMaxLength(kLimit);
        box.show();
    }
    vcl::TEdit box;
};

}  // namespace

TEST_F(EditBox, ATextSetByTheProgramStaysWholePastTheTypingLimit) {
    // Both values are longer than the limit: 11 characters, and 40000, which also exceeds
    // QLineEdit's own default maximum of 32767.
    for (const QString& value : {QString("00000000001"), QString(40000, u'7')}) {
        box.SetText(value);
        EXPECT_EQ(box.Text(), value);
        EXPECT_EQ(box.displayText(), value);
    }
    QSignalSpy changes(&box, &QLineEdit::textChanged);
    box.SetText(box.Text());
    EXPECT_EQ(changes.count(), 0) << "the same text notifies nothing";
}

TEST_F(EditBox, APasteStopsAtTheFirstLineBreakAndIsCutToWhatFits) {
    // The room for a paste is the limit less what remains once the selection is gone: replacing 3
    // of 10 characters leaves 7, so only "abc" of "abcdef" goes in. A paste that begins with a
    // line break inserts nothing.
    const struct {
        const char* before;
        int selectFrom, selectLength;  // no selection: the cursor stands at selectFrom
        const char* pasted;
        const char* after;
    } cases[] = {
        {"", 0, 0, "123\r\n", "123"},
        {"", 0, 0, "20\nmal: 300", "20"},
        {"17", 0, 2, "5\r6", "5"},
        {"12", 1, 0, "\r\n3", "12"},
        {"1", 1, 0, "12345678901234", "1123456789"},
        {"1234567890", 2, 3, "abcdef", "12abc67890"},
        {"1234567890", 0, 3, "1299", "1294567890"},  // the replacement starts as the selection did
        {"1234567890", 10, 0, "5", "1234567890"},
        {"00000000001", 5, 0, "2", "00000000001"},  // a loaded value past the limit takes nothing more
        {"00000000001", 0, 11, "7\r\n", "7"},
    };
    for (const auto& c : cases) {
        box.SetText(QString::fromLatin1(c.before));
        if (c.selectLength > 0)
            box.setSelection(c.selectFrom, c.selectLength);
        else
            box.setCursorPosition(c.selectFrom);
        QSignalSpy changes(&box, &QLineEdit::textChanged);
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.Text(), QLatin1String(c.after)) << c.before << " + " << c.pasted;
        // Replacing a selection must arrive as one change, not as a removal and an insertion; a
        // paste that leaves the text as it was signals nothing.
        EXPECT_EQ(changes.count(), box.Text() == QLatin1String(c.before) ? 0 : 1)
            << c.before << " + " << c.pasted;
    }
}

TEST_F(EditBox, TypingStopsAtTheLimitAndARefusedKeyNotifiesNothing) {
    box.SetText("");
    QTest::keyClicks(&box, "123456789012");
    EXPECT_EQ(box.Text(), "1234567890");
    QSignalSpy changes(&box, &QLineEdit::textChanged);
    QTest::keyClick(&box, Qt::Key_5);
    EXPECT_EQ(changes.count(), 0);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.Text(), "1234567890") << "the undo history outlives a refused key";
}

TEST_F(EditBox, ADropAndAnInputMethodStopAtTheFirstLineBreakToo) {
    box.SetText("12");
    QMimeData dropped;
    dropped.setText("34\r\n56");
    const QPoint end(box.width() - 2, box.height() / 2);
    QDragEnterEvent enter(end, Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QApplication::sendEvent(&box, &enter);
    QDropEvent drop(end, Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QApplication::sendEvent(&box, &drop);
    EXPECT_EQ(box.Text(), "1234");

    QInputMethodEvent committed;
    committed.setCommitString("5\n6");
    QApplication::sendEvent(&box, &committed);
    EXPECT_EQ(box.Text(), "12345");
    // Five characters are in the box, so five of the ten committed ones fit.
    committed.setCommitString("6789012345");
    QApplication::sendEvent(&box, &committed);
    EXPECT_EQ(box.Text(), "1234567890");
}
