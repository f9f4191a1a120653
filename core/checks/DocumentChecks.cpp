#include "core/checks/DocumentChecks.h"

#include "core/base/OnThreads.h"
#include "core/exchange/DocumentScan.h"

#include <algorithm>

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

DocumentChecks::DocumentChecks(const CalendarDate& today) : loadDay_(today), day_(today) {}

void DocumentChecks::Tally::Add(RuleSet failed) {
    if (failed & ErrorRules())
        ++withErrors;
    else if (failed & WarningRules())
        ++withWarningsOnly;
}

int DocumentChecks::CheckThreadsFor(int docCount) {
    constexpr std::size_t kDocumentsPerThread = 5000;
    constexpr int kMostThreads = 8;
    return ThreadsWorthFor(static_cast<std::size_t>(std::max(docCount, 0)), kDocumentsPerThread, kMostThreads);
}

DocumentChecks::Tally DocumentChecks::CheckRange(const ImportLines& lines, const DocumentLayout& layout, int first,
                                                 int end) {
    OrderChecker checker(day_);  // it remembers the payer it saw last: one for each stretch
    Tally tally;
    for (int k = first; k < end; ++k) {
        const DocumentRange& range = layout.documents[static_cast<std::size_t>(k)];
        const OrderChecker::Result checked = checker.Check(ValuesOfDocument(lines, range).fields, FactsOfDocument(range));
        Document& document = documents_[static_cast<std::size_t>(k)];
        document.failed = checked.failed;
        document.kopecks = checked.kopecks ? *checked.kopecks : -1;
        // Every real date of the calendar's four-digit years is a DayNumber well inside 32 bits.
        document.dateDay = checked.dateDay ? static_cast<std::int32_t>(*checked.dateDay) : kNoDate;
        tally.Add(document.failed);
    }
    return tally;
}

void DocumentChecks::CheckAll(const ImportLines& lines, const DocumentLayout& layout, int threads) {
    const int count = static_cast<int>(layout.documents.size());
    loadDay_ = day_;
    documents_.assign(static_cast<std::size_t>(count), Document());
    // Each thread checks one stretch of the documents into their own places.
    threads = std::clamp(threads, 1, std::max(count, 1));
    const auto stretchStart = [&](int i) { return static_cast<int>(static_cast<long long>(count) * i / threads); };
    std::vector<Tally> tallies(static_cast<std::size_t>(threads));
    try {
        RunEachOnThreads(threads, [&](int i) {
            tallies[static_cast<std::size_t>(i)] = CheckRange(lines, layout, stretchStart(i), stretchStart(i + 1));
        });
    } catch (...) {
        *this = DocumentChecks(day_);
        throw;
    }
    withErrors_ = withWarningsOnly_ = 0;
    for (const Tally& tally : tallies) {
        withErrors_ += tally.withErrors;
        withWarningsOnly_ += tally.withWarningsOnly;
    }
}

DocumentsPass DocumentChecks::Pass() {
    return [this](const ImportLines& lines, const DocumentLayout& layout) {
        CheckAll(lines, layout, CheckThreadsFor(static_cast<int>(layout.documents.size())));
    };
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

int DocumentChecks::NextWithProblems(int k) const {
    const int count = Count();
    if (count == 0) return -1;
    const int start = k >= 0 && k < count ? k + 1 : 0;
    for (int i = 0; i < count; ++i) {
        const int candidate = (start + i) % count;
        if (documents_[static_cast<std::size_t>(candidate)].failed) return candidate;
    }
    return -1;
}

std::optional<long long> DocumentChecks::DateDayOf(const Document& document) {
    if (document.dateDay == kNoDate) return std::nullopt;
    return document.dateDay;
}

void DocumentChecks::JudgeDatesOn(const CalendarDate& day) {
    if (day == day_) return;
    day_ = day;
    const RuleSet dateRules = DateRules();
    const long long dayNumber = DayNumber(day);
    Tally tally;
    for (Document& document : documents_) {
        document.failed = (document.failed & ~dateRules) | CheckDate(DateDayOf(document), dayNumber);
        tally.Add(document.failed);
    }
    withErrors_ = tally.withErrors;
    withWarningsOnly_ = tally.withWarningsOnly;
}

RuleSet DocumentChecks::DateProblemsSinceLoad(int k) const {
    if (k < 0 || k >= Count() || day_ == loadDay_) return 0;
    const Document& document = documents_[static_cast<std::size_t>(k)];
    return document.failed & DateRules() & ~CheckDate(DateDayOf(document), DayNumber(loadDay_));
}
