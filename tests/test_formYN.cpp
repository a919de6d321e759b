// The confirmation dialog, driven headless: shown modally, with a timer that looks at it while it is
// up and then clicks one of its buttons, as a person would.
#include "ErrorCapture.h"
#include "Shots.h"
#include "formYN.h"
#include "platform/vcl/Colors.h"
#include "platform/vcl/TopMost.h"

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Creates the global FormYesNo afresh for each test, sets its public fields, shows it and compares
// what was visible during the showing with what the close left behind. ShowModal blocks the test,
// so looks and clicks run from a timer inside its event loop: a lambda copies state into locals,
// often through Seen::Now, then clicks a button, and most assertions follow once ShowModal has
// returned. Later tests cover the layout, the frame's pixels, dragging, the pictures, the
// footsteps and the tiled strip. GTextColour and GStripColour are globals that outlive the form,
// so TearDown puts them back.
const QString kDefaultQuestion = QString::fromUtf8("Вы действительно хотите удалить текущую запись?");

// A rectangle as (left, top, right, bottom), right and bottom exclusive.
QRect Ltrb(int left, int top, int right, int bottom) {
    // This QRect constructor takes the bottom right corner as inclusive, hence the minus 1:
    // Ltrb(110, 92, 134, 116) is 24 x 24.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Pictures are compared as QImage, whose == looks at the pixels, so two controls holding equal
// pictures count as equal.
QImage Picture(const vcl::TImage* image) { return image->Picture().toImage(); }

class FormYesNoTest : public testing::Test {
protected:
    void SetUp() override { vcl::CreateForm(FormYesNo); }
    void TearDown() override {
        delete FormYesNo;
        FormYesNo = nullptr;
        GTextColour = 0;
        GStripColour = 'g';
    }

    // Shows the dialog modally; once `ready` holds, `act` runs inside the showing and must end it.
    // A showing that never gets ready is ended by "no", so that a failing test cannot hang.
    int ShowModalWhen(const std::function<bool()>& ready, const std::function<void()>& act) {
        QTimer poll;
        QElapsedTimer waited;
        waited.start();
        // Connected before ShowModal blocks; the ticks are delivered by the modal event loop. The
        // captures by reference stay valid because this function does not return before that loop
        // ends.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!FormYesNo->isVisible()) return;
            if (ready()) {
                // The timer stops before act runs, because act may process events itself, and a
                // further tick in there would run it a second time.
                poll.stop();
                act();
            } else if (waited.elapsed() > 5000) {
                poll.stop();
                ADD_FAILURE() << "the dialog never got ready";
                QTest::mouseClick(FormYesNo->BitBtnNet, Qt::LeftButton);
            }
        });
        poll.start(5);
        return FormYesNo->ShowModal();
    }
    // Ready from the start, so act runs on the first tick that finds the dialog visible.
    int ShowModalThen(const std::function<void()>& act) {
        return ShowModalWhen([] { return true; }, act);
    }
    static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

// What a caller sees of the dialog while it is up.
struct Seen {
    QString yes, no, question;
    QWidget* focus = nullptr;
    QRect window;
    bool pictureShown = false;
    QImage picture;
    bool topMost = false;
    bool answer = true;

    // The braces fill the members in the order of their declaration, so a new member needs the
    // same place in both lists. Texts, geometry and picture are copies that survive the close;
    // focus is a bare pointer into the form and is good only while the form exists.
    static Seen Now() {
        TFormYesNo* f = FormYesNo;
        return {f->BitBtnDa->text(), f->BitBtnNet->text(), f->LabelTXT->text(),
                f->focusWidget(),    f->geometry(),        f->ImageXX->isVisible(),
                Picture(f->ImageXX), vcl::IsTopMost(f),    f->Answer};
    }
};

TEST_F(FormYesNoTest, AShowingWithNothingSetAsksTheDefaultQuestionAndEitherButtonReturnsOne) {
    Seen seen;
    // Both buttons make ShowModal return 1, so the return value only tells that a button ended the
    // showing. Which one it was has to be read from Answer.
    EXPECT_EQ(ShowModalThen([&] {
                  seen = Seen::Now();
                  Click(FormYesNo->BitBtnDa);
              }),
              1);
    EXPECT_EQ(seen.yes, QString::fromUtf8("да"));
    EXPECT_EQ(seen.no, QString::fromUtf8("нет"));
    EXPECT_EQ(seen.focus, FormYesNo->BitBtnNet);
    EXPECT_EQ(seen.question, kDefaultQuestion);
    EXPECT_EQ(seen.window, QRect(636, 126, 520, 120));
    EXPECT_TRUE(seen.pictureShown);
    EXPECT_EQ(seen.picture, Picture(FormYesNo->ImageQ));
    EXPECT_TRUE(seen.topMost);
    EXPECT_TRUE(FormYesNo->Answer);
    EXPECT_FALSE(vcl::IsTopMost(FormYesNo)) << "back in the ordinary band after the close";
    EXPECT_FALSE(FormYesNo->isVisible());

    // The answer of the last showing does not carry into the next one.
    EXPECT_EQ(ShowModalThen([&] {
                  seen = Seen::Now();
                  Click(FormYesNo->BitBtnNet);
              }),
              1);
    // Answer was true after the first showing. Reading false before the click proves that the
    // showing itself clears it, not the "no" button.
    EXPECT_FALSE(seen.answer);
    EXPECT_TRUE(seen.topMost);
    EXPECT_FALSE(FormYesNo->Answer);
}

