// The rule table on whole payment orders: the builder's order passes every
// rule, and each change below breaks exactly the rules named, as the bank
// file would hold the values. The day of the check is the tests' 20.12.2026.
#include "core/checks/CheckTexts.h"
#include "core/checks/OrderRules.h"

#include "core/base/Cp1251.h"
#include "core/exchange/DocumentScan.h"
#include "support/ExchangeFileBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const CalendarDate kToday{2026, 12, 20};

// The order's values as a load hands them to the checks.
RuleSet Failed(const PaymentOrderValues& order, const CalendarDate& today = kToday) {
    const ImportLines lines = ImportLines::FromBytes(ExchangeFileOf({order}));
    const ScannedDocuments scanned = ScanDocuments(lines);
    EXPECT_EQ(scanned.layout.documents.size(), 1u);
    if (scanned.layout.documents.empty()) return 0;
    const DocumentRange& document = scanned.layout.documents[0];
    return CheckOrder(FactsOf(ValuesOfDocument(lines, document).fields, FactsOfDocument(document), today));
}

// The date rules that the whole check of the order breaks on day, and those
// that the date it keeps breaks alone.
std::pair<RuleSet, RuleSet> DateRulesBroken(const PaymentOrderValues& order, const CalendarDate& day) {
    const ImportLines lines = ImportLines::FromBytes(ExchangeFileOf({order}));
    const ScannedDocuments scanned = ScanDocuments(lines);
    if (scanned.layout.documents.size() != 1) {
        ADD_FAILURE() << "not one document";
        return {};
    }
    // The facts look into the values and the lines: both checks are made while they are here.
    const DocumentRange& document = scanned.layout.documents[0];
    const DocumentValues values = ValuesOfDocument(lines, document);
    const OrderFacts facts = FactsOf(values.fields, FactsOfDocument(document), day);
    return {CheckOrder(facts) & DateRules(), CheckDate(facts.dateDay, DayNumber(day))};
}

// The messages of the rules the order breaks, in UTF-8, in table order.
std::vector<std::string> Problems(const PaymentOrderValues& order, const CalendarDate& today = kToday) {
    const RuleSet failed = Failed(order, today);
    std::vector<std::string> messages;
    for (std::size_t r = 0; r < kOrderRuleCount; ++r)
        if (failed & (RuleSet(1) << r)) messages.push_back(Cp1251ToUtf8(RuleMessage(r)));
    return messages;
}

const char kPayeeKey[] = "Р/с получателя: не сходится с БИК по контрольному ключу: ошибка в цифрах счета или БИК";

TEST(OrderRules, TheBuildersOrderAndARealTaxPaymentPassEveryRule) {
    EXPECT_THAT(Problems(PaymentOrderValues()), IsEmpty());
    EXPECT_THAT(Problems(SingleTaxPayment()), IsEmpty());
    // An account in a division of the Bank of Russia, which has no correspondent account (N 515, example 2).
    PaymentOrderValues atTheBankOfRussia;
    atTheBankOfRussia.payeeBic = "049805000";
    atTheBankOfRussia.payeeCorrAccount = "";
    atTheBankOfRussia.payeeAccount = "40102810100000010001";
    EXPECT_THAT(Problems(atTheBankOfRussia), IsEmpty());
}

struct Change {
    const char* what;
    std::function<void(PaymentOrderValues&)> change;
    std::vector<std::string> problems;
};

