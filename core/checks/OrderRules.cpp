#include "core/checks/OrderRules.h"

#include "core/base/Cp1251.h"
#include "core/base/Trim.h"
#include "core/checks/Amounts.h"
#include "core/checks/BankAccounts.h"
#include "core/checks/TaxNumbers.h"

#include <array>
#include <vector>

namespace {

// An order may be sent at most this many calendar days after its date.
constexpr long long kAcceptanceDays = 10;
constexpr std::size_t kMaxPurposeLength = 210;

// ---- What each rule finds wrong; a rule whose input another rule already
// finds wrong (a BIC that is not nine digits) passes, so each fault is told once.

bool AmountIsNoNumber(const RuleInput& in) { return !KopecksOf(in.value); }

bool AmountIsZero(const RuleInput& in) {
    const std::optional<std::int64_t> kopecks = KopecksOf(in.value);
    return kopecks && *kopecks == 0;
}

bool IsEmpty(const RuleInput& in) { return in.value.empty(); }

bool IsNoDate(const RuleInput& in) { return !DateFromKept(in.value); }

// Days from the order's date to the day of the check; nothing when it is no date.
std::optional<long long> DaysSinceDate(const RuleInput& in) {
    const std::optional<CalendarDate> date = DateFromKept(in.value);
    if (!date) return std::nullopt;
    return in.today - DayNumber(*date);
}

bool DateIsTooOld(const RuleInput& in) {
    const std::optional<long long> days = DaysSinceDate(in);
    return days && *days > kAcceptanceDays;
}

bool DateIsAhead(const RuleInput& in) {
    const std::optional<long long> days = DaysSinceDate(in);
    return days && *days < 0;
}

bool PriorityIsNoDigitOneToFive(const RuleInput& in) {
    return in.value.size() != 1 || in.value[0] < '1' || in.value[0] > '5';
}

bool PurposeIsTooLong(const RuleInput& in) { return in.value.size() > kMaxPurposeLength; }

bool BicIsNoBic(const RuleInput& in) { return !IsBic(in.value); }

bool AccountIsNoAccount(const RuleInput& in) { return !IsAccountNumber(in.value); }

// value: an account; other: the BIC of its bank.
bool AccountKeyFails(const RuleInput& in) {
    if (!IsAccountNumber(in.value) || !IsBic(in.other)) return false;
    // Treasury accounts carry no key of the Bank of Russia's rule.
    if (IsTreasuryAccount(in.value) || KindOfBic(in.other) == BicKind::Treasury) return false;
    return !ControlKeyMatches(AccountBankPart(in.other), in.value);
}

// value: a correspondent account; other: the BIC of its bank. Only a division
// of the Bank of Russia or of the treasury may leave it empty.
bool CorrAccountIsMissing(const RuleInput& in) {
    return in.value.empty() && IsBic(in.other) && KindOfBic(in.other) == BicKind::CreditInstitution;
}

bool CorrAccountIsNoAccount(const RuleInput& in) { return !in.value.empty() && !IsAccountNumber(in.value); }

bool IsCorrAccountWithBic(const RuleInput& in) { return IsAccountNumber(in.value) && IsBic(in.other); }

bool CorrAccountIsNotTheBanks(const RuleInput& in) {
    if (!IsCorrAccountWithBic(in) || KindOfBic(in.other) != BicKind::CreditInstitution) return false;
    return in.value.substr(0, 3) != "301" || in.value.substr(17, 3) != in.other.substr(6, 3);
}

bool CorrAccountIsNotTheTreasurys(const RuleInput& in) {
    return IsCorrAccountWithBic(in) && KindOfBic(in.other) == BicKind::Treasury && in.value.substr(0, 5) != "40102";
}

bool CorrAccountKeyFails(const RuleInput& in) {
    return IsCorrAccountWithBic(in) && !ControlKeyMatches(CorrAccountBankPart(in.other), in.value);
}

// The tax rules let "0" stand for an INN or KPP that is not given.
bool IsZeroOrEmpty(std::string_view value) { return value.empty() || value == "0"; }

bool InnIsNoInn(const RuleInput& in) { return !IsZeroOrEmpty(in.value) && !IsInnShape(in.value); }

bool InnCheckDigitsFail(const RuleInput& in) { return IsInnShape(in.value) && !InnCheckDigitsMatch(in.value); }

bool KppIsNoKpp(const RuleInput& in) { return !IsZeroOrEmpty(in.value) && !IsKppShape(in.value); }

// value: a KPP; other: the INN beside it. An organisation has a KPP; a person has none.
bool KppIsMissingForOrganisation(const RuleInput& in) {
    return in.value.empty() && IsInnShape(in.other) && in.other.size() == 10;
}

// value, other: the two accounts of an order.
bool AccountsAreTheSame(const RuleInput& in) { return !in.value.empty() && in.value == in.other; }

using Level = CheckLevel;
using O = TPaymentOrder;

}  // namespace

