#include "core/exchange/PaymentOrder.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/exchange/ByteScan.h"
#include "core/exchange/LineKeys.h"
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

// The keys of the field table, numbered by their row.
const KeyTable& OrderKeys() {
    static const KeyTable table(OrderFieldKeys());
    return table;
}

// The length of each row's key in 1251 (0 for a row without one).
const std::array<std::size_t, std::size(kOrderFields)>& KeyLengths() {
    static const auto lengths = [] {
        std::array<std::size_t, std::size(kOrderFields)> out{};
        for (std::size_t row = 0; row < out.size(); ++row)
            if (kOrderFields[row].key) out[row] = Win1251(kOrderFields[row].key).size();
        return out;
    }();
    return lengths;
}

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

// The document's lines looked up one by one, the later of two lines with one key winning.
void ReadLineByLine(const ImportLines& lines, const DocumentRange& document, TPaymentOrder& order) {
    const KeyTable& keys = OrderKeys();
    for (std::size_t i = document.first; i <= document.last; ++i) {
        const std::string_view line = lines.LineUnchecked(i);
        const std::string_view key = LineKey(line);
        const int row = keys.Find(key);
        if (row != KeyTable::kNone) StoreValue(kOrderFields[row], line.substr(key.size()), order);
    }
}

// The lines the scan found for each row, taken straight. The rows do not
// come in the order of their lines, and a document read long after the load
// is no longer in the cache: it is fetched whole first, in one go.
void ReadIndexedLines(const ImportLines& lines, const DocumentRange& document, TPaymentOrder& order) {
    lines.Prefetch(document.first, document.last);
    const auto& keyLengths = KeyLengths();
    for (std::size_t row = 0; row < std::size(kOrderFields); ++row) {
        const std::uint8_t offset = document.fieldLines[row];
        if (offset == kNoFieldLine || !kOrderFields[row].key) continue;
        const std::string_view line = lines.LineUnchecked(document.first + offset);
        StoreValue(kOrderFields[row], line.substr(keyLengths[row]), order);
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
    // A field whose key the document lacks is empty, as in a fresh order.
    for (const OrderField& field : kOrderFields)
        if (field.member) (order.*field.member).clear();
    if (document.fieldsIndexed)
        ReadIndexedLines(lines, document, order);
    else
        ReadLineByLine(lines, document, order);
    // Every document has its section line, so every parsed order has scanned a line.
    for (const auto& [member, value] : ParsedValues()) order.*member = value;
}
