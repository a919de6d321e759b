// The sticker-text memo: its lines and text, long texts held whole, edits where a long paragraph
// is cut into display blocks, the clipboard, and the text's way through the settings file.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <functional>

#include "Forms.h"
#include "Shots.h"
#include "main.h"
#include "platform/rtl/Cp1251.h"
#include "platform/vcl/Memo.h"

namespace {

// Watched closely because Qt's own plain-text functions turn this character into an ordinary
// space. Code page 1251 stores it as byte 0xA0.
constexpr QChar kNoBreakSpace = QChar(0x00A0);
// A block this long still lays out in a few milliseconds without a blank to wrap at.
constexpr int kShortBlock = 4000;

// Cyrillic letters with a no-break space now and then, but never a blank to wrap at.
QString Letters(qsizetype size) {
    // Left uninitialized because the loop below writes every element.
    QString text(size, Qt::Uninitialized);
    // The no-break spaces come at 96, 193, 290 and so on, the letters in a cycle of 32. As 97 and
    // 32 share no factor, the pattern repeats only after 3104 characters, so a lost, doubled or
    // shifted piece shows up in a comparison. The same size gives the same text, and a shorter
    // text is the start of a longer one.
    for (qsizetype i = 0; i < size; ++i)
        text[i] = i % 97 == 96 ? kNoBreakSpace : QChar(char16_t(u'а' + i % 32));
    return text;
}

// Words of two to eight letters.
QString Words(qsizetype size) {
    QString text = Letters(size);
    // Overwrites letters with blanks, so the size stays as asked. The first blanks fall at 2, 7,
    // 10, 16, 21 and 24. No-break spaces from Letters survive wherever no blank lands on them.
    for (qsizetype i = 2; i < size; i += 3 + i % 7) text[i] = u' ';
    return text;
}

// QTextBlock::length() counts the block's separator too, so a block of 3999 characters gives 4000
// and an empty document gives 1.
int LongestBlock(const QPlainTextEdit& memo) {
    int longest = 0;
    for (QTextBlock b = memo.document()->firstBlock(); b.isValid(); b = b.next())
        longest = std::max(longest, b.length());
    return longest;
}

void SetClipboard(const QString& text) { QApplication::clipboard()->setText(text); }
QString Clipboard() { return QApplication::clipboard()->text(); }

// GoogleTest builds this fixture anew for each test, so memo, undo history and join start fresh.
// The tests measure where the memo cuts its paragraph instead of assuming a chunk size, and
// express their expectations relative to that place.
class Memo : public testing::Test {
protected:
    void SetUp() override {
        // The size EditTE has in the main window, so lines wrap at a realistic width.
        memo.resize(265, 89);
        memo.show();
    }
    // Puts the cursor at the end of the first display block or at the start of the second; the
    // same place in the text, at offset `join`.
    void PlaceAtJoin(bool afterJoin) {
        // The two places differ by one document position, because the separator between blocks
        // takes one: the end of the first block is position join, the start of the second is join
        // + 1.
        QTextCursor cursor(memo.document()->findBlockByNumber(afterJoin ? 1 : 0));
        if (!afterJoin) cursor.movePosition(QTextCursor::EndOfBlock);
        memo.setTextCursor(cursor);
    }
    // A paragraph long enough to be cut, and where its first cut lies.
    void SetLongParagraph() {
        memo.SetText(text);
        // Without the separator that length() includes, this is the number of characters before
        // the cut, and so the cut's offset in the text.
        join = memo.document()->firstBlock().length() - 1;
        ASSERT_GT(memo.document()->blockCount(), 1);
        // The cases step back from the join and need characters there.
        ASSERT_GT(join, 3);
    }
    vcl::TMemo memo;
    const QString text = Letters(5000);
    // Zero until SetLongParagraph has run; PlaceAtJoin and the position sums below depend on that
    // call.
    int join = 0;
};

TEST_F(Memo, LinesAndTextFollowTheLineBreaksSet) {
    const QString nbsp = QString(kNoBreakSpace);
    // A lone CR or LF comes back as CR LF. A break at the very end closes the last line and opens
    // no new one: "a\r\n" is one line, "a\r\n\r\n" is two. An empty text has no lines at all, not
    // one empty line.
    const struct {
        QString value;
        QStringList lines;
        QString text;
    } cases[] = {
        {"a\r\nb", {"a", "b"}, "a\r\nb"},
        {"a\rb\nc", {"a", "b", "c"}, "a\r\nb\r\nc"},
        {"a\r\n", {"a"}, "a\r\n"},
        {"a\r\n\r\n", {"a", ""}, "a\r\n\r\n"},
        {"\r\n\r\nx", {"", "", "x"}, "\r\n\r\nx"},
        {"", {}, ""},
        {" a" + nbsp + "b ", {" a" + nbsp + "b "}, " a" + nbsp + "b "},
        {"\t", {"\t"}, "\t"},
    };
    for (const auto& c : cases) {
        memo.SetText(c.value);
        EXPECT_EQ(memo.Lines(), c.lines) << c.value.toStdString();
        EXPECT_EQ(memo.Text(), c.text) << c.value.toStdString();
    }
}

TEST_F(Memo, SettingTheTextThatIsThereNotifiesNothingAndAChangeNotifiesOnce) {
    memo.SetText("a\r\nb");
    // Attached after the first SetText, so that change is not counted.
    QSignalSpy changed(&memo, &QPlainTextEdit::textChanged);
    memo.SetText("a\r\nb");
    // Differs from the held text just in its kind of line break, which is normalized, so it counts
    // as the same text.
    memo.SetText("a\rb");
    memo.SetText("a\nb");
    EXPECT_EQ(changed.count(), 0);
    memo.SetText(text);
    // This text fills several blocks, yet listeners must hear of one change, not of one per block.
    EXPECT_EQ(changed.count(), 1);
    memo.SetText(text);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(Memo, SettingATextStartsAFreshUndoHistory) {
    // Creates a history first; without it the check below would pass on an untouched memo.
    QTest::keyClicks(&memo, "typed");
    memo.SetText(text);
    EXPECT_FALSE(memo.document()->isUndoAvailable());
    EXPECT_EQ(memo.textCursor().position(), 0);
}

TEST_F(Memo, LongTextsAreHeldWholeInShortBlocks) {
    const QString tenMegabytes = Letters(10'000'000);
    // Mixes the cases in one text: a long line of words, an empty line, a line of letters without
    // a blank, a very short line, and one just over the block limit.
    const QString severalLines = Words(30'000) + "\r\n\r\n" + Letters(9'001) + "\r\nx\r\n" + Words(4'001);
    for (const QString& value : {tenMegabytes, Words(10'000'000), severalLines}) {
        memo.SetText(value);
        EXPECT_EQ(memo.Text(), value);
        // split() agrees with Lines() here because none of the values ends in a line break; with
        // one it would yield an extra empty entry.
        EXPECT_EQ(memo.Lines(), value.split("\r\n"));
        EXPECT_LE(LongestBlock(memo), kShortBlock);
    }
}

TEST_F(Memo, AChunkOfWordsEndsAfterABlankSoThatTheJoinLooksLikeAWrap) {
    memo.SetText(Words(10'000));
    // Without a second block the loop below would have nothing to check and pass.
    ASSERT_GT(memo.document()->blockCount(), 1);
    // Stops before the last block, which ends where the text ends and need not end in a blank.
    for (QTextBlock b = memo.document()->firstBlock(); b.next().isValid(); b = b.next())
        EXPECT_TRUE(b.text().endsWith(u' ')) << b.blockNumber();
}

// Keys at a join act on the characters on both sides of it, as inside an uncut paragraph.
TEST_F(Memo, KeysAtAJoinActOnTheCharactersBesideIt) {
    using Keys = std::function<void(QWidget*)>;
    using Expected = std::function<QString(const QString& text, int join)>;
    // Captures by value, since the returned function runs long after press has returned.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [=](QWidget* w) { QTest::keyClick(w, key, modifiers); };
    };
    // A cursor move leaves the text alone, so a typed letter marks where it ended. With "abcd" cut
    // after "ab", Right from the first block's end and then x must give "abcxd"; merely crossing
    // into the next block would give "abxcd".
    const auto pressThenType = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return [=](QWidget* w) {
            QTest::keyClick(w, key, modifiers);
            QTest::keyClicks(w, "x");
        };
    };
    // With "abcd" and a join at 2, these three give "acd", "abd" and "ab", line break, "cd".
    const Expected lastBeforeGone = [](const QString& t, int j) { return t.left(j - 1) + t.mid(j); };
    const Expected firstAfterGone = [](const QString& t, int j) { return t.left(j) + t.mid(j + 1); };
    const Expected broken = [](const QString& t, int j) { return t.left(j) + "\r\n" + t.mid(j); };
    const struct {
        const char* name;
        bool afterJoin;
        Keys keys;
        // A function rather than a finished string, because the join is known only once
        // SetLongParagraph has measured it.
        Expected expected;
    } cases[] = {
        {"Backspace after the join", true, press(Qt::Key_Backspace), lastBeforeGone},
        {"Backspace before the join", false, press(Qt::Key_Backspace), lastBeforeGone},
        {"Delete before the join", false, press(Qt::Key_Delete), firstAfterGone},
        {"Delete after the join", true, press(Qt::Key_Delete), firstAfterGone},
        {"Enter before the join", false, press(Qt::Key_Return), broken},
        {"Enter after the join", true, press(Qt::Key_Return), broken},
        {"Shift+Enter after the join", true, press(Qt::Key_Return, Qt::ShiftModifier), broken},
        {"Right, then a letter", false, pressThenType(Qt::Key_Right, Qt::NoModifier),
         [](const QString& t, int j) { return t.left(j + 1) + "x" + t.mid(j + 1); }},
        {"Left, then a letter", true, pressThenType(Qt::Key_Left, Qt::NoModifier),
         [](const QString& t, int j) { return t.left(j - 1) + "x" + t.mid(j - 1); }},
        {"Shift+Right, then a letter over it", false, pressThenType(Qt::Key_Right, Qt::ShiftModifier),
         [](const QString& t, int j) { return t.left(j) + "x" + t.mid(j + 1); }},
        {"Shift+Left, then a letter over it", true, pressThenType(Qt::Key_Left, Qt::ShiftModifier),
         [](const QString& t, int j) { return t.left(j - 1) + "x" + t.mid(j); }},
        // A no-break space ends a word for the cursor, as it does in any Qt text box.
        {"Ctrl+Backspace after the join", true, press(Qt::Key_Backspace, Qt::ControlModifier),
         [](const QString& t, int j) { return t.left(t.lastIndexOf(kNoBreakSpace, j - 1) + 1) + t.mid(j); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the text anew, so one case cannot shift the join or the undo history of the next.
        SetLongParagraph();
        PlaceAtJoin(c.afterJoin);
        c.keys(&memo);
        EXPECT_EQ(memo.Text(), c.expected(text, join));
        // One undo must bring the whole text back, however many blocks the edit touched.
        QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(memo.Text(), text);
    }
}

TEST_F(Memo, EnterInsideAContinuedBlockStartsALine) {
    SetLongParagraph();
    QTextCursor cursor = memo.textCursor();
    // Document position, not text offset: the extra 1 skips the separator at the join, so this is
    // offset join + 10.
    cursor.setPosition(join + 1 + 10);
    memo.setTextCursor(cursor);
    QTest::keyClick(&memo, Qt::Key_Return);
    EXPECT_EQ(memo.Lines(), (QStringList{text.left(join + 10), text.mid(join + 10)}));
}

TEST_F(Memo, CopyAndCutAcrossAJoinTakeTheCharactersAsTheyAre) {
    SetLongParagraph();
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(join - 100);
    // Spans 201 document positions but 200 characters, as the separator at the join is no part of
    // the text.
    cursor.setPosition(join + 1 + 100, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    const QString selected = text.mid(join - 100, 200);
    // Any 200 characters in a row hold at least two no-break spaces, since they stand 97 apart;
    // the check keeps the comparison meaningful should Letters change.
    ASSERT_TRUE(selected.contains(kNoBreakSpace));
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), selected);
    QTest::keyClick(&memo, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), selected);
    EXPECT_EQ(memo.Text(), text.left(join - 100) + text.mid(join + 100));
    // The cut leaves the cursor at the gap, so pasting the clipboard there restores the text
    // exactly.
    QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo.Text(), text);
}

TEST_F(Memo, CopyKeepsNoBreakSpacesAndLineBreaks) {
    memo.SetText(QString("a") + kNoBreakSpace + "b\r\ncd");
    memo.selectAll();
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    // The clipboard carries a line break as a bare LF, whereas Text() gives CR LF.
    EXPECT_EQ(Clipboard(), QString("a") + kNoBreakSpace + "b\ncd");
}

TEST_F(Memo, APasteOfSeveralLinesInsideAContinuedBlockBreaksWhereTheLinesDo) {
    SetLongParagraph();
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(join + 1 + 10);
    memo.setTextCursor(cursor);
    SetClipboard("1\r\n2\n3\r4");
    QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
    // Each of the three kinds of break starts a line. The first piece joins what stood before the
    // cursor and the last one what stood behind it.
    EXPECT_EQ(memo.Lines(), (QStringList{text.left(join + 10) + "1", "2", "3", "4" + text.mid(join + 10)}));
    QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo.Text(), text);
}

TEST_F(Memo, ATenMegabytePasteIsHeldWholeAndUndoneInOneStep) {
    for (const QString& pasted : {Letters(10'000'000), Words(10'000'000)}) {
        memo.SetText("ab");
        // SetText leaves the cursor at the start, so one step puts it between a and b, and the
        // paste must keep both neighbours.
        QTest::keyClick(&memo, Qt::Key_Right);
        SetClipboard(pasted);
        QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(memo.Text(), "a" + pasted + "b");
        EXPECT_LE(LongestBlock(memo), kShortBlock);
        QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(memo.Text(), "ab");
        // Redo has to rebuild the long paste in one step as well.
        QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(memo.Text(), "a" + pasted + "b");
    }
}

TEST_F(Memo, RepeatedPastesInOneBlockKeepItShort) {
    memo.SetText("ab");
    QTest::keyClick(&memo, Qt::Key_Right);
    // Each piece is well below the block limit by itself. The cursor stays behind the last paste,
    // so ten of them pile up to 15,000 characters, and the memo must cut by what the block has
    // grown to, not by what is pasted.
    SetClipboard(Letters(1500));
    for (int i = 0; i < 10; ++i) QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo.Text(), "a" + Letters(1500).repeated(10) + "b");
    EXPECT_LE(LongestBlock(memo), kShortBlock);
}

