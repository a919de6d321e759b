#include "Memo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>

#include "rtl/Cp1251.h"

namespace vcl {
namespace {

bool refuse(const QString& text) {
    if (rtl::cp1251::canEncode(text)) return false;
    QApplication::beep();
    return true;
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
}

QStringList TMemo::Lines() const {
    // A line break at the very end opens no line of its own.
    QStringList lines = toPlainText().split(u'\n');
    if (lines.back().isEmpty()) lines.removeLast();
    return lines;
}

QString TMemo::Text() const { return toPlainText().replace(u'\n', QStringLiteral("\r\n")); }

void TMemo::SetText(const QString& value) {
    if (value == Text()) return;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r"));
    QString plain = value;
    plain.replace(lineEnd, QStringLiteral("\n"));
    setPlainText(plain);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    if (!event->text().isEmpty() && refuse(event->text())) return;
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event) {
    if (refuse(event->commitString())) return;
    QPlainTextEdit::inputMethodEvent(event);
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void TMemo::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText() || refuse(source->text())) return;
    insertPlainText(source->text());
}

}  // namespace vcl
