#include "core/checks/TaxNumbers.h"

#include "core/checks/Digits.h"

namespace {

// The check digit of the digits before it: their sum weighted from the end
// of the weights, modulo 11, modulo 10.
char CheckDigit(std::string_view digits) {
    static const int kWeights[] = {3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
    constexpr std::size_t kCount = sizeof kWeights / sizeof kWeights[0];
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) sum += (digits[i] - '0') * kWeights[kCount - digits.size() + i];
    return static_cast<char>('0' + sum % 11 % 10);
}

}  // namespace

bool IsInnShape(std::string_view inn) {
    return (inn.size() == 10 || inn.size() == 12) && AllDigits(inn) && inn.substr(0, 2) != "00";
}

bool InnCheckDigitsMatch(std::string_view inn) {
    if (!IsInnShape(inn)) return false;
    if (inn.size() == 10) return CheckDigit(inn.substr(0, 9)) == inn[9];
    return CheckDigit(inn.substr(0, 10)) == inn[10] && CheckDigit(inn.substr(0, 11)) == inn[11];
}

std::string WithInnCheckDigits(std::string_view leadingDigits) {
    std::string inn(leadingDigits);
    if (!AllDigits(inn) || (inn.size() != 9 && inn.size() != 10)) return inn;
    const bool person = inn.size() == 10;
    inn += CheckDigit(inn);
    if (person) inn += CheckDigit(inn);
    return inn;
}

bool IsKppShape(std::string_view kpp) {
    if (kpp.size() != 9 || kpp.substr(0, 2) == "00") return false;
    for (std::size_t i = 0; i < kpp.size(); ++i) {
        const char c = kpp[i];
        const bool reasonPlace = i == 4 || i == 5;
        if (!IsDigit(c) && !(reasonPlace && c >= 'A' && c <= 'Z')) return false;
    }
    return true;
}
