#pragma once
// Catches what the error box would show, instead of opening a modal box.
#include "platform/vcl/ErrorBox.h"

#include <QStringList>

class ErrorCapture {
public:
    ErrorCapture();
    ~ErrorCapture();
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    QStringList captions;
    QStringList texts;

private:
    vcl::ErrorPresenter previous_;
};
