/*
 * Builds and runs a frameless month calendar whose state is the global GYear, GMonth and GDay. The
 * constructor creates the fixed controls and wires their events to methods. Month, arrow and year
 * actions change the globals and call DisposeDays, which rebuilds the day labels and week numbers;
 * showing the window or clicking the today picture goes through ShowDay, which also moves the
 * month pointer and highlights the held day. Clicking a day stores it, sets Chosen and closes the
 * window. The free date functions do the calendar arithmetic by stepping through single days.
 */
#include "calendar.h"

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Colors.h"
#include "platform/vcl/Drag.h"
#include "platform/vcl/Events.h"
#include "platform/vcl/Fonts.h"
#include "platform/vcl/Svg.h"

#include <QGuiApplication>
#include <QScreen>

TFormCalendar* FormCalendar = nullptr;
uint16_t GYear = 0;
uint16_t GMonth = 0;
uint16_t GDay = 0;
std::array<QPointer<QLabel>, 32> GDayLabels;

namespace {

// TColor numbers keep blue in the high byte and red in the low one, so they go through
// vcl::FromTColor before Qt sees them.
constexpr uint32_t kWindowColour = 11184810;
constexpr uint32_t kDayPanelColour = 11842740;
constexpr uint32_t kYearPanelColour = 14342874;
constexpr uint32_t kColumnBandColour = 11579568;
constexpr uint32_t kStripeColour = 12961221;
constexpr uint32_t kHeaderColour = 15198183;
constexpr uint32_t kSundayColour = 14145783;
constexpr uint32_t kWeekNumberColour = 8421504;
constexpr uint32_t kDayColour = 0;
constexpr uint32_t kHeldDayColour = 16777215;

// The grid hangs from the Monday header: rows 32 below it, columns 2 to its left, 24 apart.
constexpr int kGridRowOffset = 32;
constexpr int kGridColumnOffset = -2;
constexpr int kGridStep = 24;
constexpr int kDaySize = 16;

struct MonthDesign {
    const char* name;
    const char* caption;
    uint32_t colour;
};
// January first. The constructor walks this table, the panel members and the click handlers with
// one index, so all three must keep the same order.
constexpr MonthDesign kMonths[12] = {
    {"PanelJan", " январь ", 13350588}, {"PanelFeb", "февраль", 13484724}, {"PanelMar", "март", 13618609},
    {"PanelApr", "апрель", 13292206},   {"PanelMay", "май", 12570800},     {"PanelJun", "июнь", 11784113},
    {"PanelJul", "июль", 11653055},     {"PanelAug", "август", 11653064},  {"PanelSep", "сентябрь", 11653070},
    {"PanelOct", "октябрь", 11518417},  {"PanelNov", "ноябрь", 11514321},  {"PanelDec", "декабрь", 12431568},
};

void setFontColour(QWidget* control, uint32_t colour) { vcl::SetFontColor(control, vcl::FromTColor(colour)); }

// The drawing is rendered at the size of its rectangle, so a changed rectangle gets a fresh
// rendering instead of a stretched one.
vcl::TImage* picture(QWidget* parent, const char* name, const char* file, const QRect& place, bool visible) {
    auto* image = new vcl::TImage(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->SetPicture(
        vcl::RenderSvg(QStringLiteral(":/pictures/") + QString::fromLatin1(file), place.size()));
    image->setGeometry(place);
    image->setVisible(visible);
    return image;
}

vcl::TBevel* bevel(QWidget* parent, const char* name, const QRect& place, vcl::BevelShape shape,
                   bool visible) {
    auto* b = new vcl::TBevel(parent, shape);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    b->setVisible(visible);
    return b;
}

// The caption is read as UTF-8, which the Cyrillic month names need; object names are plain
// Latin-1.
vcl::TPanel* panel(QWidget* parent, const char* name, const QRect& place, vcl::BevelCut outer,
                   vcl::BevelCut inner, const QColor& colour, const char* caption = "") {
    auto* p = new vcl::TPanel(parent, outer, inner);
    p->setObjectName(QString::fromLatin1(name));
    p->setGeometry(place);
    p->SetColor(colour);
    p->SetCaption(QString::fromUtf8(caption));
    return p;
}

QLabel* label(QWidget* parent, const char* name, const QRect& place, const char* caption,
              Qt::Alignment alignment, const QFont& font, uint32_t colour) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    // Keeps Qt from guessing that a caption is rich text.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(alignment);
    l->setFont(font);
    setFontColour(l, colour);
    l->setGeometry(place);
    return l;
}

// A label with no caption that paints its own colour: the stripes and the column band.
QLabel* band(QWidget* parent, const char* name, const QRect& place, uint32_t colour, bool visible) {
    QLabel* l = label(parent, name, place, "", Qt::AlignLeft, parent->font(), 0);
    vcl::SetColor(l, vcl::FromTColor(colour));
    l->setVisible(visible);
    return l;
}

}  // namespace

