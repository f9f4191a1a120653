#include "core/exchange/PaymentOrder.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/exchange/ByteScan.h"
#include "core/exchange/DocumentValues.h"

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

std::string StoredDate(std::string_view value) {
    char kept[8];
    return std::string(kept, StoreDate(value, kept));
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
    if (docIndex < 0 || static_cast<std::size_t>(docIndex) >= layout.documents.size()) throw IndexError(docIndex);
    const DocumentValues values = ReadDocumentValues(lines, layout.documents[static_cast<std::size_t>(docIndex)]);
    TPaymentOrder order;
    for (std::size_t row = 0; row < kOrderFieldCount; ++row) {
        const OrderField& source = kOrderFields[row];
        if (!source.key) continue;
        std::string& field = order.*source.member;
        const std::string_view value = values.fields[row];
        if (source.cut == ValueCut::Date) {
            field = StoredDate(value);
        } else {
            field.assign(value);
            if (source.cut == ValueCut::Substituted) ConvertCharsInPlace(field);
        }
    }
    // Every document has its section line, so every parsed order has scanned a line.
    for (const auto& [member, value] : ParsedValues()) order.*member = value;
    return order;
}
