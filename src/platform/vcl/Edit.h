#pragma once
// A one-line edit box with the classic behaviour the forms rely on: setting a text that is already
// there changes nothing (and so notifies nothing), the box has a background colour of its own, and
// text that the file's code page cannot hold is refused where it is typed or pasted.
#include <QLineEdit>

namespace vcl {

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);
    QString Text() const { return text(); }
    void SetText(const QString& value);
    QColor Color() const;
    void SetColor(const QColor& colour);
};

}  // namespace vcl