// Any month not listed gets 31, even one outside 1 to 12, so range checks are left to the callers
// or to EncodeDate.
int DaysInMonth(int year, int month) {
    switch (month) {
        case 2:
            return rtl::IsLeapYear(year) ? 29 : 28;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return 31;
    }
}

QDate AddDays(int32_t count, const QDate& date) {
    uint16_t y, m, d;
    rtl::DecodeDate(date, y, m, d);
    int year = y, month = m, day = d;
    // Counted in 64 bits: the step count of the most negative count does not fit 32.
    for (int64_t i = 0; i < count; ++i) {
        // Stepping on from 31 December 2023 makes day 32, which exceeds 31, so it becomes day 1 of
        // month 13, and that becomes January 2024.
        if (++day <= DaysInMonth(year, month)) continue;
        day = 1;
        if (++month > 12) {
            month = 1;
            // Leaves a year past the range on purpose: EncodeDate below then raises the error, and
            // a huge count does not keep looping.
            if (++year > rtl::kMaxYear) break;
        }
    }
    // At most one of the two loops runs, since a positive count makes this limit negative. From 1
    // March 2024 one step back gives day 0, then month 2, then day 29.
    for (int64_t i = 0; i < -int64_t(count); ++i) {
        if (--day >= 1) continue;
        if (--month < 1) {
            month = 12;
            // Stops before a day is worked out for the year below the range; EncodeDate rejects
            // the result.
            if (--year < rtl::kMinYear) break;
        }
        day = DaysInMonth(year, month);
    }
    return rtl::EncodeDate(year, month, day);
}

// Walks from 1 January to the date and adds one at each Monday reached. For 1 February 2024 it
// meets 8, 15, 22 and 29 January and returns 5. 1 January itself is not tested, so a year that
// starts on a Monday still begins with week 1.
int WeekNumber(const QDate& date) {
    uint16_t y, m, d;
    rtl::DecodeDate(date, y, m, d);
    int n = 1;
    QDate cursor = rtl::EncodeDate(y, 1, 1);
    // Comparing month and day is enough because the cursor starts in the date's own year and stops
    // on the date. It therefore never steps past 31 December 9999.
    while (cursor.month() < m || (cursor.month() == m && cursor.day() < d)) {
        cursor = AddDays(1, cursor);
        if (rtl::DayOfTheWeek(cursor) == 1) ++n;
    }
    return n;
}

