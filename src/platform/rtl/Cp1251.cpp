/*
 * Converts between UTF-16 text and single bytes, with 64 characters from a table and the rest by
 * arithmetic. Decoding uses toChar, while encoding and both canEncode checks use toByte. The two
 * functions mirror each other, so a range changed in one must change in the other. Nothing is kept
 * between calls.
 */
#include "Cp1251.h"

#include <array>

namespace rtl::cp1251 {
namespace {

// Characters of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char16_t toChar(unsigned char b) {
    if (b < 0x80) return b;
    // 0xE0 gives 0x0410 + 0x20 = U+0430.
    if (b >= 0xC0) return char16_t(0x0410 + (b - 0xC0));
    return kHigh[b - 0x80];
}

// -1 when the character has no byte.
int toByte(char16_t c) {
    if (c < 0x80) return c;
    if (c >= 0x0410 && c <= 0x044F) return 0xC0 + (c - 0x0410);
    // A linear search: U+20AC stands at index 8 and gives 0x88.
    for (int i = 0; i < int(kHigh.size()); ++i)
        if (kHigh[i] == c) return 0x80 + i;
    return -1;
}

}  // namespace

QString decode(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) out[i] = QChar(toChar(static_cast<unsigned char>(bytes[i])));
    return text;
}

bool encode(QStringView text, QByteArray& out) {
    // One byte per UTF-16 unit, so the size is known beforehand. A surrogate pair fails at its
    // first half, which no range or table entry covers.
    out.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = toByte(text[i].unicode());
        if (b < 0) return false;
        out[i] = static_cast<char>(b);
    }
    return true;
}

bool canEncode(QChar c) { return toByte(c.unicode()) >= 0; }

bool canEncode(QStringView text) {
    for (QChar c : text)
        if (!canEncode(c)) return false;
    return true;
}

}  // namespace rtl::cp1251
