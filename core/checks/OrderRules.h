#pragma once
// The rules a payment order is checked by before it goes to the bank, in one
// table: each names its level, the fields it looks at and what it says is
// wrong. An error is what the bank will reject or what is plainly wrong (a
// mistyped account, which could send the money elsewhere); a warning is
// worth a look. The rules look at the values as the bank file will hold them,
// so a check never finds fault with what the export would mend (a trailing
// space), and never passes what it would spoil.
#include "core/base/Trim.h"
#include "core/checks/BankAccounts.h"
#include "core/checks/CalendarDate.h"
#include "core/exchange/DocumentFacts.h"
#include "core/exchange/DocumentValues.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class CheckLevel { Warning, Error };

// What the checks need to know of one side's requisites, worked out once for
// each order; the values are as the bank file will hold them (trimmed).
struct PartyFacts {
    std::string_view name, inn, kpp, account, bic, corrAccount;
    bool hasBic = false;  // nine digits
    BicKind bicKind = BicKind::CreditInstitution;  // what the BIC names, when it is one
    bool hasAccount = false;      // an account number
    bool hasCorrAccount = false;  // an account number
    bool innHasShape = false;     // ten or twelve digits
};

// The same for the whole order, with what the document is as a whole.
struct OrderFacts {
    DocumentFacts document;               // a payment to the budget, …
    const OrderValues* values = nullptr;  // every requisite as the document's lines give it; nullptr: none
    std::string_view number, priority, purpose;
    std::optional<std::int64_t> kopecks;     // the amount, when it reads as one
    std::optional<long long> dateDay;        // the order's date as a DayNumber, when it is a date
    std::optional<long long> daysSinceDate;  // from the order's date to the day of the check, when it is a date
    PartyFacts payer, payee;

    // Any requisite as the bank file will hold it (trimmed), for a rule that
    // reads one no other rule needs: Requisite<&TPaymentOrder::PayeeKpp>().
    template <std::string TPaymentOrder::*member>
    std::string_view Requisite() const {
        constexpr std::size_t row = RowOf(member);
        static_assert(row < kOrderFieldCount && kOrderFields[row].cut != ValueCut::Date,
                      "a requisite of the field table, kept as its line gives it (the date is dateDay)");
        return values ? TrimmedControls((*values)[row]) : std::string_view();
    }
};

// The side whose facts a rule is given.
enum class Side { Payer, Payee };

struct OrderRule {
    CheckLevel level;
    Side side;                               // for a rule of the whole order, either
    std::string TPaymentOrder::*field;       // named in the message and marked in the grid
    std::string TPaymentOrder::*otherField;  // also looked at and marked, or nullptr
    const char* text;                        // UTF-8: what is wrong, after the field's caption and ": "
    bool (*fails)(const OrderFacts& order, const PartyFacts& side);
};

// In the order their findings are told: what could send money to the wrong
// place first.
extern const OrderRule kOrderRules[];
extern const std::size_t kOrderRuleCount;

// Bit r stands for rule r of kOrderRules.
using RuleSet = std::uint64_t;

// The rules of one level.
RuleSet RulesOfLevel(CheckLevel level);

// What the checks know of one document's order, checked on the given day:
// its values (ValuesOfDocument), which the facts look into and so must
// outlive them, and its facts (FactsOfDocument).
OrderFacts FactsOf(const OrderValues& values, const DocumentFacts& document, const CalendarDate& today);

// The rules an order breaks.
RuleSet CheckOrder(const OrderFacts& facts);

// The rules that judge an order's date against the day of the check: all
// that another day can change.
RuleSet DateRules();
// What those rules find of an order dated dateDay (a DayNumber; none for no
// date) on the day numbered day.
RuleSet CheckDate(std::optional<long long> dateDay, long long day);

// Checks the orders of a file one after another, as CheckOrder does. The
// payer's bank and tax requisites are the same in nearly every document, so
// their rules run again only where they change.
class OrderChecker {
public:
    explicit OrderChecker(const CalendarDate& today) : today_(today) {}

    struct Result {
        RuleSet failed = 0;
        std::optional<std::int64_t> kopecks;  // the amount, when it reads as one
        std::optional<long long> dateDay;     // the date as a DayNumber, when it is a date
    };
    Result Check(const OrderValues& values, const DocumentFacts& document);

private:
    CalendarDate today_;
    bool checkedPayer_ = false;
    std::array<std::string, 5> payerRequisites_;  // the payer's INN, KPP, account, BIC, corr. account last checked
    PartyFacts payerShapes_;                      // the shapes found of them (its views are stale)
    RuleSet payerFailed_ = 0;                     // what they broke
};

// "Р/с получателя: …", in 1251.
const std::string& RuleMessage(std::size_t rule);
