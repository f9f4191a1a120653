#pragma once
// The rules a payment order is checked by before it goes to the bank, in one
// table: each names its level, the fields it looks at and what it says is
// wrong. An error is what the bank will reject or what is plainly wrong (a
// mistyped account, which could send the money elsewhere); a warning is
// worth a look. The rules look at the values as the bank file will hold them,
// so a check never finds fault with what the export would mend (a trailing
// space), and never passes what it would spoil.
#include "core/checks/CalendarDate.h"
#include "core/exchange/DocumentValues.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class CheckLevel { Warning, Error };

// What a rule is given: its fields' values as the bank file will hold them
// (trimmed; the date as ddmmyyyy) and the day of the check.
struct RuleInput {
    std::string_view value;  // the rule's field
    std::string_view other;  // its other field, if it has one
    long long today;         // DayNumber of the day of the check
};

struct OrderRule {
    CheckLevel level;
    std::string TPaymentOrder::*field;       // named in the message and marked in the grid
    std::string TPaymentOrder::*otherField;  // also looked at and marked, or nullptr
    const char* text;                        // UTF-8: what is wrong, after the field's caption and ": "
    bool (*fails)(const RuleInput& input);
};

// In the order their findings are told: what could send money to the wrong
// place first.
extern const OrderRule kOrderRules[];
extern const std::size_t kOrderRuleCount;

// Bit r stands for rule r of kOrderRules.
using RuleSet = std::uint64_t;

// The rules of one level.
RuleSet RulesOfLevel(CheckLevel level);

// The rules one document's values break, checked on the given day.
RuleSet CheckOrder(const OrderValues& values, const CalendarDate& today);

// "Р/с получателя: …", in 1251.
const std::string& RuleMessage(std::size_t rule);
