#pragma once
// A print system of the test's own: a cupsd started in a temporary folder and listening on a
// socket there, which this process (and the lp tools it runs) uses instead of the machine's. Its
// one queue, the default, holds every job it takes and prints nothing, so that a test can read
// what arrived. Needs root, cupsd, the lp tools and cups-filters' PDF printer description; tests
// skip where it cannot start.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <vector>

class PrintQueue {
public:
    PrintQueue();
    ~PrintQueue();
    PrintQueue(const PrintQueue&) = delete;
    PrintQueue& operator=(const PrintQueue&) = delete;

    bool Running() const { return running_; }
    static QString Name() { return QStringLiteral("Sheets"); }
    // Runs an lp tool (lpadmin, cupsreject, cupsdisable...) against this print system; true when
    // it succeeded.
    bool Run(const QString& program, const QStringList& arguments) const;

    struct Job {
        int id = 0;
        QString title;
        int copies = 1;
        QString collate, sides, outputOrder, media, colorMode;  // as the job's attributes give them
        QByteArray document;                                    // the file as the queue received it
    };
    // Every job the print system knows, held, finished or cancelled, oldest first.
    std::vector<Job> Jobs() const;

private:
    QTemporaryDir dir_;
    QProcess cupsd_;
    bool running_ = false;
};

// What pdfinfo reads from a PDF document: its page count (-1 when it cannot read it) and the
// first page's size ("595 x 842 pts (A4)").
struct PdfFacts {
    int pages = -1;
    QString pageSize;
};
PdfFacts ReadPdf(const QByteArray& pdf);

#define REQUIRE_PRINT_QUEUE(queue) \
    if (!(queue).Running()) GTEST_SKIP() << "a print system of the test's own cannot be started here"
