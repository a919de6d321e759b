/*
 * Runs a borderless modal window that asks one yes/no question, with walking footprints in its
 * quit variant. Plain functions compute the geometry on YesNoLayout values; the form reads its
 * widgets into such a value, passes it through one of them and applies the result. FormShow turns
 * the fields a caller has set into captions, focus and picture, and FormClose restores size,
 * question and picture letter, so a caller's size or question lasts for one show. Both buttons
 * store Answer, then end with the same modal result. The timer adds prints to a list, and
 * paintEvent draws them from it.
 */
#include "formYN.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Colors.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Drag.h"
#include "platform/vcl/ErrorBox.h"
#include "platform/vcl/Fonts.h"
#include "platform/vcl/Sound.h"
#include "platform/vcl/Svg.h"
#include "platform/vcl/TopMost.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

TFormYesNo* FormYesNo = nullptr;

uint32_t GTextColour = 0;
QString GQuitTextRu = QString::fromUtf8("Уже уходите?");
QString GQuitTextEn = QStringLiteral("Do you really want to quit?");
char GStripColour = 'g';

namespace {

constexpr uint32_t kWindowColour = 12897488;
const QPoint kDesignPlace(636, 126);
// In milliseconds. With six steps to a walk, the last print falls about 1.2 seconds after the
// timer starts.
constexpr int kStepInterval = 200;
constexpr int kStepsPerWalk = 6;
// Pixels a foot moves left, and also up, at each of its own steps. The feet take turns, so in six
// steps each moves three times, 60 pixels in all.
constexpr int kStepShift = 20;
// Serves both to render the foot pictures and as the size of the source and target rectangles, so
// prints are copied without scaling.
const QSize kFootSize(24, 24);
constexpr int kFittedMinHeight = 88;
const char* const kDefaultQuestion = "Вы действительно хотите удалить текущую запись?";
const QString kStepSound = QStringLiteral(":/pictures/yn_tuk.wav");

// The parent owns the new image. The object name is more than a label: ShowImage finds the picture
// for a letter by comparing names, so renaming one of those images breaks the lookup.
vcl::TImage* picture(QWidget* parent, const char* name, const char* file, QSize size, bool shown) {
    auto* image = new vcl::TImage(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->SetPicture(
        vcl::RenderSvg(QStringLiteral(":/pictures/") + QString::fromLatin1(file), size, Qt::white));
    image->resize(size);
    image->setVisible(shown);
    return image;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // A focused button answers Enter as well as Space, as buttons of the classic platform do.
    b->setAutoDefault(true);
    return b;
}

// Sizes handed to Qt never go below zero, whatever the caller asked for.
QRect box(int left, int top, int width, int height) {
    return QRect(left, top, std::max(0, width), std::max(0, height));
}

// Codes 0 to 32 count as blank. A no-break space, code 160, does not, unlike in QString::trimmed.
bool isControlOrBlank(QChar c) { return c.unicode() <= 32; }

QString trimmed(const QString& text) {
    qsizetype first = 0;
    // first and last bound a half-open range. Text made of blanks alone moves first up to last,
    // and the result is empty.
    qsizetype last = text.size();
    while (first < last && isControlOrBlank(text[first])) ++first;
    while (last > first && isControlOrBlank(text[last - 1])) --last;
    return text.mid(first, last - first);
}

}  // namespace

YesNoLayout DefaultLayout() {
    YesNoLayout l;
    const int width = 520;
    const int height = 120;
    const QSize buttonSize(120, 33);
    l.window = QSize(width, height);
    // Works leftwards from the right edge: the buttons start at 520 - 120 - 32 = 368, the strip at
    // 336, and the question, which begins at 96, is 336 - 96 - 24 = 216 wide.
    const int buttonLeft = width - buttonSize.width() - 32;
    const int stripLeft = buttonLeft - 32;
    const int imageLeft = 40;
    const QSize imageSize(40, 40);
    const int questionLeft = imageLeft + imageSize.width() + 16;
    const int questionTop = 8;
    // The yes button stands at 42 hundredths of the free height, the no button as far from the bottom.
    const int yesTop = (height - 2 * buttonSize.height()) * 42 / 100;
    // Integer division drops the remainder: 54 * 42 / 100 gives 22, so yes starts at 22 and no at
    // 120 - 22 - 33 = 65.
    l.yes = QRect(QPoint(buttonLeft, yesTop), buttonSize);
    l.no = QRect(QPoint(buttonLeft, height - yesTop - buttonSize.height()), buttonSize);
    l.strip = box(stripLeft, 2, width - stripLeft - 2, height - 4);
    l.question = box(questionLeft, questionTop, stripLeft - questionLeft - 24, height - 2 * questionTop);
    l.image = QRect(QPoint(imageLeft, (height - imageSize.height()) / 2), imageSize);
    return l;
}

YesNoLayout SizedLayout(const YesNoLayout& from, int width, int height, char centre) {
    YesNoLayout l = from;
    // Clamped before anything is derived from them. The buttons keep their size whatever the
    // width, so in a very narrow window their left edge can fall below zero.
    width = std::max(0, width);
    height = std::max(0, height);
    l.window = QSize(width, height);
    l.yes.moveTo(width - l.yes.width() - 16, 16);
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the + 1. A yes button 33 high at 16 has its bottom at 48, so no starts at 57.
    l.no.moveTo(l.yes.left(), l.yes.bottom() + 1 + 8);
    const int stripLeft = l.yes.left() - 16;
    l.strip = box(stripLeft, l.strip.top(), width - stripLeft - 2, height - 4);
    l.question = box(l.question.left(), l.question.top(), stripLeft - l.question.left() - 8,
                     height - 2 * l.question.top());
    // At 400 x 200 the two 33 pixel buttons and their gap take 74, so yes moves to 63 and no to
    // 104, and a 40 pixel image goes to 80. Without 'y' the image keeps the top it came with.
    if (centre == 'y') {
        l.yes.moveTop((height - (l.yes.height() + 8 + l.no.height())) / 2);
        l.no.moveTop(l.yes.top() + l.yes.height() + 8);
        l.image.moveTop((height - l.image.height()) / 2);
    }
    return l;
}

YesNoLayout FittedLayout(const YesNoLayout& from, int textHeight) {
    YesNoLayout l = from;
    const int needed = textHeight + 2 * l.question.top();
    // The 16 extra pixels are added only above the minimum. With the question at 8, text 72 high
    // needs 88 and gets 88, while text 73 high needs 89 and gets 105.
    const int height = needed <= kFittedMinHeight ? kFittedMinHeight : needed + 16;
    // Heights and tops change from here on, widths do not. FitHeight depends on that, because it
    // measured the text at the question's present width.
    l.window.setHeight(height);
    l.question.setHeight(std::max(0, height - 2 * l.question.top()));
    l.yes.moveTop((height - l.yes.height() - l.no.height() - 8) / 2);
    l.no.moveTop(l.yes.top() + l.yes.height() + 8);
    l.image.moveTop((height - l.image.height()) / 2);
    // The strip keeps to the window's edges, as the other layouts have it.
    l.strip.setHeight(std::max(0, height - 4));
    return l;
}

char NextImageLetter(char letter) {
    const auto* at = std::find(GImageLetters.begin(), GImageLetters.end(), letter);
    // The end test comes first, so at + 1 is not formed from the end iterator. With the present
    // list, 'y' and unknown letters both lead to 'q'.
    if (at == GImageLetters.end() || at + 1 == GImageLetters.end()) return GImageLetters.front();
    return *(at + 1);
}

bool CharInString(QChar c, const QString& s) { return s.contains(c); }

// Each call on a non-empty s removes at least one character, which is what ends the loop in q1310.
// head must be another string than s, since it is written before the rest of s is taken.
void SplitAtAnyChar(QString& s, const QString& delims, QString& head) {
    qsizetype i = 0;
    while (i < s.size() && !CharInString(s[i], delims)) ++i;
    head = s.left(i);
    s = i < s.size() ? s.mid(i + 1) : QString();
}

TFormYesNo::TFormYesNo() : vcl::TForm(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FormYesNo"));
    setFont(vcl::DefaultFont());
    vcl::SetColor(this, vcl::FromTColor(kWindowColour));
    move(kDesignPlace);

    TimerSteps = new QTimer(this);
    TimerSteps->setObjectName(QStringLiteral("TimerSteps"));
    TimerSteps->setInterval(kStepInterval);

    LabelTXT = new QLabel(QString::fromUtf8(kDefaultQuestion), this);
    LabelTXT->setObjectName(QStringLiteral("LabelTXT"));
    LabelTXT->setTextFormat(Qt::PlainText);
    LabelTXT->setAlignment(Qt::AlignCenter);
    LabelTXT->setWordWrap(true);
    // A press on the question goes to the window beneath, which drags.
    LabelTXT->setAttribute(Qt::WA_TransparentForMouseEvents);

    ImageFootL = picture(this, "ImageFootL", "yn_foot_left.svg", kFootSize, false);
    ImageFootR = picture(this, "ImageFootR", "yn_foot_right.svg", kFootSize, false);
    BitBtnNet = button(this, "BitBtnNet", "нет");
    BitBtnDa = button(this, "BitBtnDa", "да");
    // These four start hidden and act as a store: ShowImage copies the one that matches
    // ImageLetter into ImageXX, the picture the user sees.
    ImageQ = picture(this, "ImageQ", "yn_question.svg", QSize(40, 40), false);
    ImageR = picture(this, "ImageR", "yn_skull_red.svg", QSize(40, 40), false);
    ImageB = picture(this, "ImageB", "yn_skull_blue.svg", QSize(40, 40), false);
    ImageY = picture(this, "ImageY", "yn_warning.svg", QSize(41, 41), false);
    ImageXX = picture(this, "ImageXX", "yn_question.svg", QSize(40, 40), true);
    ImageXX->SetTransparent(true);
    PaintBoxR = new vcl::TPaintBox(this);
    PaintBoxR->setObjectName(QStringLiteral("PaintBoxR"));
    // Hidden too, as the tiles PaintBoxRPaint covers the strip with.
    ImageGLI = picture(this, "ImageGLI", "yn_stripes_green.svg", QSize(60, 40), false);
    ImageRLI = picture(this, "ImageRLI", "yn_stripes_red.svg", QSize(60, 40), false);
    // The strip lies behind the buttons.
    PaintBoxR->lower();
    vcl::SetTabOrder({BitBtnNet, BitBtnDa});

    // Wraps a handler without arguments in RunHandler. The returned lambda holds copies of this
    // and of the member pointer, so it stays valid after the constructor has returned. Paint
    // passes a canvas and therefore has its own lambda below.
    const auto handle = [this](void (TFormYesNo::*handler)()) {
        return [this, handler] { vcl::RunHandler([this, handler] { (this->*handler)(); }); };
    };
    connect(TimerSteps, &QTimer::timeout, this, handle(&TFormYesNo::TimerStepsTimer));
    connect(BitBtnNet, &QPushButton::clicked, this, handle(&TFormYesNo::BitBtnNetClick));
    connect(BitBtnDa, &QPushButton::clicked, this, handle(&TFormYesNo::BitBtnDaClick));
    connect(ImageXX, &vcl::TImage::DblClick, this, handle(&TFormYesNo::ImageXXDblClick));
    connect(PaintBoxR, &vcl::TPaintBox::DblClick, this, handle(&TFormYesNo::PaintBoxRDblClick));
    connect(PaintBoxR, &vcl::TPaintBox::Paint, this,
            [this](vcl::TCanvas& canvas) { vcl::RunHandler([this, &canvas] { PaintBoxRPaint(canvas); }); });
}

// DefaultButton is not set here and stays 0, which gives the focus to the no button. RestoreDEF
// comes before ResetNogi because the feet are placed by the window's height.
void TFormYesNo::FormCreate() {
    Lang = 'r';
    ImageLetter = 'q';
    GStripColour = 'g';
    QuitMode = false;
    AutoHeight = false;
    RestoreDEF();
    vcl::ProcessMessages();
    // Starting values only: every walk resets the steps again before its first one.
    ResetNogi();
}

YesNoLayout TFormYesNo::CurrentLayout() const {
    // The values must follow the member order of YesNoLayout, with image before question. All but
    // the first are QRect, so a swap would still compile and put the parts in each other's places.
    return {size(),
            BitBtnDa->geometry(),
            BitBtnNet->geometry(),
            PaintBoxR->geometry(),
            ImageXX->geometry(),
            LabelTXT->geometry()};
}

void TFormYesNo::ApplyLayout(const YesNoLayout& layout) {
    resize(layout.window);
    BitBtnDa->setGeometry(layout.yes);
    BitBtnNet->setGeometry(layout.no);
    PaintBoxR->setGeometry(layout.strip);
    ImageXX->setGeometry(layout.image);
    LabelTXT->setGeometry(layout.question);
}

void TFormYesNo::RestoreDEF() {
    ApplyLayout(DefaultLayout());
    LabelTXT->setText(QString::fromUtf8(kDefaultQuestion));
    // The shown picture itself is loaded again by the next show.
    ImageLetter = 'q';
}

// Starts from the present geometry, so calls build on one another: after a centred layout, a call
// without 'y' leaves the image at its centred top.
void TFormYesNo::SetWH(int width, int height, char centre) {
    ApplyLayout(SizedLayout(CurrentLayout(), width, height, centre));
}

QString TFormYesNo::q1310(const QString& text) {
    QString result;
    QString rest = trimmed(text);
    // Breaks are added only while text remains: "a|b" gives two lines, "a||b" keeps the empty line
    // between them, and "a|" gives just "a" without a break at the end.
    while (!rest.isEmpty()) {
        QString head;
        SplitAtAnyChar(rest, QStringLiteral("|"), head);
        result += head;
        if (!rest.isEmpty()) result += QStringLiteral("\r\n");
    }
    return result;
}

void TFormYesNo::FormShow() {
    vcl::SetFontColor(LabelTXT, vcl::FromTColor(GTextColour));
    // Cleared at each show, so a window that closes without either button being clicked reads as a
    // no.
    Answer = false;
    // Any other letter leaves the captions as they are, while the quit question falls back to
    // English.
    if (Lang == 'e') {
        BitBtnDa->setText(QStringLiteral("yes"));
        BitBtnNet->setText(QStringLiteral("no"));
    } else if (Lang == 'r') {
        BitBtnDa->setText(QString::fromUtf8("да"));
        BitBtnNet->setText(QString::fromUtf8("нет"));
    }
    (DefaultButton == 'y' ? BitBtnDa : BitBtnNet)->setFocus();
    if (QuitMode) {
        ShowImage(false);
        LabelTXT->setText(Lang == 'r' ? GQuitTextRu : GQuitTextEn);
        ResetNogi();
        TimerSteps->start();
    } else {
        ShowImage(true);
    }
    // Has to follow the quit branch, since the height is measured from the text LabelTXT holds by
    // now.
    if (AutoHeight) FitHeight();
    vcl::SetTopMost(this, true);
    vcl::SetTopMost(this, true);
    vcl::NormalizeTopMosts();
}

void TFormYesNo::FitHeight() {
    // Measured by a label of the default font that is never placed in the window, so never seen.
    auto* tlx = new QLabel(this);
    tlx->setObjectName(QStringLiteral("tlx"));
    tlx->setFont(vcl::DefaultFont());
    tlx->setTextFormat(Qt::PlainText);
    tlx->setWordWrap(true);
    tlx->setAlignment(Qt::AlignHCenter);
    tlx->setText(LabelTXT->text());
    // Gives the height of the text once wrapped to the question's width. The helper label is
    // deleted right after, which also takes it off the form's children.
    const int textHeight = tlx->heightForWidth(LabelTXT->width());
    delete tlx;
    ApplyLayout(FittedLayout(CurrentLayout(), textHeight));
}

void TFormYesNo::FormClose() {
    // Must come before RestoreDEF, which resets ImageLetter. It also shows ImageXX again after a
    // quit question has hidden it.
    ShowImage(true);
    RestoreDEF();
    // A hidden window makes no sound: a walk cut short by a quick answer ends here.
    TimerSteps->stop();
    // Placed after RestoreDEF so that the feet are set from the default height, not from the one
    // just closed.
    ResetNogi();
    // Quit mode holds for one show and has to be set again for the next. Lang, DefaultButton and
    // AutoHeight are kept.
    QuitMode = false;
    vcl::SetTopMost(this, false);
    vcl::NormalizeTopMosts();
}

// Yes and no both end with mrOk, so the modal result does not tell them apart and a caller has to
// read Answer.
void TFormYesNo::BitBtnDaClick() {
    GStripColour = GStripColourDefault;
    Answer = true;
    SetModalResult(vcl::mrOk);
}

void TFormYesNo::BitBtnNetClick() {
    GStripColour = GStripColourDefault;
    Answer = false;
    SetModalResult(vcl::mrOk);
}

void TFormYesNo::ShowImage(bool show) {
    // Letter 'q' gives "imageq", which matches ImageQ once its name is in lower case. ImageXX and
    // the stripe images have longer names and cannot match. If no name matches, the picture stays
    // as it was.
    const QString name = QStringLiteral("image") + QChar::fromLatin1(ImageLetter);
    for (vcl::TImage* image : findChildren<vcl::TImage*>(Qt::FindDirectChildrenOnly)) {
        if (image->objectName().toLower() != name) continue;
        if (show) {
            ImageXX->SetPicture(image->Picture());
            ImageXX->show();
        } else {
            ImageXX->hide();
        }
        return;
    }
}

void TFormYesNo::ImageXXDblClick() {
    ImageLetter = NextImageLetter(ImageLetter);
    ShowImage(true);
}

void TFormYesNo::ResetNogi() {
    StepCount = 0;
    // At a height of 120, y is 72 and both feet wait at 92, the right one at x 110 and the left at
    // 86. Nothing is drawn there, because each step moves its foot before storing the print.
    const int y = height() * 60 / 100;
    FootRectR = QRect(QPoint(110, y + 20), kFootSize);
    FootRectL = QRect(QPoint(86, y + 20), kFootSize);
    FootSrcRect = QRect(QPoint(0, 0), kFootSize);
    footprints_.clear();
    update();
}

void TFormYesNo::TimerStepsTimer() {
    // Even counts move the right foot. From the start at height 120 the first print lands at (90,
    // 72), and the sixth, the left foot's third, at (26, 32).
    const bool right = StepCount % 2 == 0;
    QRect& rect = right ? FootRectR : FootRectL;
    rect.translate(-kStepShift, -kStepShift);
    footprints_.push_back({rect, right});
    update(rect);
    vcl::PlaySoundAsync(kStepSound);
    ++StepCount;
    if (StepCount >= kStepsPerWalk) TimerSteps->stop();
}

void TFormYesNo::PaintBoxRPaint(vcl::TCanvas& canvas) {
    if (!PaintBoxR->isVisible()) return;
    const QPixmap& tile = (GStripColour == 'r' ? ImageRLI : ImageGLI)->Picture();
    // A tile without area would never move on.
    if (tile.width() <= 0 || tile.height() <= 0) return;
    // Tiles in the last column and row may run past the edge. The default strip, 182 x 116, takes
    // four columns and three rows of 60 x 40 tiles.
    for (int x = 0; x < PaintBoxR->width(); x += tile.width())
        for (int y = 0; y < PaintBoxR->height(); y += tile.height()) canvas.Draw(x, y, tile);
}

void TFormYesNo::PaintBoxRDblClick() {
    // The change outlives a repaint but not an answer: both buttons put the default letter back.
    GStripColour = GStripColour == 'g' ? 'r' : 'g';
    PaintBoxR->repaint();
}

// Draws two nested frames: the outer in one colour, the inner with one colour for left and top and
// another for right and bottom. Each LineTo starts where the last one ended, even across a colour
// change, so the order of calls matters.
void TFormYesNo::FormPaint(vcl::TCanvas& canvas) {
    const int w = width();
    const int h = height();
    canvas.SetPenColor(vcl::FromTColor(0));
    canvas.MoveTo(0, h - 1);
    canvas.LineTo(0, 0);
    canvas.LineTo(w - 1, 0);
    canvas.LineTo(w - 1, h - 1);
    canvas.LineTo(0, h - 1);
    canvas.MoveTo(1, h - 2);
    canvas.SetPenColor(vcl::FromTColor(16777215));
    canvas.LineTo(1, 1);
    canvas.LineTo(w - 2, 1);
    canvas.SetPenColor(vcl::FromTColor(8421504));
    canvas.LineTo(w - 2, h - 2);
    canvas.LineTo(1, h - 2);
}

void TFormYesNo::DrawFootprints(vcl::TCanvas& canvas) {
    // SrcAnd combines the bits of both pictures, so white parts of a print leave the window as it
    // is. The mode is set back afterwards for whatever is drawn next.
    canvas.SetCopyMode(vcl::CopyMode::SrcAnd);
    for (const Footprint& print : footprints_)
        canvas.CopyRect(print.rect, (print.right ? ImageFootR : ImageFootL)->Picture(), FootSrcRect);
    canvas.SetCopyMode(vcl::CopyMode::SrcCopy);
}

void TFormYesNo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    vcl::TCanvas canvas(painter);
    // The frame goes first, so prints lie on top of it.
    vcl::RunHandler([this, &canvas] { FormPaint(canvas); });
    DrawFootprints(canvas);
}

void TFormYesNo::mousePressEvent(QMouseEvent* event) {
    event->accept();
    vcl::RunHandler([this] { FormMouseDown(); });
}

// The window has no title bar to take hold of, so a press on its own surface, or on the question,
// starts the move.
void TFormYesNo::FormMouseDown() { vcl::StartWindowDrag(this); }