TEST_F(FormYesNoTest, AShowingEndedOtherwiseThanByAButtonLeavesAnswerFalse) {
    // Answer starts as true, so the false below can only come from the showing.
    FormYesNo->Answer = true;
    EXPECT_EQ(ShowModalThen([] { FormYesNo->close(); }), vcl::mrCancel);
    EXPECT_FALSE(FormYesNo->Answer);
}

TEST_F(FormYesNoTest, ShownWithoutTheModalLoopAButtonSetsTheAnswerButTheDialogStaysOpen) {
    FormYesNo->show();
    Click(FormYesNo->BitBtnDa);
    EXPECT_TRUE(FormYesNo->isVisible());
    EXPECT_TRUE(FormYesNo->Answer);
    // A letter other than the default, so that the check after close() can tell a restored 'q'
    // from one that was never touched.
    FormYesNo->ImageLetter = 'b';
    FormYesNo->close();
    EXPECT_FALSE(FormYesNo->isVisible());
    EXPECT_EQ(FormYesNo->ImageLetter, 'q') << "the close runs all the same";
    EXPECT_FALSE(vcl::IsTopMost(FormYesNo));
}

TEST_F(FormYesNoTest, LanguageLettersSetTheCaptionsAndAnyOtherKeepsThemWithTheEnglishQuitQuestion) {
    struct Showing {
        char lang;
        bool quit;
        const char *yes, *no, *question;
    };
    // One dialog through the showings in order: a letter other than "e" and "r" keeps what the last
    // showing left.
    const Showing showings[] = {
        {'x', true, "да", "нет", "Do you really want to quit?"},
        {'e', false, "yes", "no", nullptr},
        {'x', true, "yes", "no", "Do you really want to quit?"},
        {'E', true, "yes", "no", "Do you really want to quit?"},
        {'r', true, "да", "нет", "Уже уходите?"},
        {'e', true, "yes", "no", "Do you really want to quit?"},
    };
    for (const Showing& s : showings) {
        SCOPED_TRACE(std::string(1, s.lang) + (s.quit ? " quit" : ""));
        FormYesNo->Lang = s.lang;
        // QuitMode has to be set for each showing because the close turns it off again, whereas
        // Lang keeps its value.
        FormYesNo->QuitMode = s.quit;
        Seen seen;
        ShowModalThen([&] {
            seen = Seen::Now();
            Click(FormYesNo->BitBtnNet);
        });
        EXPECT_EQ(seen.yes, QString::fromUtf8(s.yes));
        EXPECT_EQ(seen.no, QString::fromUtf8(s.no));
        // A null question means that the row checks only the captions.
        if (s.question) {
            EXPECT_EQ(seen.question, QString::fromUtf8(s.question));
        }
        EXPECT_EQ(FormYesNo->Lang, s.lang) << "the language letter keeps its value";
    }
}

TEST_F(FormYesNoTest, OnlyALowerCaseYGivesTheYesButtonTheFocusAndEnterAnswersWithIt) {
    for (const char letter : {'y', 'Y', 'n', '\0'}) {
        // Traced as a number, since '\0' would not be readable as a character.
        SCOPED_TRACE(int(letter));
        FormYesNo->DefaultButton = letter;
        QWidget* focus = nullptr;
        // Enter answers with the focused button.
        EXPECT_EQ(ShowModalThen([&] {
                      // The key goes to whichever widget holds the focus, so one showing checks
                      // both the focus and the answer that Enter gives.
                      focus = FormYesNo->focusWidget();
                      QTest::keyClick(focus, Qt::Key_Return);
                  }),
                  1);
        EXPECT_EQ(focus, letter == 'y' ? static_cast<QWidget*>(FormYesNo->BitBtnDa) : FormYesNo->BitBtnNet);
        EXPECT_EQ(FormYesNo->Answer, letter == 'y');
    }
}

