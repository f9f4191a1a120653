#pragma once
// The journal of the orders sent as a history of exports, for the user to
// look through and search: its runs (the day and time, the bank file, how
// many orders and what they come to, those marked as not reaching the bank),
// each with its orders (number, date, payee, the payee's INN and account,
// amount). It is read once, whole: the journal's bytes and, beside them, four
// bytes an order (where its line is), grouped by run, so that a history of a
// million orders takes little more memory than its file; an order's values
// are read from its line when asked for. Nothing of it changes once read, so
// that it may be read on a thread of its own and searched on another.
#include "core/base/ByteBuffer.h"
#include "core/checks/Amounts.h"
#include "core/checks/CalendarDate.h"
#include "core/logging/TimeStamp.h"
#include "core/sentorders/SentJournal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class SentHistory {
public:
    struct Run {
        LocalDateTime when;
        std::string bankFile;  // "" where the journal does not name it (a run of version 1)
        int firstOrder = 0;    // its orders are OrderAt(firstOrder) to OrderAt(firstOrder + orders - 1)
        int orders = 0;
        KopeckSum sum;
        int unreadAmounts = 0;  // orders whose amount is no number, left out of the sum
        int notReached = 0;     // orders marked as not reaching the bank
        LocalDateTime lastMarkedAt;  // when the latest of those marks was made
    };
    // An order's values as the journal keeps them: views into its text.
    struct Order {
        int run = -1;
        std::string_view payee;   // "" in a journal of version 1
        std::string_view number;
        std::string_view date;    // ddmmyyyy
        std::string_view amount;  // "1500.00"
        std::string_view payerAccount, payeeAccount, payeeInn;
        std::string_view key;     // the six values together (SentOrderKey.h)
        std::optional<std::int64_t> kopecks;
        bool notReached = false;
        LocalDateTime markedAt;   // notReached: when
    };

    SentHistory() = default;
    SentHistory(SentHistory&&) noexcept = default;
    SentHistory& operator=(SentHistory&&) noexcept = default;
    SentHistory(const SentHistory&) = delete;  // its orders point into its own text
    SentHistory& operator=(const SentHistory&) = delete;

    // Reads the journal at path; never throws: what fails is told by State and Problem.
    static SentHistory Read(const std::string& path);
    static SentHistory Parse(std::string_view text);

    SentJournal::State GetState() const { return state_; }
    bool IsUnderstood() const { return state_ != SentJournal::State::NotUnderstood; }
    // What is wrong with the journal as the window tells it (SentJournalProblemMessage), or "".
    std::string ProblemMessage(const std::string& path) const;
    int DamagedLines() const { return damagedLines_; }

    // The runs, oldest first.
    const std::vector<Run>& Runs() const { return runs_; }
    int OrderCount() const { return static_cast<int>(orders_.size()); }
    Order OrderAt(int i) const;
    // The same where its run is known (a run's orders gone through).
    Order ReadOrder(int i, int run) const;

    // The orders a mark of these orders of run would take from the sent
    // (each time the run sent one of them, those marked before left out),
    // and whether they are all the run has left: then the mark is of the
    // whole run. The orders given are indices for OrderAt.
    struct MarkScope {
        std::vector<std::string> keys;  // each once, in the run's order
        int orders = 0;
        KopeckSum sum;
        int unreadAmounts = 0;
        bool wholeRun = false;
    };
    MarkScope ScopeOfMark(int run, const std::vector<int>& chosen) const;

private:
    struct RunMarks {
        std::optional<LocalDateTime> every;  // a mark of every order: when it was made (the first)
        std::unordered_map<std::string, LocalDateTime> keys;
    };
    static constexpr std::uint32_t kNotReached = 0x80000000u;
    static SentHistory FromBytes(SentJournalBytes read);
    std::optional<LocalDateTime> MarkOf(int run, std::string_view key) const;

    SentJournal::State state_ = SentJournal::State::Missing;
    std::string problem_, problemStep_;
    int damagedLines_ = 0;
    int version_ = kSentJournalVersion;
    char lineEnd_ = '\n';  // what its lines end in (SentJournal.h)
    ByteBuffer text_;
    std::vector<Run> runs_;
    std::vector<std::uint32_t> orders_;  // where each order's line goes on after its run; kNotReached marks it
    std::vector<RunMarks> marks_;        // of each run
};
