/*
 * Gives QDate the classic date routines; only EncodeDate checks its input.
 */
#include "DateUtils.h"

#include "SysUtils.h"

namespace rtl {

QDate Date() { return QDate::currentDate(); }

void DecodeDate(const QDate& date, uint16_t& year, uint16_t& month, uint16_t& day) {
    year = static_cast<uint16_t>(date.year());
    month = static_cast<uint16_t>(date.month());
    day = static_cast<uint16_t>(date.day());
}

QDate EncodeDate(int year, int month, int day) {
    // QDate knows years before 1 and after 9999 too; the library's dates do not.
    const QDate date(year, month, day);
    // 29 February 2023 fails isValid(), while year 10000 is valid to QDate and is stopped by the
    // range.
    if (year < kMinYear || year > kMaxYear || !date.isValid())
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return date;
}

int DayOfTheWeek(const QDate& date) { return date.dayOfWeek(); }

// 1900 divides by 100 but not by 400, so it is not a leap year; 2000 is.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace rtl
