/*
 * Builds the sans face the controls use, sized in pixels; the style hint guides substitution where
 * the face is missing.
 */
#include "Fonts.h"

namespace vcl {

QFont DefaultFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont DefaultFont() { return DefaultFont(kDefaultFontPixels, false); }

}  // namespace vcl
