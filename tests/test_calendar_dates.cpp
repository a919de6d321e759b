// The calendar's date routines and the date stand-ins under them, without a window. AddDays and
// WeekNumber are checked day by day against a reckoning of the test's own: a running day number
// from 1 January of year 1 (a Monday), computed by the closed Gregorian formula.
#include "calendar.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Long sweeps over consecutive days are paired with hand-picked dates at month, leap-year and
// range borders. DaysOf supplies each sweep by stepping with Qt's own addDays, and DayNumber and
// ExpectedWeek give the answers to compare with. Dates outside years 1 to 9999, or not in the
// calendar, go through ExpectEncodeError, which matches both the exception type and this exact
// text, so rewording the message in the date code breaks these tests.
const QString kEncodeError = QStringLiteral("Invalid argument to date encode");

// Days from 1 January of year 1 (day 1) to the given day, leap days by the 4, 100, 400 rules.
int64_t DayNumber(int y, int m, int d) {
    // Days before each month in a common year; the leap day is added separately from March on.
    static const int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int64_t past = y - 1;
    const bool leap = y % 400 == 0 || (y % 100 != 0 && y % 4 == 0);
    // Only completed years add their leap days through past. For 1 March 2016: 735475 + 503 - 20 +
    // 5 + 59 + 1 + 1 = 736024.
    return 365 * past + past / 4 - past / 100 + past / 400 + before[m - 1] + (leap && m > 2 ? 1 : 0) + d;
}

// Week 1 holds 1 January; every Monday after it starts the next week.
int ExpectedWeek(int y, int m, int d) {
    const int64_t jan1 = DayNumber(y, 1, 1);
    const int64_t day = DayNumber(y, m, d);
    // Day 1 is a Monday, so (n - 1) / 7 changes exactly on Mondays. 1 January 2017 is day 736330,
    // giving 105189; the next day gives 105190, hence week 2.
    return int(1 + (day - 1) / 7 - (jan1 - 1) / 7);
}

// Every day of the years first to last, in order, as QDates.
std::vector<QDate> DaysOf(int first, int last) {
    std::vector<QDate> days;
    // The year test ends the walk, since QDate itself runs on past 9999.
    for (QDate d(first, 1, 1); d.isValid() && d.year() <= last; d = d.addDays(1)) days.push_back(d);
    return days;
}

void ExpectEncodeError(const std::function<void()>& f) {
    try {
        f();
        // This records a failure without throwing, so the handler below never sees it. An
        // exception of another type escapes to the test framework, which fails the test.
        ADD_FAILURE() << "no error";
    } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(e.Message(), kEncodeError);
    }
}

