// The print path's promise: a file is written whole or not at all, a print queue gets a finished
// job or none, and a print that fails says why.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "PrintQueue.h"
#include "TinyDisk.h"
#include "platform/report/Printing.h"
#include "platform/rtl/SafeFile.h"
#include "test_report_sheet.h"

namespace {

QString tr8(const char* utf8) { return QString::fromUtf8(utf8); }

// A file that cannot be opened gives an empty array, just as an empty file does, so comparing with
// non-empty older bytes fails when the file has vanished.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is flushed and closed when the local QFile goes out of scope, so the bytes are in place
// before the caller goes on to change the disk. A failed ASSERT_TRUE returns from this helper
// only; the calling test carries on with its failure recorded.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A progress that cancels once `pages` are done.
report::PrintProgress cancelAfter(int pages) {
    // False asks the print to stop. With pages = 2, a call with done = 1 lets it go on and done =
    // 2 cancels it. The total is ignored, and the limit is captured by value because the lambda
    // outlives this call.
    return [pages](int done, int) { return done < pages; };
}

// The folder the print's temporary files go to, for as long as it lives.
class TempFolder {
public:
    // The old value is read in the initialiser list, before the body overwrites it. Qt looks up
    // TMPDIR when it is asked for the temporary folder, so the change affects prints started while
    // this object lives. It applies to the whole process, hence the restore in the destructor.
    explicit TempFolder(const QString& path) : before_(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", path.toLocal8Bit());
    }
    ~TempFolder() { qputenv("TMPDIR", before_); }

private:
    QByteArray before_;
};

class Printing : public SheetTest {
protected:
    // The tests below lean on the 4 pages: cancelling after 2 falls half way, and a range of 5 to
    // 6 lies beyond the end.
    void SetUp() override {
        SheetTest::SetUp();
        SetUpSheet({{"EditPO", "300"}});  // 4 pages
    }
};

}  // namespace

