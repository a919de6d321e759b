#pragma once
// Our stand-in for the 8-point "MS Sans Serif" of the windows: a condensed sans face at 11 pixels
// whose lines are 13 pixels high, as the designed layouts expect.
#include <QFont>

namespace vcl {

constexpr int kDefaultFontPixels = 11;
constexpr int kDefaultLineHeight = 13;

QFont DefaultFont();
QFont DefaultFont(int pixelSize, bool bold);

}  // namespace vcl
