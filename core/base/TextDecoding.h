#pragma once
// Text in another encoding turned into the program's Windows-1251, once, as
// it comes in. A character that 1251 has no form for (a box-drawing line of
// the DOS code page, the rouble sign, a Chinese letter) is written as "?" and
// its place is recorded, so that nobody loses it without being told; so is a
// byte sequence that is not valid in its encoding.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct DecodedText {
    std::string cp1251;
    // Offsets in cp1251 of every "?" written for a character 1251 lacks or
    // for a broken byte sequence, in order.
    std::vector<std::size_t> replaced;
    // How many of those were broken sequences rather than characters.
    std::size_t broken = 0;
};

DecodedText DecodeUtf8(std::string_view bytes);
DecodedText DecodeUtf16(std::string_view bytes, bool bigEndian);
DecodedText DecodeCp866(std::string_view bytes);
