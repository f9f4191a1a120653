// INN and KPP on the published INNs of large organisations, and the shapes
// the tax service's rules give both.
#include "core/checks/TaxNumbers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// clang-format off
const char* const kPublicInns[] = {
    "7707083893",  // ПАО Сбербанк
    "7702235133",  // Центральный банк Российской Федерации
    "7727406020",  // Межрегиональная инспекция ФНС по управлению долгом (payee of the single tax payment)
    "7736050003",  // ПАО "Газпром"
    "7708503727",  // ОАО "РЖД"
    "7710140679",  // АО "ТБанк"
};
// clang-format on

TEST(TaxNumbers, PublicInnsPassAndFailWithAnyOtherCheckDigit) {
    for (const std::string inn : kPublicInns) {
        EXPECT_TRUE(InnCheckDigitsMatch(inn)) << inn;
        for (char digit = '0'; digit <= '9'; ++digit) {
            if (digit == inn.back()) continue;
            std::string changed = inn;
            changed.back() = digit;
            EXPECT_FALSE(InnCheckDigitsMatch(changed)) << changed;
        }
    }
}

TEST(TaxNumbers, APersonsInnHasTwoCheckDigits) {
    // Ten digits of a person's INN, completed by the rule, pass; a change in either check digit fails.
    const std::string inn = WithInnCheckDigits("5001007322");
    ASSERT_EQ(inn, "500100732259");
    EXPECT_TRUE(InnCheckDigitsMatch(inn));
    EXPECT_FALSE(InnCheckDigitsMatch("500100732249"));
    EXPECT_FALSE(InnCheckDigitsMatch("500100732258"));
    // The first nine digits of an organisation's INN get the one check digit.
    EXPECT_EQ(WithInnCheckDigits("770708389"), "7707083893");
}

TEST(TaxNumbers, InnShapes) {
    EXPECT_TRUE(IsInnShape("7707083893"));
    EXPECT_TRUE(IsInnShape("500100732259"));
    for (const char* inn : {"", "0", "770708389", "77070838930", "7707O83893", "0007083893", "007708389312"})
        EXPECT_FALSE(IsInnShape(inn)) << inn;
}

TEST(TaxNumbers, KppShapes) {
    for (const char* kpp : {"770801001", "773001001", "7708AB001", "770850001"}) EXPECT_TRUE(IsKppShape(kpp)) << kpp;
    for (const char* kpp : {"", "0", "77080100", "7708010010", "7708ab001", "77A801001", "7708010A1", "007801001",
                            "7708\xC0\xC2" "001"})  // Cyrillic АВ
        EXPECT_FALSE(IsKppShape(kpp)) << kpp;
}

}  // namespace
