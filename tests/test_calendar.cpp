// The calendar date picker, driven headless through its window as a person would: presses,
// moves and releases go to the window and find their control by where they land.
#include "ErrorCapture.h"
#include "calendar.h"
#include "platform/vcl/Colors.h"

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

[[maybe_unused]] const char* kEncodeError = "Invalid argument to date encode.";

void KeepShot(const QImage& image, const char* name) {
    const QString folder = qEnvironmentVariable("TAGMILL_SHOTS");
    if (!folder.isEmpty()) image.save(QDir(folder).filePath(QString::fromLatin1(name) + ".png"));
}

struct Today {
    uint16_t year, month, day;
    static Today Now() {
        const QDate d = QDate::currentDate();
        return {uint16_t(d.year()), uint16_t(d.month()), uint16_t(d.day())};
    }
};

// A day label as a person sees it: where it stands and whether it is white.
struct DayCell {
    QPoint at;
    bool white;
    bool operator==(const DayCell&) const = default;
};

class CalendarTest : public testing::Test {
protected:
    void SetUp() override { vcl::CreateForm(FormCalendar); }
    void TearDown() override {
        delete FormCalendar;
        FormCalendar = nullptr;
    }

    static void Preset(uint16_t year, uint16_t month, uint16_t day) {
        GYear = year;
        GMonth = month;
        GDay = day;
    }

    // Shows the window without a modal loop and waits until it is on the screen.
    static void Show() {
        FormCalendar->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FormCalendar));
    }

    // Shows the window modally; `act` runs inside the showing and should end it. One that does
    // not is ended by a close, so that a failing test cannot hang.
    static int ShowModalThen(const std::function<void()>& act) {
        QTimer::singleShot(0, [act] {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(FormCalendar));
            act();
            if (FormCalendar->ModalResult() == vcl::mrNone) {
                ADD_FAILURE() << "the showing did not end";
                FormCalendar->close();
            }
        });
        return FormCalendar->ShowModal();
    }

    static QWindow* Window() { return FormCalendar->windowHandle(); }
    static QPoint At(const QWidget* control, QPoint local) { return control->mapTo(FormCalendar, local); }
    static QPoint Middle(const QWidget* control) { return At(control, control->rect().center()); }

    static void ClickAt(QPoint at) { QTest::mouseClick(Window(), Qt::LeftButton, {}, at); }
    static void Click(const QWidget* control) { ClickAt(Middle(control)); }
    static void MoveTo(QPoint at) { QTest::mouseMove(Window(), at); }

    static QLabel* Day(int d) { return qobject_cast<QLabel*>(FormCalendar->FindComponent(QStringLiteral("day%1").arg(d))); }

    // Every day label on the day panel, by its caption.
    static std::map<int, DayCell> Grid() {
        std::map<int, DayCell> grid;
        for (QLabel* l : FormCalendar->PanelDays->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!l->objectName().startsWith(QStringLiteral("day"))) continue;
            const bool white = l->palette().color(QPalette::WindowText) == vcl::FromTColor(16777215);
            grid[l->text().toInt()] = {l->pos(), white};
        }
        return grid;
    }
    static int DayLabelCount() { return int(Grid().size()); }
    static std::vector<int> WhiteDays() {
        std::vector<int> white;
        for (const auto& [d, cell] : Grid())
            if (cell.white) white.push_back(d);
        return white;
    }
    static QStringList WeekNumbers() {
        const TFormCalendar* f = FormCalendar;
        return {f->LabelN1->text(), f->LabelN2->text(), f->LabelN3->text(), f->LabelN4->text(), f->LabelN5->text()};
    }
};

TEST_F(CalendarTest, ScreenshotOfDecember2016WithTheHoverFrame) {
    Preset(2016, 12, 4);
    Show();
    MoveTo(Middle(Day(14)));
    const QImage shot = FormCalendar->grab().toImage();
    KeepShot(shot, "calendar-december-2016");
    EXPECT_EQ(shot.size(), QSize(433, 329));
    EXPECT_TRUE(FormCalendar->BevelSelect->isVisible());
    FormCalendar->close();
}

// The window and its caller contract

TEST_F(CalendarTest, APresetDateOpensOnItsMonthWithTheHeldDayAloneWhite) {
    Preset(2016, 12, 4);
    QString yearCaption, weekCaption;
    int pointerTop = 0;
    std::vector<int> white;
    const int result = ShowModalThen([&] {
        yearCaption = FormCalendar->PanelYear->Caption();
        weekCaption = FormCalendar->LabelN1->text();
        pointerTop = FormCalendar->ImageMonthPtr->y();
        white = WhiteDays();
        Click(FormCalendar->Image1);
    });
    EXPECT_EQ(result, vcl::mrCancel);
    EXPECT_EQ(yearCaption, "2016");
    EXPECT_EQ(weekCaption, "49") << "the design caption is gone before the first paint";
    EXPECT_EQ(pointerTop, FormCalendar->PanelDec->y());
    EXPECT_EQ(pointerTop, 247);
    EXPECT_EQ(white, std::vector<int>{4});
    EXPECT_EQ(DayLabelCount(), 31);
    EXPECT_FALSE(FormCalendar->Chosen);
    EXPECT_EQ(std::tie(GYear, GMonth, GDay), std::make_tuple(2016, 12, 4));
}

