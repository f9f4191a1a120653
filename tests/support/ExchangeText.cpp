#include "support/ExchangeText.h"

#include "core/base/Cp1251.h"

std::string ExchangeText(const std::vector<std::string_view>& utf8Lines, std::string_view lineEnd, bool endLast) {
    std::string text;
    for (std::size_t i = 0; i < utf8Lines.size(); ++i) {
        text += Win1251(utf8Lines[i]);
        if (i + 1 < utf8Lines.size() || endLast) text += lineEnd;
    }
    return text;
}

std::string ToDosCodePage(std::string_view cp1251) {
    std::string out(cp1251);
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0xC0 && b <= 0xEF)
            c = static_cast<char>(b - 0x40);  // А..я up to п: 0x80..0xAF
        else if (b >= 0xF0)
            c = static_cast<char>(b - 0x10);  // р..я: 0xE0..0xEF
    }
    return out;
}
