#include "core/logging/TimeStamp.h"

#include "core/logging/ClockPlatform.h"

#include "core/base/Cp1251.h"

#include <chrono>
#include <clocale>
#include <ctime>


namespace {

std::tm ToTm(const LocalDateTime& when) {
    std::tm tm{};
    tm.tm_year = when.year - 1900;
    tm.tm_mon = when.month - 1;
    tm.tm_mday = when.day;
    tm.tm_hour = when.hour;
    tm.tm_min = when.minute;
    tm.tm_sec = when.second;
    tm.tm_isdst = -1;
    // Weekday and day of year, for formats that name them.
    std::tm normalised = tm;
    std::mktime(&normalised);
    tm.tm_wday = normalised.tm_wday;
    tm.tm_yday = normalised.tm_yday;
    return tm;
}

bool IsValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size()) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// The C99 shorthands spelled out, for run-time libraries that lack them.
std::string ExpandShorthands(const std::string& format) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        const char c = format[++i];
        if (c == 'T') out += "%H:%M:%S";
        else if (c == 'D') out += "%m/%d/%y";
        else if (c == 'R') out += "%H:%M";
        else if (c == 'F') out += "%Y-%m-%d";
        else {
            out += '%';
            out += c;
        }
    }
    return out;
}

std::string Strftime(const std::string& pattern, const LocalDateTime& when) {
    if (pattern.empty()) return {};
    const std::string format = ExpandShorthands(pattern);
    const std::tm tm = ToTm(when);
    char buffer[256];
    const std::size_t length = std::strftime(buffer, sizeof buffer, format.c_str(), &tm);
    const std::string text(buffer, length);
    // A UTF-8 locale names months and day periods in UTF-8; log lines are 1251.
    return IsValidUtf8(text) ? Win1251(text) : text;
}


}  // namespace

StrftimeFormatter::StrftimeFormatter(std::string dateFormat, std::string timeFormat)
    : dateFormat_(std::move(dateFormat)), timeFormat_(std::move(timeFormat)) {}

std::string StrftimeFormatter::ShortDate(const LocalDateTime& when) const { return Strftime(dateFormat_, when); }

std::string StrftimeFormatter::LongTime(const LocalDateTime& when) const { return Strftime(timeFormat_, when); }


LocalDateTime LocalDateTimeOf(std::time_t moment) {
    const std::tm tm = LocalTimeOf(moment);
    LocalDateTime when;
    when.year = tm.tm_year + 1900;
    when.month = tm.tm_mon + 1;
    when.day = tm.tm_mday;
    when.hour = tm.tm_hour;
    when.minute = tm.tm_min;
    when.second = tm.tm_sec;
    return when;
}

LocalDateTime CurrentLocalDateTime() {
    const auto now = std::chrono::system_clock::now();
    LocalDateTime when = LocalDateTimeOf(std::chrono::system_clock::to_time_t(now));
    when.millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return when;
}

long long CurrentUtcMillisecondsOfDay() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % (24LL * 60 * 60 * 1000);
}

std::string FormatTimeStamp(const LocalDateTime& when, const DateTimeFormatter& formatter) {
    std::string stamp = formatter.ShortDate(when);
    if (when.hour != 0 || when.minute != 0 || when.second != 0) stamp += " " + formatter.LongTime(when);
    return stamp;
}