TEST_F(FormYesNoTest, TheQuitVariantAsksItsOwnQuestionWithoutAPictureAndTheCloseRestoresTheDefaults) {
    // Lang stays at its initial value here, which gives the Russian question. The caller's own
    // text is set to show that the quit variant replaces it.
    FormYesNo->QuitMode = true;
    FormYesNo->LabelTXT->setText(QStringLiteral("the caller's question"));
    FormYesNo->ImageLetter = 'r';
    Seen seen;
    ShowModalThen([&] {
        seen = Seen::Now();
        Click(FormYesNo->BitBtnDa);
    });
    EXPECT_EQ(seen.question, QString::fromUtf8("Уже уходите?"));
    EXPECT_FALSE(seen.pictureShown);

    EXPECT_FALSE(FormYesNo->QuitMode);
    // isHidden() rather than isVisible(): a child of a closed window is never visible, while
    // isHidden() tells whether the picture itself was hidden. The control still holds ImageR here
    // although ImageLetter is back at 'q'.
    EXPECT_FALSE(FormYesNo->ImageXX->isHidden());
    EXPECT_EQ(Picture(FormYesNo->ImageXX), Picture(FormYesNo->ImageR))
        << "the close shows this showing's picture";
    EXPECT_EQ(FormYesNo->ImageLetter, 'q');
    EXPECT_EQ(FormYesNo->LabelTXT->text(), kDefaultQuestion);
}

TEST_F(FormYesNoTest, TheCloseRestoresSizeQuestionAndPictureButKeepsTheCallersSettings) {
    FormYesNo->Lang = 'e';
    FormYesNo->DefaultButton = 'y';
    FormYesNo->AutoHeight = true;
    GTextColour = 0x0000FF;  // red, in blue-green-red order
    FormYesNo->ImageLetter = 'b';
    FormYesNo->LabelTXT->setText(QStringLiteral("Delete?"));
    // A colour given to the question directly gives way to GTextColour at the show.
    QPalette p = FormYesNo->LabelTXT->palette();
    p.setColor(QPalette::WindowText, Qt::green);
    FormYesNo->LabelTXT->setPalette(p);
    // Moves the parts away from their defaults, so that the geometry checks after the close have
    // something to detect.
    FormYesNo->SetWH(600, 150, 'y');
    QColor questionColour;
    ShowModalThen([&] {
        questionColour = FormYesNo->LabelTXT->palette().color(QPalette::WindowText);
        Click(FormYesNo->BitBtnDa);
    });
    EXPECT_EQ(questionColour, QColor(255, 0, 0));

    EXPECT_EQ(FormYesNo->size(), QSize(520, 120));
    EXPECT_EQ(FormYesNo->BitBtnDa->geometry(), QRect(368, 22, 120, 33));
    EXPECT_EQ(FormYesNo->LabelTXT->text(), kDefaultQuestion);
    EXPECT_EQ(FormYesNo->ImageLetter, 'q');
    // From here on come the settings that the close leaves alone; a caller that shows the dialog
    // again gets them again unless it changes them.
    EXPECT_EQ(FormYesNo->Lang, 'e');
    EXPECT_EQ(FormYesNo->DefaultButton, 'y');
    EXPECT_TRUE(FormYesNo->AutoHeight);
    EXPECT_EQ(GTextColour, 0x0000FFu);
    EXPECT_TRUE(FormYesNo->Answer);
}

TEST_F(FormYesNoTest, TheDefaultGeometryIsTheDesignLayout) {
    const TFormYesNo* f = FormYesNo;
    EXPECT_EQ(f->size(), QSize(520, 120));
    // The two buttons of 33 with 10 between them leave 22 above and below in a height of 120.
    // SetWH uses a gap of 8 instead, so laying out 520 x 120 through it is not the same as the
    // defaults.
    EXPECT_EQ(f->BitBtnDa->geometry(), QRect(368, 22, 120, 33));
    EXPECT_EQ(f->BitBtnNet->geometry(), QRect(368, 65, 120, 33));
    EXPECT_EQ(f->PaintBoxR->geometry(), QRect(336, 2, 182, 116));
    EXPECT_EQ(f->ImageXX->geometry(), QRect(40, 40, 40, 40));
    EXPECT_EQ(f->LabelTXT->geometry(), QRect(96, 8, 216, 104));
}

