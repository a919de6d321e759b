#pragma once
// Our Code 39 face, drawn when no installed font has the barcode family: a caption becomes bar
// rectangles, and the face has a font's metrics (cell width and line height proportional to the
// point size), so that word breaking, cutting and raising work as for any font.
#include <QString>
#include <QStringView>
#include <vector>

namespace report::code39 {

inline const QString kFamily = QStringLiteral("BarCode C39");

// At 36 pt the narrow bar is 0.9 px (0.24 mm) and "*00000017*" is 130.5 px wide: it fits a
// 148 px line and leaves over twenty narrow bars of blank paper to the next 152 px sticker.
constexpr double kNarrowPixelsPerPoint = 0.025;
constexpr double kWideToNarrow = 2.5;
// The bars are one em high.
constexpr double kLineHeightPixelsPerPoint = 96.0 / 72.0;

// Design pixels (96 per inch) for a face of the given size.
inline double NarrowPixels(double points) { return points * kNarrowPixelsPerPoint; }
inline double LineHeightPixels(double points) { return points * kLineHeightPixelsPerPoint; }
// Every character takes one cell: five bars and four spaces, three of the nine wide, then a
// narrow gap to the next character.
inline double CellWidth(double narrow, double wide) { return 7 * narrow + 3 * wide; }
inline double CellPixels(double points) {
    return CellWidth(NarrowPixels(points), NarrowPixels(points) * kWideToNarrow);
}

// Whether the character has bars. Small letters are drawn as capitals; any other character
// without a code leaves its cell blank, so that the barcode cannot read as a shorter valid one.
bool HasBars(QChar c);

struct Bar {
    double left;
    double width;
};
// The bars of a text, from its left edge, in the units of the two widths given: (1, 2.5) gives
// narrow-bar units, whole device dots give device rectangles.
std::vector<Bar> Bars(QStringView text, double narrow, double wide);

}  // namespace report::code39