TFormCalendar::TFormCalendar() : vcl::TForm(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    using vcl::BevelCut;
    using vcl::BevelShape;
    setObjectName(QStringLiteral("FormCalendar"));
    setWindowTitle(QString::fromUtf8("Календарь"));
    setFixedSize(433, 329);
    setFont(vcl::DefaultFont());
    vcl::SetColor(this, vcl::FromTColor(kWindowColour));
    setFontColour(this, 0);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Uses rect(), so it has to follow setFixedSize.
    Bevel2 = bevel(this, "Bevel2", rect(), BevelShape::Frame, true);
    const QColor buttonFace = palette().color(QPalette::Button);
    PanelDown =
        panel(this, "PanelDown", QRect(8, 8, 417, 313), BevelCut::Lowered, BevelCut::Raised, buttonFace);

    // Qt stacks later children above earlier ones, so creation order matters here: the hover frame
    // comes before the today picture it surrounds. Each arrow has a raised and a pressed picture
    // in the same place, with only the raised one visible at first.
    BevelToday = bevel(PanelDown, "BevelToday", QRect(368, 276, 26, 26), BevelShape::Box, false);
    ImageLTD = picture(PanelDown, "ImageLTD", "cal_left_down.svg", QRect(8, 279, 12, 20), false);
    Bevel1 = bevel(PanelDown, "Bevel1", QRect(151, 15, 243, 251), BevelShape::Box, true);
    ImageMonthPtr = picture(PanelDown, "ImageMonthPtr", "cal_month_ptr.svg", QRect(105, 121, 50, 20), true);
    ImageLTU = picture(PanelDown, "ImageLTU", "cal_left_up.svg", QRect(8, 279, 12, 20), true);
    ImageRTD = picture(PanelDown, "ImageRTD", "cal_right_down.svg", QRect(110, 279, 12, 20), false);
    ImageRTU = picture(PanelDown, "ImageRTU", "cal_right_up.svg", QRect(110, 279, 12, 20), true);
    ImageToday = picture(PanelDown, "ImageToday", "cal_today.svg", QRect(372, 281, 17, 17), true);
    ImageToday->setToolTip(QString::fromUtf8("сегодня"));
    ImageY = picture(PanelDown, "ImageY", "cal_year_ok.svg", QRect(149, 280, 17, 17), false);
    Image1 = picture(PanelDown, "Image1", "cal_close.svg", QRect(397, 3, 17, 17), true);
    Image1->setToolTip(QString::fromUtf8("закрыть"));

    // Addresses of the members, so the loop below can assign them. The panels are 21 apart, from
    // top 16 for January to 247 for December.
    vcl::TPanel** months[12] = {&PanelJan, &PanelFeb, &PanelMar, &PanelApr, &PanelMay, &PanelJun,
                                &PanelJul, &PanelAug, &PanelSep, &PanelOct, &PanelNov, &PanelDec};
    for (int i = 0; i < 12; ++i)
        *months[i] = panel(PanelDown, kMonths[i].name, QRect(24, 16 + 21 * i, 81, 20), BevelCut::Raised,
                           BevelCut::Lowered, vcl::FromTColor(kMonths[i].colour), kMonths[i].caption);
    PanelDays = panel(PanelDown, "PanelDays", QRect(152, 16, 241, 249), BevelCut::None, BevelCut::None,
                      vcl::FromTColor(kDayPanelColour));
    // The caption is replaced by ShowDay. Later it also serves as the source of the year for
    // ShowMonth and ReleaseArrow, so it must always hold a number.
    PanelYear = panel(PanelDown, "PanelYear", QRect(24, 279, 81, 20), BevelCut::Raised, BevelCut::Lowered,
                      vcl::FromTColor(kYearPanelColour), "2001");
    PanelYear->setFont(vcl::DefaultFont(vcl::kDefaultFontPixels, true));
    EditY = new vcl::TEdit(PanelDown);
    EditY->setObjectName(QStringLiteral("EditY"));
    EditY->SetMaxLength(4);
    EditY->setGeometry(168, 278, 81, 21);
    EditY->hide();

    // The bands are created before the headers and days so that they lie behind them. The two
    // stripes, at 86 and 134, back the second and fourth day rows, whose tops are 88 and 136.
    LabelVert = band(PanelDays, "LabelVert", QRect(78, 1, 19, 247), kColumnBandColour, false);
    LabelHor2 = band(PanelDays, "LabelHor2", QRect(16, 134, 217, 19), kStripeColour, true);
    LabelHor1 = band(PanelDays, "LabelHor1", QRect(16, 86, 217, 19), kStripeColour, true);
    BevelSelect = bevel(PanelDays, "BevelSelect", QRect(31, 63, 18, 18), BevelShape::Box, false);
    const QFont headerFont = vcl::DefaultFont(vcl::kDefaultFontPixels, true);
    const char* weekdays[7][2] = {{"LabelMo", "Пн"}, {"LabelTu", "Вт"}, {"LabelWe", "Ср"}, {"LabelTh", "Чт"},
                                  {"LabelFr", "Пт"}, {"LabelSa", "Сб"}, {"LabelSu", "Вс"}};
    QLabel** header[7] = {&LabelMo, &LabelTu, &LabelWe, &LabelTh, &LabelFr, &LabelSa, &LabelSu};
    for (int k = 0; k < 7; ++k)
        *header[k] = label(PanelDays, weekdays[k][0], QRect(30 + 24 * k, 32, 19, 16), weekdays[k][1],
                           Qt::AlignCenter, headerFont, k == 6 ? kSundayColour : kHeaderColour);
    const QFont weekFont = vcl::DefaultFont(9, false);
    const char* weekNames[5] = {"LabelN1", "LabelN2", "LabelN3", "LabelN4", "LabelN5"};
    QLabel** weeks[5] = {&LabelN1, &LabelN2, &LabelN3, &LabelN4, &LabelN5};
    // The tops run from 65 to 161 in the grid's step of 24. The text is replaced by DisposeDays.
    for (int n = 0; n < 5; ++n)
        *weeks[n] = label(PanelDays, weekNames[n], QRect(212, 65 + 24 * n, 13, 13), "12",
                          Qt::AlignRight | Qt::AlignVCenter, weekFont, kWeekNumberColour);

    vcl::KeepPointerEvents(this);
    vcl::Events(PanelDown).OnMouseDown = [this] { PanelDownMouseDown(); };
    vcl::Events(PanelDown).OnMouseMove = [this] { PanelDownMouseMove(); };
    vcl::Events(ImageLTU).OnMouseDown = [this] { ImageLTUMouseDown(); };
    vcl::Events(ImageLTU).OnMouseUp = [this] { ImageLTUMouseUp(); };
    vcl::Events(ImageRTU).OnMouseDown = [this] { ImageRTUMouseDown(); };
    vcl::Events(ImageRTU).OnMouseUp = [this] { ImageRTUMouseUp(); };
    vcl::Events(ImageToday).OnClick = [this] { ImageTodayClick(); };
    vcl::Events(ImageToday).OnMouseMove = [this] { ImageTodayMouseMove(); };
    vcl::Events(ImageY).OnClick = [this] { ImageYClick(); };
    vcl::Events(Image1).OnClick = [this] { Image1Click(); };
    void (TFormCalendar::*monthClicks[12])() = {
        &TFormCalendar::PanelJanClick, &TFormCalendar::PanelFebClick, &TFormCalendar::PanelMarClick,
        &TFormCalendar::PanelAprClick, &TFormCalendar::PanelMayClick, &TFormCalendar::PanelJunClick,
        &TFormCalendar::PanelJulClick, &TFormCalendar::PanelAugClick, &TFormCalendar::PanelSepClick,
        &TFormCalendar::PanelOctClick, &TFormCalendar::PanelNovClick, &TFormCalendar::PanelDecClick};
    // The member pointer is captured by value because monthClicks is a local array, gone by the
    // time a panel is clicked.
    for (int i = 0; i < 12; ++i)
        vcl::Events(*months[i]).OnClick = [this, click = monthClicks[i]] { (this->*click)(); };
    vcl::Events(PanelDays).OnMouseDown = [this] { PanelDaysMouseDown(); };
    vcl::Events(PanelDays).OnMouseMove = [this] { PanelDaysMouseMove(); };
    vcl::Events(PanelYear).OnClick = [this] { PanelYearClick(); };
    vcl::Events(EditY).OnKeyPress = [this](QChar& key) { EditYKeyPress(key); };
}

