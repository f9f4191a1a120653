/*
 * Turns the journal's bytes into a history of runs and their orders that can be browsed by index.
 * FromBytes goes through the lines once, then sorts the runs by moment and lays the orders out so
 * that each run's stand together. An order is kept only as its offset in the text, with one bit
 * for its mark, and ReadOrder parses it again whenever it is asked for; text_, version_ and
 * lineEnd_ must therefore stay as they were when the offsets were taken. ScopeOfMark works out
 * what marking chosen orders of a run would cover, and ProblemMessage words what could not be
 * read.
 */
#include "core/sentorders/SentHistory.h"

#include "core/base/Cp1251.h"
#include "core/base/FailureTexts.h"
#include "core/base/NumberAgreement.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <unordered_set>

namespace {

constexpr std::size_t kRunTextLength = 19;  // "20.12.2026 10:15:02"

// The next value of a line from at: up to the next ";" (or the line's end).
std::string_view NextValue(std::string_view line, std::size_t& at) {
    // Past the last value at stays at the line's end and further calls give empty values, so a
    // short line needs no check by the caller. In "12;20.12.2026" the calls give "12" (at becomes
    // 3), "20.12.2026" (at becomes 13) and then "".
    const std::size_t cut = line.find(';', at);
    const std::string_view value = line.substr(at, cut == std::string_view::npos ? std::string_view::npos : cut - at);
    at = cut == std::string_view::npos ? line.size() : cut + 1;
    return value;
}

// Equal moments are not later, so where this decides on a replacement the value already held
// stays.
bool Later(const LocalDateTime& a, const LocalDateTime& b) { return SentRunMoment(a) > SentRunMoment(b); }

// The amount of a key, its third value, as kopecks.
std::optional<std::int64_t> KopecksOfKey(std::string_view key) {
    // In "7;20.12.2026;1500.00;..." the separators are at 1, 12 and 20, so the amount is the 7
    // characters from 13. A key with fewer than two separators has no amount; one that ends with
    // its amount is read to the end.
    const std::size_t number = key.find(';');
    const std::size_t date = number == std::string_view::npos ? number : key.find(';', number + 1);
    if (date == std::string_view::npos) return std::nullopt;
    const std::size_t amount = key.find(';', date + 1);
    return KopecksOf(key.substr(date + 1, amount == std::string_view::npos ? amount : amount - date - 1));
}

// What the lines of a text end in: LF (a CR before it is part of the line
// end), or a CR where the first line ends in a CR alone, as the journal reads them.
char LineEndOf(std::string_view text) {
    // "a\rb" gives CR, "a\r\nb" gives LF, and so does a text with no line end at all. Only the
    // first line end is looked at.
    const std::size_t first = text.find_first_of("\r\n");
    if (first != std::string_view::npos && text[first] == '\r' && (first + 1 == text.size() || text[first + 1] != '\n'))
        return '\r';
    return '\n';
}

// What an order's run comes to, added up as the journal is read.
struct Tally {
    KopeckSum sum;
    // Orders whose amount is no number: counted apart, since the sum leaves them out.
    int unreadAmounts = 0;
};

}  // namespace

SentHistory SentHistory::Read(const std::string& path) { return FromBytes(ReadSentJournalBytes(path)); }

SentHistory SentHistory::Parse(std::string_view text) {
    // A text at hand takes the same way as a file, with neither a problem nor the missing flag
    // set.
    SentJournalBytes read;
    read.bytes = ByteBuffer(text);
    return FromBytes(std::move(read));
}