TEST(OrderRules, EachChangeBreaksTheRulesNamed) {
    const std::string wrongBankCorr =
        "К/с банка получателя: не счет банка с этим БИК: к/с банка начинается с 301 и оканчивается последними тремя "
        "цифрами БИК";
    const std::string dateIsNoDate = "Дата документа: не настоящая дата в виде дд.мм.гггг";
    const std::string priority = "Очередность: не цифра от 1 до 5";
    const std::string amountIsNoNumber =
        "Сумма документа: не число: рубли цифрами и, если есть копейки, точка и одна или две цифры (например, 12500 "
        "или 1500.50)";
    // clang-format off
    const Change changes[] = {
        {"one digit of the payee's account", [](auto& o) { o.payeeAccount = "40702810300000005578"; }, {kPayeeKey}},
        {"the payee's BIC of another bank", [](auto& o) { o.payeeBic = "044599903"; }, {kPayeeKey, wrongBankCorr}},
        {"a payee's BIC of eight digits", [](auto& o) { o.payeeBic = "04459990"; }, {"БИК банка получателя: не 9 цифр"}},
        {"an account of nineteen digits", [](auto& o) { o.payeeAccount = "4070281030000000567"; }, {"Р/с получателя: не 20 цифр"}},
        {"blanks around the account, which the record trims", [](auto& o) { o.payeeAccount = " 40702810300000005678 "; }, {}},
        {"no correspondent account at a bank", [](auto& o) { o.payeeCorrAccount = ""; },
            {"К/с банка получателя: не указан, а банк с этим БИК — не подразделение Банка России и не казначейство"}},
        {"one digit of the correspondent account", [](auto& o) { o.payeeCorrAccount = "30101810300000000912"; },
            {wrongBankCorr, "К/с банка получателя: не сходится с БИК по контрольному ключу: ошибка в цифрах счета или БИК"}},
        {"one digit of the payer's account", [](auto& o) { o.payerAccount = "40702810000000001235"; },
            {"Р/с плательщика: не сходится с БИК по контрольному ключу: ошибка в цифрах счета или БИК"}},
        {"the payer's own account as the payee's", [](auto& o) {
                o.payeeBic = o.payerBic; o.payeeCorrAccount = o.payerCorrAccount; o.payeeAccount = o.payerAccount; },
            {"Р/с получателя: совпадает с р/с плательщика"}},
        {"an amount of zero", [](auto& o) { o.amount = "0.00"; }, {"Сумма документа: равна нулю"}},
        {"an amount with a comma", [](auto& o) { o.amount = "1500,00"; }, {amountIsNoNumber}},
        {"an amount in whole roubles", [](auto& o) { o.amount = "12500"; }, {}},  // as the message says
        {"no amount", [](auto& o) { o.amount = ""; }, {amountIsNoNumber}},
        {"31 April", [](auto& o) { o.date = "31.04.2026"; }, {dateIsNoDate}},
        {"a date without its leading zero", [](auto& o) { o.date = "2.12.2026"; }, {dateIsNoDate}},
        {"29 February of a year that is not leap", [](auto& o) { o.date = "29.02.2026"; }, {dateIsNoDate,}},
        {"ten days ago, still taken", [](auto& o) { o.date = "10.12.2026"; }, {}},
        {"eleven days ago", [](auto& o) { o.date = "09.12.2026"; },
            {"Дата документа: раньше, чем за 10 дней до сегодняшнего: банк может не принять поручение"}},
        {"tomorrow", [](auto& o) { o.date = "21.12.2026"; }, {"Дата документа: позже сегодняшнего дня"}},
        {"no number", [](auto& o) { o.number = ""; }, {"Номер документа: не указан"}},
        {"priority 6", [](auto& o) { o.priority = "6"; }, {priority}},
        {"priority 05", [](auto& o) { o.priority = "05"; }, {priority}},
        {"no priority", [](auto& o) { o.priority = ""; }, {priority}},
        {"no payee", [](auto& o) { o.payee = ""; }, {"Наименование получателя: не указано"}},
        {"no payer", [](auto& o) { o.payer = " "; }, {"Наименование плательщика: не указано"}},
        {"no purpose", [](auto& o) { o.purpose = ""; }, {"Назначение платежа: не указано"}},
        {"a purpose of 210 characters", [](auto& o) { o.purpose = std::string(210, 'x'); }, {}},
        {"a purpose of 211 characters", [](auto& o) { o.purpose = std::string(211, 'x'); },
            {"Назначение платежа: длиннее 210 символов"}},
        {"the payee's INN with another check digit", [](auto& o) { o.payeeInn = "7702000005"; },
            {"ИНН получателя: контрольные цифры не сходятся: ошибка в цифрах ИНН"}},
        {"an INN of eight digits", [](auto& o) { o.payeeInn = "77020000"; },
            {"ИНН получателя: не 10 и не 12 цифр или начинается с 00"}},
        {"INN \"0\", as the tax rules allow", [](auto& o) { o.payeeInn = "0"; }, {}},
        {"an organisation without KPP", [](auto& o) { o.payeeKpp = ""; },
            {"КПП получателя: не указан, а ИНН получателя — организации (10 цифр)"}},
        {"a person without KPP", [](auto& o) { o.payeeInn = "500100732259"; o.payeeKpp = ""; }, {}},
        {"a KPP of eight digits", [](auto& o) { o.payeeKpp = "77020100"; },
            {"КПП получателя: не 9 знаков вида 770101001 и не 0"}},
        {"no payer's INN", [](auto& o) { o.payerInn = ""; o.payerKpp = ""; }, {"ИНН плательщика: не указан"}},
        {"a treasury division's BIC with a bank's correspondent account", [](auto& o) {
                o = SingleTaxPayment(); o.payeeCorrAccount = "30101810445370000059"; },
            {"К/с банка получателя: у казначейства это единый казначейский счет, он начинается с 40102",
             "К/с банка получателя: не сходится с БИК по контрольному ключу: ошибка в цифрах счета или БИК"}},
        {"one digit of the single treasury account", [](auto& o) {
                o = SingleTaxPayment(); o.payeeCorrAccount = "40102810445370000058"; },
            {"К/с банка получателя: не сходится с БИК по контрольному ключу: ошибка в цифрах счета или БИК"}},
        {"one digit of a treasury account, which carries no key", [](auto& o) {
                o = SingleTaxPayment(); o.payeeAccount = "03100643000000018501"; }, {}},
    };
    // clang-format on
    for (const Change& c : changes) {
        PaymentOrderValues order;
        c.change(order);
        EXPECT_EQ(Problems(order), c.problems) << c.what;
    }
}

