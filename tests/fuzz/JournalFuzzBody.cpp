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
#include <tuple>

namespace {

auto Moment(const LocalDateTime& t) { return std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second); }
long long DayOf(const LocalDateTime& t) { return DayNumber(CalendarDate{t.year, t.month, t.day}); }

// A folder of this process for the journal the run writes, made once.
const std::string& Folder() {
    static const std::string folder = [] {
        static const int placedApart = 0;  // at another address in each process
        const auto tag = static_cast<std::uintptr_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         reinterpret_cast<std::uintptr_t>(&placedApart);
        const std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("journal-fuzz-" + std::to_string(static_cast<unsigned long long>(tag)));
        std::filesystem::create_directories(made);
        return made.string();
    }();
    return folder;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Entry {
    LocalDateTime run;
    std::string key;
};

std::vector<Entry> EntriesOf(const SentJournal& journal) {
    std::vector<Entry> entries;
    journal.ForEachEntry([&](int run, std::string_view key) {
        entries.push_back(Entry{journal.Runs()[static_cast<std::size_t>(run)], std::string(key)});
    });
    return entries;
}

bool SameEntries(const std::vector<Entry>& a, const std::vector<Entry>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Moment(a[i].run) != Moment(b[i].run) || a[i].key != b[i].key) return false;
    return true;
}

// The journal read: every order found under its key with its latest run, and
// its text read again gives the same orders and nothing damaged.
std::string CheckRead(const SentJournal& journal) {
    const std::vector<Entry> entries = EntriesOf(journal);
    if (static_cast<int>(entries.size()) != journal.EntryCount()) return "EntryCount is not the entries gone through";
    std::map<std::string, LocalDateTime> latest;
    for (const Entry& entry : entries) {
        auto [at, added] = latest.emplace(entry.key, entry.run);
        if (!added && Moment(entry.run) > Moment(at->second)) at->second = entry.run;
    }
    for (const auto& [key, run] : latest) {
        const LocalDateTime* found = journal.LastSent(key);
        if (!found || Moment(*found) != Moment(run)) return "an order is not found with its latest run";
        if (journal.LastSent(key + "0") && !latest.count(key + "0")) return "a key found that the journal lacks";
    }
    const SentJournal again = SentJournal::Parse(journal.Text());
    if (again.DamagedLines() != 0) return "the journal's own text reads with damaged lines";
    if (!SameEntries(EntriesOf(again), entries)) return "the journal's own text reads as other orders";
    return {};
}

// A key as a run hands it on: six values, no line end or NUL in them.
std::string KeyFrom(std::string value, int i) {
    for (char& c : value)
        if (c == '\r' || c == '\n' || c == '\0' || c == ';') c = ' ';
    return value + ";01012026;1.00;A;B;" + std::to_string(i);
}

}  // namespace

std::string CheckJournalInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    SentRun run;
    run.when = LocalDateTime{2020 + input.Byte() % 16, 1 + input.Byte() % 12, 1 + input.Byte() % 28, 10, 15, 2, 0};
    std::vector<std::string> keys;
    for (int i = input.Byte() % 4; i > 0; --i) keys.push_back(KeyFrom(input.Short(), i));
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
    WriteAll(run.journalPath, text);
    WriteAll(run.logPath, "");
    const JournalUpdate update = RecordSentOrders(run, keys);
    const std::string written = ReadAll(run.journalPath);
    if (!journal.IsUnderstood()) {
        if (update.written || written != text) return "a journal not understood was written";
        return {};
    }
    if (!update.written) return "a journal read was not written: " + Cp1251ToUtf8(update.failure);
    if (update.damagedLeftOut != journal.DamagedLines()) return "the damaged lines left out are not those read";

    // The same in memory: the orders read, those too old left out (unless the clock is
    // far ahead of the newest), then the run's.
    const std::vector<Entry> before = EntriesOf(journal);
    bool clockWrong = false;
    if (!before.empty()) {
        const Entry* newest = &before.front();
        for (const Entry& entry : before)
            if (Moment(entry.run) > Moment(newest->run)) newest = &entry;
        clockWrong = DayOf(run.when) - DayOf(newest->run) > kSentJournalDays;
    }
    if (update.clockLooksWrong != clockWrong) return "the clock judged otherwise";
    std::string expected = SentJournalHead();
    int old = 0;
    for (const Entry& entry : before) {
        if (!clockWrong && IsTooOldToKeep(entry.run, run.when)) {
            ++old;
            continue;
        }
        expected += SentRunText(entry.run) + ";" + entry.key + "\r\n";
    }
    for (const std::string& key : keys) expected += SentRunText(run.when) + ";" + key + "\r\n";
    if (update.oldLeftOut != old) return "the old orders left out are not those too old";
    if (written != expected) return "the journal written is not the one read, pruned and added to";
    const SentJournal after = SentJournal::Parse(written);
    if (after.DamagedLines() != 0) return "the journal written reads with damaged lines";
    return CheckRead(after);
}
