#pragma once
// Lengths of the report are kept in tenths of a millimetre and converted when set, from the
// measuring unit in force at that moment.
#include <cmath>

namespace report {

enum TQRUnit { MM = 0, Inches = 1, Pixels = 2, Characters = 3, Native = 4 };

// Pixel measures follow a fixed design resolution, the one the sheets were laid out at.
constexpr int kScreenPixelsPerInch = 96;
constexpr double kTenthsPerInch = 254.0;

// Whole number nearest to x, halves to even.
inline long long Nearest(double x) { return std::llrint(x); }

// Characters are taken as pixels: the tool never uses that unit.
inline double ToTenths(double value, TQRUnit unit) {
    switch (unit) {
        case MM:
            return value * 10.0;
        case Inches:
            return value * kTenthsPerInch;
        case Native:
            return value;
        case Pixels:
        case Characters:
            break;
    }
    return value * kTenthsPerInch / kScreenPixelsPerInch;
}

inline double FromTenths(double tenths, TQRUnit unit) { return tenths / ToTenths(1.0, unit); }

inline double PixelsToTenths(double pixels) { return ToTenths(pixels, Pixels); }

}  // namespace report
