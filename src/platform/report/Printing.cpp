#include "Printing.h"

#include <cups/cups.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <optional>

#include "Layout.h"
#include "PagePainter.h"
#include "QuickRep.h"
#include "rtl/SafeFile.h"

namespace report {
namespace {

QString tr8(const char* utf8) { return QString::fromUtf8(utf8); }

struct PageRange {
    int first;  // 1-based
    int last;
};

// The printer's page range within the sheet's pages; first > last when it holds none of them.
PageRange pagesToPrint(const SheetLayout& layout, const QPrinter& printer) {
    PageRange range{1, layout.PageCount()};
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        range.first = std::max(range.first, printer.fromPage());
        range.last = std::min(range.last, std::max(printer.toPage(), printer.fromPage()));
    }
    return range;
}

// Draws the pages, `copies` times over, as a PDF into `out`. False when the progress cancelled;
// what was drawn up to then is in `out` all the same.
bool drawSheet(TQuickRep& report, const SheetLayout& layout, PageRange pages, const QPrinter& printer,
               int copies, QIODevice& out, const PrintProgress& progress) {
    const int total = (pages.last - pages.first + 1) * copies;
    QPdfWriter writer(&out);
    writer.setResolution(printer.resolution());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
    // No margins: the origin is the paper's corner, where DrawPage measures from.
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4),
        report.PageOrientation() == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF()));
    QPainter painter(&writer);
    int done = 0;
    for (int copy = 0; copy < copies; ++copy)
        for (int page = pages.first; page <= pages.last; ++page) {
            if (done > 0) writer.newPage();
            DrawPage(painter, report, layout, page - 1);
            ++done;
            if (progress && !progress(done, total)) return false;
        }
    return true;
}

// The job options for what the printer holds and the print system does not know by itself.
int jobOptions(const QPrinter& printer, bool landscape, cups_option_t** options) {
    int count = 0;
    count = cupsAddOption("media", "A4", count, options);
    if (printer.copyCount() > 1) {
        count = cupsAddIntegerOption("copies", printer.copyCount(), count, options);
        count = cupsAddOption("collate", printer.collateCopies() ? "true" : "false", count, options);
    }
    const char* sides = "one-sided";
    switch (printer.duplex()) {
        case QPrinter::DuplexNone:
            break;
        case QPrinter::DuplexAuto:
            sides = landscape ? "two-sided-short-edge" : "two-sided-long-edge";
            break;
        case QPrinter::DuplexLongSide:
            sides = "two-sided-long-edge";
            break;
        case QPrinter::DuplexShortSide:
            sides = "two-sided-short-edge";
            break;
    }
    count = cupsAddOption("sides", sides, count, options);
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        count = cupsAddOption("outputorder", "reverse", count, options);
    count = cupsAddOption("print-color-mode", printer.colorMode() == QPrinter::Color ? "color" : "monochrome",
                          count, options);
    return count;
}

// Hands a finished PDF to the printer's queue. The error box's text when the print system did not
// take the job, empty when it did.
QString submit(const QPrinter& printer, bool landscape, const QString& pdf) {
    // An instance ("queue/instance") only names a set of defaults; the job goes to its queue.
    const QString name = printer.printerName().section(u'/', 0, 0);
    const QByteArray queue = name.toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest) return tr8("Принтер «%1» недоступен: %2").arg(name, QString::fromUtf8(cupsLastErrorString()));
    cupsFreeDests(1, dest);
    cups_option_t* options = nullptr;
    const int count = jobOptions(printer, landscape, &options);
    const QByteArray title = printer.docName().toUtf8();
    const int job = cupsPrintFile(queue.constData(), QFile::encodeName(pdf).constData(),
                                  title.isEmpty() ? nullptr : title.constData(), count, options);
    cupsFreeOptions(count, options);
    if (job > 0) return {};
    return tr8("Принтер «%1» не принял задание: %2").arg(name, QString::fromUtf8(cupsLastErrorString()));
}

}  // namespace

PrintResult PrintToPrinter(TQuickRep& report, const QPrinter& printer, const PrintProgress& progress) {
    report.PrepareLayout();
    const SheetLayout layout(report);
    const PageRange pages = pagesToPrint(layout, printer);
    // A range kept from an earlier, longer sheet would print a blank page.
    if (pages.first > pages.last)
        return {false, tr8("В отчёте нет страниц с %1 по %2: в нём %3 стр. Выберите страницы заново")
                           .arg(printer.fromPage())
                           .arg(printer.toPage())
                           .arg(layout.PageCount())};
    const bool toFile = !printer.outputFileName().isEmpty();
    // A print queue makes the copies itself; a file holds every copy's pages.
    const int copies = toFile ? std::max(1, printer.copyCount()) : 1;
    std::optional<QTemporaryDir> spool;
    if (!toFile) {
        spool.emplace();
        if (!spool->isValid())
            return {false, tr8("Не удалось создать временную папку в «%1»: %2")
                               .arg(QDir::toNativeSeparators(QDir::tempPath()), spool->errorString())};
    }
    rtl::SafeFile file(toFile ? printer.outputFileName() : spool->filePath(QStringLiteral("job.pdf")));
    if (!file.open(QIODevice::WriteOnly)) return {false, file.ErrorText()};
    if (!drawSheet(report, layout, pages, printer, copies, file, progress)) {
        file.Cancel(tr8("печать отменена"));
        return {false, toFile ? file.ErrorText() : QString()};
    }
    if (!file.Commit()) return {false, file.ErrorText()};
    if (toFile) return {true, {}};
    const QString refused =
        submit(printer, report.PageOrientation() == Orientation::Landscape, file.FileName());
    return {refused.isEmpty(), refused};
}

QImage RenderPage(TQuickRep& report, const SheetLayout& layout, int page, int dotsPerInch) {
    const double dotsPerTenth = dotsPerInch / kTenthsPerInch;
    QImage image(int(std::lround(layout.PageWidth() * dotsPerTenth)),
                 int(std::lround(layout.PageLength() * dotsPerTenth)), QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawPage(painter, report, layout, page);
    return image;
}

}  // namespace report