TEST_F(FormYesNoTest, SetWHLaysTheDialogOutForTheCallersSizeAndCentresOnlyWithY) {
    TFormYesNo* f = FormYesNo;
    f->SetWH(600, 150, 'y');
    EXPECT_EQ(f->size(), QSize(600, 150));
    // Two buttons of 33 and a gap of 8 make 74, so centring puts the first at (150 - 74) / 2 = 38
    // and the second 41 lower, at 79. They end 16 before the right edge: 600 - 16 - 120 = 464.
    EXPECT_EQ(f->BitBtnDa->geometry(), QRect(464, 38, 120, 33));
    EXPECT_EQ(f->BitBtnNet->geometry(), QRect(464, 79, 120, 33));
    EXPECT_EQ(f->PaintBoxR->geometry(), QRect(448, 2, 150, 146));
    // The question reaches from 96 to 8 before the strip, 448 - 8 - 96 = 344 wide, and its height
    // is 150 - 16 = 134. The picture is centred at (150 - 40) / 2 = 55.
    EXPECT_EQ(f->LabelTXT->geometry(), QRect(96, 8, 344, 134));
    EXPECT_EQ(f->ImageXX->geometry(), QRect(40, 55, 40, 40));

    // Back to the defaults first: without centring the picture keeps the top it has, which would
    // otherwise be the 55 of the layout above instead of 40.
    f->RestoreDEF();
    f->SetWH(600, 150, 'n');
    EXPECT_EQ(f->BitBtnDa->y(), 16);
    EXPECT_EQ(f->BitBtnNet->y(), 57);
    EXPECT_EQ(f->ImageXX->y(), 40) << "without centring the picture keeps its top";
}

TEST_F(FormYesNoTest, SetWHWithSizesTooSmallForTheLayoutGivesEmptyPartsNeverNegativeOnes) {
    // By the layout rule the question is the window's width less 256 and its height less 16, so
    // 255 x 15 is where both would first come to -1. The other sizes go further down, to zero and
    // to negative arguments.
    for (const QSize size : {QSize(255, 15), QSize(0, 0), QSize(-40, -7), QSize(100, 60)}) {
        for (const char centre : {'y', 'n'}) {
            SCOPED_TRACE(
                QString("%1 x %2 %3").arg(size.width()).arg(size.height()).arg(centre).toStdString());
            FormYesNo->SetWH(size.width(), size.height(), centre);
            // expandedTo takes the larger value in each direction, so -40 x -7 is expected to give
            // a window of 0 x 0.
            EXPECT_EQ(FormYesNo->size(), size.expandedTo(QSize(0, 0)));
            for (const QWidget* part :
                 {static_cast<QWidget*>(FormYesNo->LabelTXT), static_cast<QWidget*>(FormYesNo->PaintBoxR)}) {
                EXPECT_GE(part->width(), 0);
                EXPECT_GE(part->height(), 0);
            }
            FormYesNo->RestoreDEF();
        }
    }
    // A layout that fits still comes out by the rule afterwards.
    FormYesNo->SetWH(600, 150, 'y');
    EXPECT_EQ(FormYesNo->LabelTXT->geometry(), QRect(96, 8, 344, 134));

    // Fitting the height of a window too narrow for any question.
    FormYesNo->AutoHeight = true;
    FormYesNo->SetWH(100, 10, 'y');
    QSize question;
    ShowModalThen([&] {
        // Copied while the dialog is up, because the close puts the default sizes back.
        question = FormYesNo->LabelTXT->size();
        Click(FormYesNo->BitBtnNet);
    });
    EXPECT_EQ(question.width(), 0);
    EXPECT_GE(question.height(), 0);
}

TEST_F(FormYesNoTest, TheFittedHeightFollowsTheQuestionsLines) {
    struct Fit {
        int lines, window, question, yesTop, noTop, imageTop;
    };
    // Lines of the 8-point face are 13 pixels high: up to five lines the window stays 88 high.
    const Fit fits[] = {
        {1, 88, 72, 7, 48, 24},   {3, 88, 72, 7, 48, 24},    {5, 88, 72, 7, 48, 24},
        {6, 110, 94, 18, 59, 35}, {7, 123, 107, 24, 65, 41},
    };
    // Set once, since the close keeps AutoHeight; the question is set again in every round because
    // the close restores the default text.
    FormYesNo->AutoHeight = true;
    for (const Fit& fit : fits) {
        SCOPED_TRACE(fit.lines);
        QStringList lines;
        for (int i = 1; i <= fit.lines; ++i) lines << QString("line %1").arg(i);
        FormYesNo->LabelTXT->setText(TFormYesNo::q1310(lines.join('|')));
        Seen seen;
        QRect question, yes, no, image, strip;
        ShowModalThen([&] {
            seen = Seen::Now();
            question = FormYesNo->LabelTXT->geometry();
            yes = FormYesNo->BitBtnDa->geometry();
            no = FormYesNo->BitBtnNet->geometry();
            image = FormYesNo->ImageXX->geometry();
            strip = FormYesNo->PaintBoxR->geometry();
            Click(FormYesNo->BitBtnNet);
        });
        EXPECT_EQ(seen.window.size(), QSize(520, fit.window));
        EXPECT_EQ(question, QRect(96, 8, 216, fit.question));
        EXPECT_EQ(yes.top(), fit.yesTop);
        EXPECT_EQ(no.top(), fit.noTop);
        EXPECT_EQ(image.top(), fit.imageTop);
        EXPECT_EQ(strip, QRect(336, 2, 182, fit.window - 4)) << "the strip keeps to the window's edges";
        EXPECT_EQ(FormYesNo->FindComponent("tlx"), nullptr) << "the measuring label is gone";
        EXPECT_EQ(FormYesNo->height(), 120) << "the close puts the default height back";
    }
}

