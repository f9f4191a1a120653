#include "core/base/Trim.h"

namespace {
bool IsControl(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

std::string_view TrimmedControls(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsControl(text[begin])) ++begin;
    while (end > begin && IsControl(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string TrimControls(std::string_view text) { return std::string(TrimmedControls(text)); }
