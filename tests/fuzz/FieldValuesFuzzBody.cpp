#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzInput.h"

#include "core/base/Cp1251.h"
#include "core/checks/Amounts.h"
#include "core/checks/BankAccounts.h"
#include "core/checks/OrderRules.h"
#include "core/checks/TaxNumbers.h"
#include "core/register/AmountInWords.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Wide = unsigned __int128;

std::string DecimalOf(Wide value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

bool IsDigitText(std::string_view text) {
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return !text.empty();
}

// ---- amounts ----

std::string CheckAmount(const std::string& text) {
    const std::size_t point = text.find('.');
    const std::string roubles = text.substr(0, point);
    const std::string kopecks = point == std::string::npos ? std::string() : text.substr(point + 1);
    const bool valid = IsDigitText(roubles) && roubles.size() <= kMaxRoubleDigits &&
                       (point == std::string::npos || (IsDigitText(kopecks) && kopecks.size() <= 2));
    const std::optional<std::int64_t> read = KopecksOf(text);
    if (read.has_value() != valid) return "KopecksOf accepts \"" + text + "\" wrongly";
    if (!read) return {};
    if (*read < 0) return "an amount below zero";
    char again[32];
    std::snprintf(again, sizeof again, "%lld.%02lld", static_cast<long long>(*read / 100),
                  static_cast<long long>(*read % 100));
    if (KopecksOf(again) != read) return "an amount does not read back from its roubles and kopecks";
    return {};
}

// ---- an exact sum and the sum in words ----

// The words of numbers, each with its value; scales with the power of a thousand they stand for.
struct Word {
    int value;
    int scale;  // 0: a number word; k: the k-th power of a thousand
    bool feminine;
};

const std::map<std::string, Word>& Words() {
    static const std::map<std::string, Word> words = [] {
        std::map<std::string, Word> w;
        const char* units[] = {"один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"};
        for (int i = 0; i < 9; ++i) w[units[i]] = {i + 1, 0, false};
        w["одна"] = {1, 0, true};
        w["две"] = {2, 0, true};
        const char* teens[] = {"десять",     "одиннадцать", "двенадцать",  "тринадцать", "четырнадцать",
                               "пятнадцать", "шестнадцать", "семнадцать", "восемнадцать", "девятнадцать"};
        for (int i = 0; i < 10; ++i) w[teens[i]] = {10 + i, 0, false};
        const char* tens[] = {"двадцать", "тридцать", "сорок", "пятьдесят", "шестьдесят", "семьдесят", "восемьдесят",
                              "девяносто"};
        for (int i = 0; i < 8; ++i) w[tens[i]] = {20 + 10 * i, 0, false};
        const char* hundreds[] = {"сто",      "двести",   "триста",    "четыреста", "пятьсот",
                                  "шестьсот", "семьсот", "восемьсот", "девятьсот"};
        for (int i = 0; i < 9; ++i) w[hundreds[i]] = {100 * (i + 1), 0, false};
        const char* scales[] = {"тысяч",       "миллион",     "миллиард",   "триллион",  "квадриллион", "квинтиллион",
                                "секстиллион", "септиллион", "октиллион", "нониллион", "дециллион"};
        for (int i = 0; i < 11; ++i) {
            const std::string stem = scales[i];
            const bool thousand = i == 0;
            w[stem + (thousand ? "а" : "")] = {1, i + 1, false};
            w[stem + (thousand ? "и" : "а")] = {2, i + 1, false};
            w[stem + (thousand ? "" : "ов")] = {5, i + 1, false};
        }
        return w;
    }();
    return words;
}

// The form a noun takes after n: 1 for "рубль", 2 for "рубля", 5 for "рублей".
int FormAfter(long long n) {
    if (n % 100 >= 11 && n % 100 <= 14) return 5;
    if (n % 10 == 1) return 1;
    if (n % 10 >= 2 && n % 10 <= 4) return 2;
    return 5;
}

// Reads "Сто двадцать три рубля 45 копеек" back into kopecks; "" or what is wrong with it.
std::string ReadWords(const std::string& utf8, Wide& kopecks) {
    std::istringstream in(utf8);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.size() < 4) return "too few words";
    const std::string roubleNoun = words[words.size() - 3];
    const std::string kopeckDigits = words[words.size() - 2];
    const std::string kopeckNoun = words.back();
    Wide roubles = 0;
    long long group = 0;
    bool feminineGroup = false;
    if (words.size() == 4 && words[0] == "ноль") {
        // nothing more
    } else {
        for (std::size_t i = 0; i + 3 < words.size(); ++i) {
            const auto found = Words().find(words[i]);
            if (found == Words().end()) return "an unknown word: " + words[i];
            const Word& word = found->second;
            if (word.scale == 0) {
                group += word.value;
                feminineGroup = word.feminine;
                continue;
            }
            if (group == 0) return "a scale without a number before it";
            if (FormAfter(group) != word.value) return "a scale word does not agree with its number";
            const bool thousands = word.scale == 1;
            const bool needsFeminine = thousands && (group % 10 == 1 || group % 10 == 2) && group % 100 / 10 != 1;
            if (feminineGroup != needsFeminine) return "a number of the wrong gender before " + words[i];
            Wide power = 1;
            for (int k = 0; k < word.scale; ++k) power *= 1000;
            roubles += static_cast<Wide>(group) * power;
            group = 0;
            feminineGroup = false;
        }
        if (feminineGroup) return "the roubles counted in the feminine";
        roubles += static_cast<Wide>(group);
    }
    const int roubleForm = FormAfter(static_cast<long long>(roubles % 100));
    const char* roubleNouns[] = {"", "рубль", "рубля", "", "", "рублей"};
    if (roubleNoun != roubleNouns[roubleForm]) return "\"" + roubleNoun + "\" after the roubles";
    if (kopeckDigits.size() != 2 || !IsDigitText(kopeckDigits)) return "the kopecks are not two digits";
    const int kopecksValue = std::stoi(kopeckDigits);
    const char* kopeckNouns[] = {"", "копейка", "копейки", "", "", "копеек"};
    if (kopeckNoun != kopeckNouns[FormAfter(kopecksValue)]) return "\"" + kopeckNoun + "\" after the kopecks";
    kopecks = roubles * 100 + static_cast<Wide>(kopecksValue);
    return {};
}

