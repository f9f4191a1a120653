#include "core/exchange/LineKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LineKey, IsTheTextUpToTheFirstEqualsSignWithinFortyBytes) {
    EXPECT_EQ(LineKey("Sum=1=2"), "Sum=");
    EXPECT_EQ(LineKey("=x"), "=");
    EXPECT_EQ(LineKey("no sign"), "");
    EXPECT_EQ(LineKey(std::string(39, 'k') + "=v"), std::string(39, 'k') + "=");
    EXPECT_EQ(LineKey(std::string(40, 'k') + "=v"), "");
}

TEST(KeyTable, FindsEachKeyExactlyAndNothingElse) {
    // Keys of every shape the words take: shorter than a word, one to three words, longer than three.
    const std::vector<std::pair<std::string, int>> keys = {
        {"A=", 1},
        {"Amount=", 2},
        {"PayerAccount=", 3},
        {"PayerSettlementAccnt=", 4},
        {"PayerSettlementAccountOfTheBank=", 5},
        {"PayeeSettlementAccnt=", 6},
    };
    const KeyTable table(keys);
    for (const auto& [key, number] : keys) EXPECT_EQ(table.Find(key), number) << key;
    const char* const others[] = {
        "",
        "B=",
        "Amount",                             // without its sign
        "Amounts=",                           // one byte longer
        "PayerAccounT=",                      // the last word differs
        "PayerSettlemXntAccnt=",              // only the middle word differs
        "PayerSettlementAccountOfTheBanK=",   // only past the three words
        "PayerSettlementAccountOfTheBank==",  // one byte longer than the longest
    };
    for (const char* other : others) EXPECT_EQ(table.Find(other), KeyTable::kNone) << other;
}

TEST(KeyTable, RefusesWhatCannotBeAKey) {
    for (const std::string& bad : {std::string(), std::string("NoSign"), std::string("Two=Signs="),
                                   std::string(41, 'k') + "=", std::string("Twice=")}) {
        std::vector<std::pair<std::string, int>> keys = {{bad, 1}};
        if (bad == "Twice=") keys.push_back({bad, 2});
        EXPECT_THROW(KeyTable{keys}, std::logic_error) << bad;
    }
}

}  // namespace
