#include "core/exchange/PaymentOrder.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/exchange/ByteScan.h"
#include "core/exchange/DocumentScan.h"
#include "core/exchange/OrderFields.h"

#include <iterator>

namespace {
constexpr char kNumeroSign = '\xB9';   // №
constexpr char kCapitalYo = '\xA8';    // Ё
constexpr char kSmallYo = '\xB8';      // ё
constexpr char kCapitalIe = '\xC5';    // Е
constexpr char kSmallIe = '\xE5';      // е
}  // namespace

void ConvertCharsInPlace(std::string& text) {
    char* p = text.data();
    const std::size_t n = text.size();
    auto convert = [](char& c) {
        if (c == kNumeroSign)
            c = 'N';
        else if (c == kCapitalYo)
            c = kCapitalIe;
        else if (c == kSmallYo)
            c = kSmallIe;
    };
    // Eight bytes at a time, looking closer only at words holding one of the three.
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t word = bytescan::Load(p + i);
        if (bytescan::HasByte(word, 0xB9) | bytescan::HasByte(word, 0xA8) | bytescan::HasByte(word, 0xB8))
            for (std::size_t j = i; j < i + 8; ++j) convert(p[j]);
    }
    for (; i < n; ++i) convert(p[i]);
}

std::string ConvertChars(std::string_view text) {
    std::string out(text);
    ConvertCharsInPlace(out);
    return out;
}

namespace {

// count characters of text from the 0-based position, fewer (or none) where text is shorter.
std::string_view Copy(std::string_view text, std::size_t position, std::size_t count) {
    return position >= text.size() ? std::string_view() : text.substr(position, count);
}

}  // namespace

std::size_t StoreDate(std::string_view value, char (&kept)[8]) {
    std::size_t length = 0;
    for (const std::string_view part : {Copy(value, 0, 2), Copy(value, 3, 2), Copy(value, 6, 4)})
        for (const char c : part) kept[length++] = c;
    return length;
}

std::string ShownDate(std::string_view docDate) {
    std::string date(Copy(docDate, 0, 2));
    date += '.';
    date.append(Copy(docDate, 2, 2));
    date += '.';
    date.append(Copy(docDate, 4, 4));
    return date;
}

namespace {

// Stores the value after a row's key as the row says it is kept.
void StoreValue(const OrderField& target, std::string_view value, TPaymentOrder& order) {
    std::string& field = order.*target.member;
    if (target.cut == ValueCut::Date) {
        char kept[8];
        field.assign(kept, StoreDate(value, kept));
    } else {
        field.assign(value);
        if (target.cut == ValueCut::Substituted) ConvertCharsInPlace(field);
    }
}

// What every parsed order holds whatever its lines say, in 1251.
const std::vector<std::pair<std::string TPaymentOrder::*, std::string>>& ParsedValues() {
    static const auto values = [] {
        std::vector<std::pair<std::string TPaymentOrder::*, std::string>> out;
        for (const OrderField& field : kOrderFields)
            if (field.parsedValue) out.emplace_back(field.member, Win1251(field.parsedValue));
        return out;
    }();
    return values;
}

}  // namespace

TPaymentOrder ParseOrder(const ImportLines& lines, const DocumentLayout& layout, int docIndex) {
    TPaymentOrder order;
    ReadOrder(lines, layout, docIndex, order);
    return order;
}

void ReadOrder(const ImportLines& lines, const DocumentLayout& layout, int docIndex, TPaymentOrder& order) {
    if (docIndex < 0 || static_cast<std::size_t>(docIndex) >= layout.documents.size()) throw IndexError(docIndex);
    const DocumentRange& document = layout.documents[static_cast<std::size_t>(docIndex)];
    if (document.last >= lines.Count()) throw IndexError(static_cast<long long>(document.last));
    // The values the scan found, as views into the lines; a field whose key
    // the document lacks gets an empty one and is emptied, as in a fresh order.
    const DocumentValues values = ValuesOfDocument(lines, document);
    for (std::size_t row = 0; row < std::size(kOrderFields); ++row) {
        const OrderField& field = kOrderFields[row];
        if (!field.member) continue;
        if (field.key)
            StoreValue(field, values.fields[row], order);
        else
            (order.*field.member).clear();
    }
    // Every document has its section line, so every parsed order has scanned a line.
    for (const auto& [member, value] : ParsedValues()) order.*member = value;
}
