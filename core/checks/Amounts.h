#pragma once
// Amounts of money in whole kopecks, never in floating point: read from an
// order's "Сумма=" value, summed exactly however many there are, and written
// for the user as "123 456,78" (NumberText.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// No amount has more digits before its point (a thousand trillion roubles).
inline constexpr std::size_t kMaxRoubleDigits = 15;

// The kopecks of an amount written as digits with at most two after a point
// ("1500", "1500.5", "1500.50"), or nothing for any other text.
std::optional<std::int64_t> KopecksOf(std::string_view amount);

// An exact sum of amounts: kept in two parts, so that it cannot overflow
// before some quintillion of roubles.
class KopeckSum {
public:
    void Add(std::int64_t kopecks);  // kopecks >= 0, as KopecksOf reads them
    bool IsZero() const { return high_ == 0 && low_ == 0; }
    // "123 456,78": roubles in groups of three joined by a no-break space, a
    // comma, two digits of kopecks.
    std::string Text() const;
    // The kopecks as plain decimal digits, at least three of them: "12345678", "005".
    std::string Digits() const;

private:
    static constexpr std::uint64_t kLowLimit = 1000000000000000000ull;  // 10^18 kopecks
    std::uint64_t high_ = 0;  // in units of kLowLimit
    std::uint64_t low_ = 0;   // below kLowLimit
};

// One amount as the user reads it: 1540000 kopecks as "15 400,00".
std::string AmountText(std::int64_t kopecks);
