#pragma once
// A multi-line memo: setting the text that is already there notifies nothing, and text that the
// file's code page cannot hold is refused where it is typed or pasted.
#include <QPlainTextEdit>
#include <QStringList>

namespace vcl {

// A memo: its lines are the paragraphs, its text the whole text with CR LF line breaks.
//
// Qt lays out a paragraph whole, and a long run without blanks takes it far longer than linear,
// so a long paragraph is held as several blocks, each after the first marked as continuing the
// one before. The join adds no character: read the text through Lines() and Text(), not
// toPlainText(), which would show each join as a line break (and a no-break space as a blank).
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);
    QStringList Lines() const;
    QString Text() const;
    // CR LF, CR and LF each end a line.
    void SetText(const QString& value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Moves the cursor across the joins on the given side of it, so that a key that moves or
    // deletes by one character or word reaches a real character.
    void stepOverJoins(bool forward, QTextCursor::MoveMode mode);
};

}  // namespace vcl
