#pragma once
// Requisites are written in decimal digits: telling them and reading them.
#include <cstdint>
#include <string_view>

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline bool AllDigits(std::string_view text) {
    for (const char c : text)
        if (!IsDigit(c)) return false;
    return true;
}

// The number the digits write; the caller has made sure they are digits and few enough.
inline std::int64_t DigitsValue(std::string_view digits) {
    std::int64_t n = 0;
    for (const char c : digits) n = n * 10 + (c - '0');
    return n;
}
