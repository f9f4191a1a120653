#include "core/checks/OrderRules.h"

#include "core/base/Cp1251.h"
#include "core/base/Trim.h"
#include "core/checks/Amounts.h"
#include "core/checks/TaxNumbers.h"

#include <vector>

namespace {

// An order may be sent at most this many calendar days after its date.
constexpr long long kAcceptanceDays = 10;
constexpr std::size_t kMaxPurposeLength = 210;

// ---- What each rule finds wrong. A rule whose input another rule already
// finds wrong (a BIC that is not nine digits) passes, so each fault is told once.

using Order = OrderFacts;
using Party = PartyFacts;

bool AmountIsNoNumber(const Order& o, const Party&) { return !o.kopecks; }
bool AmountIsZero(const Order& o, const Party&) { return o.kopecks && *o.kopecks == 0; }

bool DateIsNoDate(const Order& o, const Party&) { return !o.daysSinceDate; }
bool DateIsTooOld(const Order& o, const Party&) { return o.daysSinceDate && *o.daysSinceDate > kAcceptanceDays; }
bool DateIsAhead(const Order& o, const Party&) { return o.daysSinceDate && *o.daysSinceDate < 0; }

bool NumberIsEmpty(const Order& o, const Party&) { return o.number.empty(); }

bool PriorityIsNoDigitOneToFive(const Order& o, const Party&) {
    return o.priority.size() != 1 || o.priority[0] < '1' || o.priority[0] > '5';
}

bool PurposeIsEmpty(const Order& o, const Party&) { return o.purpose.empty(); }
bool PurposeIsTooLong(const Order& o, const Party&) { return o.purpose.size() > kMaxPurposeLength; }

bool AccountsAreTheSame(const Order& o, const Party&) {
    return !o.payee.account.empty() && o.payee.account == o.payer.account;
}

bool NameIsEmpty(const Order&, const Party& p) { return p.name.empty(); }

bool BicIsNoBic(const Order&, const Party& p) { return !p.hasBic; }

bool AccountIsNoAccount(const Order&, const Party& p) { return !p.hasAccount; }

bool AccountKeyFails(const Order&, const Party& p) {
    if (!p.hasAccount || !p.hasBic) return false;
    // Treasury accounts carry no key of the Bank of Russia's rule.
    if (IsTreasuryAccount(p.account) || p.bicKind == BicKind::Treasury) return false;
    return !ControlKeyOfAccountNumberMatches(AccountBankPart(p.bic), p.account);
}

// Only a division of the Bank of Russia or of the treasury may leave it empty.
bool CorrAccountIsMissing(const Order&, const Party& p) {
    return p.corrAccount.empty() && p.hasBic && p.bicKind == BicKind::CreditInstitution;
}

bool CorrAccountIsNoAccount(const Order&, const Party& p) { return !p.corrAccount.empty() && !p.hasCorrAccount; }

bool CorrAccountIsNotTheBanks(const Order&, const Party& p) {
    if (!p.hasCorrAccount || !p.hasBic || p.bicKind != BicKind::CreditInstitution) return false;
    return p.corrAccount.substr(0, 3) != "301" || p.corrAccount.substr(17, 3) != p.bic.substr(6, 3);
}

bool CorrAccountIsNotTheTreasurys(const Order&, const Party& p) {
    return p.hasCorrAccount && p.hasBic && p.bicKind == BicKind::Treasury && !IsSingleTreasuryAccount(p.corrAccount);
}

bool CorrAccountKeyFails(const Order&, const Party& p) {
    return p.hasCorrAccount && p.hasBic &&
           !ControlKeyOfAccountNumberMatches(CorrAccountBankPart(p.bic), p.corrAccount);
}

// The tax rules let "0" stand for an INN or KPP that is not given.
bool IsZeroOrEmpty(std::string_view value) { return value.empty() || value == "0"; }

bool InnIsEmpty(const Order&, const Party& p) { return p.inn.empty(); }
bool InnIsNoInn(const Order&, const Party& p) { return !IsZeroOrEmpty(p.inn) && !p.innHasShape; }
bool InnCheckDigitsFail(const Order&, const Party& p) { return p.innHasShape && !InnCheckDigitsMatch(p.inn); }

bool KppIsNoKpp(const Order&, const Party& p) { return !IsZeroOrEmpty(p.kpp) && !IsKppShape(p.kpp); }

// An organisation has a KPP; a person has none.
bool KppIsMissingForOrganisation(const Order&, const Party& p) {
    return p.kpp.empty() && p.innHasShape && p.inn.size() == 10;
}

using Level = CheckLevel;
using O = TPaymentOrder;
constexpr Side kPayee = Side::Payee;
constexpr Side kPayer = Side::Payer;

}  // namespace

