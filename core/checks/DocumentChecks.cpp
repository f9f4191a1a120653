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

void DocumentChecks::Tally::Add(RuleSet failed, bool repeat) {
    if (failed & ErrorRules())
        ++withErrors;
    else if ((failed & WarningRules()) || repeat)
        ++withWarningsOnly;
}

int DocumentChecks::CheckThreadsFor(int docCount) {
    constexpr std::size_t kDocumentsPerThread = 5000;
    constexpr int kMostThreads = 8;
    return ThreadsWorthFor(static_cast<std::size_t>(std::max(docCount, 0)), kDocumentsPerThread, kMostThreads);
}

void DocumentChecks::CheckRange(const ImportLines& lines, const DocumentLayout& layout, int first, int end,
                                std::vector<RepeatFingerprints>& fingerprints) {
    OrderChecker checker(day_);  // it remembers the payer it saw last: one for each stretch
    for (int k = first; k < end; ++k) {
        const DocumentRange& range = layout.documents[static_cast<std::size_t>(k)];
        const DocumentValues values = ValuesOfDocument(lines, range);
        const OrderChecker::Result checked = checker.Check(values.fields, FactsOfDocument(range));
        Document& document = documents_[static_cast<std::size_t>(k)];
        document.failed = checked.failed;
        document.kopecks = checked.kopecks ? *checked.kopecks : -1;
        // Every real date of the calendar's four-digit years is a DayNumber well inside 32 bits.
        document.dateDay = checked.dateDay ? static_cast<std::int32_t>(*checked.dateDay) : kNoDate;
        fingerprints[static_cast<std::size_t>(k)] = FingerprintsOf(values.fields, checked.kopecks);
    }
}

void DocumentChecks::CountDocuments() {
    Tally tally;
    for (std::size_t k = 0; k < documents_.size(); ++k)
        tally.Add(documents_[k].failed, repeats_.IsRepeat(static_cast<int>(k)));
    withErrors_ = tally.withErrors;
    withWarningsOnly_ = tally.withWarningsOnly;
}

void DocumentChecks::CheckAll(const ImportLines& lines, const DocumentLayout& layout, int threads) {
    const int count = static_cast<int>(layout.documents.size());
    loadDay_ = day_;
    documents_.assign(static_cast<std::size_t>(count), Document());
    // Each thread checks one stretch of the documents into their own places.
    threads = std::clamp(threads, 1, std::max(count, 1));
    const auto stretchStart = [&](int i) { return static_cast<int>(static_cast<long long>(count) * i / threads); };
    std::vector<RepeatFingerprints> fingerprints(static_cast<std::size_t>(count));
    try {
        RunEachOnThreads(threads, [&](int i) {
            CheckRange(lines, layout, stretchStart(i), stretchStart(i + 1), fingerprints);
        });
        // The repeats across the whole file, once every document has its fingerprints.
        repeats_.Find(fingerprints, [&](int a, int b, RepeatKind kind) {
            return AreRepeats(ValuesOfDocument(lines, layout.documents[static_cast<std::size_t>(a)]).fields,
                              ValuesOfDocument(lines, layout.documents[static_cast<std::size_t>(b)]).fields, kind);
        });
    } catch (...) {
        *this = DocumentChecks(day_);
        throw;
    }
    CountDocuments();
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

bool DocumentChecks::HasWarnings(int k) const { return (Failed(k) & WarningRules()) != 0 || repeats_.IsRepeat(k); }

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
        if (HasProblems(candidate)) return candidate;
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
    for (Document& document : documents_)
        document.failed = (document.failed & ~dateRules) | CheckDate(DateDayOf(document), dayNumber);
    CountDocuments();
}

RuleSet DocumentChecks::DateProblemsSinceLoad(int k) const {
    if (k < 0 || k >= Count() || day_ == loadDay_) return 0;
    const Document& document = documents_[static_cast<std::size_t>(k)];
    return document.failed & DateRules() & ~CheckDate(DateDayOf(document), DayNumber(loadDay_));
}
