#pragma once
// The band of windows that stay above all ordinary windows.
class QWidget;

namespace vcl {

// Puts a window into the top-most band, or back into the ordinary one, without moving, resizing or
// activating it.
void SetTopMost(QWidget* window, bool on);
bool IsTopMost(const QWidget* window);

// Takes the application's own top-most windows that are on the screen out of the band. Calls
// nest, and only the outermost does anything; nothing here ends a nesting once begun.
void NormalizeTopMosts();

}  // namespace vcl
