// The run-time and form-library stand-ins that the tool's own code leans on.
#include "ErrorCapture.h"
#include "TinyDisk.h"
#include "platform/rtl/Cp1251.h"
#include "platform/rtl/SafeFile.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ErrorBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

TEST(StrToInt, ReadsTheWhole32BitRange) {
    // Leading blanks, a plus sign and leading zeros are accepted. The last entry has 22 digits but
    // an ordinary value, so the range check must go by the value and not by the number of digits.
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {{"0", 0}, {"00017", 17}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
                 {"+5", 5}, {"  42", 42}, {"0000000000002147483647", 2147483647}};
    for (const auto& c : cases) EXPECT_EQ(rtl::StrToInt(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(StrToInt, RaisesTheConversionErrorWithTheTextAsTyped) {
    // The second and third texts lie one beyond either end of the range. A trailing blank is
    // refused although leading ones are accepted.
    for (const char* text : {"", "2147483648", "-2147483649", "99999999999999999999", "12a", "1 ", "-", "0x10"}) {
        try {
            rtl::StrToInt(QString::fromLatin1(text));
            // Not fatal, so the remaining texts are still tried.
            ADD_FAILURE() << "no error for " << text;
        } catch (const rtl::EConvertError& e) {
            // The message quotes the input unchanged, its blanks included.
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(text)));
        }
    }
}

TEST(ErrorBox, AddsAFullStopOnlyAfterCharactersThatSortAfterIt) {
    // The last character decides, by its code: 'e' lies above '.' (0x2E) and gets a full stop,
    // while '-' (0x2D) lies just below it and gets none.
    EXPECT_EQ(vcl::ErrorBoxText("'x' is not a valid integer value"), "'x' is not a valid integer value.");
    EXPECT_EQ(vcl::ErrorBoxText("done."), "done.");
    EXPECT_EQ(vcl::ErrorBoxText("why?"), "why?.");  // '?' sorts after '.'
    EXPECT_EQ(vcl::ErrorBoxText("ends with -"), "ends with -");
    // No last character to compare, so nothing is added.
    EXPECT_EQ(vcl::ErrorBoxText(""), "");
}

TEST(ErrorBox, AnErrorEscapingAHandlerIsShownWithTheApplicationTitle) {
    ErrorCapture box;
    vcl::RunHandler([] { rtl::StrToInt("abc"); });
    // A handler that ends normally must show nothing, hence one captured box after two calls.
    vcl::RunHandler([] {});
    ASSERT_EQ(box.texts.size(), 1);
    // The error's message has passed through the full-stop rule: it ends in 'e', so a point was
    // added.
    EXPECT_EQ(box.texts[0], "'abc' is not a valid integer value.");
    EXPECT_EQ(box.captions[0], vcl::ApplicationTitle());
}

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstPointWithTheRestInLowerCase) {
    EXPECT_EQ(vcl::ApplicationTitleFor("/usr/bin/tagmill"), "tagmill");
    // The folder goes first, then everything from the first point on: "TagMill.v2.bin" becomes
    // "TagMill" and then "Tagmill". The first letter is kept as it is, not raised, as "tagmill"
    // above shows.
    EXPECT_EQ(vcl::ApplicationTitleFor("/opt/TagMill.v2.bin"), "Tagmill");
    EXPECT_EQ(vcl::ApplicationTitleFor("/x/PRINT"), "Print");
}

TEST(Cp1251, EveryByteReadsAsOneCharacterAndWritesBackTheSame) {
    QByteArray all(256, 0);
    // Covers byte 0, which must not end the text early, and 0x98, to which the code page assigns
    // no character but which must still survive being read and written.
    for (int i = 0; i < 256; ++i) all[i] = char(i);
    const QString text = rtl::cp1251::decode(all);
    ASSERT_EQ(text.size(), 256);
    QByteArray back;
    ASSERT_TRUE(rtl::cp1251::encode(text, back));
    EXPECT_EQ(back, all);
    EXPECT_EQ(text[0xA8], QChar(0x0401));  // Ё
    EXPECT_EQ(text[0xB9], QChar(0x2116));  // №
    EXPECT_EQ(text[0xC0], QChar(0x0410));  // А
    EXPECT_EQ(text[0xFF], QChar(0x044F));  // я
}

