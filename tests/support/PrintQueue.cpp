/*
 * Starts a cupsd inside a temporary folder, points libcups and the command-line tools at its
 * socket, and reads back what was queued. The constructor writes the configuration, starts the
 * daemon, waits for the socket and only then creates the queue; running_ turns true when the whole
 * chain has succeeded. Jobs joins the attributes the server reports with the spooled document from
 * the same folder. ReadPdf stands apart and hands such a document to pdfinfo.
 */
#include "PrintQueue.h"

#include <cups/cups.h>
#include <unistd.h>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QThread>
#include <algorithm>

namespace {

void write(const QString& path, const QString& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
}

QString socketOf(const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("cups.sock")); }

// A PDF printer's description from cups-filters: it offers two-sided printing and colour, so a
// test can see those choices reach the job.
const QString kPrinterDescription = QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");

}  // namespace

PrintQueue::PrintQueue() {
    // Leaving early keeps running_ false and starts no process, which the destructor recognises by
    // the process state.
    if (::geteuid() != 0 || !QFile::exists(QStringLiteral("/usr/sbin/cupsd")) || !dir_.isValid()) return;
    const QString root = dir_.path();
    QDir(root).mkpath(QStringLiteral("etc"));
    // Anyone on the socket may do anything: the socket lives in a folder only we can enter.
    write(root + QStringLiteral("/etc/cupsd.conf"),
          QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                         "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
              .arg(socketOf(dir_)));
    // One arg call is enough because it replaces every %1 in the text, so all the paths land under
    // the temporary folder.
    write(root + QStringLiteral("/etc/cups-files.conf"),
          QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                         "ErrorLog %1/error_log\nAccessLog %1/access_log\nPageLog %1/page_log\n"
                         "SystemGroup root\n")
              .arg(root));
    cupsd_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    cupsd_.start(QStringLiteral("/usr/sbin/cupsd"),
                 {"-f", "-c", root + "/etc/cupsd.conf", "-s", root + "/etc/cups-files.conf"});
    if (!cupsd_.waitForStarted()) return;
    // A started process is not yet a listening one, so this waits for the socket file, at most 200
    // times 25 ms, or 5 seconds.
    for (int wait = 0; wait < 200 && !QFile::exists(socketOf(dir_)); ++wait) QThread::msleep(25);
    // This redirects the libcups calls made in this process, such as those in Jobs; child
    // processes get the same socket through Run.
    cupsSetServer(QFile::encodeName(socketOf(dir_)).constData());
    // Every job is held, never printed: what arrived stays to be read.
    running_ = Run("lpadmin", {"-p", Name(), "-E", "-v", "file:///dev/null", "-P", kPrinterDescription, "-o",
                               "job-hold-until-default=indefinite"}) &&
               Run("lpadmin", {"-d", Name()});
}

PrintQueue::~PrintQueue() {
    // Null puts libcups back on its default server, so later calls do not go to a socket that is
    // about to vanish.
    cupsSetServer(nullptr);
    if (cupsd_.state() == QProcess::NotRunning) return;
    cupsd_.terminate();
    // The daemon gets 5 seconds to end by itself before it is killed. The last wait makes sure it
    // is gone before the members, and with them its temporary folder, are destroyed.
    if (!cupsd_.waitForFinished(5000)) cupsd_.kill();
    cupsd_.waitForFinished();
}

bool PrintQueue::Run(const QString& program, const QStringList& arguments) const {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The cupsSetServer setting lives in this process alone, so a child tool has to learn the
    // socket from its environment.
    environment.insert(QStringLiteral("CUPS_SERVER"), socketOf(dir_));
    tool.setProcessEnvironment(environment);
    // Merging the channels puts the tool's error output into the warning below.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    const bool done =
        tool.waitForFinished() && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    if (!done) qWarning().noquote() << program << arguments.join(u' ') << "failed:" << tool.readAll();
    return done;
}

std::vector<PrintQueue::Job> PrintQueue::Jobs() const {
    std::vector<Job> found;
    cups_job_t* jobs = nullptr;
    // The null name means all destinations and the 0 means all users' jobs, not just our own.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i) {
        Job job;
        job.id = jobs[i].id;
        job.title = QString::fromUtf8(jobs[i].title);
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                     QByteArray("ipp://localhost/jobs/" + QByteArray::number(job.id)).constData());
        // cupsDoRequest frees the request itself, so only the answer has to be deleted here.
        if (ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/")) {
            auto text = [&](const char* name) {
                // An attribute the answer lacks leaves this buffer as it is, and the field becomes
                // an empty string.
                char value[256] = "";
                if (ipp_attribute_t* a = ippFindAttribute(answer, name, IPP_TAG_ZERO))
                    ippAttributeString(a, value, sizeof value);
                return QString::fromUtf8(value);
            };
            // Without a copies attribute the job keeps its default of 1.
            if (ipp_attribute_t* a = ippFindAttribute(answer, "copies", IPP_TAG_INTEGER))
                job.copies = ippGetInteger(a, 0);
            job.collate = text("collate");
            job.sides = text("sides");
            job.outputOrder = text("outputorder");
            job.media = text("media");
            job.colorMode = text("print-color-mode");
            ippDelete(answer);
        }
        // The spool name holds the job id padded to five digits and the document number: job 7 is
        // read from "spool/d00007-001". If it cannot be opened, the document stays empty and the
        // job is still listed.
        QFile document(dir_.filePath(QStringLiteral("spool/d%1-001").arg(job.id, 5, 10, QLatin1Char('0'))));
        if (document.open(QIODevice::ReadOnly)) job.document = document.readAll();
        found.push_back(job);
    }
    cupsFreeJobs(count, jobs);
    std::sort(found.begin(), found.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return found;
}

PdfFacts ReadPdf(const QByteArray& pdf) {
    PdfFacts facts;
    QTemporaryFile file;
    // The flush matters because pdfinfo opens the file by name and would miss bytes still in our
    // buffer.
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) return facts;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file.fileName()});
    if (!info.waitForFinished() || info.exitStatus() != QProcess::NormalExit || info.exitCode() != 0)
        return facts;
    const QString out = QString::fromLatin1(info.readAllStandardOutput());
    // "Pages:" cannot match the "Page size:" line, so the two searches do not disturb each other.
    // A line that is missing leaves its field at the default.
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+(.+)")).match(out);
    if (pages.hasMatch()) facts.pages = pages.captured(1).toInt();
    if (size.hasMatch()) facts.pageSize = size.captured(1).trimmed();
    return facts;
}