// clang-format off
constexpr OrderRule kOrderRules[] = {
//   level          side    field                other field        what is wrong                                                              found by
    {Level::Error,   kPayee, &O::PayeeBic,         nullptr,          "не 9 цифр",                                                                BicIsNoBic},
    {Level::Error,   kPayee, &O::PayeeAccount,     nullptr,          "не 20 цифр",                                                               AccountIsNoAccount},
    {Level::Error,   kPayee, &O::PayeeAccount,     &O::PayeeBic,     "не сходится с БИК по контрольному ключу: ошибка в цифрах счета или БИК",   AccountKeyFails},
    {Level::Error,   kPayee, &O::PayeeCorrAccount, &O::PayeeBic,     "не указан, а банк с этим БИК — не подразделение Банка России и не казначейство", CorrAccountIsMissing},
    {Level::Error,   kPayee, &O::PayeeCorrAccount, nullptr,          "не 20 цифр",                                                               CorrAccountIsNoAccount},
    {Level::Error,   kPayee, &O::PayeeCorrAccount, &O::PayeeBic,     "не счет банка с этим БИК: к/с банка начинается с 301 и оканчивается последними тремя цифрами БИК", CorrAccountIsNotTheBanks},
    {Level::Error,   kPayee, &O::PayeeCorrAccount, &O::PayeeBic,     "у казначейства это единый казначейский счет, он начинается с 40102", CorrAccountIsNotTheTreasurys},
    {Level::Error,   kPayee, &O::PayeeCorrAccount, &O::PayeeBic,     "не сходится с БИК по контрольному ключу: ошибка в цифрах счета или БИК",   CorrAccountKeyFails},
    {Level::Warning, kPayee, &O::PayeeAccount,     &O::PayerAccount, "совпадает с р/с плательщика",                                              AccountsAreTheSame},
    {Level::Error,   kPayer, &O::PayerBic,         nullptr,          "не 9 цифр",                                                                BicIsNoBic},
    {Level::Error,   kPayer, &O::PayerAccount,     nullptr,          "не 20 цифр",                                                               AccountIsNoAccount},
    {Level::Error,   kPayer, &O::PayerAccount,     &O::PayerBic,     "не сходится с БИК по контрольному ключу: ошибка в цифрах счета или БИК",   AccountKeyFails},
    {Level::Error,   kPayer, &O::PayerCorrAccount, &O::PayerBic,     "не указан, а банк с этим БИК — не подразделение Банка России и не казначейство", CorrAccountIsMissing},
    {Level::Error,   kPayer, &O::PayerCorrAccount, nullptr,          "не 20 цифр",                                                               CorrAccountIsNoAccount},
    {Level::Error,   kPayer, &O::PayerCorrAccount, &O::PayerBic,     "не счет банка с этим БИК: к/с банка начинается с 301 и оканчивается последними тремя цифрами БИК", CorrAccountIsNotTheBanks},
    {Level::Error,   kPayer, &O::PayerCorrAccount, &O::PayerBic,     "у казначейства это единый казначейский счет, он начинается с 40102", CorrAccountIsNotTheTreasurys},
    {Level::Error,   kPayer, &O::PayerCorrAccount, &O::PayerBic,     "не сходится с БИК по контрольному ключу: ошибка в цифрах счета или БИК",   CorrAccountKeyFails},
    {Level::Error,   kPayee, &O::Amount,           nullptr,          "не число: рубли цифрами и, если есть копейки, точка и одна или две цифры (например, 12500 или 1500.50)", AmountIsNoNumber},
    {Level::Error,   kPayee, &O::Amount,           nullptr,          "равна нулю",                                                               AmountIsZero},
    {Level::Error,   kPayee, &O::DocDate,          nullptr,          "не настоящая дата в виде дд.мм.гггг",                                      DateIsNoDate},
    {Level::Warning, kPayee, &O::DocDate,          nullptr,          "раньше, чем за 10 дней до сегодняшнего: банк может не принять поручение",         DateIsTooOld},
    {Level::Warning, kPayee, &O::DocDate,          nullptr,          "позже сегодняшнего дня",                                                   DateIsAhead},
    {Level::Error,   kPayee, &O::Number,           nullptr,          "не указан",                                                                NumberIsEmpty},
    {Level::Error,   kPayee, &O::Priority,         nullptr,          "не цифра от 1 до 5",                                                       PriorityIsNoDigitOneToFive},
    {Level::Error,   kPayee, &O::PayeeName,        nullptr,          "не указано",                                                               NameIsEmpty},
    {Level::Error,   kPayer, &O::PayerName,        nullptr,          "не указано",                                                               NameIsEmpty},
    {Level::Error,   kPayee, &O::Purpose,          nullptr,          "не указано",                                                               PurposeIsEmpty},
    {Level::Error,   kPayee, &O::Purpose,          nullptr,          "длиннее 210 символов",                                                     PurposeIsTooLong},
    {Level::Error,   kPayee, &O::PayeeInn,         nullptr,          "не 10 и не 12 цифр или начинается с 00",                                   InnIsNoInn},
    {Level::Error,   kPayee, &O::PayeeInn,         nullptr,          "контрольные цифры не сходятся: ошибка в цифрах ИНН",                       InnCheckDigitsFail},
    {Level::Error,   kPayee, &O::PayeeKpp,         nullptr,          "не 9 знаков вида 770101001 и не 0",                                        KppIsNoKpp},
    {Level::Warning, kPayee, &O::PayeeKpp,         &O::PayeeInn,     "не указан, а ИНН получателя — организации (10 цифр)",                      KppIsMissingForOrganisation},
    {Level::Warning, kPayer, &O::PayerInn,         nullptr,          "не указан",                                                                InnIsEmpty},
    {Level::Error,   kPayer, &O::PayerInn,         nullptr,          "не 10 и не 12 цифр или начинается с 00",                                   InnIsNoInn},
    {Level::Error,   kPayer, &O::PayerInn,         nullptr,          "контрольные цифры не сходятся: ошибка в цифрах ИНН",                       InnCheckDigitsFail},
    {Level::Error,   kPayer, &O::PayerKpp,         nullptr,          "не 9 знаков вида 770101001 и не 0",                                        KppIsNoKpp},
    {Level::Warning, kPayer, &O::PayerKpp,         &O::PayerInn,     "не указан, а ИНН плательщика — организации (10 цифр)",                     KppIsMissingForOrganisation},
};
// clang-format on

