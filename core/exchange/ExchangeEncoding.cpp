#include "core/exchange/ExchangeEncoding.h"

#include "core/base/Cp1251.h"

#include <algorithm>
#include <vector>

namespace {

// The keys looked for, as UTF-8 source text.
const char* const kEvidenceKeys[] = {"СекцияДокумент=", "КонецДокумента", "ВерсияФормата=", "Кодировка=",
                                     "Отправитель=",    "КонецФайла",     "Получатель1=",   "Плательщик1="};

// Only the start of a file is looked at for its keys: the header is there.
constexpr std::size_t kEvidenceWindow = 64 * 1024;

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() && bytes.compare(0, prefix.size(), prefix) == 0;
}

std::string ToCp866(const std::string& cp1251) {
    std::string out = cp1251;
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0xC0 && b <= 0xEF) c = static_cast<char>(b - 0x40);       // А..п
        else if (b >= 0xF0) c = static_cast<char>(b - 0x10);               // р..я
        else if (b == 0xA8) c = static_cast<char>(0xF0);                   // Ё
        else if (b == 0xB8) c = static_cast<char>(0xF1);                   // ё
    }
    return out;
}

struct Spellings {
    std::vector<std::string> cp1251, cp866, utf8;
};

const Spellings& EvidenceSpellings() {
    static const Spellings spellings = [] {
        Spellings s;
        for (const char* key : kEvidenceKeys) {
            s.utf8.emplace_back(key);
            s.cp1251.push_back(Win1251(key));
            s.cp866.push_back(ToCp866(Win1251(key)));
        }
        return s;
    }();
    return spellings;
}

std::size_t CountOccurrences(std::string_view text, const std::vector<std::string>& keys) {
    std::size_t count = 0;
    for (const std::string& key : keys)
        for (std::size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + key.size()))
            ++count;
    return count;
}

// All of it valid UTF-8, and some of it Cyrillic letters (two-byte sequences led by 0xD0 or 0xD1).
bool IsUtf8WithCyrillic(std::string_view bytes) {
    const bool cyrillic = bytes.find('\xD0') != std::string_view::npos || bytes.find('\xD1') != std::string_view::npos;
    return cyrillic && DecodeUtf8(bytes).broken == 0;
}

}  // namespace

ExchangeEncoding DetectExchangeEncoding(std::string_view bytes) {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return ExchangeEncoding::Utf8;
    if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) return ExchangeEncoding::Utf16;
    // "1C" of the first line, in UTF-16 without a byte-order mark.
    if (StartsWith(bytes, std::string_view("1\0C\0", 4)) || StartsWith(bytes, std::string_view("\0" "1\0C", 4)))
        return ExchangeEncoding::Utf16;

    const std::string_view window = bytes.substr(0, std::min(bytes.size(), kEvidenceWindow));
    const Spellings& keys = EvidenceSpellings();
    const std::size_t in1251 = CountOccurrences(window, keys.cp1251);
    const std::size_t in866 = CountOccurrences(window, keys.cp866);
    const std::size_t inUtf8 = CountOccurrences(window, keys.utf8);
    if (in1251 + in866 + inUtf8 > 0) {
        if (inUtf8 > in1251 && inUtf8 >= in866) return ExchangeEncoding::Utf8;
        if (in866 > in1251 && in866 > inUtf8) return ExchangeEncoding::Cp866;
        return ExchangeEncoding::Cp1251;
    }
    return IsUtf8WithCyrillic(bytes) ? ExchangeEncoding::Utf8 : ExchangeEncoding::Cp1251;
}

DecodedText ToCp1251Text(std::string_view text, ExchangeEncoding encoding) {
    switch (encoding) {
        case ExchangeEncoding::Cp1251: return DecodedText{std::string(text), {}};
        case ExchangeEncoding::Utf8: return DecodeUtf8(StartsWith(text, "\xEF\xBB\xBF") ? text.substr(3) : text);
        case ExchangeEncoding::Utf16: {
            const bool bigEndian = StartsWith(text, "\xFE\xFF") || StartsWith(text, std::string_view("\0" "1", 2));
            const bool marked = StartsWith(text, "\xFE\xFF") || StartsWith(text, "\xFF\xFE");
            return DecodeUtf16(marked ? text.substr(2) : text, bigEndian);
        }
        case ExchangeEncoding::Cp866: return DecodeCp866(text);
    }
    return DecodedText{std::string(text), {}};
}

std::string ConvertedEncodingCaption(ExchangeEncoding encoding) {
    switch (encoding) {
        case ExchangeEncoding::Cp1251: return {};
        case ExchangeEncoding::Utf8: return Win1251("UTF-8 (преобразовано)");
        case ExchangeEncoding::Utf16: return Win1251("UTF-16 (преобразовано)");
        case ExchangeEncoding::Cp866: return Win1251("DOS (преобразовано)");
    }
    return {};
}
