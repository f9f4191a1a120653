#pragma once
// Days of the calendar for the checks: the date an order keeps, read as a
// day, and the distance between two days.
#include <optional>
#include <string_view>

struct CalendarDate {
    int year = 0;
    int month = 0;  // 1-12
    int day = 0;    // 1-31
};

inline bool operator==(const CalendarDate& a, const CalendarDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}
inline bool operator!=(const CalendarDate& a, const CalendarDate& b) { return !(a == b); }

// Whether the date names a day of the (proleptic Gregorian) calendar.
bool IsRealDate(const CalendarDate& date);

// The day an order's kept date "ddmmyyyy" names: eight digits, a real day.
std::optional<CalendarDate> DateFromKept(std::string_view ddmmyyyy);

// Days from 1 January 1970 to date (negative before it); date must be real.
long long DayNumber(const CalendarDate& date);