SentHistory SentHistory::FromBytes(SentJournalBytes read) {
    SentHistory history;
    if (read.missing) return history;
    // A failure to read comes before the check of the form, which would only be judging bytes that
    // were not properly read.
    const std::string problem = read.problem.empty() ? SentJournalFormProblem(read.bytes.view()) : read.problem;
    if (!problem.empty()) {
        history.state_ = SentJournal::State::NotUnderstood;
        history.problem_ = problem;
        history.problemStep_ = read.problemStep;
        return history;
    }
    history.state_ = SentJournal::State::Read;
    // Version and line end are taken while read still owns the bytes. The view the offsets are
    // counted from is taken after the move, from the buffer the history keeps.
    history.version_ = SentJournalVersionOf(read.bytes.view());
    history.lineEnd_ = LineEndOf(read.bytes.view());
    history.text_ = std::move(read.bytes);
    const std::string_view text = history.text_.view();

    // The orders as they come, each with the run it belongs to; the runs by their moment.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> found;  // the run, where the order's line goes on
    // Only an order makes a run. Bank files and marks are gathered apart by moment, because their
    // lines may come before the run's orders; those of a moment without any order are never picked
    // up.
    std::unordered_map<std::int64_t, std::uint32_t> runOfMoment;
    std::unordered_map<std::int64_t, std::string> bankFiles;
    std::unordered_map<std::int64_t, RunMarks> marks;
    std::vector<LocalDateTime> runs;
    std::vector<Tally> tallies;  // of each run
    std::int64_t lastMoment = INT64_MIN;
    std::uint32_t lastRun = 0;
    history.damagedLines_ = ForEachSentJournalLine(text, [&](const SentJournalLine& line) {
        const std::int64_t moment = SentRunMoment(line.run);
        switch (line.kind) {
            case SentJournalLine::Kind::Order: {
                // The map is asked only when the moment changes, since a run's lines usually
                // follow one another. Should a run come up again further on, emplace finds its
                // earlier index and the orders join it.
                if (moment != lastMoment) {
                    const auto [at, added] = runOfMoment.emplace(moment, static_cast<std::uint32_t>(runs.size()));
                    if (added) {
                        runs.push_back(line.run);
                        tallies.emplace_back();
                    }
                    lastMoment = moment;
                    lastRun = at->second;
                }
                // The offset points past the run's day and time and the separator: a line that
                // begins at byte 100 gives 120. It must leave the kNotReached bit free, as that
                // bit is later set in the same number.
                const auto where = static_cast<std::uint32_t>(line.line.data() - text.data() + kRunTextLength + 1);
                found.emplace_back(lastRun, where);
                Tally& tally = tallies[lastRun];
                if (const std::optional<std::int64_t> kopecks = KopecksOfKey(line.key))
                    tally.sum.Add(*kopecks);
                else
                    ++tally.unreadAmounts;
                break;
            }
            // When a moment has several such lines, the last one's bank file stays.
            case SentJournalLine::Kind::Run: bankFiles[moment] = std::string(line.bankFile); break;
            case SentJournalLine::Kind::NotReached: {
                RunMarks& run = marks[moment];
                // A mark without a key stands for the whole run. Of repeated marks, here and for a
                // single key, the earliest time is kept.
                if (line.key.empty()) {
                    if (!run.every || Later(*run.every, line.markedAt)) run.every = line.markedAt;
                } else {
                    const auto [at, added] = run.keys.emplace(std::string(line.key), line.markedAt);
                    if (!added && Later(at->second, line.markedAt)) at->second = line.markedAt;
                }
                break;
            }
        }
    });

    // The runs in the order of their days and times; each run's orders together, in the order of the file.
    std::vector<std::uint32_t> byMoment(runs.size());
    std::iota(byMoment.begin(), byMoment.end(), 0u);
    std::sort(byMoment.begin(), byMoment.end(),
              [&](std::uint32_t a, std::uint32_t b) { return SentRunMoment(runs[a]) < SentRunMoment(runs[b]); });
    // The inverse of byMoment, from a run's index in file order to its sorted place: moments 30,
    // 10, 20 give byMoment 1, 2, 0 and placeOf 2, 0, 1.
    std::vector<std::uint32_t> placeOf(runs.size());
    for (std::uint32_t i = 0; i < byMoment.size(); ++i) placeOf[byMoment[i]] = i;
    history.runs_.resize(runs.size());
    history.marks_.resize(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        Run& run = history.runs_[placeOf[i]];
        run.when = runs[i];
        run.sum = tallies[i].sum;
        run.unreadAmounts = tallies[i].unreadAmounts;
        const std::int64_t moment = SentRunMoment(runs[i]);
        if (const auto named = bankFiles.find(moment); named != bankFiles.end()) run.bankFile = named->second;
        if (const auto marked = marks.find(moment); marked != marks.end())
            history.marks_[placeOf[i]] = std::move(marked->second);
    }
    // A counting sort: the orders of each run are counted, the counts added up into first
    // positions, and the orders then put in their places. Runs of 2, 3 and 1 orders begin at 0, 2
    // and 5. Going through found in file order keeps that order within a run.
    for (const auto& [run, where] : found) ++history.runs_[placeOf[run]].orders;
    for (std::size_t i = 1; i < history.runs_.size(); ++i)
        history.runs_[i].firstOrder = history.runs_[i - 1].firstOrder + history.runs_[i - 1].orders;
    history.orders_.resize(found.size());
    std::vector<int> filled(history.runs_.size(), 0);
    for (const auto& [run, where] : found) {
        const std::uint32_t place = placeOf[run];
        history.orders_[static_cast<std::size_t>(history.runs_[place].firstOrder + filled[place]++)] = where;
    }
    found = {};

    // Which orders of the runs with marks are marked.
    for (std::size_t r = 0; r < history.runs_.size(); ++r) {
        Run& run = history.runs_[r];
        // Runs without marks are passed over, which spares parsing their orders again.
        if (!history.marks_[r].every && history.marks_[r].keys.empty()) continue;
        for (int i = run.firstOrder; i < run.firstOrder + run.orders; ++i) {
            const Order order = history.ReadOrder(i, static_cast<int>(r));
            if (const std::optional<LocalDateTime> marked = history.MarkOf(static_cast<int>(r), order.key)) {
                // The bit is set only where MarkOf gave a time; ReadOrder relies on this when it
                // dereferences MarkOf for a marked order.
                history.orders_[static_cast<std::size_t>(i)] |= kNotReached;
                // The first marked order sets the time whatever lastMarkedAt held; after that only
                // a later one replaces it.
                if (run.notReached++ == 0 || Later(*marked, run.lastMarkedAt)) run.lastMarkedAt = *marked;
            }
        }
    }
    return history;
}

