// Amounts in whole kopecks: what reads as an amount, and sums that stay exact
// where a double would not.
#include "core/checks/Amounts.h"

#include "core/base/Cp1251.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(Amounts, WhatReadsAsAnAmount) {
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"15400.00", 1540000},
        {"12500", 1250000},
        {"0.5", 50},
        {"0.05", 5},
        {"0", 0},
        {"999999999999999.99", 99999999999999999},
        {"1000000000000000", std::nullopt},  // sixteen digits of roubles
        {"", std::nullopt},
        {"12 500.00", std::nullopt},
        {"1500,00", std::nullopt},
        {"1500.", std::nullopt},
        {".50", std::nullopt},
        {"1500.001", std::nullopt},
        {"-15.00", std::nullopt},
        {"+15.00", std::nullopt},
        {"1.2.3", std::nullopt},
        {"15e3", std::nullopt},
    };
    for (const auto& [text, kopecks] : cases) EXPECT_EQ(KopecksOf(text), kopecks) << text;
}

TEST(Amounts, SumsAreExact) {
    KopeckSum tenths;
    for (int i = 0; i < 10; ++i) tenths.Add(*KopecksOf("0.10"));  // 0.1 has no exact double
    EXPECT_EQ(tenths.Text(), "1,00");

    KopeckSum huge;  // beyond what 64 bits of kopecks hold
    for (int i = 0; i < 1000; ++i) huge.Add(*KopecksOf("999999999999999.99"));
    EXPECT_EQ(Cp1251ToUtf8(huge.Text()), "999\u00A0999\u00A0999\u00A0999\u00A0999\u00A0990,00");
    huge.Add(1);
    EXPECT_EQ(Cp1251ToUtf8(huge.Text()), "999\u00A0999\u00A0999\u00A0999\u00A0999\u00A0990,01");
}

// The groups are held together by a no-break space, so that no line of a
// message or of the register breaks inside an amount.
TEST(Amounts, TextGroupsRoublesInThrees) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0,00"},         {5, "0,05"},           {100, "1,00"},          {100000, "1\u00A0000,00"},
        {99999, "999,99"},   {12345678, "123\u00A0456,78"}, {100000000000, "1\u00A0000\u00A0000\u00A0000,00"},
    };
    for (const auto& [kopecks, text] : cases) {
        KopeckSum sum;
        sum.Add(kopecks);
        EXPECT_EQ(Cp1251ToUtf8(sum.Text()), text) << kopecks;
        EXPECT_EQ(Cp1251ToUtf8(AmountText(kopecks)), text) << kopecks;
    }
}

}  // namespace
