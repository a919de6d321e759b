#pragma once
// What the platform does with an error that escapes an event handler: it shows the message in an
// error box captioned with the application's title, and the program goes on.
#include <QString>
#include <functional>

namespace vcl {

// The message as the box shows it: a full stop is added when its last character sorts after one.
QString ErrorBoxText(const QString& message);

// Shows the box (modal); tests put their own presenter in place to read it instead.
void ShowErrorBox(const QString& message);
using ErrorPresenter = std::function<void(const QString& caption, const QString& text)>;
ErrorPresenter SetErrorPresenter(ErrorPresenter presenter);

// Runs a handler; an error that escapes it goes to the error box. No exception crosses into Qt.
void RunHandler(const std::function<void()>& handler);

}  // namespace vcl
