/*
 * Checks the journal of sent orders twice over: as it is read from arbitrary text, and as it
 * stands on disk after a run has been recorded in it. CheckJournalInput makes a run and its
 * entries from the first bytes and takes the rest as the journal's text. CheckRead compares
 * lookups with a plain map built from the same entries. After that the text is written to a folder
 * of this process, RecordSentOrders updates it, and the result must equal what ExpectedJournal
 * puts together from the old lines on its own.
 */
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzInput.h"

#include "core/base/Cp1251.h"
#include "core/checks/CalendarDate.h"
#include "core/sentorders/RecordSentOrders.h"
#include "core/sentorders/SentJournal.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <tuple>

namespace {

// Compares from the year down to the second, and leaves out the last field of LocalDateTime. The
// tuple holds references, so it must not outlive the moment it was made from.
auto Moment(const LocalDateTime& t) { return std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second); }
// Time of day is dropped, so the difference of two such numbers is in whole calendar days.
long long DayOf(const LocalDateTime& t) { return DayNumber(CalendarDate{t.year, t.month, t.day}); }

// A folder of this process for the journal the run writes, made once.
const std::string& Folder() {
    static const std::string folder = [] {
        static const int placedApart = 0;  // at another address in each process
        // Two fuzzing processes sharing a folder would overwrite each other's journal between the
        // write and the read back, so the clock is mixed with an address.
        const auto tag = static_cast<std::uintptr_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         reinterpret_cast<std::uintptr_t>(&placedApart);
        const std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("journal-fuzz-" + std::to_string(static_cast<unsigned long long>(tag)));
        std::filesystem::create_directories(made);
        return made.string();
    }();
    return folder;
}

// Binary mode keeps CR LF as it is on disk, which the byte comparisons need. A file that cannot be
// opened reads as empty.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before anything else opens it.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// An entry with its own copies of the strings and the run's moment, so that it can be compared
// after the journal it came from is gone.
struct Entry {
    LocalDateTime run;
    std::string payee;
    std::string key;
    bool notReached;
};

std::vector<Entry> EntriesOf(const SentJournal& journal) {
    std::vector<Entry> entries;
    journal.ForEachEntry([&](const SentEntry& entry) {
        // An entry names its run by index. The moment itself is stored instead, so that entries of
        // two journals compare without regard to how each numbers its runs.
        entries.push_back(Entry{journal.Runs()[static_cast<std::size_t>(entry.run)], std::string(entry.payee),
                                std::string(entry.key), entry.notReached});
    });
    return entries;
}

bool SameEntries(const std::vector<Entry>& a, const std::vector<Entry>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Moment(a[i].run) != Moment(b[i].run) || a[i].key != b[i].key || a[i].payee != b[i].payee ||
            a[i].notReached != b[i].notReached)
            return false;
    return true;
}

// The journal read: every order not marked as not reaching the bank found
// under its key with its latest such run, one marked in every run not found,
// and its text read again gives the same orders and nothing damaged.
std::string CheckRead(const SentJournal& journal) {
    const std::vector<Entry> entries = EntriesOf(journal);
    if (static_cast<int>(entries.size()) != journal.EntryCount()) return "EntryCount is not the entries gone through";
    // A key with no moment is one seen only in marked runs. It stays in the map so that the loop
    // below also checks that it is not found.
    std::map<std::string, std::optional<LocalDateTime>> latest;
    for (const Entry& entry : entries) {
        std::optional<LocalDateTime>& at = latest[entry.key];
        // A marked run never counts, even when it is the newest: sent on the 1st and marked on the
        // 2nd, the order must be found with the 1st.
        if (!entry.notReached && (!at || Moment(entry.run) > Moment(*at))) at = entry.run;
    }
    for (const auto& [key, run] : latest) {
        const LocalDateTime* found = journal.LastSent(key);
        if (!run) {
            if (found) return "an order marked as not reaching the bank in every run is found";
            continue;
        }
        if (!found || Moment(*found) != Moment(*run)) return "an order is not found with its latest run";
        // The key with one character more is a near miss that a lookup by prefix would wrongly
        // find. It is passed over when the journal really holds such a key.
        if (journal.LastSent(key + "0") && !latest.count(key + "0")) return "a key found that the journal lacks";
    }
    const SentJournal again = SentJournal::Parse(journal.Text());
    if (again.DamagedLines() != 0) return "the journal's own text reads with damaged lines";
    if (!SameEntries(EntriesOf(again), entries)) return "the journal's own text reads as other orders";
    return {};
}

// An entry as a run hands it on: a payee and six values, no line end or NUL in them.
std::string EntryFrom(std::string value, int i) {
    // A ";" is replaced as well, since it would split the value and shift the fields after it.
    for (char& c : value)
        if (c == '\r' || c == '\n' || c == '\0' || c == ';') c = ' ';
    // "AB" with 3 gives "AB;AB;01012026;1.00;A;B;3". The number at the end keeps entries made from
    // equal text apart.
    return value + ";" + value + ";01012026;1.00;A;B;" + std::to_string(i);
}

