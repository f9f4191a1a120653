#include "core/checks/CalendarDate.h"

#include "core/checks/Digits.h"

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Digits of a date as a number of the calendar.
int Part(std::string_view digits, std::size_t at, std::size_t count) {
    return static_cast<int>(DigitsValue(digits.substr(at, count)));
}

}  // namespace

bool IsRealDate(const CalendarDate& date) {
    return date.year >= 1 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysInMonth(date.year, date.month);
}

std::optional<CalendarDate> DateFromKept(std::string_view ddmmyyyy) {
    if (ddmmyyyy.size() != 8 || !AllDigits(ddmmyyyy)) return std::nullopt;
    const CalendarDate date{Part(ddmmyyyy, 4, 4), Part(ddmmyyyy, 2, 2), Part(ddmmyyyy, 0, 2)};
    if (!IsRealDate(date)) return std::nullopt;
    return date;
}

long long DayNumber(const CalendarDate& date) {
    // Counted in 400-year eras from 1 March of year 0, so that the leap day ends its year.
    const long long year = date.month <= 2 ? date.year - 1 : date.year;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}
