#include "core/checks/BankAccounts.h"

namespace {

constexpr std::size_t kBicLength = 9;
constexpr std::size_t kAccountLength = 20;
constexpr std::size_t kCurrencyLetterPlace = 5;  // the 6th character
constexpr std::size_t kKeyPlace = 8;             // the 9th character

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
    for (const char c : text)
        if (!IsDigit(c)) return false;
    return true;
}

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

int DigitAt(std::string_view account, std::size_t place) {
    const char c = account[place];
    return IsDigit(c) ? c - '0' : CurrencyLetterDigit(c);
}

// The last digit of the weighted sum of bankPart and account, the key's place counted as key.
int KeySum(std::string_view bankPart, std::string_view account, int key) {
    static const int kWeights[] = {7, 1, 3};
    int sum = 0;
    for (std::size_t i = 0; i < 3; ++i) sum += (bankPart[i] - '0') * kWeights[i % 3];
    for (std::size_t i = 0; i < kAccountLength; ++i) {
        const int digit = i == kKeyPlace ? key : DigitAt(account, i);
        sum += digit * kWeights[(i + 3) % 3];
    }
    return sum % 10;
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
        if (!IsDigit(account[i]) && !(i == kCurrencyLetterPlace && CurrencyLetterDigit(account[i]) >= 0)) return false;
    return true;
}

std::string AccountBankPart(std::string_view bic) {
    return KindOfBic(bic) == BicKind::CreditInstitution ? std::string(bic.substr(6, 3)) : CorrAccountBankPart(bic);
}

std::string CorrAccountBankPart(std::string_view bic) { return "0" + std::string(bic.substr(4, 2)); }

bool ControlKeyMatches(std::string_view bankPart, std::string_view account) {
    if (!IsBankPart(bankPart) || !IsAccountNumber(account) || !IsDigit(account[kKeyPlace])) return false;
    return KeySum(bankPart, account, account[kKeyPlace] - '0') == 0;
}

std::string WithControlKey(std::string_view bankPart, std::string_view account) {
    std::string keyed(account);
    if (!IsBankPart(bankPart) || !IsAccountNumber(account)) return keyed;
    // The key's weight at the 9th place is 3, so the key is 3 × (the last digit of the sum without it).
    keyed[kKeyPlace] = static_cast<char>('0' + KeySum(bankPart, account, 0) * 3 % 10);
    return keyed;
}
