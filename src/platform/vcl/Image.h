#pragma once
// A picture control: shows its picture at the picture's own size from its top-left corner, cut at
// its own edges. Drawn transparent, the colour of the picture's bottom-left pixel (its ground) is
// left out, so the window behind shows through. A press on it stays with it.
#include <QPixmap>
#include <QWidget>

namespace vcl {

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    const QPixmap& Picture() const { return picture_; }
    void SetPicture(const QPixmap& picture);
    void SetTransparent(bool on);

signals:
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void prepare();

    QPixmap picture_;
    QPixmap shown_;
    bool transparent_ = false;
};

}  // namespace vcl
