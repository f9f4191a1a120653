#include "support/ExchangeText.h"

#include "core/base/Cp1251.h"
#include "core/base/TextDecoding.h"

#include <array>

std::string ExchangeText(const std::vector<std::string_view>& utf8Lines, LineEnd lineEnd, bool endLast) {
    ExchangeFileBuilder text(lineEnd);
    for (std::string_view line : utf8Lines) text.Line(Win1251(line));
    return text.Take(endLast);
}

std::string ToDosCodePage(std::string_view cp1251) {
    // Each 1251 byte goes to the DOS byte that reads back as it; one the DOS
    // code page lacks (« », the euro sign) becomes "?", as a DOS program writes it.
    static const std::array<char, 256> dos = [] {
        std::array<char, 256> table{};
        table.fill('?');
        for (int b = 0; b < 0x80; ++b) table[static_cast<std::size_t>(b)] = static_cast<char>(b);
        for (int b = 0x80; b < 0x100; ++b) {
            const DecodedText back = DecodeCp866(std::string(1, static_cast<char>(b)));
            if (back.replaced.empty()) table[static_cast<unsigned char>(back.cp1251[0])] = static_cast<char>(b);
        }
        return table;
    }();
    std::string out(cp1251);
    for (char& c : out) c = dos[static_cast<unsigned char>(c)];
    return out;
}
