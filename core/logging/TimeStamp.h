#pragma once
// The time stamp that begins every log line: the local date in the user's short
// date format and the local time in the user's long time format, separated by
// one space; at exactly 00:00:00 the time part and its space are left out.
#include <ctime>
#include <memory>
#include <string>

struct LocalDateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Formats dates and times the way the user's regional settings say.
class DateTimeFormatter {
public:
    virtual ~DateTimeFormatter() = default;
    virtual std::string ShortDate(const LocalDateTime& when) const = 0;  // 1251 text
    virtual std::string LongTime(const LocalDateTime& when) const = 0;   // 1251 text
};

// Formats with strftime-style patterns, as the C library's locale gives them
// (D_FMT and T_FMT of LC_TIME).
class StrftimeFormatter : public DateTimeFormatter {
public:
    StrftimeFormatter(std::string dateFormat, std::string timeFormat);
    std::string ShortDate(const LocalDateTime& when) const override;
    std::string LongTime(const LocalDateTime& when) const override;

private:
    std::string dateFormat_;
    std::string timeFormat_;
};

// The user's own formats: on Windows the short date and long time of the user's
// locale, elsewhere D_FMT and T_FMT of LC_TIME after setlocale(LC_ALL, "").
std::unique_ptr<DateTimeFormatter> UserDateTimeFormatter();

// The clock: the current local date and time.
LocalDateTime CurrentLocalDateTime();

// The local date and time of a moment, to the second.
LocalDateTime LocalDateTimeOf(std::time_t moment);

// The current time of day in UTC, in milliseconds since midnight.
long long CurrentUtcMillisecondsOfDay();

std::string FormatTimeStamp(const LocalDateTime& when, const DateTimeFormatter& formatter);
