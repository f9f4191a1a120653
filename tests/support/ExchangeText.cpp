#include "support/ExchangeText.h"

#include "core/base/Cp1251.h"

std::string ExchangeText(const std::vector<std::string_view>& utf8Lines, LineEnd lineEnd, bool endLast) {
    ExchangeFileBuilder text(lineEnd);
    for (std::string_view line : utf8Lines) text.Line(Win1251(line));
    return text.Take(endLast);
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
