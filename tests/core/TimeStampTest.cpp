#include "core/logging/TimeStamp.h"

#include <gtest/gtest.h>

namespace {

struct StampCase {
    LocalDateTime when;
    const char* dateFormat;
    const char* timeFormat;
    const char* expected;
};

TEST(TimeStamp, FollowsTheLocaleFormatsAndDropsMidnight) {
    const StampCase cases[] = {
        // Russian formats
        {{2003, 9, 8, 14, 5, 9}, "%d.%m.%Y", "%T", "08.09.2003 14:05:09"},
        {{2003, 9, 8, 0, 0, 0}, "%d.%m.%Y", "%T", "08.09.2003"},
        {{2003, 9, 8, 0, 0, 1}, "%d.%m.%Y", "%T", "08.09.2003 00:00:01"},
        {{2003, 9, 8, 0, 1, 0}, "%d.%m.%Y", "%T", "08.09.2003 00:01:00"},
        // the C locale's formats
        {{2026, 12, 20, 9, 30, 0}, "%m/%d/%y", "%H:%M:%S", "12/20/26 09:30:00"},
        {{2026, 12, 20, 0, 0, 0}, "%m/%d/%y", "%H:%M:%S", "12/20/26"},
    };
    for (const auto& c : cases) {
        const StrftimeFormatter formatter(c.dateFormat, c.timeFormat);
        EXPECT_EQ(FormatTimeStamp(c.when, formatter), c.expected);
    }
}

}  // namespace
