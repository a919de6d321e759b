// The calendar date picker, driven headless through its window as a person would: presses,
// moves and releases go to the window and find their control by where they land.
#include "ErrorCapture.h"
#include "Shots.h"
#include "calendar.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Colors.h"

#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// The text expected from the error box when the grid is asked for a month or year it cannot show.
const char* kEncodeError = "Invalid argument to date encode.";

// Today's date in the 16-bit fields that GYear, GMonth and GDay use, so that the two can be
// compared as tuples.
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
    // The test library finds this by argument lookup, so a failed grid comparison prints readable
    // cells such as "(76, 112, white)".
    friend void PrintTo(const DayCell& c, std::ostream* os) {
        *os << "(" << c.at.x() << ", " << c.at.y() << (c.white ? ", white)" : ")");
    }
};

class CalendarTest : public testing::Test {
protected:
    // Each test gets a new form in the global pointer. GYear, GMonth and GDay are not reset here,
    // so a test that depends on them calls Preset before showing the window.
    void SetUp() override { vcl::CreateForm(FormCalendar); }
    void TearDown() override {
        delete FormCalendar;
        // The pointer is global and outlives the test, so it must not keep the address of the
        // deleted form.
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
        // The timer is queued before ShowModal and fires inside its event loop, which is how `act`
        // gets to run while the call below is still blocking.
        QTimer::singleShot(0, [act] {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(FormCalendar));
            act();
            // mrNone means that nothing has ended the showing yet; without the close, ShowModal
            // would not return.
            if (FormCalendar->ModalResult() == vcl::mrNone) {
                ADD_FAILURE() << "the showing did not end";
                FormCalendar->close();
            }
        });
        return FormCalendar->ShowModal();
    }

    static QWindow* Window() { return FormCalendar->windowHandle(); }
    // Events are sent to the window, so a control's own point has to be turned into window
    // coordinates first.
    static QPoint At(const QWidget* control, QPoint local) { return control->mapTo(FormCalendar, local); }
    static QPoint Middle(const QWidget* control) { return At(control, control->rect().center()); }

    static void ClickAt(QPoint at) { QTest::mouseClick(Window(), Qt::LeftButton, {}, at); }
    static void Click(const QWidget* control) { ClickAt(Middle(control)); }
    static void MoveTo(QPoint at) { QTest::mouseMove(Window(), at); }

    static QLabel* Day(int d) {
        return qobject_cast<QLabel*>(FormCalendar->FindComponent(QStringLiteral("day%1").arg(d)));
    }

    // Every day label on the day panel, by its caption.
    static std::map<int, DayCell> Grid() {
        // The map is keyed by the caption's number, so iterating it gives the days in ascending
        // order. The name prefix keeps out the panel's other labels, and 16777215 is 0xFFFFFF,
        // pure white.
        std::map<int, DayCell> grid;
        for (QLabel* l :
             FormCalendar->PanelDays->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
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
        return {f->LabelN1->text(), f->LabelN2->text(), f->LabelN3->text(), f->LabelN4->text(),
                f->LabelN5->text()};
    }
};

TEST_F(CalendarTest, ScreenshotOfDecember2016WithTheHoverFrame) {
    Preset(2016, 12, 4);
    Show();
    MoveTo(Middle(Day(14)));
    MoveTo(Middle(FormCalendar->ImageToday));  // the day's marks stay while the today frame shows
    const QImage shot = FormCalendar->grab().toImage();
    KeepShot(shot, "calendar-december-2016");
    EXPECT_EQ(shot.size(), QSize(433, 329));
    EXPECT_TRUE(FormCalendar->BevelSelect->isVisible());
    EXPECT_TRUE(FormCalendar->BevelToday->isVisible());
    FormCalendar->close();
}

