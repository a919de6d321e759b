#pragma once
// A one-line edit box with the classic behaviour the forms rely on: a text the program sets goes in
// whole, and setting a text that is already there changes nothing (and so notifies nothing); what
// the operator types, pastes or drops stops at the typing limit and at its first line break, and is
// refused where it holds a character that the file's code page lacks. The box has a background
// colour of its own.
#include <QLineEdit>

namespace vcl {

class InsertionRules;

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);
    QString Text() const { return text(); }
    void SetText(const QString& value);
    // The most characters the operator can bring the text to; 0 for no limit. It never cuts a text
    // the program sets.
    void SetMaxLength(int length);
    QColor Color() const;
    void SetColor(const QColor& colour);

private:
    InsertionRules* rules_;
};

}  // namespace vcl
