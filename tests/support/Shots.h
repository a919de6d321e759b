#pragma once
#include <QImage>

// With TAGMILL_SHOTS naming a folder, what a person would see is kept there as <name>.png.
void KeepShot(const QImage& image, const char* name);