TEST_F(FormYesNoTest, FittedHeightsFrom89To104NeverOccur) {
    // Text blocks of 72 and 73 pixels: the window jumps from 88 to 105.
    EXPECT_EQ(FittedLayout(DefaultLayout(), 72).window.height(), 88);
    // One pixel more of text changes the rule: 73 + 32 = 105, while 72 still gets the fixed 88,
    // and so does an empty block.
    EXPECT_EQ(FittedLayout(DefaultLayout(), 73).window.height(), 105);
    EXPECT_EQ(FittedLayout(DefaultLayout(), 0).window.height(), 88);
}

TEST_F(FormYesNoTest, TheFrameIsARaised3DRingPixelForPixel) {
    QImage shot;
    ShowModalThen([&] {
        shot = FormYesNo->grab().toImage();
        Click(FormYesNo->BitBtnNet);
    });
    ASSERT_EQ(shot.size(), QSize(520, 120));
    KeepShot(shot, "dialog");
    const QColor black(0, 0, 0), white(255, 255, 255), grey(128, 128, 128);
    // A straight line of pixels: `at` is the fixed column or row, `from` and `to` are both
    // inclusive.
    struct Run {
        bool column;
        int at, from, to;
        QColor colour;
    };
    // Black runs round the outside, white along the left and top of the inner ring, grey along its
    // right and bottom. Where white and grey meet, the bottom left corner (1, 118) is white and
    // the top right corner (518, 1) is grey, which is why the inner runs start and stop one pixel
    // apart.
    const Run runs[] = {
        {true, 0, 0, 119, black},    {true, 519, 0, 119, black}, {false, 0, 0, 519, black},
        {false, 119, 0, 519, black}, {true, 1, 2, 118, white},   {false, 1, 1, 517, white},
        {true, 518, 1, 117, grey},   {false, 118, 2, 518, grey},
    };
    for (const Run& run : runs)
        for (int i = run.from; i <= run.to; ++i) {
            const QPoint at = run.column ? QPoint(run.at, i) : QPoint(i, run.at);
            // ASSERT ends the test at the first wrong pixel, so a shifted frame does not report
            // hundreds of them.
            ASSERT_EQ(shot.pixelColor(at), run.colour) << at.x() << ", " << at.y();
        }
    // Just inside the ring the window's own colour shows.
    EXPECT_EQ(shot.pixelColor(2, 2), vcl::FromTColor(12897488));
}

TEST_F(FormYesNoTest, APressOnTheWindowOrTheQuestionDragsButOnTheButtonsPictureOrStripItDoesNot) {
    struct Press {
        const char* where;
        QPoint at;
        bool drags;
    };
    const Press presses[] = {
        {"question", QPoint(200, 60), true},
        {"window's ground", QPoint(20, 100), true},
        {"picture", QPoint(60, 60), false},
        {"strip", QPoint(500, 110), false},
    };
    const QPoint kShift(12, 6);
    for (const Press& press : presses) {
        SCOPED_TRACE(press.where);
        QPoint before, after;
        ShowModalThen([&] {
            // The mouse events go to the QWindow, and Qt passes them on to the child under the
            // point, as it does with a real mouse. That way the label, the picture and the strip
            // each get their own press.
            QWindow* window = FormYesNo->windowHandle();
            // Read anew in each showing, because the close does not undo a drag and the window
            // starts where the last one left it.
            before = FormYesNo->pos();
            // Moves the pointer itself as well, so that the global cursor position agrees with the
            // press that follows.
            QCursor::setPos(window->mapToGlobal(press.at));
            QTest::mousePress(window, Qt::LeftButton, {}, press.at);
            QTest::mouseMove(window, press.at + kShift);
            // A window that followed the mouse has the pointer back at the point pressed.
            const QPoint release = press.drags ? press.at : press.at + kShift;
            QTest::mouseRelease(window, Qt::LeftButton, {}, release);
            after = FormYesNo->pos();
            Click(FormYesNo->BitBtnNet);
        });
        EXPECT_EQ(after - before, press.drags ? kShift : QPoint(0, 0));
        // The next showing finds the window where the drag left it.
        EXPECT_EQ(FormYesNo->pos(), after);
    }
}

// Pictures

