#include "TopMost.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace vcl {
namespace {

int topMostLevel = 0;

}  // namespace

void SetTopMost(QWidget* window, bool on) {
    QWidget* top = window->window();
    Qt::WindowFlags flags = top->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    // setWindowFlags would hide the window and make it anew; these only tell the window system.
    top->overrideWindowFlags(flags);
    if (QWindow* handle = top->windowHandle()) handle->setFlags(flags);
}

bool IsTopMost(const QWidget* window) {
    // What the window system was told, once the window has one.
    const QWidget* top = window->window();
    const QWindow* handle = top->windowHandle();
    return (handle ? handle->flags() : top->windowFlags()).testFlag(Qt::WindowStaysOnTopHint);
}

void NormalizeTopMosts() {
    if (topMostLevel++ > 0) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A window that is being shown counts only once the window system shows it.
        const QWindow* handle = w->windowHandle();
        if (handle && handle->isVisible() && IsTopMost(w)) SetTopMost(w, false);
    }
}

}  // namespace vcl
