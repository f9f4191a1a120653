// The user's date and time formats and the local time on Windows: the short
// date and long time of the user's locale.
#include "core/logging/ClockPlatform.h"
#include "core/logging/TimeStamp.h"

#include <windows.h>

namespace {

SYSTEMTIME ToSystemTime(const LocalDateTime& when) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(when.year);
    st.wMonth = static_cast<WORD>(when.month);
    st.wDay = static_cast<WORD>(when.day);
    st.wHour = static_cast<WORD>(when.hour);
    st.wMinute = static_cast<WORD>(when.minute);
    st.wSecond = static_cast<WORD>(when.second);
    st.wMilliseconds = static_cast<WORD>(when.millisecond);
    return st;
}

class WindowsFormatter : public DateTimeFormatter {
public:
    std::string ShortDate(const LocalDateTime& when) const override {
        const SYSTEMTIME st = ToSystemTime(when);
        char buffer[128];
        const int n = GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buffer, sizeof buffer);
        return n > 0 ? std::string(buffer, n - 1) : std::string();
    }
    std::string LongTime(const LocalDateTime& when) const override {
        const SYSTEMTIME st = ToSystemTime(when);
        char buffer[128];
        const int n = GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &st, nullptr, buffer, sizeof buffer);
        return n > 0 ? std::string(buffer, n - 1) : std::string();
    }
};

}  // namespace

std::tm LocalTimeOf(std::time_t moment) {
    std::tm tm{};
    localtime_s(&tm, &moment);
    return tm;
}

std::unique_ptr<DateTimeFormatter> UserDateTimeFormatter() { return std::make_unique<WindowsFormatter>(); }