// The raised box around the day panel shows all four sides; panel edges lie on their outer pixels.
TEST_F(CalendarTest, BevelsAndPanelEdgesLieOnTheirOuterPixels) {
    Show();
    const QImage shot = FormCalendar->grab().toImage();
    // The expected colours come from the form's palette, so the check compares roles, light
    // against dark, and not fixed values.
    const QPalette palette = FormCalendar->palette();
    const QRgb light = palette.color(QPalette::Light).rgb();
    const QRgb dark = palette.color(QPalette::Dark).rgb();
    // The window is 433 by 329 pixels, so x 432 and y 328 are its last column and row, where the
    // frame's dark edge is expected.
    const struct {
        int x, y;
        QRgb colour;
        const char* what;
    } pixels[] = {
        {159, 100, light, "day box, left"},   {250, 23, light, "day box, top"},
        {401, 100, dark, "day box, right"},   {250, 273, dark, "day box, bottom"},
        {60, 43, dark, "January, outer shadow"}, {424, 100, light, "back panel, right"},
        {250, 320, light, "back panel, bottom"}, {432, 100, dark, "window frame, right"},
        {250, 328, dark, "window frame, bottom"},
    };
    for (const auto& p : pixels) EXPECT_EQ(QColor(shot.pixel(p.x, p.y)), QColor(p.colour)) << p.what;
    FormCalendar->close();
}

// The window and its caller contract

TEST_F(CalendarTest, APresetDateOpensOnItsMonthWithTheHeldDayAloneWhite) {
    Preset(2016, 12, 4);
    QString yearCaption, weekCaption;
    int pointerTop = 0;
    std::vector<int> white;
    // The values are copied while the window is open and checked once ShowModal has returned.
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
    // The fixed number pins the layout as well: the line before would still hold if pointer and
    // panel had both moved.
    EXPECT_EQ(pointerTop, 247);
    EXPECT_EQ(white, std::vector<int>{4});
    EXPECT_EQ(DayLabelCount(), 31);
    EXPECT_FALSE(FormCalendar->Chosen);
    EXPECT_EQ(std::tie(GYear, GMonth, GDay), std::make_tuple(2016, 12, 4));
}

TEST_F(CalendarTest, AZeroInAnyOfTheThreeOpensOnTodayForAllThree) {
    const Today today = Today::Now();
    // One zero in each position, then all three. In {2016, 0, 17} the valid year and day are
    // dropped too, and the whole date becomes today's.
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
        // MonthPanels counts from 0 and months from 1, hence the minus one.
        EXPECT_EQ(FormCalendar->ImageMonthPtr->y(), FormCalendar->MonthPanels()[today.month - 1]->y());
    }
}

TEST_F(CalendarTest, AHeldDayTheMonthLacksMarksNoDayAndSurvivesTheClose) {
    // February 2015 has 28 days, so no label can match the held 30, and the value must come back
    // unchanged instead of being cut to 28.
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
        // The picture replaces all three held values, and unlike the month panels and arrows its
        // rebuild marks the held day white.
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
    // Picking a day also returns mrCancel, so a caller can tell a pick from a plain close only by
    // Chosen.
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
    // Chosen was true after the first showing. Opening the window again must clear it, or a plain
    // close would look like a second pick.
    EXPECT_FALSE(chosenWhileOpen);
    EXPECT_EQ(white, std::vector<int>{17});
    EXPECT_FALSE(FormCalendar->Chosen);
}

TEST_F(CalendarTest, ShownWithoutAModalLoopAClickHidesTheWindowAndFreesNothing) {
    Preset(2016, 12, 4);
    Show();
    // Outside a modal loop the pick still sets Chosen and GDay; the form and its labels stay alive
    // behind the hidden window.
    Click(Day(9));
    EXPECT_FALSE(FormCalendar->isVisible());
    EXPECT_TRUE(FormCalendar->Chosen);
    EXPECT_EQ(GDay, 9);
    EXPECT_EQ(DayLabelCount(), 31) << "the grid stands until the next showing";
}

