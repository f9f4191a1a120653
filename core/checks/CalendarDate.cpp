#include "core/checks/CalendarDate.h"

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool AllDigits(std::string_view text) {
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

int Number(std::string_view digits) {
    int n = 0;
    for (const char c : digits) n = n * 10 + (c - '0');
    return n;
}

}  // namespace

bool IsRealDate(const CalendarDate& date) {
    return date.year >= 1 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysInMonth(date.year, date.month);
}

std::optional<CalendarDate> DateFromKept(std::string_view ddmmyyyy) {
    if (ddmmyyyy.size() != 8 || !AllDigits(ddmmyyyy)) return std::nullopt;
    const CalendarDate date{Number(ddmmyyyy.substr(4, 4)), Number(ddmmyyyy.substr(2, 2)), Number(ddmmyyyy.substr(0, 2))};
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