// What the journal written after a run must hold: the head, the marks kept,
// the other lines kept in their order (an order's in the program's version),
// then the run's line and its orders.
std::string ExpectedJournal(std::string_view text, const SentRun& run, const std::vector<std::string>& entries,
                            bool clockWrong, int& oldOrders) {
    // With the clock judged wrong no line counts as too old, so a wrong date cannot empty the
    // journal.
    const auto kept = [&](const SentJournalLine& line) { return clockWrong || !IsTooOldToKeep(line.run, run.when); };
    // Marks are collected apart because they go ahead of the other lines, wherever they stood in
    // the old text.
    std::string marks, others;
    ForEachSentJournalLine(text, [&](const SentJournalLine& line) {
        if (!kept(line)) {
            // Only orders are counted; marks and other lines that are too old drop out silently.
            // The count is added to, so the caller must start it at zero.
            if (line.kind == SentJournalLine::Kind::Order) ++oldOrders;
            return;
        }
        if (line.kind == SentJournalLine::Kind::NotReached)
            marks += std::string(line.line) + "\r\n";
        else if (line.kind == SentJournalLine::Kind::Order)
            others += SentRunText(line.run) + ";" + std::string(line.payee) + ";" + std::string(line.key) + "\r\n";
        else
            others += std::string(line.line) + "\r\n";
    });
    std::string expected = SentJournalHead() + marks + others + SentRunLine(run.when, run.bankFile) + "\r\n";
    for (const std::string& entry : entries) expected += SentRunText(run.when) + ";" + entry + "\r\n";
    return expected;
}

}  // namespace

std::string CheckJournalInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    SentRun run;
    // The braces are evaluated from left to right, so the bytes are year, month and day, in this
    // order. The year lies in 2020 to 2035, and the day stops at 28 so that it exists in every
    // month. An empty input gives 1 January 2020 and no entries.
    run.when = LocalDateTime{2020 + input.Byte() % 16, 1 + input.Byte() % 12, 1 + input.Byte() % 28, 10, 15, 2, 0};
    std::vector<std::string> entries;
    for (int i = input.Byte() % 4; i > 0; --i) entries.push_back(EntryFrom(input.Short(), i));
    const std::string text = input.Rest();

    const SentJournal journal = SentJournal::Parse(text);
    if (journal.IsUnderstood()) {
        if (std::string fault = CheckRead(journal); !fault.empty()) return fault;
    } else if (journal.Problem().size() > 400) {
        return "what is told of a journal not understood is not short";
    }

    run.journalPath = (std::filesystem::path(Folder()) / kSentJournalFileName).string();
    run.logPath = (std::filesystem::path(Folder()) / "log.txt").string();
    run.timeStamp = [] { return std::string("stamp"); };
    run.bankFile = "C:\\bank.txt";
    // The folder is shared by all inputs of the process, so both files are set anew and nothing of
    // the previous input is left in them.
    WriteAll(run.journalPath, text);
    WriteAll(run.logPath, "");
    const JournalUpdate update = RecordSentOrders(run, entries);
    const std::string written = ReadAll(run.journalPath);
    if (!journal.IsUnderstood()) {
        // The text must also be untouched on disk, whatever the update says of itself.
        if (update.written || written != text) return "a journal not understood was written";
        return {};
    }
    if (!update.written) return "a journal read was not written: " + Cp1251ToUtf8(update.failure);
    if (update.damagedLeftOut != journal.DamagedLines()) return "the damaged lines left out are not those read";

    // The same from the lines read: those too old left out (unless the clock
    // is far ahead of the newest run), then the run's.
    std::optional<LocalDateTime> newest;
    // Marks are passed over although they carry a run too: only the other lines tell when the
    // journal was last added to.
    ForEachSentJournalLine(text, [&](const SentJournalLine& line) {
        if (line.kind != SentJournalLine::Kind::NotReached && (!newest || Moment(line.run) > Moment(*newest)))
            newest = line.run;
    });
    // A gap of exactly kSentJournalDays is still accepted and one day more is not. A run dated
    // before the newest gives a negative gap, and a journal without runs has nothing to judge by;
    // neither counts as a wrong clock.
    const bool clockWrong = newest && DayOf(run.when) - DayOf(*newest) > kSentJournalDays;
    if (update.clockLooksWrong != clockWrong) return "the clock judged otherwise";
    int old = 0;
    const std::string expected = ExpectedJournal(text, run, entries, clockWrong, old);
    if (update.oldLeftOut != old) return "the old orders left out are not those too old";
    if (written != expected) return "the journal written is not the one read, pruned and added to";
    const SentJournal after = SentJournal::Parse(written);
    if (after.DamagedLines() != 0) return "the journal written reads with damaged lines";
    // The journal just written has to pass the same lookups and the same second reading as the one
    // it came from.
    return CheckRead(after);
}
