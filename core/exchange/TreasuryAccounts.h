#pragma once
// The Federal Treasury's accounts, which mark a payment to the budget: the
// load notes them in each document, and the checks hold the requisites of a
// payment to the treasury to them.
#include <string_view>

// A treasury account ("03…").
inline bool IsTreasuryAccount(std::string_view account) { return account.substr(0, 2) == "03"; }

// The single treasury account, the corr. account of a treasury's bank ("40102…").
inline bool IsSingleTreasuryAccount(std::string_view account) { return account.substr(0, 5) == "40102"; }
