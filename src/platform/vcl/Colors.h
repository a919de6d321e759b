#pragma once
// Colours are given as the classic 24-bit numbers in blue-green-red order.
#include <QColor>
#include <cstdint>

namespace vcl {

inline QColor FromTColor(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
inline uint32_t ToTColor(const QColor& c) {
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

}  // namespace vcl