using MemoSettings = FormsTest;

// A complete settings file of nineteen lines in which just the sticker text varies. It must come
// encoded in code page 1251, with its line breaks written as a backslash and an n, so that it
// stays on one line.
QByteArray SettingsFile(const QByteArray& stickerText) {
    return "bks: 1\r\nbkpo: 17\r\nbksz: 8\r\ntext: " + stickerText +
           "\r\nmal: 16\r\nmar: 16\r\nmat: 10\r\nmab: 5\r\nhs: 69\r\nrcnt: 5\r\nsp: 0\r\nunits: pixels\r\n"
           "otb: 2\r\notk: 27\r\nott: 38\r\nfsb: 36\r\nfsk: 6\r\nfst: 7\r\nramka: n\r\n";
}

QByteArray Cp1251(const QString& text) {
    QByteArray bytes;
    // EXPECT, because GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(rtl::cp1251::encode(text, bytes));
    return bytes;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Loaded and saved again, the file is the same to the byte.
TEST_F(MemoSettings, TheStickerTextGoesBackToTheFileByteForByte) {
    const QByteArray noBlank = Cp1251(Letters(10'000'000));
    const QByteArray words = Cp1251(Words(10'000'000));
    const QByteArray lines = Cp1251(Words(300'000) + "\\n\\n" + Letters(5'000) + "\\nx");
    // The byte is added as a separate character: b and c are hexadecimal digits, so inside one
    // literal "\xa0b" would be read as a single longer escape.
    const QByteArray withNoBreakSpaces = QByteArray("a") + '\xa0' + "b" + '\xa0' + "\\n" + '\xa0' + "c";
    for (const QByteArray& stickerText : {withNoBreakSpaces, noBlank, words, lines}) {
        StartWith(SettingsFile(stickerText));
        // A second path, so the file that was loaded is not the one being written.
        const QString saved = SettingsPath() + ".saved";
        ASSERT_TRUE(SaveSettingsTo(saved));
        // Compared inside EXPECT_TRUE so that a failure prints the first 40 bytes, not ten
        // million.
        EXPECT_TRUE(ReadFile(saved) == SettingsFile(stickerText)) << stickerText.left(40).toStdString();
        QFile::remove(saved);
        // The next round starts the forms again and needs the old ones gone.
        DestroyForms();
    }
}

TEST_F(MemoSettings, ANoBreakSpaceReachesTheMemoAsItIs) {
    StartWith(SettingsFile(QByteArray("a") + '\xa0' + "b\\nc"));
    EXPECT_EQ(FormMain->EditTE->Lines(), (QStringList{QString("a") + kNoBreakSpace + "b", "c"}));
}

TEST_F(MemoSettings, TheWindowWithATenMegabyteTextOpensAtTheTextsStart) {
    // Byte 0xE0 is the letter а in code page 1251; the text is one paragraph without a single
    // place to wrap at.
    StartWith(SettingsFile(QByteArray(10'000'000, '\xe0')));
    FormMain->show();
    QApplication::processEvents();
    vcl::TMemo* memo = FormMain->EditTE;
    memo->setFocus();
    // Typed without moving the cursor first, so the x shows where the loading left it.
    QTest::keyClicks(memo, "x");
    EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
    EXPECT_EQ(memo->Text(), "x" + QString(10'000'000, u'а'));
    EXPECT_TRUE(FormMain->SpeedButtonSA->isVisible());
    KeepShot(FormMain->grab().toImage(), "memo_ten_megabytes");
    // Where the first block ends, the line ends early: the one mark of a join.
    memo->setTextCursor(QTextCursor(memo->document()->findBlockByNumber(1)));
    KeepShot(memo->grab().toImage(), "memo_at_a_join");
}

}  // namespace