TEST_F(CalendarTest, AfterNavigatingTheCloseLeavesTheLastShownMonthAndThePresetDay) {
    Preset(2016, 12, 4);
    ShowModalThen([] {
        // March is chosen first and then the year goes up by one, so December 2016 becomes March
        // 2017 while GDay keeps the preset 4.
        Click(FormCalendar->PanelMar);
        Click(FormCalendar->ImageRTU);
        Click(FormCalendar->Image1);
    });
    EXPECT_EQ(std::tie(GYear, GMonth, GDay), std::make_tuple(2017, 3, 4));
    EXPECT_FALSE(FormCalendar->Chosen);
}

TEST_F(CalendarTest, MonthThirteenShowsTheEncodeErrorAndTheWindowOpensOnTheOldGrid) {
    Preset(2016, 12, 4);
    // This first showing builds the December 2016 grid that the failed rebuild further down has to
    // leave untouched.
    ShowModalThen([] { Click(FormCalendar->Image1); });
    const std::map<int, DayCell> before = Grid();
    const QStringList weeksBefore = WeekNumbers();

    // The capture must be in place before the showing, because the error comes up while the window
    // opens and would otherwise wait in a modal box.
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
    EXPECT_EQ(errors.captions, QStringList{vcl::ApplicationTitle()});
    // The year caption changes before the date is encoded, so "2019" stands above the old December
    // 2016 grid after the failure.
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
    // The window is moved while hidden, so the next showing proves that it keeps this position and
    // is not centred again.
    FormCalendar->move(40, 30);
    Show();
    EXPECT_EQ(FormCalendar->pos(), QPoint(40, 30));
    FormCalendar->close();
}

