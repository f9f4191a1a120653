// The user's date and time formats and the local time on POSIX systems: the
// C library's locale, as the environment sets it.
#include "core/logging/ClockPlatform.h"
#include "core/logging/TimeStamp.h"

#include <clocale>
#include <langinfo.h>

std::tm LocalTimeOf(std::time_t moment) {
    std::tm tm{};
    localtime_r(&moment, &tm);
    return tm;
}

std::unique_ptr<DateTimeFormatter> UserDateTimeFormatter() {
    std::setlocale(LC_ALL, "");
    return std::make_unique<StrftimeFormatter>(nl_langinfo(D_FMT), nl_langinfo(T_FMT));
}