std::string CheckSum(FuzzInput& input) {
    KopeckSum sum;
    Wide exact = 0;
    const int count = input.Byte() % 8;
    for (int i = 0; i < count; ++i) {
        // Up to the largest amount an order can hold, or a small one.
        const std::uint64_t raw = input.Number(8);
        const std::int64_t kopecks =
            static_cast<std::int64_t>(raw % (raw & 1 ? 100000ull : 100000000000000000ull));
        sum.Add(kopecks);
        exact += static_cast<Wide>(kopecks);
    }
    // A sum of many large amounts too, up to what a register of a large file reaches.
    const int repeats = input.Byte();
    const std::int64_t repeated = static_cast<std::int64_t>(input.Number(8) % 100000000000000000ull);
    for (int i = 0; i < repeats * 16; ++i) {
        sum.Add(repeated);
        exact += static_cast<Wide>(repeated);
    }
    std::string digits = DecimalOf(exact);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    if (sum.Digits() != digits) return "the sum's digits are not the exact sum";
    std::string grouped;
    const std::string roubles = digits.substr(0, digits.size() - 2);
    for (std::size_t i = 0; i < roubles.size(); ++i) {
        if (i > 0 && (roubles.size() - i) % 3 == 0) grouped += '\xA0';  // a no-break space in 1251
        grouped += roubles[i];
    }
    if (sum.Text() != grouped + "," + digits.substr(digits.size() - 2)) return "the sum's text is not its digits";
    const std::string words = AmountInWords(sum);
    if (words.empty() || LowerFirstLetter(words) == words) return "the sum in words does not begin with a capital";
    Wide read = 0;
    if (std::string fault = ReadWords(Cp1251ToUtf8(LowerFirstLetter(words)), read); !fault.empty())
        return "the sum in words \"" + Cp1251ToUtf8(words) + "\": " + fault;
    if (read != exact) return "the sum in words \"" + Cp1251ToUtf8(words) + "\" reads back as another sum";
    return {};
}

// ---- control keys and check digits ----

std::string DigitsFrom(FuzzInput& input, std::size_t count) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + input.Byte() % 10);
    return digits;
}