std::optional<LocalDateTime> SentHistory::MarkOf(int run, std::string_view key) const {
    const RunMarks& marks = marks_[static_cast<std::size_t>(run)];
    // A mark of the whole run wins over a mark of the single key, even where the key's own is
    // earlier.
    if (marks.every) return marks.every;
    if (marks.keys.empty()) return std::nullopt;
    const auto marked = marks.keys.find(std::string(key));
    if (marked == marks.keys.end()) return std::nullopt;
    return marked->second;
}

SentHistory::Order SentHistory::OrderAt(int i) const {
    // The run: the last whose first order is at or before it (every run has an order).
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), i,
                                        [](int order, const Run& run) { return order < run.firstOrder; });
    // With runs beginning at 0, 2 and 5, order 4 finds the run at 5 as the first beyond it and so
    // belongs to the one before, index 1. The index i must be that of an existing order.
    return ReadOrder(i, static_cast<int>(after - runs_.begin()) - 1);
}

SentHistory::Order SentHistory::ReadOrder(int i, int run) const {
    Order order;
    order.run = run;
    const std::uint32_t slot = orders_[static_cast<std::size_t>(i)];
    const std::string_view text = text_.view();
    const std::size_t begin = slot & ~kNotReached;
    // Every order's line has its line end: the journal reads none without one.
    const auto* end = static_cast<const char*>(std::memchr(text.data() + begin, lineEnd_, text.size() - begin));
    std::string_view line(text.data() + begin, static_cast<std::size_t>(end - text.data()) - begin);
    // With LF line ends the CR of a CR LF pair is still on the line and would otherwise become
    // part of the key, which then would match no mark.
    if (lineEnd_ == '\n' && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t at = 0;
    // From version 2 on the payee stands before the key. The key is the whole rest of the line and
    // is taken before the values are read out of it, because NextValue moves at.
    if (version_ >= 2) order.payee = NextValue(line, at);
    order.key = line.substr(at);
    order.number = NextValue(line, at);
    order.date = NextValue(line, at);
    order.amount = NextValue(line, at);
    order.payerAccount = NextValue(line, at);
    order.payeeAccount = NextValue(line, at);
    order.payeeInn = NextValue(line, at);
    order.kopecks = KopecksOf(order.amount);
    order.notReached = (slot & kNotReached) != 0;
    if (order.notReached) order.markedAt = *MarkOf(order.run, order.key);
    return order;
}

SentHistory::MarkScope SentHistory::ScopeOfMark(int run, const std::vector<int>& chosen) const {
    MarkScope scope;
    const Run& of = runs_[static_cast<std::size_t>(run)];
    std::vector<std::string_view> keys;
    for (const int i : chosen) {
        // Chosen orders of other runs are ignored, and so are those already marked.
        if (i < of.firstOrder || i >= of.firstOrder + of.orders) continue;
        const Order order = ReadOrder(i, run);
        if (!order.notReached) keys.push_back(order.key);
    }
    // Sorted for the binary search below.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    int left = 0;
    std::unordered_set<std::string_view> listed;
    for (int i = of.firstOrder; i < of.firstOrder + of.orders; ++i) {
        const Order order = ReadOrder(i, run);
        if (order.notReached) continue;
        // Counts the run's orders not yet marked, chosen or not, for the comparison at the end.
        ++left;
        if (!std::binary_search(keys.begin(), keys.end(), order.key)) continue;
        // An order the run sent twice is marked with its key: both go.
        ++scope.orders;
        if (order.kopecks)
            scope.sum.Add(*order.kopecks);
        else
            ++scope.unreadAmounts;
        // A key is listed once, in file order, however many orders have it. With unmarked orders
        // of keys A, A, B and the first chosen, orders is 2, keys holds A alone, and left is 3, so
        // it is not the whole run.
        if (listed.insert(order.key).second) scope.keys.emplace_back(order.key);
    }
    // Orders marked earlier do not count against the whole run: covering those still unmarked is
    // enough. Without the test for 0, a run with nothing left to mark would pass as whole.
    scope.wholeRun = scope.orders > 0 && scope.orders == left;
    return scope;
}

std::string SentHistory::ProblemMessage(const std::string& path) const {
    if (!IsUnderstood()) {
        const std::string what = Win1251("Журнал экспортированных поручений «") + path + Win1251("» не прочитан: ") +
                                 problem_ + Win1251(". История экспорта не показана. ");
        // A step given by the failed read is joined with opening the history again; without one
        // the advice is to mend or rename the file.
        if (!problemStep_.empty()) return what + AndThen(problemStep_, Win1251("откройте историю снова")) + ".";
        return what + Win1251("Исправьте файл или переименуйте его: тогда программа начнет новый журнал.");
    }
    // Damaged lines do not stop the history from being shown, so they are told only when the
    // journal was understood.
    if (damagedLines_ == 0) return {};
    return Win1251("В журнале экспортированных поручений «") + path + Win1251("» ") +
           Counted(damagedLines_, nouns::kLine) +
           Win1251(CountFormOf(damagedLines_) == CountForm::One ? " повреждена и пропущена"
                                                                : " повреждены и пропущены") +
           Win1251(": история показана без них.");
}
