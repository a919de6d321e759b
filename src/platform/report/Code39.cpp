/*
 * Turns text into bar rectangles by looking up each character's pattern and walking its nine
 * elements with a running x. Only bars are returned; spaces, gaps and characters without a code
 * merely advance x, so every character takes the same cell width.
 */
#include "Code39.h"

namespace report::code39 {
namespace {

// Nine elements per character, bar first, bar and space taking turns; a set bit is a wide element,
// the most significant bit the first element.
struct Code {
    char character;
    unsigned short pattern;
};
constexpr Code kCodes[] = {
    {'0', 0x034}, {'1', 0x121}, {'2', 0x061}, {'3', 0x160}, {'4', 0x031}, {'5', 0x130}, {'6', 0x070},
    {'7', 0x025}, {'8', 0x124}, {'9', 0x064}, {'A', 0x109}, {'B', 0x049}, {'C', 0x148}, {'D', 0x019},
    {'E', 0x118}, {'F', 0x058}, {'G', 0x00D}, {'H', 0x10C}, {'I', 0x04C}, {'J', 0x01C}, {'K', 0x103},
    {'L', 0x043}, {'M', 0x142}, {'N', 0x013}, {'O', 0x112}, {'P', 0x052}, {'Q', 0x007}, {'R', 0x106},
    {'S', 0x046}, {'T', 0x016}, {'U', 0x181}, {'V', 0x0C1}, {'W', 0x1C0}, {'X', 0x091}, {'Y', 0x190},
    {'Z', 0x0D0}, {'-', 0x085}, {'.', 0x184}, {' ', 0x0C4}, {'*', 0x094}, {'$', 0x0A8}, {'/', 0x0A2},
    {'+', 0x08A}, {'%', 0x02A},
};

int patternOf(QChar c) {
    const char16_t u = c.unicode();
    // Folds only a to z; other letters, accented ones included, find no code.
    const char16_t upper = (u >= u'a' && u <= u'z') ? char16_t(u - u'a' + u'A') : u;
    for (const Code& code : kCodes)
        if (char16_t(code.character) == upper) return code.pattern;
    return -1;
}

}  // namespace

bool HasBars(QChar c) { return patternOf(c) >= 0; }

std::vector<Bar> Bars(QStringView text, double narrow, double wide) {
    std::vector<Bar> bars;
    bars.reserve(size_t(text.size()) * 5);
    double x = 0;
    for (QChar c : text) {
        const int pattern = patternOf(c);
        if (pattern < 0) {
            // A full cell is skipped, so the characters after it keep their places and the total
            // width depends on the character count alone.
            x += CellWidth(narrow, wide);
            continue;
        }
        for (int element = 0; element < 9; ++element) {
            // Element 0 reads bit 8 and element 8 reads bit 0.
            const double width = (pattern >> (8 - element)) & 1 ? wide : narrow;
            if (element % 2 == 0) bars.push_back({x, width});
            x += width;
        }
        // The gap completes the cell: with widths 1 and 2.5 the second character starts at 14.5.
        // It follows the last character too, but adds no bar.
        x += narrow;
    }
    return bars;
}

}  // namespace report::code39
