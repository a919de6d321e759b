/*
 * Turns an error message into a modal box through one replaceable presenter. RunHandler catches
 * what a handler throws and passes its text to ShowErrorBox, which adds the application title and
 * calls whichever presenter is current.
 */
#include "ErrorBox.h"

#include "Application.h"
#include "rtl/SysUtils.h"

#include <QApplication>
#include <QMessageBox>

namespace vcl {
namespace {

void showModalBox(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

ErrorPresenter& presenter() {
    static ErrorPresenter current = showModalBox;
    return current;
}

}  // namespace

QString ErrorBoxText(const QString& message) {
    // The test compares character codes: "Failed" gains a stop, while "Failed!" stays, since "!"
    // (33) sorts before "." (46).
    if (!message.isEmpty() && message.back() > u'.') return message + u'.';
    return message;
}

void ShowErrorBox(const QString& message) { presenter()(ApplicationTitle(), ErrorBoxText(message)); }

ErrorPresenter SetErrorPresenter(ErrorPresenter next) {
    ErrorPresenter previous = std::move(presenter());
    // An empty function brings back the modal box, so the presenter can always be called.
    presenter() = next ? std::move(next) : ErrorPresenter(showModalBox);
    return previous;
}

void RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const rtl::Exception& e) {
        ShowErrorBox(e.Message());
    } catch (const std::exception& e) {
        ShowErrorBox(QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace vcl
