// Account numbers against their bank's BIC, on real, public numbers: the
// examples printed in the Bank of Russia's rule N 515 itself, the BIC and
// correspondent account of large banks as they publish them, and the
// treasury's requisites for taxes. Every one must pass (an alarm on a good
// account teaches the accountant to ignore alarms), and every one with any
// single digit changed must fail.
#include "core/checks/BankAccounts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Held { InTheBank, AsCorrAccount };

struct PublicAccount {
    const char* whose;
    const char* bic;
    const char* account;
    Held held;
};

// clang-format off
const PublicAccount kPublicAccounts[] = {
    // The rule's appendix: example 1, a bank's correspondent account in its RKC (BIC 049805000, number "005").
    {"N 515, example 1",                 "049805746", "30101810800000000746", Held::AsCorrAccount},
    // Example 2: an account of a client of the RKC itself.
    {"N 515, example 2",                 "049805000", "40102810100000010001", Held::InTheBank},
    // Example 3: an account of a client of the bank (number "746").
    {"N 515, example 3",                 "049805746", "40602810700000000025", Held::InTheBank},
    // Example 4: a clearing currency, the letter В in the 6th place counting as 1.
    {"N 515, example 4",                 "044541312", "30114\xC2" "84600000000501", Held::InTheBank},
    {"ПАО Сбербанк",                     "044525225", "30101810400000000225", Held::AsCorrAccount},
    {"Банк ВТБ (ПАО)",                   "044525187", "30101810700000000187", Held::AsCorrAccount},
    {"АО \"Альфа-Банк\"",                "044525593", "30101810200000000593", Held::AsCorrAccount},
    {"АО \"ТБанк\"",                     "044525974", "30101810145250000974", Held::AsCorrAccount},
    {"Банк ГПБ (АО)",                    "044525823", "30101810200000000823", Held::AsCorrAccount},
    {"АО \"Райффайзенбанк\"",            "044525700", "30101810200000000700", Held::AsCorrAccount},
    {"ПАО \"Промсвязьбанк\"",            "044525555", "30101810400000000555", Held::AsCorrAccount},
    {"АО \"Россельхозбанк\"",            "044525111", "30101810200000000111", Held::AsCorrAccount},
    {"Северо-Западный банк Сбербанка",   "044030653", "30101810500000000653", Held::AsCorrAccount},
    // The single treasury account in the correspondent-account field of a treasury division's BIC.
    {"Казначейство России (ФНС России)", "017003983", "40102810445370000059", Held::AsCorrAccount},
    {"УФК по г. Москве",                 "004525988", "40102810545370000003", Held::AsCorrAccount},
    {"УФК по Московской области",        "004525987", "40102810845370000004", Held::AsCorrAccount},
    {"УФК по г. Санкт-Петербургу",       "014030106", "40102810945370000005", Held::AsCorrAccount},
    {"УФК по Новосибирской области",     "015004950", "40102810445370000043", Held::AsCorrAccount},
};
// clang-format on

BankPart PartOf(const PublicAccount& a) {
    return a.held == Held::InTheBank ? AccountBankPart(a.bic) : CorrAccountBankPart(a.bic);
}

TEST(BankAccounts, EveryPublicAccountAddsUpWithItsBic) {
    for (const PublicAccount& a : kPublicAccounts) {
        EXPECT_TRUE(IsBic(a.bic)) << a.whose;
        EXPECT_TRUE(IsAccountNumber(a.account)) << a.whose;
        EXPECT_TRUE(ControlKeyMatches(PartOf(a), a.account)) << a.whose;
    }
}

TEST(BankAccounts, AnySingleDigitChangedInAnAccountFails) {
    for (const PublicAccount& a : kPublicAccounts) {
        for (std::size_t place = 0; place < 20; ++place) {
            const std::string account = a.account;
            if (account[place] < '0' || account[place] > '9') continue;
            for (char digit = '0'; digit <= '9'; ++digit) {
                if (digit == account[place]) continue;
                std::string changed = account;
                changed[place] = digit;
                EXPECT_FALSE(ControlKeyMatches(PartOf(a), changed)) << a.whose << ": " << changed;
            }
        }
    }
}

TEST(BankAccounts, AChangedDigitOfTheBicThatTheKeyUsesFails) {
    for (const PublicAccount& a : kPublicAccounts) {
        // An account in a bank takes BIC digits 7-9, a correspondent account "0" and digits 5-6.
        const bool ownNumber = a.held == Held::InTheBank && KindOfBic(a.bic) == BicKind::CreditInstitution;
        for (std::size_t place : ownNumber ? std::vector<std::size_t>{6, 7, 8} : std::vector<std::size_t>{4, 5}) {
            std::string bic = a.bic;
            bic[place] = bic[place] == '9' ? '0' : static_cast<char>(bic[place] + 1);
            const BankPart part = ownNumber ? AccountBankPart(bic) : CorrAccountBankPart(bic);
            EXPECT_FALSE(ControlKeyMatches(part, a.account)) << a.whose << ": BIC " << bic;
        }
    }
}

TEST(BankAccounts, TheKeyIsWhatTheRuleComputes) {
    for (const PublicAccount& a : kPublicAccounts) {
        std::string blank = a.account;
        blank[8] = '0';
        EXPECT_EQ(WithControlKey(PartOf(a), blank), a.account) << a.whose;
    }
}

TEST(BankAccounts, TheBicTellsWhoHoldsTheAccount) {
    EXPECT_EQ(KindOfBic("044525225"), BicKind::CreditInstitution);
    EXPECT_EQ(KindOfBic("049805000"), BicKind::BankOfRussia);
    EXPECT_EQ(KindOfBic("044525001"), BicKind::BankOfRussia);
    EXPECT_EQ(KindOfBic("044525002"), BicKind::BankOfRussia);
    EXPECT_EQ(KindOfBic("044525050"), BicKind::CreditInstitution);
    EXPECT_EQ(KindOfBic("017003983"), BicKind::Treasury);
    EXPECT_EQ(KindOfBic("004525988"), BicKind::Treasury);
    EXPECT_EQ(std::string_view(AccountBankPart("044525225")), "225");
    EXPECT_EQ(std::string_view(AccountBankPart("049805000")), "005");
    EXPECT_EQ(std::string_view(CorrAccountBankPart("044525225")), "025");
}

TEST(BankAccounts, ShapesOfBicsAndAccounts) {
    for (const char* bic : {"04452522", "0445252250", "04452522A", ""}) EXPECT_FALSE(IsBic(bic)) << bic;
    // The 6th place may hold a clearing currency's letter, Cyrillic or its Latin look-alike; no other place may.
    EXPECT_TRUE(IsAccountNumber("30114B84600000000501"));
    EXPECT_TRUE(IsAccountNumber("30114\xD5" "84600000000501"));  // Х
    EXPECT_FALSE(IsAccountNumber("30114\xC1" "84600000000501"));  // Б is no currency letter
    EXPECT_FALSE(IsAccountNumber("3011418460000000050B"));
    EXPECT_FALSE(IsAccountNumber("4070281030000000567"));
    EXPECT_FALSE(IsAccountNumber("407028103000000056789"));
    EXPECT_TRUE(IsTreasuryAccount("03100643000000018500"));
    EXPECT_FALSE(IsTreasuryAccount("40102810445370000059"));
}

}  // namespace
