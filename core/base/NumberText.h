#pragma once
// Numbers as the user reads them in every message, status line and register
// (1251): the digits in groups of three joined by a no-break space, so that
// a line never breaks inside a number ("48 213", "3 000"), and money with a
// decimal comma and its kopecks ("415 875,67"). The log alone writes its
// numbers in plain digits, as its fixed lines have them.
#include <string>
#include <string_view>

// The no-break space of 1251: between the groups of a number, and after "№".
inline constexpr char kNoBreakSpace = '\xA0';

// "48213" as "48 213": decimal digits grouped by three from the right.
std::string GroupedDigits(std::string_view digits);

// A count or a size: 3000 as "3 000", -1500 as "-1 500".
std::string CountText(long long n);

// An amount of money from its kopecks written as decimal digits, at least
// three of them ("1540000", "005"): "15 400,00", "0,05".
std::string MoneyText(std::string_view kopeckDigits);
// The same for a line of the log, in plain digits: "15400,00".
std::string MoneyTextInLog(std::string_view kopeckDigits);

// "№ 105", the sign held to its number.
std::string NumberSignBefore(std::string_view number);