const std::size_t kOrderRuleCount = std::size(kOrderRules);

namespace {

static_assert(std::size(kOrderRules) <= 64, "a RuleSet has a bit for each rule");

// Every rule's message begins with its field's caption; the grid marks the rows its fields have (if any).
constexpr bool RulesNameCaptionedFields() {
    for (const OrderRule& rule : kOrderRules) {
        if (!rule.fails || RowOf(rule.field) == kOrderFieldCount || kOrderFields[RowOf(rule.field)].caption[0] == '\0')
            return false;
        if (rule.otherField && RowOf(rule.otherField) == kOrderFieldCount) return false;
    }
    return true;
}
static_assert(RulesNameCaptionedFields(), "a rule must look at fields of kOrderFields, its own with a caption");

using Member = std::string TPaymentOrder::*;

// One side's values as the bank record writes them; its shapes are found apart.
template <Member name, Member inn, Member kpp, Member account, Member bic, Member corrAccount>
PartyFacts PartyValuesOf(const OrderFacts& order) {
    PartyFacts p;
    p.name = order.Requisite<name>();
    p.inn = order.Requisite<inn>();
    p.kpp = order.Requisite<kpp>();
    p.account = order.Requisite<account>();
    p.bic = order.Requisite<bic>();
    p.corrAccount = order.Requisite<corrAccount>();
    return p;
}

void FindShapes(PartyFacts& p) {
    p.hasBic = IsBic(p.bic);
    if (p.hasBic) p.bicKind = KindOfBic(p.bic);
    p.hasAccount = IsAccountNumber(p.account);
    p.hasCorrAccount = IsAccountNumber(p.corrAccount);
    p.innHasShape = IsInnShape(p.inn);
}

// The shapes found for the same values before.
void TakeShapes(const PartyFacts& from, PartyFacts& to) {
    to.hasBic = from.hasBic;
    to.bicKind = from.bicKind;
    to.hasAccount = from.hasAccount;
    to.hasCorrAccount = from.hasCorrAccount;
    to.innHasShape = from.innHasShape;
}

// The order's values, the two sides' shapes not yet found.
OrderFacts ValuesOf(const OrderValues& values, const DocumentFacts& document, const CalendarDate& today) {
    OrderFacts facts;
    facts.document = document;
    facts.values = &values;
    facts.number = facts.Requisite<&O::Number>();
    facts.priority = facts.Requisite<&O::Priority>();
    facts.purpose = facts.Requisite<&O::Purpose>();
    facts.kopecks = KopecksOf(facts.Requisite<&O::Amount>());
    // The date as the record writes it: cut to ddmmyyyy, then trimmed.
    char kept[8];
    const std::size_t length = StoreDate(values[RowOf(&O::DocDate)], kept);
    if (const std::optional<CalendarDate> date = DateFromKept(TrimmedControls(std::string_view(kept, length)))) {
        facts.dateDay = DayNumber(*date);
        facts.daysSinceDate = DayNumber(today) - *facts.dateDay;
    }
    facts.payer = PartyValuesOf<&O::PayerName, &O::PayerInn, &O::PayerKpp, &O::PayerAccount, &O::PayerBic,
                                &O::PayerCorrAccount>(facts);
    facts.payee = PartyValuesOf<&O::PayeeName, &O::PayeeInn, &O::PayeeKpp, &O::PayeeAccount, &O::PayeeBic,
                                &O::PayeeCorrAccount>(facts);
    return facts;
}

RuleSet CheckRules(const OrderFacts& facts, RuleSet rules) {
    RuleSet failed = 0;
    for (std::size_t r = 0; r < kOrderRuleCount; ++r) {
        const OrderRule& rule = kOrderRules[r];
        if (!(rules & (RuleSet(1) << r))) continue;
        if (rule.fails(facts, rule.side == Side::Payer ? facts.payer : facts.payee)) failed |= RuleSet(1) << r;
    }
    return failed;
}

// The rules on the payer's bank and tax requisites, which OrderChecker keeps
// from one order to the next while those requisites stay the same.
RuleSet PayerRequisiteRules() {
    static const RuleSet rules = [] {
        RuleSet payer = 0;
        for (std::size_t r = 0; r < kOrderRuleCount; ++r)
            if (kOrderRules[r].side == Side::Payer && kOrderRules[r].field != &O::PayerName) payer |= RuleSet(1) << r;
        return payer;
    }();
    return rules;
}

std::array<std::string_view, 5> PayerRequisites(const PartyFacts& p) {
    return {p.inn, p.kpp, p.account, p.bic, p.corrAccount};
}

}  // namespace

