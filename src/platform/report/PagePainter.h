#pragma once
// Draws one page of a laid-out sheet on any device: the preview's picture at screen scale, a
// printer at its resolution, a PDF file. Positions are measured from the paper's top-left corner,
// which must be the device's origin, with no transform on the painter.
class QPainter;

namespace report {

class SheetLayout;
class TQuickRep;

// Runs the band's before-print handler for every record on the page, as it draws it.
void DrawPage(QPainter& painter, TQuickRep& report, const SheetLayout& layout, int page);

}  // namespace report
