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

DocumentChecks::DocumentChecks(const CalendarDate& today) : today_(today) {}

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
    OrderChecker checker(today_);  // it remembers the payer it saw last: one for each stretch
    Tally tally;
    for (int k = first; k < end; ++k) {
        const DocumentValues values = ValuesOfDocument(lines, layout.documents[static_cast<std::size_t>(k)]);
        const OrderChecker::Result checked = checker.Check(values.fields);
        Document& document = documents_[static_cast<std::size_t>(k)];
        document.failed = checked.failed;
        document.kopecks = checked.kopecks ? *checked.kopecks : -1;
        tally.Add(document.failed);
    }
    return tally;
}

void DocumentChecks::CheckAll(const ImportLines& lines, const DocumentLayout& layout, int threads) {
    const int count = static_cast<int>(layout.documents.size());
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
        *this = DocumentChecks(today_);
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
