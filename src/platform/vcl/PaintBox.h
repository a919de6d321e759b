#pragma once
// A paint box: a bare area whose owner draws it in its paint handler, through a canvas that draws
// only inside the box. A press on it stays with it.
#include <QWidget>

namespace vcl {

class TCanvas;

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);

signals:
    void Paint(vcl::TCanvas& canvas);
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace vcl
