#include "core/base/NumberText.h"

#include "core/base/Cp1251.h"

std::string GroupedDigits(std::string_view digits) {
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += kNoBreakSpace;
        grouped += digits[i];
    }
    return grouped;
}

std::string CountText(long long n) {
    // The magnitude as unsigned, so that the least long long has one as well.
    const unsigned long long magnitude = n < 0 ? 0ULL - static_cast<unsigned long long>(n)
                                               : static_cast<unsigned long long>(n);
    return (n < 0 ? "-" : "") + GroupedDigits(std::to_string(magnitude));
}

namespace {

std::string Money(std::string_view kopeckDigits, bool grouped) {
    std::string digits(kopeckDigits);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    const std::size_t roubles = digits.size() - 2;
    const std::string_view whole = std::string_view(digits).substr(0, roubles);
    return (grouped ? GroupedDigits(whole) : std::string(whole)) + "," + digits.substr(roubles);
}

}  // namespace

std::string MoneyText(std::string_view kopeckDigits) { return Money(kopeckDigits, true); }

std::string MoneyTextInLog(std::string_view kopeckDigits) { return Money(kopeckDigits, false); }

std::string NumberSignBefore(std::string_view number) {
    return Win1251("№") + kNoBreakSpace + std::string(number);
}