TEST_F(CalendarTest, OnlyAPressOnABarePanelDragsTheWindow) {
    struct Press {
        const char* where;
        // The point is a function because it has to be worked out in the open window, after that
        // showing's day labels have been placed.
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
    // The shift is large enough to leave a day label, so that the release there is no click on it.
    const QPoint kShift(12, 6);
    Preset(2016, 12, 4);
    for (const Press& press : presses) {
        SCOPED_TRACE(press.where);
        QPoint before, after;
        ShowModalThen([&] {
            before = FormCalendar->pos();
            const QPoint at = press.at();
            // The real cursor is set to the same spot as the press event, so both agree on where
            // the drag begins.
            QCursor::setPos(Window()->mapToGlobal(at));
            QTest::mousePress(Window(), Qt::LeftButton, {}, at);
            QTest::mouseMove(Window(), at + kShift);
            // A window that followed the mouse has the pointer back at the point pressed.
            QTest::mouseRelease(Window(), Qt::LeftButton, {}, press.drags ? at : at + kShift);
            after = FormCalendar->pos();
            // The release may already have ended the showing, so the closing click is sent only to
            // a window that is still visible.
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
    // The order is today's frame, the day's frame, then the column stripe.
    auto marks = [f] {
        return std::make_tuple(f->BevelToday->isVisible(), f->BevelSelect->isVisible(),
                               f->LabelVert->isVisible());
    };

    MoveTo(Middle(f->ImageToday));
    EXPECT_EQ(marks(), std::make_tuple(true, false, false));
    MoveTo(At(f->PanelDown, QPoint(130, 150)));
    EXPECT_EQ(marks(), std::make_tuple(false, false, false));

    // Column 3, row 3 of December 2016 is the 14th.
    ASSERT_EQ(Day(14)->pos(), QPoint(76, 112));
    MoveTo(Middle(Day(14)));
    EXPECT_EQ(marks(), std::make_tuple(false, true, true));
    // The frame stands 2 pixels right of and 1 above the label's corner at (76, 112). The stripe
    // follows the column alone, at 76 + 1 with a fixed top of 1.
    EXPECT_EQ(f->BevelSelect->pos(), QPoint(78, 111));
    EXPECT_EQ(f->LabelVert->pos(), QPoint(77, 1));

    // Passing from the day to the picture adds the today frame without removing the day's marks,
    // so all three are visible from here on.
    MoveTo(Middle(f->ImageToday));
    MoveTo(QPoint(3, 100));  // the margin hears nothing
    EXPECT_EQ(marks(), std::make_tuple(true, true, true));
    MoveTo(At(f->LabelHor1, QPoint(210, 5)));  // neither does a stripe
    MoveTo(Middle(f->LabelTh));
    EXPECT_EQ(marks(), std::make_tuple(true, true, true));
    // The bare day panel clears all three marks at once, today's frame included, although that
    // frame belongs to the picture below.
    MoveTo(At(f->PanelDays, QPoint(120, 10)));
    EXPECT_EQ(marks(), std::make_tuple(false, false, false));
    f->close();
}

// The month grid

TEST_F(CalendarTest, TheGridStartsAtTheWeekdayOfTheFirstAndNumbersTheWeeksFromTheFirstMonday) {
    struct Month {
        uint16_t year, month;
        std::vector<std::pair<int, QPoint>> days;  // some days and where they stand
        int lastRowTop;
        QStringList weeks;
    };
    // Slots are 24 pixels apart in both directions, starting at (28, 64) with Monday in the first
    // column. A Saturday in row 1 is therefore at 28 + 5 * 24 = 148, and row 6 is at 64 + 5 * 24 =
    // 184.
    const Month months[] = {
        // 1 December 2012 is a Saturday; the 31st stands alone in a sixth row, its week unnumbered.
        {2012,
         12,
         {{1, {148, 64}}, {2, {172, 64}}, {3, {28, 88}}, {31, {28, 184}}},
         184,
         {"49", "50", "51", "52", "53"}},
        // 1 February 2010 is a Monday: four full rows, the fifth number beside an empty row.
        {2010,
         2,
         {{1, {28, 64}}, {7, {172, 64}}, {8, {28, 88}}, {28, {172, 136}}},
         136,
         {"6", "7", "8", "9", "10"}},
        // 1 January 2017 is a Sunday, in week 1; Monday the 2nd starts week 2.
        {2017,
         1,
         {{1, {172, 64}}, {2, {28, 88}}, {30, {28, 184}}, {31, {52, 184}}},
         184,
         {"1", "2", "3", "4", "5"}},
    };
    for (const Month& m : months) {
        SCOPED_TRACE(testing::Message() << m.year << "-" << m.month);
        Preset(m.year, m.month, 1);
        Show();
        const std::map<int, DayCell> grid = Grid();
        for (const auto& [day, at] : m.days) EXPECT_EQ(grid.at(day).at, at) << "day " << day;
        // The lowest label gives the number of rows used: 136 means four rows, 184 means six.
        int lastRowTop = 0;
        for (const auto& [day, cell] : grid) lastRowTop = std::max(lastRowTop, cell.at.y());
        EXPECT_EQ(lastRowTop, m.lastRowTop);
        EXPECT_EQ(WeekNumbers(), m.weeks);
        FormCalendar->close();
    }
}

TEST_F(CalendarTest, FebruaryHas29LabelsOnlyInLeapYears) {
    // 2000 divides by 400 and is a leap year; 2100 divides by 100 but not by 400 and is not.
    const std::pair<uint16_t, int> years[] = {{2016, 29}, {2000, 29}, {2015, 28}, {2100, 28}};
    for (const auto& [year, days] : years) {
        Preset(year, 2, 1);
        Show();
        EXPECT_EQ(DayLabelCount(), days) << year;
        FormCalendar->close();
    }
}

TEST_F(CalendarTest, ARebuildLeavesOnlyTheShownMonthsLabelsInTheirSlots) {
    Preset(2015, 1, 1);
    Show();
    // January leaves 31 labels to be cleared. The second click rebuilds the month already shown,
    // which would double the labels if the old ones stayed.
    Click(FormCalendar->PanelFeb);
    Click(FormCalendar->PanelFeb);
    EXPECT_EQ(DayLabelCount(), 28);
    // The 15 are the panel's permanent labels, such as stripes and headers. This count catches a
    // leftover label that Grid would hide by mapping equal captions to one entry.
    EXPECT_EQ(FormCalendar->PanelDays->findChildren<QLabel*>().size(), 28 + 15)
        << "no stale labels left behind";
    for (int d = 1; d <= 31; ++d) {
        SCOPED_TRACE(d);
        // GDayLabels is indexed by the day itself, from 1. After January filled all 31 slots,
        // slots 29 to 31 must be null again for February.
        EXPECT_EQ(GDayLabels[d].data(), d <= 28 ? Day(d) : nullptr);
        if (d <= 28) {
            EXPECT_EQ(GDayLabels[d]->text(), QString::number(d));
        }
    }
    FormCalendar->close();
}

TEST_F(CalendarTest, DayLabelsLieAboveTheStripesAndThePointerUnderTheDayPanel) {
    Preset(2016, 12, 4);
    Show();
    const TFormCalendar* f = FormCalendar;
    // The 5th stands in row 2, on the first stripe.
    EXPECT_EQ(f->PanelDays->childAt(Day(5)->geometry().center()), Day(5));
    // The pointer's right end reaches under the day panel.
    const QPoint underDayPanel = f->ImageMonthPtr->geometry().topRight() + QPoint(0, 5);
    // childAt returns the topmost child at a point, so these checks test the stacking order and
    // not merely the positions.
    EXPECT_EQ(f->PanelDown->childAt(underDayPanel), f->PanelDays);
    EXPECT_EQ(f->PanelDown->childAt(f->ImageMonthPtr->geometry().center()), f->ImageMonthPtr);
    FormCalendar->close();
}

// Month and year navigation

TEST_F(CalendarTest, MonthPanelsAndArrowsShowTheirMonthOfTheShownYearAndMarkNoDay) {
    Preset(2024, 6, 10);
    Show();
    TFormCalendar* f = FormCalendar;
    ASSERT_EQ(WhiteDays(), std::vector<int>{10});
    // June is already shown, so the lost white mark is the visible sign that the click rebuilt the
    // grid.
    Click(f->PanelJun);
    EXPECT_TRUE(WhiteDays().empty()) << "the shown month is rebuilt all the same";
    EXPECT_EQ(DayLabelCount(), 30);

    Click(f->PanelFeb);
    EXPECT_EQ(GMonth, 2);
    EXPECT_EQ(f->ImageMonthPtr->y(), 37);
    EXPECT_EQ(DayLabelCount(), 29);
    // The month is kept while the year goes down, so February drops from 29 labels in 2024 to 28
    // in 2023.
    Click(f->ImageLTU);
    EXPECT_EQ(GYear, 2023);
    EXPECT_EQ(f->PanelYear->Caption(), "2023");
    EXPECT_EQ(DayLabelCount(), 28);
    EXPECT_EQ(GMonth, 2);
    EXPECT_EQ(GDay, 10);
    EXPECT_TRUE(f->isVisible());
    f->close();
}

TEST_F(CalendarTest, NavigationLeavesAHeldDayTheShownMonthLacks) {
    Preset(2016, 1, 31);
    Show();
    // The held 31 fits neither February shown here, and navigation must not cut it to 29 or 28.
    Click(FormCalendar->PanelFeb);
    Click(FormCalendar->ImageRTU);
    EXPECT_EQ(GDay, 31);
    EXPECT_FALSE(FormCalendar->Chosen);
    FormCalendar->close();
}

TEST_F(CalendarTest, TheYearWrapsIn16BitsAndAYearTheGridCannotShowKeepsTheOldGrid) {
    struct Step {
        // A pointer to member names the arrow, so the table can be built before a form is
        // involved.
        vcl::TImage* TFormCalendar::*arrow;
        const char* caption;
        bool fails;
    };
    // From year 1 the steps give 0, then 0 - 1 = 65535, then 65535 + 1 = 0, then 1 again. The grid
    // fails for the first three and is rebuilt only for the last.
    const Step steps[] = {
        {&TFormCalendar::ImageLTU, "0", true},
        {&TFormCalendar::ImageLTU, "65535", true},
        {&TFormCalendar::ImageRTU, "0", true},
        {&TFormCalendar::ImageRTU, "1", false},
    };
    Preset(1, 3, 2);
    Show();
    const std::map<int, DayCell> year1 = Grid();
    const QStringList weeks1 = WeekNumbers();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.caption);
        // A new capture for each step keeps one step's error from being counted in the next.
        ErrorCapture errors;
        Click(FormCalendar->*step.arrow);
        EXPECT_EQ(FormCalendar->PanelYear->Caption(), step.caption);
        EXPECT_EQ(QString::number(GYear), step.caption);
        EXPECT_EQ(errors.texts, step.fails ? QStringList{kEncodeError} : QStringList{});
        // March of year 1 stays; a rebuild by the arrows marks no day.
        std::map<int, DayCell> expected = year1;
        if (!step.fails) expected[2].white = false;
        EXPECT_EQ(Grid(), expected);
        EXPECT_EQ(WeekNumbers(), weeks1);
    }
    // 9999 is the last year the grid can show. ShowDay rebuilds it in the open window, so the
    // arrow then steps to 10000 and fails.
    Preset(9999, 3, 1);
    FormCalendar->ShowDay();
    ErrorCapture errors;
    Click(FormCalendar->ImageRTU);
    EXPECT_EQ(GYear, 10000);
    EXPECT_EQ(errors.texts, QStringList{kEncodeError});
    FormCalendar->close();
}

TEST_F(CalendarTest, AnArrowHoldsTheMouseFromPressToReleaseAndStepsOnce) {
    Preset(2016, 12, 4);
    Show();
    TFormCalendar* f = FormCalendar;
    const QPoint arrow = Middle(f->ImageRTU);
    const QPoint elsewhere = Middle(f->PanelMar);
    // While the button is held, the pressed picture ImageRTD stands in for ImageRTU, and the arrow
    // still gets the release although the pointer is over PanelMar.
    QTest::mousePress(Window(), Qt::LeftButton, {}, arrow);
    MoveTo(elsewhere);
    EXPECT_TRUE(f->ImageRTD->isVisible());
    EXPECT_FALSE(f->ImageRTU->isVisible());
    EXPECT_EQ(GYear, 2016) << "the press alone steps nothing";
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, elsewhere);
    EXPECT_EQ(GYear, 2017);
    EXPECT_EQ(GMonth, 12) << "the release over a month panel is no click on it";
    EXPECT_TRUE(f->ImageRTU->isVisible());
    EXPECT_FALSE(f->ImageRTD->isVisible());

    // A right button works the arrow too.
    QTest::mouseClick(Window(), Qt::RightButton, {}, Middle(f->ImageLTU));
    EXPECT_EQ(GYear, 2016);

    QTest::mouseDClick(Window(), Qt::LeftButton, {}, Middle(f->ImageLTU));
    // The previous click left 2016, so two steps down give 2014.
    EXPECT_EQ(GYear, 2014) << "a double click steps twice";
    EXPECT_EQ(f->PanelYear->Caption(), "2014");
    EXPECT_TRUE(f->ImageLTU->isVisible());
    EXPECT_FALSE(f->ImageLTD->isVisible());
    f->close();
}

TEST_F(CalendarTest, TheYearBoxOpensWithTheHeldYearAndTypesDigitsAndControlKeysOnly) {
    Preset(5, 6, 1);
    Show();
    TFormCalendar* f = FormCalendar;
    Click(f->PanelYear);
    EXPECT_TRUE(f->EditY->isVisible());
    EXPECT_TRUE(f->ImageY->isVisible());
    EXPECT_EQ(f->EditY->Text(), "5");
    EXPECT_EQ(f->PanelYear->Caption(), "5");
    EXPECT_FALSE(f->EditY->hasFocus());

    // Of these characters only the 7 passes the filter, and it lands behind the 5 already in the
    // box.
    QTest::keyClicks(f->EditY, "a -.+,7:z");
    // This letter is sent as an event that carries only its text, so the filter has to refuse it
    // by character and not by key code.
    QTest::sendKeyEvent(QTest::Click, f->EditY, Qt::Key_unknown, QString::fromUtf8("Я"), {});
    EXPECT_EQ(f->EditY->Text(), "57");
    QTest::keyClick(f->EditY, Qt::Key_Backspace);
    EXPECT_EQ(f->EditY->Text(), "5");
    // The box holds four characters: after the 5 the digits 2, 3 and 4 fit, and the last 5 is
    // dropped.
    QTest::keyClicks(f->EditY, "2345");
    EXPECT_EQ(f->EditY->Text(), "5234") << "a fifth digit is refused";
    ClickAt(At(f->EditY, QPoint(2, 10)));
    EXPECT_EQ(f->EditY->cursorPosition(), 0) << "the box takes the mouse as an edit box does";
    QTest::keyClick(f->EditY, Qt::Key_Return);
    EXPECT_EQ(GYear, 5) << "no key takes the year";

    // Only this picture takes the typed year; the Return key above left GYear at 5.
    Click(f->ImageY);
    EXPECT_EQ(GYear, 5234);
    EXPECT_EQ(f->PanelYear->Caption(), "5234");
    EXPECT_EQ(GMonth, 6);
    EXPECT_EQ(f->ImageMonthPtr->y(), f->PanelJun->y());
    // A top of 160 is row 5, since 64 + 4 * 24 = 160, which is where the 30th falls in that month.
    EXPECT_EQ(Day(30)->pos().y(), 160) << "June 5234 is shown";
    EXPECT_FALSE(f->EditY->isVisible());
    EXPECT_FALSE(f->ImageY->isVisible());

    // Ctrl+A and Ctrl+V are control characters: they pass, and pasted text skips the filter.
    Click(f->PanelYear);
    // The minus sign could not be typed, so its presence afterwards proves that the text came in
    // through the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("-1"));
    QTest::keyClick(f->EditY, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f->EditY, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->EditY->Text(), "-1");
    f->close();
}

TEST_F(CalendarTest, TakingTheYearBoxReadsASignedNumberOrFallsBackToTodaysYear) {
    struct Typed {
        const char* text;
        uint16_t year;  // 0 here: today's year
        bool fails;
    };
    // Numbers wrap to 16 bits: "-1" gives 65535 and "65537" gives 65537 - 65536 = 1. Empty or
    // unreadable text takes today's year, whereas "0000" is a readable zero and fails in the grid.
    const Typed typed[] = {
        {"2024", 2024, false}, {"", 0, false},    {"x1", 0, false},
        {"-1", 65535, true},   {"0000", 0, true}, {"65537", 1, false},
    };
    const uint16_t todayYear = Today::Now().year;
    Preset(2016, 12, 4);
    Show();
    TFormCalendar* f = FormCalendar;
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text);
        Click(f->PanelYear);
        // With the usual limit of four characters "65537" would be cut to "6553" and the wrap
        // would not be tested.
        f->EditY->setMaxLength(8);  // as pasted text may be
        f->EditY->SetText(QString::fromLatin1(t.text));
        ErrorCapture errors;
        Click(f->ImageY);
        // A zero in the table has two meanings, told apart by `fails`: for "0000" it is the year
        // itself, for "" and "x1" it stands for today's year.
        const uint16_t expected = t.year == 0 && !t.fails ? todayYear : t.year;
        EXPECT_EQ(GYear, expected);
        EXPECT_EQ(f->PanelYear->Caption(), QString::number(expected));
        EXPECT_EQ(errors.texts, t.fails ? QStringList{kEncodeError} : QStringList{});
        // The year and caption are taken even when the rebuild fails; only the hiding of the box
        // depends on its success.
        EXPECT_EQ(f->EditY->isVisible(), t.fails) << "a failed rebuild leaves the box open";
        EXPECT_EQ(GMonth, 12);
    }
    f->close();
}

}  // namespace