// clang-format off
constexpr OrderRule kOrderRules[] = {
//   level         field                  other field         what is wrong                                                            found by
    {Level::Error,   &O::PayeeBic,         nullptr,            "не 9 цифр",                                                              BicIsNoBic},
    {Level::Error,   &O::PayeeAccount,     nullptr,            "не 20 цифр",                                                             AccountIsNoAccount},
    {Level::Error,   &O::PayeeAccount,     &O::PayeeBic,       "не сходится с БИК по контрольному ключу: ошибка в цифрах счёта или БИК", AccountKeyFails},
    {Level::Error,   &O::PayeeCorrAccount, &O::PayeeBic,       "не указан, а банк с этим БИК — не подразделение Банка России и не казначейство", CorrAccountIsMissing},
    {Level::Error,   &O::PayeeCorrAccount, nullptr,            "не 20 цифр",                                                             CorrAccountIsNoAccount},
    {Level::Error,   &O::PayeeCorrAccount, &O::PayeeBic,       "не счёт банка с этим БИК: к/с банка начинается с 301 и кончается последними тремя цифрами БИК", CorrAccountIsNotTheBanks},
    {Level::Error,   &O::PayeeCorrAccount, &O::PayeeBic,       "у казначейства здесь стоит единый казначейский счёт, он начинается с 40102", CorrAccountIsNotTheTreasurys},
    {Level::Error,   &O::PayeeCorrAccount, &O::PayeeBic,       "не сходится с БИК по контрольному ключу: ошибка в цифрах счёта или БИК", CorrAccountKeyFails},
    {Level::Warning, &O::PayeeAccount,     &O::PayerAccount,   "совпадает с р/с плательщика",                                            AccountsAreTheSame},
    {Level::Error,   &O::PayerBic,         nullptr,            "не 9 цифр",                                                              BicIsNoBic},
    {Level::Error,   &O::PayerAccount,     nullptr,            "не 20 цифр",                                                             AccountIsNoAccount},
    {Level::Error,   &O::PayerAccount,     &O::PayerBic,       "не сходится с БИК по контрольному ключу: ошибка в цифрах счёта или БИК", AccountKeyFails},
    {Level::Error,   &O::PayerCorrAccount, &O::PayerBic,       "не указан, а банк с этим БИК — не подразделение Банка России и не казначейство", CorrAccountIsMissing},
    {Level::Error,   &O::PayerCorrAccount, nullptr,            "не 20 цифр",                                                             CorrAccountIsNoAccount},
    {Level::Error,   &O::PayerCorrAccount, &O::PayerBic,       "не счёт банка с этим БИК: к/с банка начинается с 301 и кончается последними тремя цифрами БИК", CorrAccountIsNotTheBanks},
    {Level::Error,   &O::PayerCorrAccount, &O::PayerBic,       "у казначейства здесь стоит единый казначейский счёт, он начинается с 40102", CorrAccountIsNotTheTreasurys},
    {Level::Error,   &O::PayerCorrAccount, &O::PayerBic,       "не сходится с БИК по контрольному ключу: ошибка в цифрах счёта или БИК", CorrAccountKeyFails},
    {Level::Error,   &O::Amount,           nullptr,            "не число с точкой и не более чем двумя цифрами после неё (например, 1500.00)", AmountIsNoNumber},
    {Level::Error,   &O::Amount,           nullptr,            "равна нулю",                                                             AmountIsZero},
    {Level::Error,   &O::DocDate,          nullptr,            "не настоящая дата в виде дд.мм.гггг",                                    IsNoDate},
    {Level::Warning, &O::DocDate,          nullptr,            "раньше, чем за 10 дней до сегодняшнего: банк не примет поручение",       DateIsTooOld},
    {Level::Warning, &O::DocDate,          nullptr,            "позже сегодняшнего дня",                                                 DateIsAhead},
    {Level::Error,   &O::Number,           nullptr,            "не указан",                                                              IsEmpty},
    {Level::Error,   &O::Priority,         nullptr,            "не цифра от 1 до 5",                                                     PriorityIsNoDigitOneToFive},
    {Level::Error,   &O::PayeeName,        nullptr,            "не указано",                                                             IsEmpty},
    {Level::Error,   &O::PayerName,        nullptr,            "не указано",                                                             IsEmpty},
    {Level::Error,   &O::Purpose,          nullptr,            "не указано",                                                             IsEmpty},
    {Level::Error,   &O::Purpose,          nullptr,            "длиннее 210 символов",                                                   PurposeIsTooLong},
    {Level::Error,   &O::PayeeInn,         nullptr,            "не 10 и не 12 цифр или начинается с 00",                                 InnIsNoInn},
    {Level::Error,   &O::PayeeInn,         nullptr,            "контрольные цифры не сходятся: ошибка в цифрах ИНН",                     InnCheckDigitsFail},
    {Level::Error,   &O::PayeeKpp,         nullptr,            "не 9 знаков вида 770101001 и не 0",                                      KppIsNoKpp},
    {Level::Warning, &O::PayeeKpp,         &O::PayeeInn,       "не указан, а ИНН получателя — организации (10 цифр)",                    KppIsMissingForOrganisation},
    {Level::Warning, &O::PayerInn,         nullptr,            "не указан",                                                              IsEmpty},
    {Level::Error,   &O::PayerInn,         nullptr,            "не 10 и не 12 цифр или начинается с 00",                                 InnIsNoInn},
    {Level::Error,   &O::PayerInn,         nullptr,            "контрольные цифры не сходятся: ошибка в цифрах ИНН",                     InnCheckDigitsFail},
    {Level::Error,   &O::PayerKpp,         nullptr,            "не 9 знаков вида 770101001 и не 0",                                      KppIsNoKpp},
    {Level::Warning, &O::PayerKpp,         &O::PayerInn,       "не указан, а ИНН плательщика — организации (10 цифр)",                   KppIsMissingForOrganisation},
};
// clang-format on