TEST_F(FormYesNoTest, ADoubleClickOnThePictureCyclesTheLettersAndShowsTheNextPicture) {
    // The cycle runs q, r, b, y and back to q; a letter outside it, capitals included, leads to
    // 'q'.
    const std::pair<char, char> cycle[] = {{'q', 'r'}, {'r', 'b'}, {'b', 'y'},
                                           {'y', 'q'}, {'x', 'q'}, {'Q', 'q'}};
    for (const auto& [letter, next] : cycle) EXPECT_EQ(NextImageLetter(letter), next) << letter;

    // The form starts at 'q', so the first double click already shows ImageR and the fourth comes
    // round to ImageQ.
    const vcl::TImage* expected[] = {FormYesNo->ImageR, FormYesNo->ImageB, FormYesNo->ImageY,
                                     FormYesNo->ImageQ};
    std::vector<QImage> shown;
    ShowModalThen([&] {
        for (int i = 0; i < 4; ++i) {
            QTest::mouseDClick(FormYesNo->ImageXX, Qt::LeftButton);
            shown.push_back(Picture(FormYesNo->ImageXX));
        }
        Click(FormYesNo->BitBtnNet);
    });
    // An ASSERT, because the loop below indexes all four entries.
    ASSERT_EQ(shown.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shown[i], Picture(expected[i])) << i;
}

TEST_F(FormYesNoTest, APictureLetterThatNamesNoPictureChangesNothing) {
    TFormYesNo* f = FormYesNo;
    // Starts from a picture other than the default, so that a fall back to the question mark's 'q'
    // picture would be noticed.
    f->ImageLetter = 'r';
    f->ShowImage(true);
    for (const char letter : {'Q', 'x'})
        for (const bool show : {true, false}) {
            SCOPED_TRACE(std::string(1, letter) + (show ? " show" : " hide"));
            f->ImageLetter = letter;
            f->ShowImage(show);
            EXPECT_FALSE(f->ImageXX->isHidden());
            EXPECT_EQ(Picture(f->ImageXX), Picture(f->ImageR));
        }
    // In the quit variant such a letter leaves the picture in view.
    f->QuitMode = true;
    // The quit variant hides the picture only for a letter that names one: with 'r' it goes out of
    // view, with 'x' it stays.
    f->ImageLetter = 'x';
    bool shown = false;
    ShowModalThen([&] {
        shown = f->ImageXX->isVisible();
        Click(f->BitBtnNet);
    });
    EXPECT_TRUE(shown);
}

TEST_F(FormYesNoTest, ShowImageHidesAndShowsThePictureAndCutsTheLargerTriangle) {
    TFormYesNo* f = FormYesNo;
    f->ImageLetter = 'q';
    f->ShowImage(false);
    EXPECT_TRUE(f->ImageXX->isHidden());
    EXPECT_EQ(Picture(f->ImageXX), Picture(f->ImageQ)) << "hiding keeps the picture";
    f->ShowImage(true);
    EXPECT_FALSE(f->ImageXX->isHidden());

    // The 41 x 41 triangle goes into the 40 x 40 control at its own size: its last column and row
    // fall outside.
    f->ImageLetter = 'y';
    f->ShowImage(true);
    // The picture keeps its 41 pixels and the control its 40, so neither is fitted to the other.
    EXPECT_EQ(f->ImageXX->Picture().size(), QSize(41, 41));
    EXPECT_EQ(f->ImageXX->size(), QSize(40, 40));
}

TEST_F(FormYesNoTest, ThePicturesHaveTheirSizesOnAWhiteGround) {
    const TFormYesNo* f = FormYesNo;
    const std::pair<const vcl::TImage*, QSize> pictures[] = {
        {f->ImageQ, {40, 40}},   {f->ImageR, {40, 40}},     {f->ImageB, {40, 40}},
        {f->ImageY, {41, 41}},   {f->ImageFootL, {24, 24}}, {f->ImageFootR, {24, 24}},
        {f->ImageGLI, {60, 40}}, {f->ImageRLI, {60, 40}},
    };
    for (const auto& [image, size] : pictures) {
        SCOPED_TRACE(image->objectName().toStdString());
        const QImage picture = Picture(image);
        EXPECT_EQ(picture.size(), size);
        // The two strip tiles fill their whole area, so only the other pictures are sampled at the
        // bottom left corner for the white ground.
        if (image != f->ImageGLI && image != f->ImageRLI) {
            EXPECT_EQ(picture.pixelColor(0, size.height() - 1), QColor(Qt::white));
        }
    }
}

// Footsteps

