#pragma once
// Bank identification codes and account numbers, and the control key that
// ties an account to its bank: the Bank of Russia's "Порядок расчета
// контрольного ключа в номере лицевого счета" of 08.09.1997 N 515. Three
// digits taken from the BIC and the 20 characters of the account, with the
// key's own place (the 9th) counted as it stands, weighted 7, 1, 3 over and
// over, give a sum whose last digit is 0.
//
// Which three digits: an account in a credit institution takes digits 7-9 of
// its BIC; an account opened in a division of the Bank of Russia (a BIC whose
// digits 7-9 are 000, 001 or 002) and every correspondent account, which a
// bank holds there, take "0" and digits 5-6. The single treasury account
// (40102...) that stands in the correspondent-account field of a treasury
// division's BIC is an account in the Bank of Russia as well, and follows the
// same rule. Treasury accounts (03...) are accounts in the Federal Treasury,
// not in a bank: no public rule gives them a key that real numbers bear out,
// so their 9th digit is not checked.
#include "core/exchange/TreasuryAccounts.h"

#include <string>
#include <string_view>

enum class BicKind {
    CreditInstitution,  // "04", digits 7-9 from 050 up: a bank or its branch
    BankOfRussia,       // "04", digits 7-9 000, 001 or 002: a division of the Bank of Russia
    Treasury,           // any other: a division of the Federal Treasury (00..., 01...)
};

// Nine digits.
bool IsBic(std::string_view bic);

// What kind of participant a BIC names; bic must be nine digits.
BicKind KindOfBic(std::string_view bic);

// Twenty characters, all digits but the 6th, which may also be one of the
// letters that stand for a clearing currency (А В С Е Н К М Р Т Х).
bool IsAccountNumber(std::string_view account);


// The three digits that go before an account in the key's sum.
struct BankPart {
    char digits[3];
    operator std::string_view() const { return {digits, 3}; }
};

// The bank part of an account in the bank with that BIC, and of the bank's
// correspondent account; bic must be nine digits.
BankPart AccountBankPart(std::string_view bic);
BankPart CorrAccountBankPart(std::string_view bic);

// The key of account (an account number) with bankPart (three digits) adds up.
bool ControlKeyMatches(std::string_view bankPart, std::string_view account);

// The same for an account whose shape is known to be an account number's
// (IsAccountNumber), as the checks know it, having looked once.
bool ControlKeyOfAccountNumberMatches(std::string_view bankPart, std::string_view accountNumber);

// The account with its 9th character replaced by the key that makes it add
// up with bankPart: what a bank computes when it opens an account.
std::string WithControlKey(std::string_view bankPart, std::string_view account);
