#include "Edit.h"

#include <QScopedValueRollback>
#include <QValidator>
#include <algorithm>
#include <limits>

#include "rtl/Cp1251.h"

namespace vcl {

// Every change of the text passes here before it shows: typing, paste, drop, input method, undo,
// and QLineEdit's own setText; TEdit::SetText passes whole.
class InsertionRules : public QValidator {
public:
    explicit InsertionRules(QLineEdit* edit) : QValidator(edit) {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { held_ = text; });
    }
    int limit = 0;
    bool settingWhole = false;

    State validate(QString& input, int& pos) const override {
        if (settingWhole) return Acceptable;
        // An insertion leaves the text behind the cursor as it was and stands in front of the
        // cursor, after the part of the old start that it did not replace. Where it begins as the
        // replaced selection did, those characters count as kept, which makes no difference
        // unless the box already held more than its limit.
        const qsizetype tail = input.size() - pos;
        const qsizetype replacedEnd = held_.size() - tail;
        qsizetype start = pos;
        if (replacedEnd >= 0 && QStringView(input).sliced(pos) == QStringView(held_).sliced(replacedEnd)) {
            const qsizetype headEnd = std::min<qsizetype>(pos, replacedEnd);
            start = 0;
            while (start < headEnd && input[start] == held_[start]) ++start;
        }
        const QStringView inserted = QStringView(input).sliced(start, pos - start);
        qsizetype keep =
            std::find_if(inserted.begin(), inserted.end(), [](QChar c) { return c == u'\r' || c == u'\n'; }) -
            inserted.begin();
        if (limit > 0) keep = std::clamp<qsizetype>(limit - (input.size() - inserted.size()), 0, keep);
        if (keep < inserted.size()) {
            input.remove(start + keep, inserted.size() - keep);
            pos = int(start + keep);
            // Nothing of it goes in: refused, so QLineEdit undoes the change itself, keeps its undo
            // history and notifies nothing.
            if (input == held_) return Invalid;
        }
        return rtl::cp1251::canEncode(input) ? Acceptable : Invalid;
    }

private:
    QString held_;  // the text before the change under validation
};

TEdit::TEdit(QWidget* parent) : QLineEdit(parent), rules_(new InsertionRules(this)) {
    // The rules keep the typing limit; QLineEdit's own limit would cut a text the program sets.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(rules_);
}

void TEdit::SetText(const QString& value) {
    if (value == text()) return;
    const QScopedValueRollback whole(rules_->settingWhole, true);
    setText(value);
}

void TEdit::SetMaxLength(int length) { rules_->limit = length; }

QColor TEdit::Color() const { return palette().color(QPalette::Base); }

void TEdit::SetColor(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    setPalette(p);
}

}  // namespace vcl
