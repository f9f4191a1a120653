// Numbers as the user reads them: groups of three joined by a no-break space,
// money with a decimal comma, "№" held to its number.
#include "core/base/Cp1251.h"
#include "core/base/NumberText.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(NumberText, CountsAreGroupedByThousandsWithANoBreakSpace) {
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1\u00A0000"},
        {3000, "3\u00A0000"},
        {48213, "48\u00A0213"},
        {1234567, "1\u00A0234\u00A0567"},
        {-1500, "-1\u00A0500"},
        {LLONG_MIN, "-9\u00A0223\u00A0372\u00A0036\u00A0854\u00A0775\u00A0808"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(Cp1251ToUtf8(CountText(n)), text) << n;
    EXPECT_EQ(CountText(48213), "48\xA0" "213");  // the 1251 byte of the no-break space
}

TEST(NumberText, MoneyFromItsKopecks) {
    const std::pair<const char*, const char*> cases[] = {
        {"5", "0,05"}, {"50", "0,50"}, {"100", "1,00"}, {"1540000", "15\u00A0400,00"},
        {"41587567", "415\u00A0875,67"},
    };
    for (const auto& [kopecks, text] : cases) EXPECT_EQ(Cp1251ToUtf8(MoneyText(kopecks)), text) << kopecks;
    // A line of the log writes it in plain digits.
    EXPECT_EQ(MoneyTextInLog("41587567"), "415875,67");
    EXPECT_EQ(MoneyTextInLog("5"), "0,05");
}

TEST(NumberText, TheNumberSignIsHeldToItsNumber) {
    EXPECT_EQ(Cp1251ToUtf8(NumberSignBefore("105")), "№\u00A0105");
}

}  // namespace