TEST_F(FormYesNoTest, ResetNogiPlacesTheFirstPrintsBySixTenthsOfTheClientHeight) {
    struct Reset {
        int height, y;
    };
    for (const Reset r : {Reset{120, 72}, Reset{99, 59}, Reset{150, 90}}) {
        SCOPED_TRACE(r.height);
        FormYesNo->SetWH(520, r.height, 'n');
        // One step first, so that the reset has a count and a print to clear.
        FormYesNo->TimerStepsTimer();
        FormYesNo->ResetNogi();
        EXPECT_EQ(FormYesNo->StepCount, 0);
        EXPECT_TRUE(FormYesNo->Footprints().empty());
        // The top is six tenths of the height, rounded down, plus 20: for 99 that is 59 + 20 = 79.
        // These are starting places one stride before the first prints, since a step moves the
        // rectangle before it records it.
        EXPECT_EQ(FormYesNo->FootRectR, Ltrb(110, r.y + 20, 134, r.y + 44));
        EXPECT_EQ(FormYesNo->FootRectL, Ltrb(86, r.y + 20, 110, r.y + 44));
        EXPECT_EQ(FormYesNo->FootSrcRect, Ltrb(0, 0, 24, 24));
    }
    // The height is still 150, so the right foot starts at (110, 110), and the first step takes it
    // 20 left and 20 up to (90, 90).
    FormYesNo->TimerStepsTimer();
    EXPECT_EQ(FormYesNo->Footprints().front().rect, Ltrb(90, 90, 114, 114));
}

TEST_F(FormYesNoTest, TheQuitVariantWalksSixPrintsThatDarkenTheWindowThenTheTimerStops) {
    ErrorCapture errors;
    FormYesNo->QuitMode = true;
    QImage shot, repainted;
    std::vector<TFormYesNo::Footprint> prints;
    bool timerOn = true;
    ShowModalWhen([] { return FormYesNo->StepCount == 6; },
                  [&] {
                      // Prints, timer state and picture are taken before the click, because the
                      // close empties the list and resets the count. The timer is thus seen to
                      // have stopped by itself after the sixth step, not because of the answer.
                      prints = FormYesNo->Footprints();
                      timerOn = FormYesNo->TimerSteps->isActive();
                      shot = FormYesNo->grab().toImage();
                      FormYesNo->repaint();
                      repainted = FormYesNo->grab().toImage();
                      Click(FormYesNo->BitBtnDa);
                  });
    KeepShot(shot, "dialog-quit");
    EXPECT_FALSE(timerOn);
    EXPECT_TRUE(errors.texts.isEmpty()) << "no sound device is no error";
    // The feet take turns, right first, each moving 20 left and 20 up from its own last place: the
    // right one goes from (90, 72) to (70, 52) to (50, 32). The left one walks 24 to the left of
    // it, the width of a print.
    const std::pair<bool, QRect> walk[] = {
        {true, Ltrb(90, 72, 114, 96)}, {false, Ltrb(66, 72, 90, 96)}, {true, Ltrb(70, 52, 94, 76)},
        {false, Ltrb(46, 52, 70, 76)}, {true, Ltrb(50, 32, 74, 56)},  {false, Ltrb(26, 32, 50, 56)},
    };
    ASSERT_EQ(prints.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(prints[i].right, walk[i].first) << "print " << i + 1;
        EXPECT_EQ(prints[i].rect, walk[i].second) << "print " << i + 1;
    }

    // Each pixel under the last print is the AND of the window and the print; the print's white
    // ground leaves the window as it was.
    const QImage print = Picture(FormYesNo->ImageFootL);
    const QColor ground = vcl::FromTColor(12897488);
    int darkened = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const QRgb p = print.pixel(x, y);
            // A white channel, 255, keeps the ground's value and a black one, 0, gives 0. Drawing
            // the print as an opaque picture would put white around the foot instead.
            const QRgb expected =
                qRgb(qRed(p) & ground.red(), qGreen(p) & ground.green(), qBlue(p) & ground.blue());
            // The corner that the fourth print shares is left out.
            if (x >= 20 && y >= 20) continue;
            ASSERT_EQ(shot.pixel(26 + x, 32 + y), expected) << x << ", " << y;
            darkened += expected != ground.rgb();
        }
    // Without this count a completely white print would pass the comparison above.
    EXPECT_GT(darkened, 20);
    EXPECT_EQ(repainted, shot) << "a repaint draws the prints of this walk again";

    EXPECT_EQ(FormYesNo->StepCount, 0);
    EXPECT_TRUE(FormYesNo->Footprints().empty());
}

TEST_F(FormYesNoTest, AnAnswerDuringTheWalkEndsIt) {
    FormYesNo->QuitMode = true;
    // Answers after the second of six steps, while the timer still has work to do.
    ShowModalWhen([] { return FormYesNo->StepCount == 2; }, [] { Click(FormYesNo->BitBtnNet); });
    EXPECT_FALSE(FormYesNo->TimerSteps->isActive());
    // Runs the event loop for a while, so that a timer left running could add steps. The count and
    // the right foot, back at 72 + 20 = 92, must still be as the close reset them.
    QTest::qWait(500);
    EXPECT_EQ(FormYesNo->StepCount, 0) << "the hidden window walks on";
    EXPECT_EQ(FormYesNo->FootRectR, Ltrb(110, 92, 134, 116));
}