const std::size_t kOrderRuleCount = std::size(kOrderRules);

namespace {

static_assert(std::size(kOrderRules) <= 64, "a RuleSet has a bit for each rule");

constexpr int DateRows() {
    int n = 0;
    for (const OrderField& field : kOrderFields) n += field.cut == ValueCut::Date;
    return n;
}
static_assert(DateRows() == 1, "CheckOrder keeps one cut date");

// Every rule names a field that the grid shows under a caption, as its message and mark need.
constexpr bool RulesNameShownFields() {
    for (const OrderRule& rule : kOrderRules) {
        if (!rule.fails || RowOf(rule.field) == kOrderFieldCount || kOrderFields[RowOf(rule.field)].gridRow == 0)
            return false;
        if (rule.otherField && RowOf(rule.otherField) == kOrderFieldCount) return false;
    }
    return true;
}
static_assert(RulesNameShownFields(), "a rule must look at fields of kOrderFields shown in the grid");

// The rows of kOrderFields the rules look at, found once.
struct RuleRows {
    std::size_t field, other;
};

const std::vector<RuleRows>& Rows() {
    static const std::vector<RuleRows> rows = [] {
        std::vector<RuleRows> out;
        for (const OrderRule& rule : kOrderRules)
            out.push_back({RowOf(rule.field), rule.otherField ? RowOf(rule.otherField) : kOrderFieldCount});
        return out;
    }();
    return rows;
}

}  // namespace

RuleSet RulesOfLevel(CheckLevel level) {
    RuleSet rules = 0;
    for (std::size_t r = 0; r < kOrderRuleCount; ++r)
        if (kOrderRules[r].level == level) rules |= RuleSet(1) << r;
    return rules;
}

RuleSet CheckOrder(const OrderValues& values, const CalendarDate& today) {
    // The values as the bank record writes them: trimmed, the date cut to ddmmyyyy.
    std::array<std::string_view, kOrderFieldCount + 1> bank{};  // the last one stays empty: "no other field"
    std::string keptDate;
    for (std::size_t row = 0; row < kOrderFieldCount; ++row) {
        if (kOrderFields[row].cut == ValueCut::Date) {
            keptDate = StoredDate(values[row]);
            bank[row] = TrimmedControls(keptDate);
        } else {
            bank[row] = TrimmedControls(values[row]);
        }
    }
    const long long day = DayNumber(today);
    const std::vector<RuleRows>& rows = Rows();
    RuleSet failed = 0;
    for (std::size_t r = 0; r < kOrderRuleCount; ++r)
        if (kOrderRules[r].fails({bank[rows[r].field], bank[rows[r].other], day})) failed |= RuleSet(1) << r;
    return failed;
}

const std::string& RuleMessage(std::size_t rule) {
    static const std::vector<std::string> messages = [] {
        std::vector<std::string> out;
        for (const OrderRule& r : kOrderRules)
            out.push_back(Win1251(kOrderFields[RowOf(r.field)].caption) + ": " + Win1251(r.text));
        return out;
    }();
    return messages.at(rule);
}
