#pragma once
// The one printing path: the preview's print command and headless programs alike lay the sheet
// out for a printer (a PDF file is one) and draw every page of its range through DrawPage.
//
// A print is whole or nothing. A file is drawn into a new file beside it, which takes its name only
// once every byte is on the disk. For a print queue the job is drawn into a temporary PDF first
// and handed to the print system only when it is complete, so a cancelled print sends nothing.
#include <QImage>
#include <QString>
#include <functional>

class QPrinter;

namespace report {

class SheetLayout;
class TQuickRep;

// Called after every page drawn with the pages done and the pages to print; false cancels.
using PrintProgress = std::function<bool(int done, int total)>;

struct PrintResult {
    bool printed = false;
    // The error box's text when nothing was printed for a reason the operator must hear of: the file
    // could not be written (a cancelled print to a file among them) or the print system refused
    // the job. Empty when printed, and when a print to a queue was cancelled.
    QString error;
    explicit operator bool() const { return printed; }
};

// Lays the report out again (TQuickRep::PrepareLayout may raise), on an A4 page of the report's
// orientation measured from the paper's edges, at the printer's resolution, and prints the
// printer's page range and copies: to the printer's output file when it names one, else to its
// print queue with the copies, collation, duplex, page order, colour mode and document name it
// holds.
PrintResult PrintToPrinter(TQuickRep& report, const QPrinter& printer, const PrintProgress& progress = {});

// One page drawn on a white picture of the given resolution.
QImage RenderPage(TQuickRep& report, const SheetLayout& layout, int page, int dotsPerInch);

}  // namespace report