std::string CheckKeys(FuzzInput& input) {
    const std::string bic = DigitsFrom(input, 9);
    std::string account = DigitsFrom(input, 20);
    if (input.Byte() % 4 == 0) account[5] = Win1251("А")[0];  // a clearing currency's letter
    if (!IsBic(bic) || !IsAccountNumber(account)) return "nine digits are not a BIC, or an account not an account";
    for (const BankPart part : {AccountBankPart(bic), CorrAccountBankPart(bic)}) {
        if (!IsDigitText(std::string_view(part))) return "a bank part that is not three digits";
        const std::string keyed = WithControlKey(part, account);
        if (keyed.size() != account.size()) return "a key changed the account's length";
        for (std::size_t i = 0; i < keyed.size(); ++i)
            if (i != 8 && keyed[i] != account[i]) return "a key changed a digit other than the 9th";
        if (!ControlKeyMatches(part, keyed) || !ControlKeyOfAccountNumberMatches(part, keyed))
            return "an account with the key made for it does not add up";
        if (ControlKeyMatches(part, account) != (keyed == account)) return "a key adds up with another 9th digit";
        // Any one digit changed, the key no longer adds up: its weights are prime to ten.
        const std::size_t at = input.Byte() % keyed.size();
        if (at == 5 && !IsDigitText(keyed.substr(5, 1))) continue;
        std::string changed = keyed;
        changed[at] = static_cast<char>('0' + (changed[at] - '0' + 1 + input.Byte() % 9) % 10);
        if (ControlKeyMatches(part, changed)) return "an account with one digit changed still adds up";
    }
    for (const std::size_t leading : {std::size_t(9), std::size_t(10)}) {
        std::string digits = DigitsFrom(input, leading);
        if (digits[0] == '0' && digits[1] == '0') digits[0] = '1';
        const std::string inn = WithInnCheckDigits(digits);
        if (inn.size() != leading + (leading == 9 ? 1 : 2) || inn.compare(0, leading, digits) != 0)
            return "check digits changed the leading digits";
        if (!IsInnShape(inn) || !InnCheckDigitsMatch(inn)) return "an INN with its check digits does not add up";
        std::string changed = inn;
        changed.back() = static_cast<char>('0' + (changed.back() - '0' + 1) % 10);
        if (InnCheckDigitsMatch(changed)) return "an INN with its last digit changed still adds up";
    }
    return {};
}

// ---- the checks of orders one after another against each alone ----

std::string CheckOrders(FuzzInput& input) {
    const CalendarDate today{2026, 1 + input.Byte() % 12, 1 + input.Byte() % 28};
    OrderChecker checker(today);
    std::vector<std::string> kept[2];
    for (int order = 0; order < 4 && !input.Empty(); ++order) {
        std::vector<std::string>& fields = kept[order % 2];
        const std::vector<std::string>& previous = kept[(order + 1) % 2];
        const bool samePayer = order > 0 && input.Byte() % 2 == 0;
        fields.assign(kOrderFieldCount, std::string());
        for (std::size_t f = 0; f < kOrderFieldCount; ++f) fields[f] = samePayer ? previous[f] : input.Short();
        if (samePayer)
            for (int changes = input.Byte() % 4; changes > 0; --changes)
                fields[input.Byte() % kOrderFieldCount] = input.Short();
        OrderValues values;
        for (std::size_t f = 0; f < kOrderFieldCount; ++f) values[f] = fields[f];
        const std::uint8_t kind = input.Byte();
        DocumentFacts document;
        document.budgetPayment = kind & 1;
        document.statementEntry = kind & 2;
        const OrderChecker::Result result = checker.Check(values, document);
        const OrderFacts facts = FactsOf(values, document, today);
        if (result.failed != CheckOrder(facts)) return "an order checked after another breaks other rules than alone";
        if (result.kopecks != facts.kopecks || result.dateDay != facts.dateDay)
            return "an order checked after another reads another amount or date";
        const RuleSet dateRules = DateRules();
        if ((result.failed & dateRules) != CheckDate(facts.dateDay, DayNumber(today)))
            return "the date rules judged alone differ from the order's check";
        for (std::size_t r = 0; r < kOrderRuleCount; ++r)
            if (result.failed >> r & 1 && RuleMessage(r).empty()) return "a rule without a message";
    }
    return {};
}

}  // namespace

std::string CheckFieldValuesInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    if (std::string fault = CheckAmount(input.Short()); !fault.empty()) return fault;
    if (std::string fault = CheckSum(input); !fault.empty()) return fault;
    if (std::string fault = CheckKeys(input); !fault.empty()) return fault;
    return CheckOrders(input);
}
