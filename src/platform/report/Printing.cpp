#include "Printing.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "Layout.h"
#include "PagePainter.h"
#include "QuickRep.h"

namespace report {

bool PrintToPrinter(TQuickRep& report, QPrinter& printer, const PrintProgress& progress) {
    report.PrepareLayout();
    // With the full page the origin is the paper's corner; the device keeps its unprintable
    // margin out of our coordinates.
    printer.setFullPage(true);
    const auto orientation =
        report.PageOrientation() == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF()));
    const SheetLayout layout(report);
    int first = 1;
    int last = layout.PageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, std::max(printer.toPage(), printer.fromPage()));
    }
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const int total = std::max(0, last - first + 1) * copies;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    int done = 0;
    for (int copy = 0; copy < copies; ++copy)
        for (int page = first; page <= last; ++page) {
            if (done > 0) printer.newPage();
            DrawPage(painter, report, layout, page - 1);
            ++done;
            if (progress && !progress(done, total)) {
                printer.abort();
                return false;
            }
        }
    painter.end();
    return true;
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
