#include "Edit.h"

#include <QValidator>

#include "rtl/Cp1251.h"

namespace vcl {
namespace {

class CodePageValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        return rtl::cp1251::canEncode(input) ? Acceptable : Invalid;
    }
};

}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) { setValidator(new CodePageValidator(this)); }

void TEdit::SetText(const QString& value) {
    if (value != text()) setText(value);
}

QColor TEdit::Color() const { return palette().color(QPalette::Base); }

void TEdit::SetColor(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

}  // namespace vcl