TEST_F(CalendarTest, AZeroInAnyOfTheThreeOpensOnTodayForAllThree) {
    const Today today = Today::Now();
    const uint16_t presets[][3] = {{0, 5, 17}, {2016, 0, 17}, {2016, 5, 0}, {0, 0, 0}};
    for (const auto& p : presets) {
        SCOPED_TRACE(testing::Message() << p[0] << "-" << p[1] << "-" << p[2]);
        Preset(p[0], p[1], p[2]);
        std::vector<int> white;
        ShowModalThen([&] {
            white = WhiteDays();
            Click(FormCalendar->Image1);
        });
        EXPECT_EQ(std::tie(GYear, GMonth, GDay), std::tie(today.year, today.month, today.day));
        EXPECT_EQ(white, std::vector<int>{today.day});
        EXPECT_EQ(FormCalendar->ImageMonthPtr->y(), FormCalendar->MonthPanels()[today.month - 1]->y());
    }
}

TEST_F(CalendarTest, AHeldDayTheMonthLacksMarksNoDayAndSurvivesTheClose) {
    Preset(2015, 2, 30);
    std::vector<int> white;
    int labels = 0;
    ShowModalThen([&] {
        white = WhiteDays();
        labels = DayLabelCount();
        Click(FormCalendar->Image1);
    });
    EXPECT_TRUE(white.empty());
    EXPECT_EQ(labels, 28);
    EXPECT_EQ(std::tie(GYear, GMonth, GDay), std::make_tuple(2015, 2, 30));
    EXPECT_FALSE(FormCalendar->Chosen);
}

TEST_F(CalendarTest, TheTodayPictureShowsTodayAndKeepsTheWindowOpenUnchosen) {
    const Today today = Today::Now();
    Preset(1999, 3, 9);
    bool openAfterToday = false;
    std::vector<int> white;
    QString year;
    ShowModalThen([&] {
        Click(FormCalendar->ImageToday);
        openAfterToday = FormCalendar->isVisible();
        white = WhiteDays();
        year = FormCalendar->PanelYear->Caption();
        Click(FormCalendar->Image1);
    });
    EXPECT_TRUE(openAfterToday);
    EXPECT_EQ(white, std::vector<int>{today.day});
    EXPECT_EQ(year, QString::number(today.year));
    EXPECT_EQ(std::tie(GYear, GMonth, GDay), std::tie(today.year, today.month, today.day));
    EXPECT_FALSE(FormCalendar->Chosen);
}

TEST_F(CalendarTest, ADayClickPicksTheShownMonthsDayAndTheNextShowingOpensOnIt) {
    Preset(2016, 12, 4);
    EXPECT_EQ(ShowModalThen([] { Click(Day(17)); }), vcl::mrCancel);
    EXPECT_TRUE(FormCalendar->Chosen);
    EXPECT_EQ(std::tie(GYear, GMonth, GDay), std::make_tuple(2016, 12, 17));

    bool chosenWhileOpen = true;
    std::vector<int> white;
    ShowModalThen([&] {
        chosenWhileOpen = FormCalendar->Chosen;
        white = WhiteDays();
        Click(FormCalendar->Image1);
    });
    EXPECT_FALSE(chosenWhileOpen);
    EXPECT_EQ(white, std::vector<int>{17});
    EXPECT_FALSE(FormCalendar->Chosen);
}

TEST_F(CalendarTest, ShownWithoutAModalLoopAClickHidesTheWindowAndFreesNothing) {
    Preset(2016, 12, 4);
    Show();
    Click(Day(9));
    EXPECT_FALSE(FormCalendar->isVisible());
    EXPECT_TRUE(FormCalendar->Chosen);
    EXPECT_EQ(GDay, 9);
    EXPECT_EQ(DayLabelCount(), 31) << "the grid stands until the next showing";
}

TEST_F(CalendarTest, AfterNavigatingTheCloseLeavesTheLastShownMonthAndThePresetDay) {
    Preset(2016, 12, 4);
    ShowModalThen([] {
        Click(FormCalendar->PanelMar);
        Click(FormCalendar->ImageRTU);
        Click(FormCalendar->Image1);
    });
    EXPECT_EQ(std::tie(GYear, GMonth, GDay), std::make_tuple(2017, 3, 4));
    EXPECT_FALSE(FormCalendar->Chosen);
}

