#pragma once
// The checks of every document of a loaded file, made as the file loads
// (as its pass over the documents) and kept for the window: which rules each
// document breaks, the kopecks of its amount, and which documents repeat
// others of the file (RepeatedPayments.h: a warning of each). A file of many
// documents is checked on several threads, each a stretch of its documents.
#include "core/checks/CalendarDate.h"
#include "core/checks/OrderRules.h"
#include "core/checks/RepeatedPayments.h"
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/ImportLines.h"
#include "core/exchange/LoadedFile.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

class DocumentChecks {
public:
    // Checks made on the day today: the dates are judged against it.
    explicit DocumentChecks(const CalendarDate& today = CalendarDate{1970, 1, 1});

    // The day the checks were made on, as the file loaded.
    const CalendarDate& LoadDay() const { return loadDay_; }
    // The day the dates are judged against now: the load's, or a later one.
    const CalendarDate& Day() const { return day_; }
    // Judges every document's date again against day, as the program left
    // open past midnight must before an export; the other rules stand.
    void JudgeDatesOn(const CalendarDate& day);
    // The date rules document k breaks on Day() that it did not break on LoadDay().
    RuleSet DateProblemsSinceLoad(int k) const;

    // Checks every document of a load's lines and layout, in place of what
    // was checked before, on up to threads threads (CheckThreadsFor).
    void CheckAll(const ImportLines& lines, const DocumentLayout& layout, int threads);
    // CheckAll as a load's pass over its documents, with the threads that help.
    DocumentsPass Pass();
    // The threads worth using for checking docCount documents on this machine.
    static int CheckThreadsFor(int docCount);

    int Count() const { return static_cast<int>(documents_.size()); }
    // What document k breaks; nothing for a document that was not checked.
    RuleSet Failed(int k) const;
    bool HasErrors(int k) const;
    // A rule's warning, or a repeat of another document.
    bool HasWarnings(int k) const;
    // Whether any rule or repeat finds fault with document k.
    bool HasProblems(int k) const { return Failed(k) != 0 || repeats_.IsRepeat(k); }
    // The documents that repeat others of the file.
    const RepeatedPayments& Repeats() const { return repeats_; }
    // Its amount, when it reads as one.
    std::optional<std::int64_t> Kopecks(int k) const;

    // The first document after k that breaks any rule, from the first again
    // after the last (k itself last of all); -1 when none does.
    int NextWithProblems(int k) const;

    int DocumentsWithErrors() const { return withErrors_; }
    // Documents with warnings and no error.
    int DocumentsWithWarningsOnly() const { return withWarningsOnly_; }

private:
    static constexpr std::int32_t kNoDate = INT32_MIN;
    struct Document {
        RuleSet failed = 0;
        std::int64_t kopecks = -1;       // -1: the amount does not read as one
        std::int32_t dateDay = kNoDate;  // the date as a DayNumber, to judge it on another day
    };
    static std::optional<long long> DateDayOf(const Document& document);
    struct Tally {
        int withErrors = 0;
        int withWarningsOnly = 0;
        void Add(RuleSet failed, bool repeat);
    };
    // Checks documents first to end - 1 into their places, with a checker of
    // its own, and leaves their fingerprints for the repeats.
    void CheckRange(const ImportLines& lines, const DocumentLayout& layout, int first, int end,
                    std::vector<RepeatFingerprints>& fingerprints);
    void CountDocuments();

    CalendarDate loadDay_;
    CalendarDate day_;
    std::vector<Document> documents_;
    RepeatedPayments repeats_;
    int withErrors_ = 0;
    int withWarningsOnly_ = 0;
};