RuleSet RulesOfLevel(CheckLevel level) {
    RuleSet rules = 0;
    for (std::size_t r = 0; r < kOrderRuleCount; ++r)
        if (kOrderRules[r].level == level) rules |= RuleSet(1) << r;
    return rules;
}

OrderFacts FactsOf(const OrderValues& values, const DocumentFacts& document, const CalendarDate& today) {
    OrderFacts facts = ValuesOf(values, document, today);
    FindShapes(facts.payer);
    FindShapes(facts.payee);
    return facts;
}

RuleSet CheckOrder(const OrderFacts& facts) { return CheckRules(facts, ~RuleSet(0)); }

RuleSet DateRules() {
    static const RuleSet rules = [] {
        RuleSet date = 0;
        for (std::size_t r = 0; r < kOrderRuleCount; ++r)
            if (kOrderRules[r].field == &O::DocDate) date |= RuleSet(1) << r;
        return date;
    }();
    return rules;
}

RuleSet CheckDate(std::optional<long long> dateDay, long long day) {
    // The date's rules read nothing of an order but the distance from its date to the day.
    OrderFacts facts;
    facts.dateDay = dateDay;
    if (dateDay) facts.daysSinceDate = day - *dateDay;
    return CheckRules(facts, DateRules());
}

OrderChecker::Result OrderChecker::Check(const OrderValues& values, const DocumentFacts& document) {
    OrderFacts facts = ValuesOf(values, document, today_);
    FindShapes(facts.payee);
    const std::array<std::string_view, 5> payer = PayerRequisites(facts.payer);
    bool samePayer = checkedPayer_;
    for (std::size_t i = 0; i < payer.size() && samePayer; ++i) samePayer = payer[i] == payerRequisites_[i];
    if (samePayer)
        TakeShapes(payerShapes_, facts.payer);
    else
        FindShapes(facts.payer);
    Result result;
    result.kopecks = facts.kopecks;
    result.dateDay = facts.dateDay;
    result.failed = CheckRules(facts, samePayer ? ~PayerRequisiteRules() : ~RuleSet(0));
    if (samePayer) {
        result.failed |= payerFailed_;
    } else {
        for (std::size_t i = 0; i < payer.size(); ++i) payerRequisites_[i].assign(payer[i]);
        payerShapes_ = facts.payer;
        payerFailed_ = result.failed & PayerRequisiteRules();
        checkedPayer_ = true;
    }
    return result;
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
