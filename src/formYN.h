#pragma once
// The borderless yes/no confirmation dialog. A caller sets a few fields, the question and perhaps
// a size of its own, shows the dialog modally and reads Answer once it returns.
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/PaintBox.h"

#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <vector>

// Colour of the question (blue-green-red), applied at every show; the dialog never changes it.
extern uint32_t GTextColour;
// The question of the quit variant, in Russian and for any other language.
extern QString GQuitTextRu;
extern QString GQuitTextEn;
// The strip's colour letter ("r" red, anything else green) and the letter the answers put back.
extern char GStripColour;
inline constexpr char GStripColourDefault = 'g';
// The picture letters in the order a double-click cycles them.
inline constexpr std::array<char, 4> GImageLetters = {'q', 'r', 'b', 'y'};

// Where the dialog's parts stand, in client pixels; the layout routines compute it, the form shows it.
struct YesNoLayout {
    QSize window;
    QRect yes;
    QRect no;
    QRect strip;
    QRect image;
    QRect question;
};

// The design layout of a 520 x 120 window.
YesNoLayout DefaultLayout();
// A caller's size: buttons 16 from the top and the right, and centred from top to bottom when
// centre is 'y'. Sizes too small for the layout give empty parts, never negative ones.
YesNoLayout SizedLayout(const YesNoLayout& from, int width, int height, char centre);
// The height fitted to a question whose wrapped text is textHeight pixels high.
YesNoLayout FittedLayout(const YesNoLayout& from, int textHeight);

// The picture letter after this one in GImageLetters; after the last, or for a letter not in
// it, the first.
char NextImageLetter(char letter);

// True when c occurs in s.
bool CharInString(QChar c, const QString& s);
// Cuts s at its first character that occurs in delims: head gets the part before it, s keeps the
// part after it, and the delimiter itself is dropped. Without a delimiter head gets all of s.
void SplitAtAnyChar(QString& s, const QString& delims, QString& head);

class TFormYesNo : public vcl::TForm {
    Q_OBJECT
public:
    TFormYesNo();

    QTimer* TimerSteps;
    QLabel* LabelTXT;
    vcl::TImage* ImageFootL;
    vcl::TImage* ImageFootR;
    QPushButton* BitBtnNet;
    QPushButton* BitBtnDa;
    vcl::TImage* ImageQ;
    vcl::TImage* ImageR;
    vcl::TImage* ImageB;
    vcl::TImage* ImageY;
    vcl::TImage* ImageXX;
    vcl::TPaintBox* PaintBoxR;
    vcl::TImage* ImageGLI;
    vcl::TImage* ImageRLI;

    // Where the last right and left prints were drawn, and the part of a print picture copied.
    QRect FootRectR;
    QRect FootRectL;
    QRect FootSrcRect;
    int StepCount = 0;
    bool QuitMode = false;
    char Lang = 0;
    char ImageLetter = 0;
    char DefaultButton = 0;
    bool Answer = false;
    bool AutoHeight = false;

    void SetWH(int width, int height, char centre);
    void RestoreDEF();
    // The text's lines, marked by "|", joined by CR LF; the text is trimmed first.
    static QString q1310(const QString& text);

    void ShowImage(bool show);
    void ImageXXDblClick();
    void ResetNogi();
    void TimerStepsTimer();
    void PaintBoxRPaint(vcl::TCanvas& canvas);
    void PaintBoxRDblClick();
    void BitBtnDaClick();
    void BitBtnNetClick();

    // The prints of the current walk, oldest first; every paint of the window draws them again.
    struct Footprint {
        QRect rect;
        bool right;
    };
    const std::vector<Footprint>& Footprints() const { return footprints_; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void FormPaint(vcl::TCanvas& canvas);
    void FormMouseDown();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    YesNoLayout CurrentLayout() const;
    void ApplyLayout(const YesNoLayout& layout);
    void FitHeight();
    void DrawFootprints(vcl::TCanvas& canvas);

    std::vector<Footprint> footprints_;
};

extern TFormYesNo* FormYesNo;
