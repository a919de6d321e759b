#pragma once
// Panels, bevels and the helpers that place and colour controls the classic way.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <initializer_list>

namespace vcl {

enum class BevelCut { None, Raised, Lowered };

// A panel with an outer and an inner bevel, each one pixel wide, and a caption centred in it.
class TPanel : public QFrame {
    Q_OBJECT
public:
    TPanel(QWidget* parent, BevelCut outer, BevelCut inner);
    void SetColor(const QColor& colour);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BevelCut outer_;
    BevelCut inner_;
    QString caption_;
};

// A raised bevel. A line is a 1-pixel highlight along its top (or left, when it is higher than
// wide); a box is lit at its top and left and shaded at its bottom and right; a frame is a box
// with an etched double line.
enum class BevelShape { Line, Box, Frame };

class TBevel : public QWidget {
    Q_OBJECT
public:
    explicit TBevel(QWidget* parent = nullptr, BevelShape shape = BevelShape::Line);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BevelShape shape_;
};

// A control's font colour and its background colour (which it then paints itself), as the classic
// Font.Color and Color properties set them.
void SetFontColor(QWidget* control, const QColor& colour);
void SetColor(QWidget* control, const QColor& colour);

// Places a label at its designed box; a caption wider than the box grows it away from the side
// it is aligned to, so that no caption is clipped and right-aligned text still ends at left + width.
void PlaceLabel(QLabel* label, int left, int top, int width, int height, Qt::Alignment alignment);

// Sets the tab order of sibling controls, first to last.
void SetTabOrder(std::initializer_list<QWidget*> order);

}  // namespace vcl
