#pragma once
// A record of the bank's import file: one line per payment order, 34 fields,
// each followed by ";". No field may shift the ones behind it, so a ";" in a
// value is written as ",", and every value is trimmed (core/base/Trim.h).
#include "core/exchange/PaymentOrder.h"

#include <string>
#include <string_view>

// The bank's format: the fields that the field table does not fill
// (kRecordFieldsFromOrder, OrderFields.h) are "0" to the last.
inline constexpr int kBankRecordFields = 34;

// The record of an order, without its line end.
std::string BuildBankRecord(const TPaymentOrder& order);

// The same appended to out, for runs that write many records.
void AppendBankRecord(std::string& out, const TPaymentOrder& order);
