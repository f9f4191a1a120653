#include "core/exchange/PaymentOrder.h"

#include "core/exchange/ByteScan.h"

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

std::string StoredDate(std::string_view value) {
    std::string date(Copy(value, 0, 2));
    date.append(Copy(value, 3, 2));
    date.append(Copy(value, 6, 4));
    return date;
}

std::string ShownDate(std::string_view docDate) {
    std::string date(Copy(docDate, 0, 2));
    date += '.';
    date.append(Copy(docDate, 2, 2));
    date += '.';
    date.append(Copy(docDate, 4, 4));
    return date;
}
