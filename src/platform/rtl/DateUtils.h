#pragma once
// Date routines of the run-time library. A date is a day of the proleptic Gregorian calendar,
// years 1 to 9999, held as a QDate; the classic routines split and join it as 16-bit numbers.
#include <QDate>
#include <cstdint>

namespace rtl {

inline constexpr uint16_t kMinYear = 1;
inline constexpr uint16_t kMaxYear = 9999;

// Today's local date.
QDate Date();

void DecodeDate(const QDate& date, uint16_t& year, uint16_t& month, uint16_t& day);

// The day of that year, month and day; a year outside 1 to 9999 or a day the month lacks raises
// EConvertError "Invalid argument to date encode".
QDate EncodeDate(int year, int month, int day);

// Monday 1 to Sunday 7.
int DayOfTheWeek(const QDate& date);

// Divisible by 4 and not by 100, or divisible by 400.
bool IsLeapYear(int year);

}  // namespace rtl
