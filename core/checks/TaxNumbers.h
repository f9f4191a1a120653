#pragma once
// The taxpayer's numbers of the tax service's order of 29.06.2012
// N ММВ-7-6/435@: the INN, ten digits for an organisation and twelve for a
// person, whose last digit (the last two for a person) are check digits; and
// the KPP, nine characters: the tax office (4 digits), the reason for the
// registration (2 digits or capital Latin letters) and a number (3 digits).
// Neither begins with "00", since no tax office has that code.
#include <string>
#include <string_view>

// Ten or twelve digits, not beginning with "00".
bool IsInnShape(std::string_view inn);

// The check digits of an INN of the right shape add up.
bool InnCheckDigitsMatch(std::string_view inn);

// The first nine (organisation) or ten (person) digits with the check digits
// that belong to them; what the tax office assigns.
std::string WithInnCheckDigits(std::string_view leadingDigits);

// Nine characters as above.
bool IsKppShape(std::string_view kpp);
