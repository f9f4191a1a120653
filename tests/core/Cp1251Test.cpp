#include "core/base/Cp1251.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1251, LiteralsBecomeTheirBytes) {
    EXPECT_EQ(Win1251("Аяё№«»Ё"), "\xC0\xFF\xB8\xB9\xAB\xBB\xA8");
    EXPECT_EQ(Win1251("ASCII; 1.00"), "ASCII; 1.00");
    EXPECT_EQ(Win1251("日"), "?");
}

TEST(Cp1251, EveryByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Win1251(Cp1251ToUtf8(one)), one) << b;
    }
}

}  // namespace
