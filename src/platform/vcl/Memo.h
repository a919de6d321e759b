#pragma once
// A multi-line memo: setting the text that is already there notifies nothing, and text that the
// file's code page cannot hold is refused where it is typed or pasted.
#include <QPlainTextEdit>
#include <QStringList>

namespace vcl {

// A memo: its lines are the paragraphs, its text the whole text with CR LF line breaks. Read them
// through Lines() and Text(), not toPlainText(), which turns a no-break space into a blank.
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
};

}  // namespace vcl