TEST(Cp1251, CharactersOutsideTheCodePageCannotBeWritten) {
    QByteArray out;
    // A single character outside the code page makes the whole conversion fail, although the rest
    // could be written.
    EXPECT_FALSE(rtl::cp1251::encode(QString::fromUtf8("текст 中"), out));
    EXPECT_FALSE(rtl::cp1251::canEncode(QString::fromUtf8("ä")));
    EXPECT_TRUE(rtl::cp1251::canEncode(QString::fromUtf8("Съешь €5 «ещё»")));
}

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A missing file gives "(none)", so it cannot be mistaken for an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

void writeAll(const QString& path, const QByteArray& bytes) {
    // Closed when the function returns, so the bytes are in the file before the test goes on.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList entries(const QString& folder) {
    // Hidden and system entries are listed as well, so that a leftover temporary file is noticed
    // even under a name starting with a point.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

}  // namespace

TEST(SafeFile, ReplacesTheFileWholeKeepingItsPermissionsAndLeavesNothingElse) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    writeAll(path, "old");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // Read back instead of reusing the flags above, since Qt also reports the current user's
    // rights and the two sets need not be equal.
    const QFile::Permissions permissions = QFile::permissions(path);
    rtl::SafeFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray big(200'000, 'n');  // more than the device buffers at once
    EXPECT_EQ(file.write(big), big.size());
    EXPECT_EQ(readAll(path), "old");  // nothing changes before the commit
    ASSERT_TRUE(file.Commit()) << qPrintable(file.ErrorText());
    EXPECT_TRUE(file.ErrorText().isEmpty());
    EXPECT_EQ(readAll(path), big);
    EXPECT_EQ(QFile::permissions(path), permissions);
    // The new contents must have taken over the old name, with no temporary file beside it.
    EXPECT_EQ(entries(dir.path()), QStringList{"out.txt"});
}