TEST_F(Printing, AFileThatCannotBeWrittenWholeIsNotWrittenAtAll) {
    const QByteArray older = "an older sheet, to stay as it is";
    const struct {
        const char* what;
        bool olderFile;
        // Runs after the older file is written, since a full or read-only disk would not take that
        // file any more.
        std::function<void(TinyDisk&, const QString& path)> setUp;
        int cancelAfterPages;  // 0: not cancelled
        const char* why;
    } cases[] = {
        {"full disk", false, [](TinyDisk& disk, const QString&) { disk.Fill(); }, 0,
         "на диске не хватает места"},
        {"full disk, older file", true, [](TinyDisk& disk, const QString&) { disk.Fill(); }, 0,
         "на диске не хватает места"},
        {"read-only disk, older file", true, [](TinyDisk& disk, const QString&) { disk.MakeReadOnly(); }, 0,
         "диск доступен только для чтения"},
        {"read-only disk", false, [](TinyDisk& disk, const QString&) { disk.MakeReadOnly(); }, 0,
         "диск доступен только для чтения"},
        {"a folder in the file's place", false, [](TinyDisk&, const QString& path) { QDir().mkdir(path); }, 0,
         "на месте файла стоит папка"},
        {"cancelled half way", false, [](TinyDisk&, const QString&) {}, 2, "печать отменена"},
        {"cancelled half way, older file", true, [](TinyDisk&, const QString&) {}, 2, "печать отменена"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own disk, because filling it or making it read-only would spoil it
        // for the next case.
        TinyDisk disk(1024);
        REQUIRE_TINY_DISK(disk);
        const QString path = disk.Path("sheet.pdf");
        if (c.olderFile) write(path, older);
        c.setUp(disk, path);
        // Taken after setUp, so a folder put in the file's place counts as already there and only
        // what the print itself adds or removes shows up as a difference.
        const QStringList before = disk.Entries();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFileName(path);
        const report::PrintResult result = report::PrintToPrinter(
            rep(), printer, c.cancelAfterPages ? cancelAfter(c.cancelAfterPages) : report::PrintProgress());
        EXPECT_FALSE(result.printed);
        // For a file, a cancelled print also carries an error text, unlike a cancelled print to a
        // queue, which leaves the error empty.
        EXPECT_EQ(result.error, rtl::CannotWriteFile(path, tr8(c.why)));
        // Nothing new in the folder, no temporary file either, and an older file byte for byte.
        EXPECT_EQ(disk.Entries(), before);
        if (c.olderFile) {
            EXPECT_EQ(contents(path), older);
        }
    }
}

// A range kept from a longer sheet holds none of this one's pages: nothing is printed, not even
// a blank page, and the operator is told.
TEST_F(Printing, ARangeBeyondTheSheetPrintsNothingAndSaysSo) {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(dir.filePath("sheet.pdf"));
    printer.setPrintRange(QPrinter::PageRange);
    // Both ends lie past the last page, 4, so the range and the sheet share no page at all.
    printer.setFromTo(5, 6);
    const report::PrintResult result = report::PrintToPrinter(rep(), printer);
    EXPECT_FALSE(result.printed);
    EXPECT_EQ(result.error, tr8("В отчёте нет страниц с 5 по 6: в нём 4 стр. Выберите страницы заново"));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(Printing, AGoodPrintTakesTheOlderFilesPlaceWhole) {
    TinyDisk disk(1024);
    REQUIRE_TINY_DISK(disk);
    const QString path = disk.Path("sheet.pdf");
    write(path, "an older sheet");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(path);
    const report::PrintResult result = report::PrintToPrinter(rep(), printer);
    EXPECT_TRUE(result.printed);
    EXPECT_TRUE(result.error.isEmpty());
    // The exact listing shows two things at once: the new sheet took the old name, and no
    // temporary file was left beside it.
    EXPECT_EQ(disk.Entries(), QStringList{"sheet.pdf"});
    EXPECT_EQ(ReadPdf(contents(path)).pages, 4);
}

TEST_F(Printing, AQueueGetsTheFinishedJobWithThePrintersChoices) {
    PrintQueue queue;
    REQUIRE_PRINT_QUEUE(queue);
    QTemporaryDir spool;
    QPrinter printer(QPrinter::HighResolution);
    // A QPrinter made without a name takes the system's default printer. Stopping here when that
    // is not the test queue keeps the job from going to some other printer.
    ASSERT_EQ(printer.printerName(), PrintQueue::Name());
    printer.setCopyCount(2);
    printer.setCollateCopies(true);
    printer.setDuplex(QPrinter::DuplexLongSide);
    printer.setPageOrder(QPrinter::LastPageFirst);
    printer.setColorMode(QPrinter::GrayScale);
    printer.setDocName(tr8("Наклейки"));
    printer.setPrintRange(QPrinter::PageRange);
    // Pages count from 1 and both ends are included, so 2 to 3 makes the two pages expected in the
    // job's PDF.
    printer.setFromTo(2, 3);
    // Landscape is set on the report and not on the printer; the 842 x 595 page below shows that
    // the job follows the report.
    rep().SetOrientation(report::Orientation::Landscape);
    {
        // The inner scope puts TMPDIR back as soon as the print is over, while the spool folder
        // itself lives on to be inspected.
        TempFolder temp(spool.path());
        const report::PrintResult result = report::PrintToPrinter(rep(), printer);
        EXPECT_TRUE(result.printed) << result.error.toStdString();
    }
    EXPECT_TRUE(QDir(spool.path()).isEmpty());  // the job's file is gone once handed over
    const std::vector<PrintQueue::Job> jobs = queue.Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, tr8("Наклейки"));
    // The queue makes the copies: the job holds the range once.
    const PdfFacts pdf = ReadPdf(jobs[0].document);
    EXPECT_EQ(pdf.pages, 2);
    EXPECT_EQ(pdf.pageSize, "842 x 595 pts (A4)");
    EXPECT_EQ(jobs[0].copies, 2);
    EXPECT_EQ(jobs[0].collate, "true");
    EXPECT_EQ(jobs[0].sides, "two-sided-long-edge");
    EXPECT_EQ(jobs[0].outputOrder, "reverse");
    EXPECT_EQ(jobs[0].colorMode, "monochrome");
    EXPECT_EQ(jobs[0].media, "A4");
}

TEST_F(Printing, ACancelledPrintSendsTheQueueNothing) {
    PrintQueue queue;
    REQUIRE_PRINT_QUEUE(queue);
    QTemporaryDir spool;
    // Declared after the spool folder and so destroyed before it: TMPDIR stops pointing there
    // before the folder is deleted.
    TempFolder temp(spool.path());
    QPrinter printer(QPrinter::HighResolution);
    const report::PrintResult result = report::PrintToPrinter(rep(), printer, cancelAfter(2));
    EXPECT_FALSE(result.printed);
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();  // the operator asked for it
    EXPECT_TRUE(queue.Jobs().empty());
    EXPECT_TRUE(QDir(spool.path()).isEmpty());
}

// The print system refuses the job, or the job's file cannot be made: the reason is told, the
// queue has no job, and no temporary file is left.
TEST_F(Printing, AQueueThatTakesNoJobIsReported) {
    const struct {
        const char* what;
        std::function<void(PrintQueue&, TinyDisk&)> setUp;
        QString error;  // a pattern
    } cases[] = {
        {"not accepting jobs", [](PrintQueue& q, TinyDisk&) { q.Run("cupsreject", {PrintQueue::Name()}); },
         tr8("Принтер «Sheets» не принял задание: .+")},
        {"removed since it was chosen",
         [](PrintQueue& q, TinyDisk&) {
             q.Run("lpadmin", {"-x", PrintQueue::Name()});
         },
         tr8("Принтер «Sheets» недоступен: .+")},
        {"no room for the job's file", [](PrintQueue&, TinyDisk& disk) { disk.Fill(); },
         tr8("Не удалось записать файл «.+/job\\.pdf»: на диске не хватает места")},
        {"no folder for the job's file", [](PrintQueue&, TinyDisk& disk) { disk.MakeReadOnly(); },
         tr8("Не удалось создать временную папку в «.+»: .+")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new queue for each case, as the setups may make it reject jobs or remove it
        // altogether.
        PrintQueue queue;
        REQUIRE_PRINT_QUEUE(queue);
        TinyDisk spool(256);
        REQUIRE_TINY_DISK(spool);
        // Made before setUp, while the queue still exists, so that in the removal case the printer
        // holds the name of a queue that is gone by the time it prints.
        QPrinter printer(QPrinter::HighResolution);
        c.setUp(queue, spool);
        // Put in force only after setUp, so just the print sees the full or read-only disk as its
        // temporary folder.
        TempFolder temp(spool.Path());
        const report::PrintResult result = report::PrintToPrinter(rep(), printer);
        EXPECT_FALSE(result.printed);
        // Anchoring makes the pattern cover the whole message, so extra text before or after it
        // fails the case. Each .+ stands for wording or a path that varies between systems, but it
        // still needs at least one character, so an empty reason does not pass.
        EXPECT_TRUE(
            QRegularExpression(QRegularExpression::anchoredPattern(c.error)).match(result.error).hasMatch())
            << result.error.toStdString();
        EXPECT_TRUE(queue.Jobs().empty());
        EXPECT_TRUE(spool.Entries().isEmpty());
    }
}
