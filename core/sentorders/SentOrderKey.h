#pragma once
// An order as the journal of orders sent tells it from the others: its
// number, date, amount, payer's account, payee's account and payee's INN,
// each as the bank record writes it (trimmed, a ";" in it as ","), joined by
// ";" in that order. A loaded document counts as sent before when its key is
// in the journal. The journal writes an order as its entry: the payee's name
// as the bank record writes it (a ";" in it as ","), ";", then the key.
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

// The entry of a document from its values: "ООО \"Альфа\";105;19122026;…".
std::string SentOrderEntry(const OrderValues& values);
// The two parts of an entry: its payee's name, and its key (the rest).
std::string_view PayeeOfEntry(std::string_view entry);
std::string_view KeyOfEntry(std::string_view entry);

// Hands the entry of each document a run wrote (written(k): document k went
// to the bank file) to take, in file order.
void ForEachSentOrderEntry(const ImportLines& lines, const DocumentLayout& layout,
                           const std::function<bool(int)>& written,
                           const std::function<void(std::string_view entry)>& take);
// The same entries at hand.
std::vector<std::string> SentOrderEntries(const ImportLines& lines, const DocumentLayout& layout,
                                          const std::function<bool(int)>& written);
