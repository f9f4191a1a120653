#include "core/sentorders/SentOrderKey.h"

#include "core/base/Trim.h"
#include "core/exchange/DocumentScan.h"
#include "core/exchange/PaymentOrder.h"

#include <algorithm>

namespace {

// The value as the bank record writes it.
void AppendAsRecorded(std::string& key, std::string_view value) {
    const std::size_t from = key.size();
    key.append(TrimmedControls(value));
    std::replace(key.begin() + static_cast<std::ptrdiff_t>(from), key.end(), ';', ',');
}

template <auto member>
void AppendField(std::string& key, const OrderValues& values) {
    constexpr std::size_t row = RowOf(member);
    static_assert(row < kOrderFieldCount);
    if constexpr (kOrderFields[row].cut == ValueCut::Date) {
        char kept[8];  // the record writes the date as the order keeps it, ddmmyyyy
        AppendAsRecorded(key, std::string_view(kept, StoreDate(values[row], kept)));
    } else if constexpr (kOrderFields[row].cut == ValueCut::Substituted) {
        AppendAsRecorded(key, ConvertChars(values[row]));  // № as N, Ё as Е, as the record writes it
    } else {
        AppendAsRecorded(key, values[row]);
    }
}

void AppendKey(std::string& key, const OrderValues& values) {
    using O = TPaymentOrder;
    AppendField<&O::Number>(key, values);
    key += ';';
    AppendField<&O::DocDate>(key, values);
    key += ';';
    AppendField<&O::Amount>(key, values);
    key += ';';
    AppendField<&O::PayerAccount>(key, values);
    key += ';';
    AppendField<&O::PayeeAccount>(key, values);
    key += ';';
    AppendField<&O::PayeeInn>(key, values);
}

}  // namespace

std::string SentOrderKey(const OrderValues& values) {
    std::string key;
    key.reserve(96);
    AppendKey(key, values);
    return key;
}

std::string SentOrderEntry(const OrderValues& values) {
    std::string entry;
    entry.reserve(144);
    AppendField<&TPaymentOrder::PayeeName>(entry, values);
    entry += ';';
    AppendKey(entry, values);
    return entry;
}

std::string_view PayeeOfEntry(std::string_view entry) { return entry.substr(0, entry.find(';')); }

std::string_view KeyOfEntry(std::string_view entry) {
    const std::size_t cut = entry.find(';');
    return cut == std::string_view::npos ? std::string_view() : entry.substr(cut + 1);
}

void ForEachSentOrderEntry(const ImportLines& lines, const DocumentLayout& layout,
                           const std::function<bool(int)>& written,
                           const std::function<void(std::string_view entry)>& take) {
    for (std::size_t k = 0; k < layout.documents.size(); ++k)
        if (written(static_cast<int>(k))) take(SentOrderEntry(ValuesOfDocument(lines, layout.documents[k]).fields));
}

std::vector<std::string> SentOrderEntries(const ImportLines& lines, const DocumentLayout& layout,
                                          const std::function<bool(int)>& written) {
    std::vector<std::string> entries;
    ForEachSentOrderEntry(lines, layout, written, [&entries](std::string_view entry) { entries.emplace_back(entry); });
    return entries;
}
