// Text routines and the settings file, on real files beside the test program.
#include "ErrorCapture.h"
#include "Forms.h"
#include "TinyDisk.h"
#include "main.h"
#include "procedures.h"
#include "platform/rtl/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Source literals are UTF-8 while the settings file holds one byte per character, so expected file
// bytes have to pass through this before a byte comparison.
QByteArray cp1251(const char* utf8) {
    QByteArray out;
    rtl::cp1251::encode(QString::fromUtf8(utf8), out);
    return out;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The expected lists in the tests rely on this order: number range and width, the four margins,
// row height, column count, gap, then three label tops and three font sizes. FormMain must exist.
QStringList numericFields() {
    const TFormMain& f = *FormMain;
    QStringList v;
    for (vcl::TEdit* e : {f.EditS, f.EditPO, f.EditBKSZ, f.EditMAL, f.EditMAR, f.EditMAT, f.EditMAB, f.EditHS,
                          f.EditRCNT, f.EditSP, f.EditOTB, f.EditOTK, f.EditOTT, f.EditFSB, f.EditFSK, f.EditFST})
        v << e->Text();
    return v;
}

// The order of these 19 lines is part of the format: the save is compared byte for byte, and
// lookups take the first match, so moving a line can change what is read.
const QByteArray kDesignFile = cp1251(
    "bks: 1\r\nbkpo: 17\r\nbksz: 8\r\ntext: текст на наклейке\r\nmal: 16\r\nmar: 16\r\nmat: 10\r\nmab: 5\r\n"
    "hs: 69\r\nrcnt: 5\r\nsp: 0\r\nunits: pixels\r\notb: 2\r\notk: 27\r\nott: 38\r\nfsb: 36\r\nfsk: 6\r\n"
    "fst: 7\r\nramka: n\r\n");

}  // namespace

TEST(IsAllDigits, AcceptsOnlyNonEmptyDigitStrings) {
    // There is no range limit here: 2147483648 passes and is refused later by the print action's
    // conversion.
    for (const char* yes : {"0", "007", "2147483648", "99999999999999999999999999"}) EXPECT_TRUE(IsAllDigits(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"", " 1", "1 ", "-1", "+1", "1.5", "1a", "١"}) EXPECT_FALSE(IsAllDigits(QString::fromUtf8(no))) << no;
}

// The width is a minimum, and a negative one acts like 0. Padding 2147483647 to 12 adds two zeros
// to its ten digits, and the number -1 gives an empty string instead of a padded sign.
TEST(ZeroPad, PadsToTheWidthAndNeverShortens) {
    EXPECT_EQ(ZeroPad(17, 8), "00000017");
    EXPECT_EQ(ZeroPad(12345, 3), "12345");
    EXPECT_EQ(ZeroPad(12345, 0), "12345");
    EXPECT_EQ(ZeroPad(0, 1), "0");
    EXPECT_EQ(ZeroPad(2147483647, 12), "002147483647");
    EXPECT_EQ(ZeroPad(7, -5), "7");
    EXPECT_EQ(ZeroPad(-1, 8), "");
}

TEST(FindSettingValue, TakesTheTrimmedRestOfTheLineAfterTheFirstOccurrence) {
    // The key is found as plain text anywhere in the data. The value runs to a carriage return, a
    // line feed or the end, and trimming removes the tab and the control character as well as
    // blanks.
    const QString data = "xbks: 9\r\nbks:  5 \t\r\nbkpo:17\nmal:\x01 3\rmar: 4";
    EXPECT_EQ(FindSettingValue(data, "bks:"), "9");  // the end of a longer word matches too
    EXPECT_EQ(FindSettingValue(data, "bkpo:"), "17");
    EXPECT_EQ(FindSettingValue(data, "mal:"), "3");
    EXPECT_EQ(FindSettingValue(data, "mar:"), "4");  // up to the end of the data
    EXPECT_EQ(FindSettingValue(data, "Mar:"), "");   // case counts
    EXPECT_EQ(FindSettingValue(data, "hs:"), "");
    EXPECT_EQ(FindSettingValue("", "bks:"), "");
    // A key with nothing after it and a missing key both give an empty string, so the two cannot
    // be told apart, and a numeric field takes its load default in either case.
    EXPECT_EQ(FindSettingValue("bks:", "bks:"), "");
}

