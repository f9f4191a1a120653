#include "core/checks/DocumentChecks.h"


namespace {

const RuleSet& ErrorRules() {
    static const RuleSet rules = RulesOfLevel(CheckLevel::Error);
    return rules;
}

const RuleSet& WarningRules() {
    static const RuleSet rules = RulesOfLevel(CheckLevel::Warning);
    return rules;
}

}  // namespace

DocumentChecks::DocumentChecks(const CalendarDate& today) : checker_(today) {}

void DocumentChecks::Check(int k, const DocumentValues& values) {
    if (k < 0) return;
    if (static_cast<std::size_t>(k) >= documents_.size()) documents_.resize(static_cast<std::size_t>(k) + 1);
    Document& document = documents_[static_cast<std::size_t>(k)];
    const OrderChecker::Result checked = checker_.Check(values.fields);
    document.failed = checked.failed;
    document.kopecks = checked.kopecks ? *checked.kopecks : -1;
    if (document.failed & ErrorRules())
        ++withErrors_;
    else if (document.failed & WarningRules())
        ++withWarningsOnly_;
}

DocumentVisitor DocumentChecks::Visitor() {
    return [this](int k, const DocumentValues& values) { Check(k, values); };
}

RuleSet DocumentChecks::Failed(int k) const {
    return k >= 0 && k < Count() ? documents_[static_cast<std::size_t>(k)].failed : 0;
}

bool DocumentChecks::HasErrors(int k) const { return (Failed(k) & ErrorRules()) != 0; }

bool DocumentChecks::HasWarnings(int k) const { return (Failed(k) & WarningRules()) != 0; }

std::optional<std::int64_t> DocumentChecks::Kopecks(int k) const {
    if (k < 0 || k >= Count() || documents_[static_cast<std::size_t>(k)].kopecks < 0) return std::nullopt;
    return documents_[static_cast<std::size_t>(k)].kopecks;
}