// Side strip

// The strip as drawn, tile by tile: every pixel is its tile's pixel, tiles cut at the edges.
void ExpectTiled(const QImage& strip, const QImage& tile) {
    // Every third pixel in each direction is enough to see a shifted or wrong tile, and keeps the
    // loop short. A failed ASSERT here leaves only this function; the caller goes on.
    for (int y = 0; y < strip.height(); y += 3)
        for (int x = 0; x < strip.width(); x += 3)
            ASSERT_EQ(strip.pixel(x, y), tile.pixel(x % tile.width(), y % tile.height())) << x << ", " << y;
    // The steps of three can miss the last column and row, so the far corner is checked
    // separately: in a strip of 182 x 116 with tiles of 60 x 40, pixel (181, 115) is tile pixel
    // (1, 35).
    const QPoint corner(strip.width() - 1, strip.height() - 1);
    ASSERT_EQ(strip.pixel(corner), tile.pixel(corner.x() % tile.width(), corner.y() % tile.height()));
}

TEST_F(FormYesNoTest, TheStripIsTiledRedForROtherwiseGreen) {
    TFormYesNo* f = FormYesNo;
    ShowModalThen([f] {
        for (const char colour : {'g', 'r', 'x'}) {
            SCOPED_TRACE(colour);
            GStripColour = colour;
            // grab() paints the strip anew, so the colour letter set just before takes effect
            // without an update.
            const QImage strip = f->PaintBoxR->grab().toImage();
            ASSERT_EQ(strip.size(), QSize(182, 116));
            ExpectTiled(strip, Picture(colour == 'r' ? f->ImageRLI : f->ImageGLI));
        }
        // At the design size of 169 x 87 as well.
        f->PaintBoxR->resize(169, 87);
        GStripColour = 'r';
        ExpectTiled(f->PaintBoxR->grab().toImage(), Picture(f->ImageRLI));
        Click(f->BitBtnNet);
    });
}

TEST_F(FormYesNoTest, ADoubleClickSwitchesTheStripAndAnAnswerPutsGreenBack) {
    struct Switch {
        char from, once, twice;
    };
    // A double click turns 'g' into 'r' and any other letter here into 'g', which is why 'x' gives
    // 'g' first and 'r' second.
    for (const Switch s : {Switch{'g', 'r', 'g'}, Switch{'r', 'g', 'r'}, Switch{'x', 'g', 'r'}}) {
        SCOPED_TRACE(s.from);
        GStripColour = s.from;
        char once = 0, twice = 0;
        QImage red;
        ShowModalThen([&] {
            QTest::mouseDClick(FormYesNo->PaintBoxR, Qt::LeftButton);
            once = GStripColour;
            QTest::mouseDClick(FormYesNo->PaintBoxR, Qt::LeftButton);
            twice = GStripColour;
            // Starting from 'g', two double clicks end at green again, so a third is needed for
            // the red picture; the other two starts are already red.
            if (GStripColour != 'r') QTest::mouseDClick(FormYesNo->PaintBoxR, Qt::LeftButton);
            red = FormYesNo->grab().toImage();
            Click(FormYesNo->BitBtnDa);
        });
        EXPECT_EQ(once, s.once);
        EXPECT_EQ(twice, s.twice);
        EXPECT_EQ(GStripColour, 'g') << "the answer puts the default colour back";
        if (s.from == 'g') KeepShot(red, "dialog-red-strip");
    }
}

TEST_F(FormYesNoTest, AHiddenOrEmptyStripDrawsNoTile) {
    TFormYesNo* f = FormYesNo;
    // Calls the paint handler directly on a black surface of its own. A tile would begin at the
    // top left corner, so a pixel there that is no longer black means something was drawn.
    const auto drawn = [f] {
        QImage surface(200, 120, QImage::Format_RGB32);
        surface.fill(Qt::black);
        QPainter painter(&surface);
        vcl::TCanvas canvas(painter);
        f->PaintBoxRPaint(canvas);
        painter.end();
        return surface.pixelColor(0, 0) != QColor(Qt::black);
    };
    ShowModalThen([&] {
        EXPECT_TRUE(drawn());
        f->PaintBoxR->hide();
        EXPECT_FALSE(drawn());
        // Shown again before the resizing, so that the empty width, and after it the empty height,
        // is the only reason for drawing nothing.
        f->PaintBoxR->show();
        f->PaintBoxR->resize(0, 116);
        EXPECT_FALSE(drawn());
        f->PaintBoxR->resize(182, 0);
        EXPECT_FALSE(drawn());
        Click(f->BitBtnNet);
    });
}

}  // namespace
