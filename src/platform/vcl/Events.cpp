#include "Events.h"

#include "ErrorBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace vcl {
namespace {

void run(const std::function<void()>& handler) {
    if (handler) RunHandler(handler);
}

// While a control holds the pointer, every mouse event that Qt hands a widget goes to it instead.
class Capture : public QObject {
public:
    static Capture& instance() {
        static Capture capture;
        return capture;
    }

    void begin(QWidget* control, ControlEvents* events, bool mayClick) {
        control_ = control;
        events_ = events;
        mayClick_ = mayClick;
        window_ = control->window();
        grabbed_ = false;
        if (!active_) qApp->installEventFilter(this);
        active_ = true;
    }

    // Qt forgets a pressed widget that hides itself and drops the release; a grab by its window
    // keeps the release coming to a widget, and the filter hands it on.
    void keepIfHidden() {
        if (!active_ || !control_ || control_->isVisible() || !window_->isVisible()) return;
        window_->grabMouse();
        grabbed_ = true;
    }

    void end() {
        if (active_) qApp->removeEventFilter(this);
        active_ = false;
        control_ = nullptr;
        events_ = nullptr;
        if (grabbed_ && window_ && QWidget::mouseGrabber() == window_) window_->releaseMouse();
        grabbed_ = false;
        window_ = nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only what reaches a widget of the pressed control's window: the window object must
        // still see the event to end Qt's own grab, and another window (an error box) keeps its own.
        if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != window_) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (events_) run(events_->OnMouseDown);
                return true;
            case QEvent::MouseMove:
                if (events_) run(events_->OnMouseMove);
                return true;
            case QEvent::MouseButtonRelease: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                QPointer<QWidget> control = control_;
                QPointer<ControlEvents> events = events_;
                const bool click =
                    mayClick_ && mouse->button() == Qt::LeftButton && control &&
                    control->rect().contains(control->mapFromGlobal(mouse->globalPosition().toPoint()));
                end();
                if (events && click) run(events->OnClick);
                if (events) run(events->OnMouseUp);
                return true;
            }
            default:
                return false;
        }
    }

private:
    bool active_ = false;
    bool mayClick_ = false;
    QPointer<QWidget> control_;
    QPointer<ControlEvents> events_;
    QPointer<QWidget> window_;
    bool grabbed_ = false;
};

// The character of a key press as the classic message carries it: Ctrl with a letter is the
// control character of that letter (Ctrl+C is 3, Ctrl+V is 22).
QChar typedCharacter(const QKeyEvent* key) {
    const bool control = key->modifiers() & Qt::ControlModifier;
    if (control && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
        return QChar(char16_t(key->key() - Qt::Key_A + 1));
    return key->text().isEmpty() ? QChar() : key->text().front();
}

}  // namespace

ControlEvents::ControlEvents(QWidget* control) : QObject(control) {
    control->installEventFilter(this);
    control->setAttribute(Qt::WA_NoMousePropagation);
    control->setMouseTracking(true);
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event) {
    // A control with no mouse handlers (an edit box with a key filter) handles the mouse itself.
    const bool mouseHandled = OnClick || OnMouseDown || OnMouseUp || OnMouseMove;
    if (!mouseHandled && dynamic_cast<QMouseEvent*>(event)) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const bool mayClick =
                event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton;
            Capture::instance().begin(static_cast<QWidget*>(watched), this, mayClick);
            run(OnMouseDown);
            Capture::instance().keepIfHidden();
            return true;
        }
        case QEvent::MouseButtonRelease:
            // A release that no capture took: the press was elsewhere.
            return true;
        case QEvent::MouseMove:
            run(OnMouseMove);
            return true;
        case QEvent::KeyPress: {
            if (!OnKeyPress) return false;
            QChar key = typedCharacter(static_cast<QKeyEvent*>(event));
            if (key.isNull()) return false;  // no character: arrows, Delete and the like
            bool swallowed = false;
            RunHandler([&] {
                OnKeyPress(key);
                swallowed = key.isNull();
            });
            return swallowed;
        }
        default:
            return false;
    }
}

ControlEvents& Events(QWidget* control) {
    if (auto* events = control->findChild<ControlEvents*>(QString(), Qt::FindDirectChildrenOnly))
        return *events;
    return *new ControlEvents(control);
}

void KeepPointerEvents(QWidget* root) {
    for (QWidget* control : root->findChildren<QWidget*>()) control->setAttribute(Qt::WA_NoMousePropagation);
}

void ReleaseCapture() { Capture::instance().end(); }

}  // namespace vcl