TEST(SplitFirst, CutsAtTheFirstSeparator) {
    // The separator in most rows is the two characters backslash and n, not a line feed. Without a
    // match the whole text is the head and the rest becomes empty. An empty separator matches at
    // position 0 and leaves the text unchanged, so a loop that waits for the text to run out must
    // not be given one.
    const struct {
        const char *text, *separator, *head, *rest;
    } cases[] = {
        {"a\\nb\\nc", "\\n", "a", "b\\nc"}, {"\\nb", "\\n", "", "b"}, {"a\\n", "\\n", "a", ""},
        {"abc", "\\n", "abc", ""},          {"", "\\n", "", ""},      {"abc", "", "", "abc"},
        {"a\\b\\nc", "\\n", "a\\b", "c"},
    };
    for (const auto& c : cases) {
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(SplitFirst(text, QString::fromLatin1(c.separator)), QLatin1String(c.head)) << c.text;
        EXPECT_EQ(text, QLatin1String(c.rest)) << c.text;
    }
}

TEST(ExeDir, IsTheProgramsFolderWithATrailingSeparator) {
    EXPECT_TRUE(ExeDir().endsWith(u'/'));
    EXPECT_TRUE(QFile::exists(ExeDir() + QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    EXPECT_EQ(SettingsPath(), ExeDir() + "tagmill.cfg.ini");
}

using SettingsFile = FormsTest;

TEST_F(SettingsFile, WithoutAFileTheWindowKeepsItsDesignValues) {
    Start();
    // No file at all is a separate case from an empty one: the design values stay, such as side
    // margins of 16, where an empty file gives 32.
    EXPECT_EQ(numericFields(), QStringList({"1", "17", "8", "16", "16", "10", "5", "69", "5", "0", "2", "27", "38", "36", "6", "7"}));
    EXPECT_EQ(FormMain->EditTE->Lines(), QStringList{QString::fromUtf8("текст на наклейке")});
    EXPECT_TRUE(FormMain->RadioPIX->isChecked());
    EXPECT_FALSE(FormMain->CheckRAM->isChecked());
    EXPECT_FALSE(FormMain->SpeedButtonSA->isVisibleTo(FormMain));
}

TEST_F(SettingsFile, AnEmptyFileGivesTheLoadDefaults) {
    StartWith("");
    EXPECT_EQ(numericFields(), QStringList({"1", "17", "8", "32", "32", "10", "10", "40", "5", "0", "2", "27", "38", "36", "6", "7"}));
    EXPECT_TRUE(FormMain->EditTE->Lines().isEmpty());
    EXPECT_TRUE(FormMain->RadioPIX->isChecked());
    // With no ramka key the frame is on, the opposite of the design state, because nothing but n
    // switches it off.
    EXPECT_TRUE(FormMain->CheckRAM->isChecked());
    EXPECT_FALSE(FormMain->SpeedButtonSA->isVisibleTo(FormMain));
}

TEST_F(SettingsFile, SavingTheDesignValuesWritesNineteenCp1251LinesByteForByte) {
    Start();
    ASSERT_TRUE(SaveSettingsTo(SettingsPath()));
    EXPECT_EQ(readFile(SettingsPath()), kDesignFile);
    DestroyForms();
    StartWith(kDesignFile);
    EXPECT_EQ(numericFields(), QStringList({"1", "17", "8", "16", "16", "10", "5", "69", "5", "0", "2", "27", "38", "36", "6", "7"}));
    EXPECT_EQ(FormMain->EditTE->Text(), QString::fromUtf8("текст на наклейке"));
    EXPECT_FALSE(FormMain->CheckRAM->isChecked());
    EXPECT_FALSE(FormMain->SpeedButtonSA->isVisibleTo(FormMain));
}

TEST_F(SettingsFile, NumericValuesLoadWhenAllDigitsElseTheirDefault) {
    // A letter, a sign, an inner blank and an empty value each give the default, while leading
    // zeros stay as text and the blank after the colon is optional.
    StartWith("bks: 007\r\nbkpo: 1a\r\nbksz: -3\r\nmal: 1 2\r\nmar:\r\nmat: 12345678901\r\nhs:98\r\n");
    EXPECT_EQ(FormMain->EditS->Text(), "007");
    EXPECT_EQ(FormMain->EditPO->Text(), "17");
    EXPECT_EQ(FormMain->EditBKSZ->Text(), "8");
    EXPECT_EQ(FormMain->EditMAL->Text(), "32");
    EXPECT_EQ(FormMain->EditMAR->Text(), "32");
    EXPECT_EQ(FormMain->EditMAT->Text(), "12345678901");  // loaded whole, past the typing limit
    EXPECT_EQ(FormMain->EditHS->Text(), "98");
}

// The typing limit is for typing only: a value from the file goes in and shows whole, whatever its
// length, and the next save writes it back as it was.
TEST_F(SettingsFile, ValuesPastTheTypingLimitLoadWholeAndSaveBackUnchanged) {
    QByteArray file = kDesignFile;
    const struct {
        const char* line;
        QByteArray value;
    } longValues[] = {
        {"bks: 1\r\n", "00000000001"},
        {"bkpo: 17\r\n", "00000000020"},
        {"\nhs: 69\r\n", QByteArray(28, '0') + "69"},
        {"\nfst: 7\r\n", QByteArray(40, '0') + "7"},
        {"\nmat: 10\r\n", QByteArray(40000, '9')},  // past QLineEdit's own default limit too
    };
    for (const auto& v : longValues) {
        const QByteArray line(v.line);
        ASSERT_TRUE(file.contains(line)) << v.line;
        // Keeps the key with its blank and swaps the value: for hs the kept part is the line feed
        // and "hs: ", followed by 28 zeros and 69.
        file.replace(line, line.left(line.indexOf(' ') + 1) + v.value + "\r\n");
    }
    StartWith(file);
    const TFormMain& f = *FormMain;
    // The order must match longValues, since both are read with the same index.
    const vcl::TEdit* fields[] = {f.EditS, f.EditPO, f.EditHS, f.EditFST, f.EditMAT};
    for (size_t i = 0; i < std::size(fields); ++i) {
        EXPECT_EQ(fields[i]->Text(), QLatin1String(longValues[i].value)) << longValues[i].line;
        EXPECT_EQ(fields[i]->displayText(), QLatin1String(longValues[i].value)) << longValues[i].line;
    }
    ASSERT_TRUE(SaveSettingsTo(SettingsPath()));
    EXPECT_EQ(readFile(SettingsPath()), file);
}

TEST_F(SettingsFile, UnitsAndFrameReadTheirExactValues) {
    // The comparison is exact and case counts: mm alone selects millimetres, and n alone turns the
    // frame off. Other values, an empty one included, give pixels and a frame.
    const struct {
        const char* file;
        bool mm;
        bool frame;
    } cases[] = {
        {"units: mm\r\nramka: n\r\n", true, false}, {"units:mm\r\nramka:n", true, false},
        {"units: MM\r\nramka: N\r\n", false, true}, {"units: pixels\r\nramka: no\r\n", false, true},
        {"units: \r\nramka: \r\n", false, true},    {"units: mm\nramka: y\n", true, true},
    };
    for (const auto& c : cases) {
        StartWith(c.file);
        EXPECT_EQ(FormMain->RadioMM->isChecked(), c.mm) << c.file;
        EXPECT_NE(FormMain->RadioPIX->isChecked(), c.mm) << c.file;
        EXPECT_EQ(FormMain->CheckRAM->isChecked(), c.frame) << c.file;
        DestroyForms();
    }
}

TEST_F(SettingsFile, TheStickerTextRoundTripsThroughOneLine) {
    // A break is saved as backslash and n, so a typed backslash and n loads as a break as well.
    // Line breaks at the start are dropped when saving. Trimming works on the whole value before
    // it is split, so the blanks beside an inner break survive and those at both ends go.
    const struct {
        QString memo;
        const char* saved;
        QStringList loaded;
    } cases[] = {
        {"a\nb", "text: a\\nb\r\n", {"a", "b"}},
        {"a\n\nb", "text: a\\n\\nb\r\n", {"a", "", "b"}},
        {"\n\nx", "text: x\r\n", {"x"}},
        {"", "text: \r\n", {}},
        {"a\\nb", "text: a\\nb\r\n", {"a", "b"}},
        {"  lead and trail  \ninner  blanks ", "text:   lead and trail  \\ninner  blanks \r\n", {"lead and trail  ", "inner  blanks"}},
    };
    for (const auto& c : cases) {
        Start();
        FormMain->EditTE->setPlainText(c.memo);
        ASSERT_TRUE(SaveSettingsTo(SettingsPath()));
        const QByteArray file = readFile(SettingsPath());
        EXPECT_TRUE(file.contains("\r\n" + QByteArray(c.saved))) << file.constData();
        DestroyForms();
        Start();
        EXPECT_EQ(FormMain->EditTE->Lines(), c.loaded) << c.saved;
        DestroyForms();
    }
}

TEST_F(SettingsFile, TheFirstOccurrenceOfAKeyWinsEvenInsideTheStickerText) {
    Start();
    // The file then has "text: bks: 5 sp: 3" above its own "sp: 0", so the search for sp: stops in
    // the sticker text and yields 3, while bks: is met on the first line.
    FormMain->EditTE->setPlainText("bks: 5 sp: 3");
    ASSERT_TRUE(SaveSettingsTo(SettingsPath()));
    DestroyForms();
    Start();
    EXPECT_EQ(FormMain->EditSP->Text(), "3");
    EXPECT_EQ(FormMain->EditS->Text(), "1");  // its own line comes before the text line
}

TEST_F(SettingsFile, LineEndsOfAnyKindReadAlike) {
    StartWith("bks: 4\nbkpo: 9\rbksz: 3\r\nramka: n");
    EXPECT_EQ(FormMain->EditS->Text(), "4");
    EXPECT_EQ(FormMain->EditPO->Text(), "9");
    EXPECT_EQ(FormMain->EditBKSZ->Text(), "3");
    EXPECT_FALSE(FormMain->CheckRAM->isChecked());
}

TEST_F(SettingsFile, ASaveReplacesTheWholeFile) {
    StartWith(kDesignFile + "added by hand\r\n");
    FormMain->EditS->SetText("5");
    ASSERT_TRUE(SaveSettingsTo(SettingsPath()));
    const QByteArray file = readFile(SettingsPath());
    EXPECT_FALSE(file.contains("added by hand"));
    EXPECT_EQ(file.count("\r\n"), 19);
    EXPECT_TRUE(file.startsWith("bks: 5\r\n"));
}

TEST_F(SettingsFile, WhateverTheFieldsHoldIsSaved) {
    Start();
    // Saving does not validate. On the next load an empty or non-digit number is replaced by its
    // load default.
    FormMain->EditHS->SetText("");
    FormMain->EditSP->SetText("abc");
    ASSERT_TRUE(SaveSettingsTo(SettingsPath()));
    const QByteArray file = readFile(SettingsPath());
    EXPECT_TRUE(file.contains("\r\nhs: \r\n"));
    EXPECT_TRUE(file.contains("\r\nsp: abc\r\n"));
}

// A save that failed must not look like one that worked: the button stays and the box says why.
TEST_F(SettingsFile, AFailedSaveKeepsTheButtonShownAndSaysWhy) {
    Start();
    // A folder in the file's place: the file cannot be written.
    ASSERT_TRUE(QDir().mkpath(SettingsPath()));
    // The save button is hidden after a start; this edit brings it up so that it can be clicked.
    FormMain->EditS->SetText("3");
    ErrorCapture box;
    QTest::mouseClick(FormMain->SpeedButtonSA, Qt::LeftButton);
    EXPECT_TRUE(FormMain->SpeedButtonSA->isVisibleTo(FormMain));
    EXPECT_EQ(box.texts, QStringList{QString::fromUtf8("Не удалось записать файл «%1»: на месте файла стоит папка.")
                                         .arg(SettingsPath())});
    EXPECT_TRUE(QFileInfo(SettingsPath()).isDir());
    QDir(SettingsPath()).removeRecursively();
    // Once the file can be written, the same button saves and hides.
    QTest::mouseClick(FormMain->SpeedButtonSA, Qt::LeftButton);
    EXPECT_FALSE(FormMain->SpeedButtonSA->isVisibleTo(FormMain));
    EXPECT_TRUE(readFile(SettingsPath()).startsWith("bks: 3\r\n"));
    EXPECT_EQ(box.texts.size(), 1);
}

TEST_F(SettingsFile, TheSaveButtonWritesTheFileBesideTheProgram) {
    Start();
    FormMain->EditS->SetText("3");
    QTest::mouseClick(FormMain->SpeedButtonSA, Qt::LeftButton);
    EXPECT_FALSE(FormMain->SpeedButtonSA->isVisibleTo(FormMain));
    EXPECT_TRUE(readFile(SettingsPath()).startsWith("bks: 3\r\n"));
}

// A full or read-only disk must not leave a half-written or empty file in the old one's place.
TEST_F(SettingsFile, AFailedSaveLeavesTheOldFileAsItWas) {
    Start();
    // Makes the new contents much longer than the old ones, so they differ clearly from what must
    // remain in the file.
    FormMain->EditTE->setPlainText(QString(150, u'z'));
    for (const auto& [readOnly, why] : {std::pair{false, "на диске не хватает места"},
                                        std::pair{true, "диск доступен только для чтения"}}) {
        TinyDisk disk(16);
        REQUIRE_TINY_DISK(disk);
        const QString path = disk.Path("tagmill.cfg.ini");
        {
            // The inner scope closes the file, so its bytes are written before the disk is filled
            // up or made read-only.
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old contents\r\n");
        }
        readOnly ? disk.MakeReadOnly() : disk.Fill();
        QString error;
        EXPECT_FALSE(SaveSettingsTo(path, &error));
        EXPECT_EQ(error, QString::fromUtf8("Не удалось записать файл «%1»: %2").arg(path, QString::fromUtf8(why)));
        EXPECT_EQ(readFile(path), "old contents\r\n");
        // The failed save must also leave nothing of its own behind, so the old file is the sole
        // entry.
        EXPECT_EQ(disk.Entries(), QStringList{"tagmill.cfg.ini"});
    }
}

// Hostile bytes must never crash the loader or make it slow.
TEST_F(SettingsFile, RandomAndHostileBytesLoadWithoutHarm) {
    Start();
    // The fixed seed gives the same inputs on each run, so a failure can be repeated.
    QRandomGenerator random(20261219);
    QList<QByteArray> inputs;
    for (int i = 0; i < 200; ++i) {
        QByteArray bytes(random.bounded(4000), Qt::Uninitialized);
        for (char& b : bytes) b = char(random.bounded(256));
        // Replacing zero bytes inserts the key, so about a third of the random inputs carry a
        // sticker text. The bound is raised to 1 because an empty array would give an empty range.
        if (i % 3 == 0) bytes.replace(random.bounded(qMax<qsizetype>(1, bytes.size())), 0, "text:");
        inputs << bytes;
    }
    inputs << QByteArray(1 << 20, 'a')                                  // a huge line without line ends
           << "text: " + QByteArray(1 << 20, '\\')                      // backslashes without n
           << "text: " + QByteArray("\\n").repeated(300000)            // nothing but line breaks
           << "text: " + QByteArray("a\\n").repeated(200000)
           << QByteArray(5000, '\0') + "bks: 12\0\0" + QByteArray(1, '\x98')
           << QByteArray("bks:").repeated(100000);
    // All inputs go to the same window, so each load must replace what the one before left, and
    // the result must still fit the code page for saving.
    for (const QByteArray& bytes : inputs) {
        ApplySettingsText(rtl::cp1251::decode(bytes));
        QByteArray saved;
        EXPECT_TRUE(rtl::cp1251::encode(SettingsText(), saved));
    }
    EXPECT_EQ(FormMain->EditTE->Lines().size(), 0);  // the last input has no text key: empty memo
}
