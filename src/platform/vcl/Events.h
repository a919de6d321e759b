#pragma once
// Pointer and key events as the classic controls get them. The pointer's events go to the topmost
// visible control under it and stop there, so a panel hears only its bare surface. A press
// captures the pointer for the pressed control: its moves and the release reach that control
// wherever the pointer is, even when the control hid itself on the press. A left press released
// over the same control is a click; the second press of a double click is a press, not a click.
#include <QObject>
#include <functional>

class QChar;
class QWidget;

namespace vcl {

class ControlEvents : public QObject {
    Q_OBJECT
public:
    explicit ControlEvents(QWidget* control);

    // Each runs through RunHandler: an error that escapes it goes to the error box.
    std::function<void()> OnClick;
    std::function<void()> OnMouseDown;
    std::function<void()> OnMouseUp;
    std::function<void()> OnMouseMove;
    // A typed character, control characters included; a handler that sets it to the null
    // character swallows it.
    std::function<void(QChar& key)> OnKeyPress;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The events of a control, made the first time they are asked for.
ControlEvents& Events(QWidget* control);

// Makes every control under root keep the pointer's events over its own area, handlers or not.
void KeepPointerEvents(QWidget* root);

// Ends the capture of the pointer by a pressed control.
void ReleaseCapture();

}  // namespace vcl