TEST(SafeFile, WritesThroughALinkToTheFileItNames) {
    QTemporaryDir dir;
    writeAll(dir.filePath("real.txt"), "old");
    ASSERT_TRUE(QFile::link(dir.filePath("real.txt"), dir.filePath("link.txt")));
    rtl::SafeFile file(dir.filePath("link.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("new");
    ASSERT_TRUE(file.Commit());
    // Putting a new file under the link's own name would turn the link into a plain file and leave
    // real.txt with its old contents.
    EXPECT_TRUE(QFileInfo(dir.filePath("link.txt")).isSymLink());
    EXPECT_EQ(readAll(dir.filePath("real.txt")), "new");
}

// Every way a write can fail leaves the old file byte for byte, no new file, and says why.
TEST(SafeFile, AFailureKeepsTheOldFileRemovesTheNewOneAndSaysWhy) {
    const struct {
        const char* name;
        std::function<void(TinyDisk&)> before;  // runs after the old file is written
        std::function<void(rtl::SafeFile&)> write;
        const char* why;
    } cases[] = {
        {"full disk", [](TinyDisk& d) { d.Fill(); }, [](rtl::SafeFile& f) { f.write(QByteArray(8192, 'z')); },
         "на диске не хватает места"},
        {"read-only disk", [](TinyDisk& d) { d.MakeReadOnly(); }, [](rtl::SafeFile& f) { f.write("z"); },
         "диск доступен только для чтения"},
        {"cancelled", [](TinyDisk&) {}, [](rtl::SafeFile& f) { f.write("z"), f.Cancel("печать отменена"); },
         "печать отменена"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new disk for each case, as filling it or making it read-only would spoil the next one.
        TinyDisk disk;
        REQUIRE_TINY_DISK(disk);
        const QString path = disk.Path("out.pdf");
        // Has to come before the disk is spoiled, because afterwards this write would fail itself.
        writeAll(path, "old contents");
        c.before(disk);
        rtl::SafeFile file(path);
        // On some disks open() already fails and nothing is written. Either way the caller learns
        // of it from Commit(), which must return false and still know the first reason; the
        // results of the writes are not looked at.
        if (file.open(QIODevice::WriteOnly)) c.write(file);
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(file.ErrorText(), QString::fromUtf8("Не удалось записать файл «%1»: %2").arg(path, c.why));
        EXPECT_EQ(readAll(path), "old contents");
        // The old file alone remains, so a half-written new one has been removed.
        EXPECT_EQ(disk.Entries(), QStringList{"out.pdf"});
    }
}

TEST(SafeFile, AFolderInTheFilesPlaceOrAMissingFolderIsRefusedAtOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken"));
    for (const auto& [name, why] : {std::pair{"taken", "на месте файла стоит папка"},
                                    std::pair{"missing/out.pdf", "нет такой папки"}}) {
        rtl::SafeFile file(dir.filePath(name));
        EXPECT_FALSE(file.open(QIODevice::WriteOnly));
        // Committing after a failed open must fail too, not report success for a file that was
        // never written.
        EXPECT_FALSE(file.Commit());
        EXPECT_TRUE(file.ErrorText().endsWith(QString::fromUtf8(why))) << qPrintable(file.ErrorText());
    }
    // The missing folder is not created, and nothing is left inside the one that stands in the
    // file's place.
    EXPECT_EQ(entries(dir.path()), QStringList{"taken"});
    EXPECT_TRUE(entries(dir.filePath("taken")).isEmpty());
}

TEST(SafeFile, WithoutACommitNothingIsLeftBehind) {
    QTemporaryDir dir;
    {
        rtl::SafeFile file(dir.filePath("out.pdf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The block ends here without a commit, so the destructor has to discard what was written.
        file.write("half");
    }
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

// Edges lie on a control's own outermost pixels: its right and bottom are at width - 1, height - 1.
TEST(Bevels, EdgesLieOnTheOutermostPixelsOfTheirControl) {
    QWidget window;
    window.resize(60, 60);
    const QPalette palette = window.palette();
    const QRgb light = palette.color(QPalette::Light).rgb();
    const QRgb dark = palette.color(QPalette::Dark).rgb();
    // The background colour, expected where no edge is drawn: the panel's pixel 2, 2 lies just
    // inside its two rings.
    const QRgb face = palette.color(QPalette::Window).rgb();
    auto* panel = new vcl::TPanel(&window, vcl::BevelCut::Lowered, vcl::BevelCut::Raised);
    panel->setGeometry(0, 0, 20, 10);
    auto* box = new vcl::TBevel(&window, vcl::BevelShape::Box);
    // Eight rows from 20 on, so the last one is row 27, and the last column is 9.
    box->setGeometry(0, 20, 10, 8);
    auto* frame = new vcl::TBevel(&window, vcl::BevelShape::Frame);
    // Two overlapping outlines: the light one runs from 0, 40 to 8, 46 and the dark one from 1, 41
    // to 9, 47. Neither touches the corner 9, 40, so it keeps the background colour.
    frame->setGeometry(0, 40, 10, 8);
    const QImage shot = window.grab().toImage();
    const struct {
        int x, y;
        QRgb colour;
    } pixels[] = {
        // lowered outside: shaded top and left, lit bottom and right, each corner included
        {0, 0, dark}, {19, 0, light}, {0, 9, light}, {19, 9, light}, {19, 5, light}, {10, 9, light},
        // raised inside, one pixel in
        {1, 1, light}, {18, 1, dark}, {1, 8, dark}, {18, 8, dark}, {18, 5, dark}, {10, 8, dark},
        {2, 2, face}, {17, 7, face},
        // raised box: lit top and left, shaded bottom and right up to the last column and row
        {0, 20, light}, {9, 20, dark}, {0, 27, dark}, {9, 27, dark}, {9, 23, dark}, {5, 27, dark},
        // etched frame: a lit line inside a shaded one, the shaded one on the last column and row
        {0, 40, light}, {8, 46, light}, {9, 47, dark}, {9, 43, dark}, {8, 43, light}, {1, 43, dark},
        {0, 43, light}, {9, 40, face},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(QColor(shot.pixel(p.x, p.y)), QColor(p.colour)) << p.x << ", " << p.y;
}