std::array<vcl::TPanel*, 12> TFormCalendar::MonthPanels() const {
    return {PanelJan, PanelFeb, PanelMar, PanelApr, PanelMay, PanelJun,
            PanelJul, PanelAug, PanelSep, PanelOct, PanelNov, PanelDec};
}

// Starts from today's date, which stands until a caller or the user changes it.
void TFormCalendar::FormCreate() {
    SetDoubleBuffered(true);
    rtl::DecodeDate(rtl::Date(), GYear, GMonth, GDay);
}

void TFormCalendar::FormShow() {
    Chosen = false;
    // One zero replaces all three values: year 2024, month 0, day 15 becomes today's full date,
    // not 15 of the current month.
    if (GYear == 0 || GMonth == 0 || GDay == 0) rtl::DecodeDate(rtl::Date(), GYear, GMonth, GDay);
    ShowDay();
}

void TFormCalendar::ShowDay() {
    // The range check protects the array index only. A month outside 1 to 12 is then rejected by
    // DisposeDays.
    if (GMonth >= 1 && GMonth <= 12) ImageMonthPtr->move(ImageMonthPtr->x(), MonthPanels()[GMonth - 1]->y());
    PanelYear->SetCaption(rtl::IntToStr(GYear));
    DisposeDays();
    // Must follow DisposeDays, which deletes the old labels and creates new ones. A held day the
    // month lacks, such as 31 in April, is not highlighted.
    if (GDay >= 1 && GDay <= DaysInMonth(GYear, GMonth)) setFontColour(GDayLabels[GDay], kHeldDayColour);
}

