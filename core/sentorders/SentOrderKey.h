#pragma once
// An order as the journal of orders sent tells it from the others: its
// number, date, amount, payer's account, payee's account and payee's INN,
// each as the bank record writes it (trimmed, a ";" in it as ","), joined by
// ";" in that order. The orders of a run are written to the journal as these
// keys, and a loaded document counts as sent before when its key is there.
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/DocumentValues.h"
#include "core/exchange/ImportLines.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kSentOrderKeyFields = 6;

// The key of a document from its values (ValuesOfDocument).
std::string SentOrderKey(const OrderValues& values);

// Hands the key of each document a run wrote (written(k): document k went to
// the bank file) to take, in file order.
void ForEachSentOrderKey(const ImportLines& lines, const DocumentLayout& layout, const std::function<bool(int)>& written,
                         const std::function<void(std::string_view key)>& take);
// The same keys at hand.
std::vector<std::string> SentOrderKeys(const ImportLines& lines, const DocumentLayout& layout,
                                       const std::function<bool(int)>& written);
