#include "core/checks/BankAccounts.h"

#include "core/checks/Digits.h"

namespace {

constexpr std::size_t kBicLength = 9;
constexpr std::size_t kAccountLength = 20;
constexpr std::size_t kCurrencyLetterPlace = 5;  // the 6th character
constexpr std::size_t kKeyPlace = 8;             // the 9th character

// The digit a clearing currency's letter counts as in the key, or -1. The
// rule names Cyrillic letters chosen to look like Latin ones, so a Latin
// look-alike, as a keyboard may give it, counts the same.
int CurrencyLetterDigit(char c) {
    static const char kCyrillic[] = "\xC0\xC2\xD1\xC5\xCD\xCA\xCC\xD0\xD2\xD5";  // А В С Е Н К М Р Т Х
    static const char kLatin[] = "ABCEHKMPTX";
    for (int digit = 0; digit < 10; ++digit)
        if (c == kCyrillic[digit] || c == kLatin[digit]) return digit;
    return -1;
}

// The last digit of the weighted sum of bankPart and account (both of their
// shapes), the key's place counted as key. The weights run 7, 1, 3 from the
// first digit of bankPart, so the account's start at 7 as well.
int KeySum(std::string_view bankPart, std::string_view account, int key) {
    static constexpr int kWeights[kAccountLength] = {7, 1, 3, 7, 1, 3, 7, 1, 3, 7, 1, 3, 7, 1, 3, 7, 1, 3, 7, 1};
    int sum = (bankPart[0] - '0') * 7 + (bankPart[1] - '0') + (bankPart[2] - '0') * 3;
    for (std::size_t i = 0; i < kAccountLength; ++i) sum += (account[i] - '0') * kWeights[i];
    // The currency letter and the key's place, counted as they stand above, are put right.
    const char letter = account[kCurrencyLetterPlace];
    if (!IsDigit(letter)) sum += (CurrencyLetterDigit(letter) - (letter - '0')) * kWeights[kCurrencyLetterPlace];
    sum += (key - (account[kKeyPlace] - '0')) * kWeights[kKeyPlace];
    return (sum % 10 + 10) % 10;
}

bool IsBankPart(std::string_view bankPart) { return bankPart.size() == 3 && AllDigits(bankPart); }

}  // namespace

bool IsBic(std::string_view bic) { return bic.size() == kBicLength && AllDigits(bic); }

BicKind KindOfBic(std::string_view bic) {
    if (bic.substr(0, 2) != "04") return BicKind::Treasury;
    const std::string_view institution = bic.substr(6, 3);
    return institution == "000" || institution == "001" || institution == "002" ? BicKind::BankOfRussia
                                                                                : BicKind::CreditInstitution;
}

bool IsAccountNumber(std::string_view account) {
    if (account.size() != kAccountLength) return false;
    for (std::size_t i = 0; i < kAccountLength; ++i)
        if (!IsDigit(account[i]) && i != kCurrencyLetterPlace) return false;
    return IsDigit(account[kCurrencyLetterPlace]) || CurrencyLetterDigit(account[kCurrencyLetterPlace]) >= 0;
}

BankPart AccountBankPart(std::string_view bic) {
    if (KindOfBic(bic) != BicKind::CreditInstitution) return CorrAccountBankPart(bic);
    return {{bic[6], bic[7], bic[8]}};
}

BankPart CorrAccountBankPart(std::string_view bic) { return {{'0', bic[4], bic[5]}}; }

bool ControlKeyMatches(std::string_view bankPart, std::string_view account) {
    return IsAccountNumber(account) && ControlKeyOfAccountNumberMatches(bankPart, account);
}

bool ControlKeyOfAccountNumberMatches(std::string_view bankPart, std::string_view accountNumber) {
    return IsBankPart(bankPart) && accountNumber.size() == kAccountLength &&
           KeySum(bankPart, accountNumber, accountNumber[kKeyPlace] - '0') == 0;
}

std::string WithControlKey(std::string_view bankPart, std::string_view account) {
    std::string keyed(account);
    if (!IsBankPart(bankPart) || !IsAccountNumber(account)) return keyed;
    // The key's weight at the 9th place is 3, so the key is 3 × (the last digit of the sum without it).
    keyed[kKeyPlace] = static_cast<char>('0' + KeySum(bankPart, account, 0) * 3 % 10);
    return keyed;
}