TEST_F(CalendarTest, MonthThirteenShowsTheEncodeErrorAndTheWindowOpensOnTheOldGrid) {
    Preset(2016, 12, 4);
    ShowModalThen([] { Click(FormCalendar->Image1); });
    const std::map<int, DayCell> before = Grid();
    const QStringList weeksBefore = WeekNumbers();

    ErrorCapture errors;
    Preset(2019, 13, 4);
    bool opened = false;
    QString year;
    int pointerTop = 0;
    ShowModalThen([&] {
        opened = FormCalendar->isVisible();
        year = FormCalendar->PanelYear->Caption();
        pointerTop = FormCalendar->ImageMonthPtr->y();
        Click(FormCalendar->Image1);
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(errors.texts, QStringList{kEncodeError});
    EXPECT_EQ(errors.captions.size(), 1);
    EXPECT_EQ(year, "2019");
    EXPECT_EQ(pointerTop, 247) << "the pointer stays by December";
    EXPECT_EQ(Grid(), before);
    EXPECT_EQ(WeekNumbers(), weeksBefore);
}

TEST_F(CalendarTest, TheFirstShowingIsCentredAndLaterOnesOpenWhereTheWindowWasLeft) {
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    Show();
    EXPECT_EQ(FormCalendar->geometry().center(), desktop.center());
    FormCalendar->close();
    FormCalendar->move(40, 30);
    Show();
    EXPECT_EQ(FormCalendar->pos(), QPoint(40, 30));
    FormCalendar->close();
}

TEST_F(CalendarTest, OnlyAPressOnABarePanelDragsTheWindow) {
    struct Press {
        const char* where;
        std::function<QPoint()> at;
        bool drags;
    };
    const TFormCalendar* f = FormCalendar;
    const Press presses[] = {
        {"bare back panel", [f] { return At(f->PanelDown, QPoint(130, 150)); }, true},
        {"bare day panel", [f] { return At(f->PanelDays, QPoint(120, 10)); }, true},
        {"month panel", [f] { return Middle(f->PanelMay); }, false},
        {"year panel", [f] { return Middle(f->PanelYear); }, false},
        {"close picture", [f] { return Middle(f->Image1); }, false},
        {"day label", [] { return Middle(Day(20)); }, false},
        {"stripe", [f] { return At(f->LabelHor1, QPoint(210, 5)); }, false},
        {"header label", [f] { return Middle(f->LabelWe); }, false},
        {"margin", [] { return QPoint(3, 100); }, false},
    };
    const QPoint kShift(12, 6);
    Preset(2016, 12, 4);
    for (const Press& press : presses) {
        SCOPED_TRACE(press.where);
        QPoint before, after;
        ShowModalThen([&] {
            before = FormCalendar->pos();
            const QPoint at = press.at();
            QCursor::setPos(Window()->mapToGlobal(at));
            QTest::mousePress(Window(), Qt::LeftButton, {}, at);
            QTest::mouseMove(Window(), at + kShift);
            // A window that followed the mouse has the pointer back at the point pressed.
            QTest::mouseRelease(Window(), Qt::LeftButton, {}, press.drags ? at : at + kShift);
            after = FormCalendar->pos();
            if (FormCalendar->isVisible()) Click(FormCalendar->Image1);
        });
        EXPECT_EQ(after - before, press.drags ? kShift : QPoint(0, 0));
        EXPECT_FALSE(FormCalendar->Chosen) << "a press moved off a day label picks nothing";
    }
}

TEST_F(CalendarTest, HoverMarksFollowThePointerAndGoOnlyOverBarePanel) {
    Preset(2016, 12, 4);
    Show();
    TFormCalendar* f = FormCalendar;
    auto marks = [f] {
        return std::make_tuple(f->BevelToday->isVisible(), f->BevelSelect->isVisible(), f->LabelVert->isVisible());
    };

    MoveTo(Middle(f->ImageToday));
    EXPECT_EQ(marks(), std::make_tuple(true, false, false));
    MoveTo(At(f->PanelDown, QPoint(130, 150)));
    EXPECT_EQ(marks(), std::make_tuple(false, false, false));

    // Column 3, row 3 of December 2016 is the 14th.
    ASSERT_EQ(Day(14)->pos(), QPoint(76, 112));
    MoveTo(Middle(Day(14)));
    EXPECT_EQ(marks(), std::make_tuple(false, true, true));
    EXPECT_EQ(f->BevelSelect->pos(), QPoint(78, 111));
    EXPECT_EQ(f->LabelVert->pos(), QPoint(77, 1));

    MoveTo(Middle(f->ImageToday));
    MoveTo(QPoint(3, 100));  // the margin hears nothing
    EXPECT_EQ(marks(), std::make_tuple(true, true, true));
    MoveTo(At(f->LabelHor1, QPoint(210, 5)));  // neither does a stripe
    MoveTo(Middle(f->LabelTh));
    EXPECT_EQ(marks(), std::make_tuple(true, true, true));
    MoveTo(At(f->PanelDays, QPoint(120, 10)));
    EXPECT_EQ(marks(), std::make_tuple(false, false, false));
    f->close();
}

}  // namespace
