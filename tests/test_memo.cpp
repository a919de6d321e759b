// The sticker-text memo: its lines and text, the clipboard, and the text's way through the
// settings file.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTest>

#include "Forms.h"
#include "main.h"
#include "platform/vcl/Memo.h"

namespace {

constexpr QChar kNoBreakSpace = QChar(0x00A0);
QString Clipboard() { return QApplication::clipboard()->text(); }

class Memo : public testing::Test {
protected:
    void SetUp() override {
        memo.resize(265, 89);
        memo.show();
    }
    vcl::TMemo memo;
};

TEST_F(Memo, LinesAndTextFollowTheLineBreaksSet) {
    const QString nbsp = QString(kNoBreakSpace);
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

TEST_F(Memo, CopyKeepsNoBreakSpacesAndLineBreaks) {
    memo.SetText(QString("a") + kNoBreakSpace + "b\r\ncd");
    memo.selectAll();
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QString("a") + kNoBreakSpace + "b\ncd");
}

using MemoSettings = FormsTest;

QByteArray SettingsFile(const QByteArray& stickerText) {
    return "bks: 1\r\nbkpo: 17\r\nbksz: 8\r\ntext: " + stickerText +
           "\r\nmal: 16\r\nmar: 16\r\nmat: 10\r\nmab: 5\r\nhs: 69\r\nrcnt: 5\r\nsp: 0\r\nunits: pixels\r\n"
           "otb: 2\r\notk: 27\r\nott: 38\r\nfsb: 36\r\nfsk: 6\r\nfst: 7\r\nramka: n\r\n";
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Loaded and saved again, the file is the same to the byte.
TEST_F(MemoSettings, TheStickerTextGoesBackToTheFileByteForByte) {
    const QByteArray withNoBreakSpaces = QByteArray("a") + '\xa0' + "b" + '\xa0' + "\\n" + '\xa0' + "c";
    for (const QByteArray& stickerText : {withNoBreakSpaces}) {
        StartWith(SettingsFile(stickerText));
        const QString saved = SettingsPath() + ".saved";
        ASSERT_TRUE(SaveSettingsTo(saved));
        EXPECT_TRUE(ReadFile(saved) == SettingsFile(stickerText)) << stickerText.left(40).toStdString();
        QFile::remove(saved);
        DestroyForms();
    }
}

TEST_F(MemoSettings, ANoBreakSpaceReachesTheMemoAsItIs) {
    StartWith(SettingsFile(QByteArray("a") + '\xa0' + "b\\nc"));
    EXPECT_EQ(FormMain->EditTE->Lines(), (QStringList{QString("a") + kNoBreakSpace + "b", "c"}));
}

}  // namespace