TEST(DateRoutines, EncodeDateTakesOnlyDaysOfTheYears1To9999) {
    struct Case {
        int y, m, d;
        bool valid;
    };
    // The valid rows hold both ends of the range and both kinds of leap year; 1900 is refused 29
    // February because centuries need division by 400.
    const Case cases[] = {
        {1, 1, 1, true},      {9999, 12, 31, true}, {2016, 2, 29, true},  {2000, 2, 29, true},
        {0, 1, 1, false},     {10000, 1, 1, false}, {2015, 2, 29, false}, {1900, 2, 29, false},
        {2016, 13, 1, false}, {2016, 0, 1, false},  {2016, 4, 31, false}, {2016, 1, 0, false},
        {-1, 12, 31, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        if (c.valid) {
            const QDate date = rtl::EncodeDate(c.y, c.m, c.d);
            // DecodeDate fills 16-bit values, hence the casts to int before the tuples are
            // compared.
            uint16_t y, m, d;
            rtl::DecodeDate(date, y, m, d);
            EXPECT_EQ(std::make_tuple(int(y), int(m), int(d)), std::make_tuple(c.y, c.m, c.d));
        } else {
            ExpectEncodeError([&] { rtl::EncodeDate(c.y, c.m, c.d); });
        }
    }
}

TEST(DateRoutines, WeekdaysAndLeapYears) {
    // Weekdays run from Monday as 1 to Sunday as 7.
    EXPECT_EQ(rtl::DayOfTheWeek(QDate(1, 1, 1)), 1);
    EXPECT_EQ(rtl::DayOfTheWeek(QDate(2012, 12, 1)), 6);
    EXPECT_EQ(rtl::DayOfTheWeek(QDate(2017, 1, 1)), 7);
    const std::pair<int, bool> years[] = {{2016, true},  {2015, false}, {2000, true}, {1900, false},
                                          {2100, false}, {2400, true},  {4, true},    {1, false}};
    for (const auto& [year, leap] : years) EXPECT_EQ(rtl::IsLeapYear(year), leap) << year;
}

TEST(CalendarDates, DaysInMonthFollowTheGregorianRules) {
    const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(DaysInMonth(2015, m), days[m - 1]) << m;
    EXPECT_EQ(DaysInMonth(2016, 2), 29);
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
}

TEST(CalendarDates, AddDaysStepsEveryDayOfTheYearsAroundTheLeapRules) {
    // The ranges take in 1900 and 2100, which have no leap day, 2000, which has one, and both ends
    // of the supported years.
    for (const auto& [first, last] :
         {std::pair{1, 2}, {1895, 1905}, {1995, 2005}, {2095, 2105}, {9998, 9999}}) {
        const std::vector<QDate> days = DaysOf(first, last);
        // Written as i + 1 < size because size() - 1 would wrap around on an empty list.
        for (size_t i = 0; i + 1 < days.size(); ++i) {
            const QDate& day = days[i];
            const QDate& next = days[i + 1];
            // Checked first, so that a mismatch between Qt and DayNumber is not blamed on AddDays.
            ASSERT_EQ(DayNumber(next.year(), next.month(), next.day()),
                      DayNumber(day.year(), day.month(), day.day()) + 1)
                << "the test's own reckoning";
            ASSERT_EQ(AddDays(1, day), next) << day.toString(Qt::ISODate).toStdString();
            ASSERT_EQ(AddDays(-1, next), day) << next.toString(Qt::ISODate).toStdString();
            ASSERT_EQ(AddDays(0, day), day);
        }
    }
}

TEST(CalendarDates, AddDaysOverManyDaysAndOutOfTheYears) {
    EXPECT_EQ(AddDays(1, QDate(2015, 2, 28)), QDate(2015, 3, 1));
    EXPECT_EQ(AddDays(1, QDate(2016, 2, 28)), QDate(2016, 2, 29));
    EXPECT_EQ(AddDays(1, QDate(2016, 12, 31)), QDate(2017, 1, 1));
    EXPECT_EQ(AddDays(-1, QDate(2016, 3, 1)), QDate(2016, 2, 29));
    EXPECT_EQ(AddDays(-1, QDate(2017, 1, 1)), QDate(2016, 12, 31));
    // 146097 days are 400 Gregorian years exactly.
    EXPECT_EQ(AddDays(146097, QDate(1600, 3, 1)), QDate(2000, 3, 1));
    EXPECT_EQ(AddDays(-146097, QDate(2000, 3, 1)), QDate(1600, 3, 1));

    // One step past either end must raise the error rather than return an invalid date.
    ExpectEncodeError([] { AddDays(1, QDate(9999, 12, 31)); });
    ExpectEncodeError([] { AddDays(-1, QDate(1, 1, 1)); });
    // The extreme counts end in the error, not in an overflow or a long walk.
    ExpectEncodeError([] { AddDays(std::numeric_limits<int32_t>::min(), QDate(2016, 6, 1)); });
    ExpectEncodeError([] { AddDays(std::numeric_limits<int32_t>::max(), QDate(2016, 6, 1)); });
}

TEST(CalendarDates, WeekNumberCountsMondaysFromTheSecondOfJanuaryForEveryDay) {
    for (const auto& [first, last] :
         {std::pair{1, 1}, {1899, 1901}, {1999, 2001}, {2012, 2017}, {2099, 2101}, {9999, 9999}}) {
        for (const QDate& day : DaysOf(first, last)) {
            ASSERT_EQ(WeekNumber(day), ExpectedWeek(day.year(), day.month(), day.day()))
                << day.toString(Qt::ISODate).toStdString();
        }
    }
}

TEST(CalendarDates, WeekNumberCases) {
    EXPECT_EQ(WeekNumber(QDate(2017, 1, 1)), 1) << "a Sunday, ISO week 52";
    EXPECT_EQ(WeekNumber(QDate(2017, 1, 2)), 2);
    // 2018 begins on a Monday.
    EXPECT_EQ(WeekNumber(QDate(2018, 1, 1)), 1);
    // A year starting on a Monday has a full seven-day first week.
    EXPECT_EQ(WeekNumber(QDate(2018, 1, 7)), 1);
    EXPECT_EQ(WeekNumber(QDate(2018, 1, 8)), 2);
    // The highest number possible: 2012 is a leap year starting on a Sunday, so week 1 is one day,
    // week 2 starts on 2 January, and 31 December, 364 days later, opens week 54.
    EXPECT_EQ(WeekNumber(QDate(2012, 12, 31)), 54);
}

}  // namespace
