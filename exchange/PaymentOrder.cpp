#include "exchange/PaymentOrder.h"

namespace {
constexpr char kNumeroSign = '\xB9';   // №
constexpr char kCapitalYo = '\xA8';    // Ё
constexpr char kSmallYo = '\xB8';      // ё
constexpr char kCapitalIe = '\xC5';    // Е
constexpr char kSmallIe = '\xE5';      // е
}  // namespace

void ConvertCharsInPlace(std::string& text) {
    for (char& c : text) {
        if (c == kNumeroSign)
            c = 'N';
        else if (c == kCapitalYo)
            c = kCapitalIe;
        else if (c == kSmallYo)
            c = kSmallIe;
    }
}

std::string ConvertChars(std::string_view text) {
    std::string out(text);
    ConvertCharsInPlace(out);
    return out;
}
