/*
 * Starts a window move through the window system or, failing that, through an event filter on the
 * whole application. That filter moves the window by the mouse's offset from the start and ends
 * itself at the button's release.
 */
#include "Drag.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace vcl {
namespace {

class FollowMouse : public QObject {
public:
    explicit FollowMouse(QWidget* window)
        : window_(window), grabStart_(QCursor::pos()), windowStart_(window->pos()) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Measured from the start, not from the last event: a mouse gone from (100, 100) to
            // (130, 90) puts the window 30 right and 10 up.
            if (window_) window_->move(windowStart_ + (mouse->globalPosition().toPoint() - grabStart_));
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            qApp->removeEventFilter(this);
            // Deletion waits for the event loop, as this object's own method is still running.
            deleteLater();
            return true;
        }
        return false;
    }

private:
    // Becomes null if the window is destroyed during the drag.
    QPointer<QWidget> window_;
    QPoint grabStart_;
    QPoint windowStart_;
};

}  // namespace

void StartWindowDrag(QWidget* window) {
    if (!window) return;
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    // Null while the window has no native handle yet.
    QWindow* handle = window->window()->windowHandle();
    if (handle && handle->startSystemMove()) return;
    new FollowMouse(window->window());
}

}  // namespace vcl
