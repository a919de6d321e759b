/*
 * Puts a recording presenter in place of the error box's and restores the previous one on
 * destruction.
 */
#include "ErrorCapture.h"

ErrorCapture::ErrorCapture() {
    previous_ = vcl::SetErrorPresenter([this](const QString& caption, const QString& text) {
        captions << caption;
        texts << text;
    });
}

ErrorCapture::~ErrorCapture() { vcl::SetErrorPresenter(std::move(previous_)); }
