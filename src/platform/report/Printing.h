#pragma once
// The one printing path: the preview's print command and headless programs alike lay the sheet
// out for a printer (a PDF file is one) and draw every page of its range through DrawPage.
#include <QImage>
#include <functional>

class QPrinter;

namespace report {

class SheetLayout;
class TQuickRep;

// Called after every page printed with the pages done and the pages to print; false cancels.
using PrintProgress = std::function<bool(int done, int total)>;

// Lays the report out again (TQuickRep::PrepareLayout may raise), on an A4 page of the report's
// orientation measured from the paper's edges, and prints the printer's page range and copies.
// Returns false when the printer could not start or the progress cancelled.
bool PrintToPrinter(TQuickRep& report, QPrinter& printer, const PrintProgress& progress = {});

// One page drawn on a white picture of the given resolution.
QImage RenderPage(TQuickRep& report, const SheetLayout& layout, int page, int dotsPerInch);

}  // namespace report
