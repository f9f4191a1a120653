#include "core/sentorders/SentOrderKey.h"

#include "core/base/Trim.h"
#include "core/exchange/DocumentScan.h"
#include "core/exchange/PaymentOrder.h"

namespace {

// The value as the bank record writes it.
void AppendAsRecorded(std::string& key, std::string_view value) {
    for (const char c : TrimmedControls(value)) key += c == ';' ? ',' : c;
}

template <auto member>
void AppendField(std::string& key, const OrderValues& values) {
    constexpr std::size_t row = RowOf(member);
    static_assert(row < kOrderFieldCount);
    if constexpr (kOrderFields[row].cut == ValueCut::Date) {
        char kept[8];  // the record writes the date as the order keeps it, ddmmyyyy
        AppendAsRecorded(key, std::string_view(kept, StoreDate(values[row], kept)));
    } else {
        static_assert(kOrderFields[row].cut == ValueCut::AsIs, "the record writes a substituted value otherwise");
        AppendAsRecorded(key, values[row]);
    }
}

}  // namespace

std::string SentOrderKey(const OrderValues& values) {
    using O = TPaymentOrder;
    std::string key;
    key.reserve(96);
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
    return key;
}

void ForEachSentOrderKey(const ImportLines& lines, const DocumentLayout& layout, const std::function<bool(int)>& written,
                         const std::function<void(std::string_view key)>& take) {
    for (std::size_t k = 0; k < layout.documents.size(); ++k)
        if (written(static_cast<int>(k))) take(SentOrderKey(ValuesOfDocument(lines, layout.documents[k]).fields));
}

std::vector<std::string> SentOrderKeys(const ImportLines& lines, const DocumentLayout& layout,
                                       const std::function<bool(int)>& written) {
    std::vector<std::string> keys;
    ForEachSentOrderKey(lines, layout, written, [&keys](std::string_view key) { keys.emplace_back(key); });
    return keys;
}