TEST(OrderRules, TheDateIsJudgedAgainstTheDayOfTheCheck) {
    PaymentOrderValues order;
    order.date = "29.02.2028";
    EXPECT_THAT(Problems(order, {2028, 3, 10}), IsEmpty());
    EXPECT_THAT(Problems(order, {2028, 3, 11}),
                ElementsAre("Дата документа: раньше, чем за 10 дней до сегодняшнего: банк может не принять поручение"));
    order.date = "31.12.2026";
    EXPECT_THAT(Problems(order, {2027, 1, 10}), IsEmpty());
}

// A new day is judged from the date kept of each document alone, as the
// whole check of the order would judge it on that day.
TEST(OrderRules, TheDateRulesNeedOnlyTheDateOnAnotherDay) {
    for (const char* date : {"10.12.2026", "11.12.2026", "21.12.2026", "31.12.2026", "32.12.2026", ""}) {
        PaymentOrderValues order;
        order.date = date;
        for (const CalendarDate& day : {kToday, CalendarDate{2026, 12, 21}, CalendarDate{2027, 1, 1}}) {
            const auto [whole, dateAlone] = DateRulesBroken(order, day);
            EXPECT_EQ(dateAlone, whole) << date << " on " << day.day << "." << day.month;
        }
    }
    EXPECT_NE(DateRules(), 0u);
}

TEST(OrderRules, ProblemsAreToldByLevelAndMarkTheirRowsOfTheGrid) {
    PaymentOrderValues order;
    order.payeeAccount = "40702810300000005578";
    order.date = "01.12.2026";
    const RuleSet failed = Failed(order);
    // One error is "Ошибка", one warning "Предупреждение".
    EXPECT_EQ(Cp1251ToUtf8(ProblemsText(failed)),
              std::string("Ошибка: ") + kPayeeKey +
                  "\nПредупреждение: Дата документа: раньше, чем за 10 дней до сегодняшнего: банк может не принять поручение");
    order.priority = "7";
    EXPECT_EQ(Cp1251ToUtf8(ProblemsText(Failed(order))),
              std::string("Ошибки: ") + kPayeeKey +
                  "; Очередность: не цифра от 1 до 5\nПредупреждение: Дата документа: раньше, чем за 10 дней до "
                  "сегодняшнего: банк может не принять поручение");

    std::vector<std::tuple<int, CheckLevel, std::string>> marks;
    for (const GridMark& mark : GridMarks(failed)) marks.emplace_back(mark.gridRow, mark.level, Cp1251ToUtf8(mark.text));
    EXPECT_THAT(marks, ElementsAre(std::make_tuple(24, CheckLevel::Error, kPayeeKey),
                                   std::make_tuple(25, CheckLevel::Error, kPayeeKey),
                                   std::make_tuple(3, CheckLevel::Warning,
                                                   "Дата документа: раньше, чем за 10 дней до сегодняшнего: банк "
                                                   "может не принять поручение")));
    EXPECT_EQ(ProblemsText(0), "");
}

TEST(OrderRules, EachProblemIsALineWithItsLevelErrorsFirst) {
    PaymentOrderValues order;
    order.date = "01.12.2026";  // a warning, told after the errors whatever the table's order
    order.payeeAccount = "40702810300000005578";
    order.priority = "7";
    std::vector<std::pair<CheckLevel, std::string>> lines;
    for (const ProblemLine& line : ProblemLines(Failed(order))) lines.emplace_back(line.level, Cp1251ToUtf8(line.text));
    EXPECT_THAT(lines, ElementsAre(std::make_pair(CheckLevel::Error, std::string("Ошибка — ") + kPayeeKey),
                                   std::make_pair(CheckLevel::Error, "Ошибка — Очередность: не цифра от 1 до 5"),
                                   std::make_pair(CheckLevel::Warning,
                                                  "Предупреждение — Дата документа: раньше, чем за 10 дней до "
                                                  "сегодняшнего: банк может не принять поручение")));
    EXPECT_THAT(ProblemLines(0), IsEmpty());
}

}  // namespace
