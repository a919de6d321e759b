#include "Memo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "rtl/Cp1251.h"

namespace vcl {
namespace {

bool refuse(const QString& text) {
    if (rtl::cp1251::canEncode(text)) return false;
    QApplication::beep();
    return true;
}

// The characters from one position to another, with the line break between paragraphs.
QString textBetween(const QTextDocument& document, int from, int to, QStringView lineBreak) {
    QString text;
    text.reserve(to - from);
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.position() > from) text += lineBreak;
        const QString blockText = block.text();
        const int start = std::max(from - block.position(), 0);
        const int end = std::min(to - block.position(), int(blockText.size()));
        text += QStringView(blockText).sliced(start, end - start);
    }
    return text;
}

QString wholeText(const QTextDocument& document, QStringView lineBreak) {
    return textBetween(document, 0, document.characterCount() - 1, lineBreak);
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
}

QStringList TMemo::Lines() const {
    // A line break at the very end opens no line of its own.
    QStringList lines = wholeText(*document(), u"\n").split(u'\n');
    if (lines.back().isEmpty()) lines.removeLast();
    return lines;
}

QString TMemo::Text() const { return wholeText(*document(), u"\r\n"); }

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

QMimeData* TMemo::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(textBetween(*document(), cursor.selectionStart(), cursor.selectionEnd(), u"\n"));
    return data;
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void TMemo::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText() || refuse(source->text())) return;
    insertPlainText(source->text());
}

}  // namespace vcl