// Rebuilds the grid for GYear and GMonth. All days come out in the ordinary colour; only ShowDay
// highlights one, so changing the month or year shows no held day.
void TFormCalendar::DisposeDays() {
    // Fails for a month the calendar cannot show before anything changes.
    const QDate first = rtl::EncodeDate(GYear, GMonth, 1);
    int column = rtl::DayOfTheWeek(first);
    const int days = DaysInMonth(GYear, GMonth);
    int rowTop = LabelMo->y() + kGridRowOffset;
    const int columnBase = LabelMo->x() + kGridColumnOffset;

    // Every slot is cleared, since the previous month may have been longer than the new one.
    // Deleting an empty slot does nothing.
    for (QPointer<QLabel>& slot : GDayLabels) {
        delete slot.data();
        slot = nullptr;
    }
    const QFont dayFont = PanelDays->font();
    for (int d = 1; d <= days; ++d) {
        auto* day = new QLabel(PanelDays);
        GDayLabels[d] = day;
        day->setObjectName(QStringLiteral("day%1").arg(d));
        day->resize(kDaySize, kDaySize);
        day->setText(QString::number(d));
        day->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        day->setFont(dayFont);
        setFontColour(day, kDayColour);
        vcl::Events(day).OnClick = [this, day] { DayClick(day); };
        vcl::Events(day).OnMouseMove = [this, day] { DayMouseMove(day); };
        // With LabelMo at 30, 32 the grid starts at 28, 64. May 2024 begins on a Wednesday, column
        // 3, so day 1 goes to x 28 + 24 * 2 = 76; day 5 fills column 7 and day 6 starts the row at
        // 88.
        day->move(columnBase + kGridStep * (column - 1), rowTop);
        // Needed because a child added to a parent that is already visible stays hidden until
        // shown.
        day->show();
        if (++column > 7) {
            column = 1;
            rowTop += kGridStep;
        }
    }

    // Each row starts on a Monday, just as WeekNumber counts, so the following rows simply add
    // one. For May 2024 the first is 18 and the labels read 18 to 22.
    const int week = WeekNumber(first);
    const std::array<QLabel*, 5> weeks = {LabelN1, LabelN2, LabelN3, LabelN4, LabelN5};
    for (int n = 0; n < 5; ++n) weeks[n]->setText(rtl::IntToStr(week + n));
}

// Moves the calendar to today but neither closes it nor sets Chosen; the day still has to be
// clicked.
void TFormCalendar::ImageTodayClick() {
    rtl::DecodeDate(rtl::Date(), GYear, GMonth, GDay);
    ShowDay();
}

void TFormCalendar::Image1Click() { close(); }

// The frame stays until the pointer next moves over PanelDown or PanelDays, whose handlers hide
// it.
void TFormCalendar::ImageTodayMouseMove() { BevelToday->show(); }

