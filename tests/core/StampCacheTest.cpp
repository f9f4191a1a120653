#include "core/logging/StampCache.h"

#include <gtest/gtest.h>

namespace {

TEST(StampCache, FormatsOncePerSecondOfTheClock) {
    long long second = 100;
    int formatted = 0;
    const auto stamp = StampOncePerSecond([&] { return "t" + std::to_string(++formatted); }, [&] { return second; });
    EXPECT_EQ(stamp(), "t1");
    EXPECT_EQ(stamp(), "t1");
    second = 101;
    EXPECT_EQ(stamp(), "t2");
    EXPECT_EQ(stamp(), "t2");
    second = 99;  // the clock set back is a new second too
    EXPECT_EQ(stamp(), "t3");
    EXPECT_EQ(formatted, 3);
}

}  // namespace
