#pragma once
class QWidget;

namespace vcl {

// Moves a borderless window with the mouse until the button is let go, as a press on a caption
// bar would: the window system's own move where it offers one, else the window follows the mouse.
void StartWindowDrag(QWidget* window);

}  // namespace vcl
