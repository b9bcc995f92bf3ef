// The days of the Gregorian calendar, for the dates the settings file and
// the high-score table keep.
#pragma once

namespace tk {

constexpr bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days in the month (1 to 12) of that year.
constexpr int daysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Whether the day exists: 2024-02-29 does, 2023-02-29 and 2024-13-01 do not.
constexpr bool isCalendarDay(int year, int month, int day) {
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

}  // namespace tk
