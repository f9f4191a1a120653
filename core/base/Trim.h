#pragma once
// To trim a text is to remove the characters with codes 0 to 32 (space and
// the control characters) from both of its ends; the bank record, the
// settings and the file-name fields all trim this way.
#include <string>
#include <string_view>

// A view into text; inline, since every value of every order is trimmed.
inline std::string_view TrimmedControls(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
    return text.substr(begin, end - begin);
}

std::string TrimControls(std::string_view text);
