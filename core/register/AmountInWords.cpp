#include "core/register/AmountInWords.h"

#include "core/base/Cp1251.h"
#include "core/base/NumberAgreement.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace {

enum class Gender { Masculine, Feminine };

// The words of each power of a thousand, from the thousands up; the forms
// after one, after two to four, and after five and more. A KopeckSum holds
// fewer than 10^36 roubles, so the table ends with the decillions.
struct Scale {
    Gender gender;
    const char* one;
    const char* few;
    const char* many;
};
constexpr Scale kScales[] = {
    {Gender::Feminine, "тысяча", "тысячи", "тысяч"},
    {Gender::Masculine, "миллион", "миллиона", "миллионов"},
    {Gender::Masculine, "миллиард", "миллиарда", "миллиардов"},
    {Gender::Masculine, "триллион", "триллиона", "триллионов"},
    {Gender::Masculine, "квадриллион", "квадриллиона", "квадриллионов"},
    {Gender::Masculine, "квинтиллион", "квинтиллиона", "квинтиллионов"},
    {Gender::Masculine, "секстиллион", "секстиллиона", "секстиллионов"},
    {Gender::Masculine, "септиллион", "септиллиона", "септиллионов"},
    {Gender::Masculine, "октиллион", "октиллиона", "октиллионов"},
    {Gender::Masculine, "нониллион", "нониллиона", "нониллионов"},
    {Gender::Masculine, "дециллион", "дециллиона", "дециллионов"},
};

constexpr const char* kHundreds[] = {"",        "сто",       "двести",   "триста",    "четыреста",
                                     "пятьсот", "шестьсот",  "семьсот",  "восемьсот", "девятьсот"};
constexpr const char* kTens[] = {"",          "",         "двадцать",   "тридцать",  "сорок",
                                 "пятьдесят", "шестьдесят", "семьдесят", "восемьдесят", "девяносто"};
constexpr const char* kTeens[] = {"десять",     "одиннадцать", "двенадцать",  "тринадцать", "четырнадцать",
                                  "пятнадцать", "шестнадцать", "семнадцать", "восемнадцать", "девятнадцать"};
constexpr const char* kUnits[] = {"", "один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"};

void Append(std::string& words, const char* word) {
    if (*word == '\0') return;
    if (!words.empty()) words += ' ';
    words += word;
}

// A number from 1 to 999 in words; "одна", "две" where the noun after it is feminine.
void AppendGroup(std::string& words, int group, Gender gender) {
    Append(words, kHundreds[group / 100]);
    const int belowHundred = group % 100;
    if (belowHundred >= 10 && belowHundred < 20) {
        Append(words, kTeens[belowHundred - 10]);
        return;
    }
    Append(words, kTens[belowHundred / 10]);
    const int unit = belowHundred % 10;
    if (gender == Gender::Feminine && unit == 1)
        Append(words, "одна");
    else if (gender == Gender::Feminine && unit == 2)
        Append(words, "две");
    else
        Append(words, kUnits[unit]);
}

const char* ScaleWord(const Scale& scale, int group) {
    switch (CountFormOf(group)) {
        case CountForm::One: return scale.one;
        case CountForm::Few: return scale.few;
        case CountForm::Many: break;
    }
    return scale.many;
}

// The roubles, given as decimal digits without leading zeros, in words (UTF-8).
std::string RoublesInWords(const std::string& digits) {
    if (digits == "0") return "ноль";
    const std::size_t groups = (digits.size() + 2) / 3;
    if (groups - 1 > std::size(kScales)) throw std::length_error("AmountInWords: amount out of range");
    std::string words;
    // Group g counts the g-th power of a thousand; group 0 the roubles themselves.
    for (std::size_t g = groups; g-- > 0;) {
        const std::size_t end = digits.size() - 3 * g;
        const std::size_t begin = end >= 3 ? end - 3 : 0;
        const int group = std::stoi(digits.substr(begin, end - begin));
        if (group == 0) continue;
        if (g == 0) {
            AppendGroup(words, group, Gender::Masculine);
            continue;
        }
        const Scale& scale = kScales[g - 1];
        AppendGroup(words, group, scale.gender);
        Append(words, ScaleWord(scale, group));
    }
    return words;
}

}  // namespace

std::string AmountInWords(const KopeckSum& amount) {
    const std::string digits = amount.Digits();
    std::string roubles = digits.substr(0, digits.size() - 2);
    roubles.erase(0, std::min(roubles.find_first_not_of('0'), roubles.size() - 1));
    const std::string kopecks = digits.substr(digits.size() - 2);
    // The noun after the roubles agrees with their last two digits, as the kopecks' with theirs.
    const int lastRoubles = std::stoi(roubles.substr(roubles.size() >= 3 ? roubles.size() - 3 : 0));
    return UpperFirstLetter(Win1251(RoublesInWords(roubles)) + " " + NounAfter(lastRoubles, nouns::kRouble) + " " +
                       kopecks + " " + NounAfter(std::stoi(kopecks), nouns::kKopeck));
}