void TFormCalendar::PanelDownMouseMove() { BevelToday->hide(); }

void TFormCalendar::PanelDaysMouseMove() {
    BevelToday->hide();
    BevelSelect->hide();
    LabelVert->hide();
}

void TFormCalendar::PanelDownMouseDown() { DragWindow(); }

void TFormCalendar::PanelDaysMouseDown() { DragWindow(); }

// A frameless window has no title bar, so pressing either background panel moves it. The mouse
// capture taken by the press is released first so that the window drag can take over.
void TFormCalendar::DragWindow() {
    vcl::ReleaseCapture();
    vcl::StartWindowDrag(this);
}

// Only the day is read from the label: GYear and GMonth already describe the month on display.
// DisposeDays wrote the text as a plain number, so the conversion succeeds. Chosen is set before
// close, so it is already true when the window closes.
void TFormCalendar::DayClick(QLabel* Sender) {
    GDay = static_cast<uint16_t>(rtl::StrToInt(Sender->text()));
    Chosen = true;
    close();
}

// Places the frame and the column band relative to the day under the pointer. For a day at 76, 112
// the frame goes to 78, 111 and the band to x 77; the band keeps its own top.
void TFormCalendar::DayMouseMove(QLabel* Sender) {
    BevelSelect->move(Sender->x() + 2, Sender->y() - 1);
    BevelSelect->show();
    LabelVert->show();
    LabelVert->move(Sender->x() + 1, LabelVert->y());
}

// Takes the year from the caption, so the year on display wins over a GYear changed elsewhere in
// the meantime. GDay is left alone until a day is clicked.
void TFormCalendar::ShowMonth(vcl::TPanel* panel, uint16_t month) {
    ImageMonthPtr->move(ImageMonthPtr->x(), panel->y());
    GMonth = month;
    GYear = static_cast<uint16_t>(rtl::StrToInt(PanelYear->Caption()));
    DisposeDays();
}

void TFormCalendar::PressArrow(vcl::TImage* up, vcl::TImage* pressed) {
    up->hide();
    pressed->show();
}

// Undoes PressArrow and applies the step, so the year changes on release, not on press. It starts
// from the caption, as ShowMonth does.
void TFormCalendar::ReleaseArrow(vcl::TImage* up, vcl::TImage* pressed, int step) {
    up->show();
    pressed->hide();
    GYear = static_cast<uint16_t>(rtl::StrToInt(PanelYear->Caption()));
    GYear = static_cast<uint16_t>(GYear + step);  // wraps: 0 - 1 is 65535, 65535 + 1 is 0
    PanelYear->SetCaption(rtl::IntToStr(GYear));
    DisposeDays();
}

// Opens the editor with the current year and the picture that confirms it. Nothing changes until
// ImageYClick.
void TFormCalendar::PanelYearClick() {
    ImageY->show();
    EditY->show();
    EditY->SetText(rtl::IntToStr(GYear));
}

// Characters below 32, such as Backspace, pass so that editing still works. Any other non-digit is
// replaced by a null character, the VCL way to drop a key.
void TFormCalendar::EditYKeyPress(QChar& Key) {
    const bool control = Key.unicode() < 32;
    const bool digit = Key >= u'0' && Key <= u'9';
    if (!control && !digit) Key = QChar();
}

void TFormCalendar::ImageYClick() {
    uint16_t todayYear, todayMonth, todayDay;
    rtl::DecodeDate(rtl::Date(), todayYear, todayMonth, todayDay);
    try {
        // The low 16 bits of whatever number was typed or pasted.
        GYear = static_cast<uint16_t>(rtl::StrToInt(EditY->Text()));
    } catch (const rtl::EConvertError&) {
        // Text that is not a number, for instance an emptied field, falls back to the current
        // year.
        GYear = todayYear;
    }
    PanelYear->SetCaption(rtl::IntToStr(GYear));
    DisposeDays();
    // Reached only if DisposeDays accepted the year. When it raises, the editor and its confirming
    // picture stay open.
    EditY->hide();
    ImageY->hide();
}
