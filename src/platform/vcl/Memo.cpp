#include "Memo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "rtl/Cp1251.h"

namespace vcl {
namespace {

// Marks a block that carries on the paragraph of the block before it.
constexpr int kContinuesProperty = QTextFormat::UserProperty + 1;
// The longest block cut from a long paragraph: it lays out in a few milliseconds even without a
// blank to wrap at.
constexpr qsizetype kChunkLength = 2000;

bool continues(const QTextBlock& block) { return block.blockFormat().boolProperty(kContinuesProperty); }

QTextBlockFormat continuationFormat() {
    QTextBlockFormat format;
    format.setProperty(kContinuesProperty, true);
    return format;
}

bool refuse(const QString& text) {
    if (rtl::cp1251::canEncode(text)) return false;
    QApplication::beep();
    return true;
}

// CR LF, CR and LF each end a line; inside the memo a line ends with LF.
QString withLineFeeds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// The characters from one position to another, with the line break between paragraphs; the join
// of a block to the one it continues adds nothing.
QString textBetween(const QTextDocument& document, int from, int to, QStringView lineBreak) {
    QString text;
    text.reserve(to - from);
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.position() > from && !continues(block)) text += lineBreak;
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

// Cuts a long block into chunks, each continuing the one before; after a blank where one lies in
// the chunk's second half, so that the join looks like an ordinary wrap.
void cutIntoChunks(const QTextBlock& block) {
    const QString text = block.text();
    const int position = block.position();
    QTextCursor cursor(block);
    int joins = 0;
    for (qsizetype start = 0; text.size() - start > kChunkLength;) {
        const qsizetype half = start + kChunkLength / 2;
        const qsizetype blank = QStringView(text).sliced(half, kChunkLength / 2).lastIndexOf(u' ');
        const qsizetype end = blank < 0 ? start + kChunkLength : half + blank + 1;
        cursor.setPosition(position + int(end) + joins++);
        cursor.insertBlock(continuationFormat());
        start = end;
    }
}

// Puts LF-separated text in at the cursor as one undo step: each line break a block that starts a
// line (Qt's own insertText() would copy a continuation mark), every block touched cut into chunks.
void insertLines(QTextCursor& cursor, const QString& text) {
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const int firstBlock = cursor.blockNumber();
    for (qsizetype start = 0;;) {
        const qsizetype end = text.indexOf(u'\n', start);
        cursor.insertText(text.mid(start, end < 0 ? -1 : end - start));
        if (end < 0) break;
        cursor.insertBlock(QTextBlockFormat());
        start = end + 1;
    }
    // From the last block back, so that cutting leaves the numbers of the blocks still to cut.
    for (int number = cursor.blockNumber(); number >= firstBlock; --number)
        cutIntoChunks(cursor.document()->findBlockByNumber(number));
    cursor.endEditBlock();
}

// Keys that move or delete by one character or word, the way they go, and whether they select.
struct StepKey {
    QKeySequence::StandardKey key;
    bool forward;
    bool selects;
};
constexpr StepKey kStepKeys[] = {
    {QKeySequence::MoveToPreviousChar, false, false},
    {QKeySequence::MoveToNextChar, true, false},
    {QKeySequence::MoveToPreviousWord, false, false},
    {QKeySequence::MoveToNextWord, true, false},
    {QKeySequence::SelectPreviousChar, false, true},
    {QKeySequence::SelectNextChar, true, true},
    {QKeySequence::SelectPreviousWord, false, true},
    {QKeySequence::SelectNextWord, true, true},
    {QKeySequence::DeleteStartOfWord, false, false},
    {QKeySequence::DeleteEndOfWord, true, false},
    {QKeySequence::Delete, true, false},
};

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
    const QString text = withLineFeeds(value);
    QTextDocument& doc = *document();
    if (text == wholeText(doc, u"\n")) return;
    // Switching undo off and on again empties its history, as setPlainText() does.
    doc.setUndoRedoEnabled(false);
    QTextCursor cursor(&doc);
    cursor.select(QTextCursor::Document);
    insertLines(cursor, text);
    doc.setUndoRedoEnabled(true);
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::InsertParagraphSeparator) ||
        event->matches(QKeySequence::InsertLineSeparator)) {
        // Qt's own Enter copies the block's format, a continuation mark with it, into the new block.
        QTextCursor cursor = textCursor();
        cursor.insertBlock(QTextBlockFormat());
        setTextCursor(cursor);
        return;
    }
    if (!event->text().isEmpty() && refuse(event->text())) return;
    const bool hasSelection = textCursor().hasSelection();
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        if (!hasSelection) stepOverJoins(false, QTextCursor::MoveAnchor);
    } else {
        const auto step = std::find_if(std::begin(kStepKeys), std::end(kStepKeys),
                                       [event](const StepKey& k) { return event->matches(k.key); });
        if (step != std::end(kStepKeys) && (step->selects || !hasSelection))
            stepOverJoins(step->forward, step->selects ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::stepOverJoins(bool forward, QTextCursor::MoveMode mode) {
    QTextCursor cursor = textCursor();
    const int start = cursor.position();
    if (forward) {
        while (cursor.atBlockEnd() && continues(cursor.block().next()))
            cursor.setPosition(cursor.position() + 1, mode);
    } else {
        while (cursor.atBlockStart() && continues(cursor.block()))
            cursor.setPosition(cursor.position() - 1, mode);
    }
    if (cursor.position() != start) setTextCursor(cursor);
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
    if (!source->hasText()) return;
    const QString text = source->text();
    if (refuse(text)) return;
    QTextCursor cursor = textCursor();
    insertLines(cursor, withLineFeeds(text));
    setTextCursor(cursor);
}

}  // namespace vcl
