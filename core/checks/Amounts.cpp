#include "core/checks/Amounts.h"

#include "core/base/NumberText.h"
#include "core/checks/Digits.h"

std::optional<std::int64_t> KopecksOf(std::string_view amount) {
    const std::size_t point = amount.find('.');
    const std::string_view roubles = amount.substr(0, point);
    const std::string_view kopecks = point == std::string_view::npos ? std::string_view() : amount.substr(point + 1);
    if (roubles.empty() || roubles.size() > kMaxRoubleDigits || !AllDigits(roubles)) return std::nullopt;
    if (point != std::string_view::npos && (kopecks.empty() || kopecks.size() > 2 || !AllDigits(kopecks)))
        return std::nullopt;
    const std::int64_t fraction = kopecks.empty() ? 0 : DigitsValue(kopecks) * (kopecks.size() == 1 ? 10 : 1);
    return DigitsValue(roubles) * 100 + fraction;
}

void KopeckSum::Add(std::int64_t kopecks) {
    const auto amount = static_cast<std::uint64_t>(kopecks < 0 ? 0 : kopecks);  // no amount is below zero
    high_ += amount / kLowLimit;
    low_ += amount % kLowLimit;
    if (low_ >= kLowLimit) {
        low_ -= kLowLimit;
        ++high_;
    }
}

std::string KopeckSum::Digits() const {
    std::string digits = std::to_string(low_);
    if (high_ > 0) digits = std::to_string(high_) + std::string(18 - digits.size(), '0') + digits;
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return digits;
}

std::string KopeckSum::Text() const { return MoneyText(Digits()); }

std::string AmountText(std::int64_t kopecks) {
    KopeckSum amount;
    amount.Add(kopecks);
    return amount.Text();
}
