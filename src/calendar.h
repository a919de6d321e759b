#pragma once
// The borderless calendar date picker. A caller presets GYear, GMonth and GDay (a 0 in any of them
// means today), shows FormCalendar, modally or not, and once it has closed reads the three back;
// Chosen tells whether they are a picked day.
#include "platform/vcl/Controls.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Image.h"

#include <QChar>
#include <QDate>
#include <QLabel>
#include <QPointer>
#include <array>
#include <cstdint>

class TFormCalendar;
extern TFormCalendar* FormCalendar;

// The date held: shown by the window and returned to the caller.
extern uint16_t GYear;
extern uint16_t GMonth;
extern uint16_t GDay;

// Slot d holds the label of day d of the shown month; the slots past its last day are empty and
// slot 0 is never used. A label freed with its form reads as empty.
extern std::array<QPointer<QLabel>, 32> GDayLabels;

// Days of a month of the Gregorian calendar.
int DaysInMonth(int year, int month);

// 1 plus the Mondays from 2 January through the date: week 1 is the Monday-to-Sunday week that
// holds 1 January, and every later Monday starts the next week. Not the ISO numbering.
int WeekNumber(const QDate& date);

// The date count days later (earlier when count is negative), stepped one day at a time.
// Stepping out of the years 1 to 9999 raises the date-encoding error.
QDate AddDays(int32_t count, const QDate& date);

class TFormCalendar : public vcl::TForm {
    Q_OBJECT
public:
    TFormCalendar();

    vcl::TPanel* PanelDown;
    vcl::TBevel* BevelToday;
    vcl::TImage* ImageLTD;
    vcl::TBevel* Bevel1;
    vcl::TImage* ImageMonthPtr;
    vcl::TImage* ImageLTU;
    vcl::TImage* ImageRTD;
    vcl::TImage* ImageRTU;
    vcl::TImage* ImageToday;
    vcl::TPanel* PanelJan;
    vcl::TPanel* PanelFeb;
    vcl::TPanel* PanelMar;
    vcl::TPanel* PanelApr;
    vcl::TPanel* PanelMay;
    vcl::TPanel* PanelJun;
    vcl::TPanel* PanelJul;
    vcl::TPanel* PanelAug;
    vcl::TPanel* PanelSep;
    vcl::TPanel* PanelOct;
    vcl::TPanel* PanelNov;
    vcl::TPanel* PanelDec;
    vcl::TPanel* PanelDays;
    vcl::TBevel* BevelSelect;
    QLabel* LabelMo;
    QLabel* LabelTu;
    QLabel* LabelWe;
    QLabel* LabelTh;
    QLabel* LabelFr;
    QLabel* LabelSa;
    QLabel* LabelSu;
    vcl::TPanel* PanelYear;
    vcl::TBevel* Bevel2;
    QLabel* LabelN1;
    QLabel* LabelN2;
    QLabel* LabelN3;
    QLabel* LabelN4;
    QLabel* LabelN5;
    QLabel* LabelHor1;
    QLabel* LabelHor2;
    QLabel* LabelVert;
    vcl::TEdit* EditY;
    vcl::TImage* ImageY;
    vcl::TImage* Image1;

    // True only when a day was clicked since the window was last shown.
    bool Chosen = false;

    void FormCreate() override;
    void FormShow() override;
    void ShowDay();
    void DisposeDays();

    void ImageTodayClick();
    void Image1Click();
    void ImageTodayMouseMove();
    void PanelDownMouseMove();
    void PanelDaysMouseMove();
    void PanelDownMouseDown();
    void PanelDaysMouseDown();
    void DayClick(QLabel* Sender);
    void DayMouseMove(QLabel* Sender);

    void PanelJanClick() { ShowMonth(PanelJan, 1); }
    void PanelFebClick() { ShowMonth(PanelFeb, 2); }
    void PanelMarClick() { ShowMonth(PanelMar, 3); }
    void PanelAprClick() { ShowMonth(PanelApr, 4); }
    void PanelMayClick() { ShowMonth(PanelMay, 5); }
    void PanelJunClick() { ShowMonth(PanelJun, 6); }
    void PanelJulClick() { ShowMonth(PanelJul, 7); }
    void PanelAugClick() { ShowMonth(PanelAug, 8); }
    void PanelSepClick() { ShowMonth(PanelSep, 9); }
    void PanelOctClick() { ShowMonth(PanelOct, 10); }
    void PanelNovClick() { ShowMonth(PanelNov, 11); }
    void PanelDecClick() { ShowMonth(PanelDec, 12); }
    void ImageLTUMouseDown() { PressArrow(ImageLTU, ImageLTD); }
    void ImageLTUMouseUp() { ReleaseArrow(ImageLTU, ImageLTD, -1); }
    void ImageRTUMouseDown() { PressArrow(ImageRTU, ImageRTD); }
    void ImageRTUMouseUp() { ReleaseArrow(ImageRTU, ImageRTD, +1); }
    void PanelYearClick();
    void EditYKeyPress(QChar& Key);
    void ImageYClick();

    // The month panels, January first.
    std::array<vcl::TPanel*, 12> MonthPanels() const;

private:
    void ShowMonth(vcl::TPanel* panel, uint16_t month);
    void PressArrow(vcl::TImage* up, vcl::TImage* pressed);
    void ReleaseArrow(vcl::TImage* up, vcl::TImage* pressed, int step);
    void DragWindow();
};
