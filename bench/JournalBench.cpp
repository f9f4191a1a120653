// journalbench: the journal of the orders sent at the sizes of a large
// company's 400 days. Each figure is taken in a fresh process (fork and exec
// of this program), so that its peak memory is its own:
//   - reading the journal (SentJournal::Read) of 1 M and 2 M orders' lines
//     of about 120 bytes (runs of 40 orders, each with its run's line, over
//     400 days), its time and peak memory against the file's size;
//   - the history of exports read (SentHistory::Read, as its window reads
//     it) from the journal of 1 M orders, and searched across every run;
//   - reading a journal of one order a run, 50 k to 200 k lines, whose time
//     grows as the lines do when finding each line's run is linear;
//   - a run recorded in a journal of 2 M lines (RecordSentOrders: read again,
//     written anew, replaced);
//   - a run recorded in a journal just under the size the program reads:
//     what is left out so that the journal written can still be read.
// Options: --runs N (default 5), --quick (smaller journals, for a look).
#include "GeneratedJournal.h"
#include "WholeProcess.h"

#include "core/base/Cp1251.h"
#include "core/sentorders/HistorySearch.h"
#include "core/sentorders/RecordSentOrders.h"
#include "core/sentorders/SentHistory.h"
#include "core/sentorders/SentJournal.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int ReadChild(const char* path) {
    const auto start = std::chrono::steady_clock::now();
    const SentJournal journal = SentJournal::Read(path);
    const double seconds = SecondsSince(start);
    if (journal.GetState() != SentJournal::State::Read || journal.DamagedLines() != 0) return 2;
    std::printf("%.6f %lld %zu\n", seconds, OwnPeakResident(), journal.Runs().size());
    return 0;
}

int RecordChild(const char* journalPath, const char* logPath) {
    SentRun run;
    run.journalPath = journalPath;
    run.logPath = logPath;
    run.timeStamp = [] { return std::string("01.12.2026 10:00:00"); };
    run.when = LocalDateTime{2026, 12, 1, 10, 0, 0, 0};
    std::vector<std::string> keys;
    for (int i = 0; i < 1000; ++i) keys.push_back("Payee;" + std::to_string(i) + ";01122026;100.00;A;B;7702000004");
    const auto start = std::chrono::steady_clock::now();
    const JournalUpdate update = RecordSentOrders(run, keys);
    const double seconds = SecondsSince(start);
    std::printf("%.6f %lld %d %d\n", seconds, OwnPeakResident(), update.written ? 1 : 0, update.oldLeftOut);
    return update.written ? 0 : 3;
}

// The history of exports as its window reads it (SentHistory::Read), then
// two searches across every run: a payee's name and an amount.
int HistoryChild(const char* path) {
    const auto start = std::chrono::steady_clock::now();
    const SentHistory history = SentHistory::Read(path);
    const double read = SecondsSince(start);
    if (history.GetState() != SentJournal::State::Read || history.DamagedLines() != 0) return 2;
    const long long peak = OwnPeakResident();
    double searches[2];
    int found[2];
    const char* const texts[] = {"поставщик 4321", "124 450,50"};
    for (int i = 0; i < 2; ++i) {
        HistoryFilter filter;
        filter.text = Win1251(texts[i]);
        const auto searched = std::chrono::steady_clock::now();
        found[i] = ViewHistory(history, filter).foundOrders;
        searches[i] = SecondsSince(searched);
    }
    std::printf("%.6f %lld %zu %.6f %d %.6f %d\n", read, peak, history.Runs().size(), searches[0], found[0],
                searches[1], found[1]);
    return 0;
}

struct Figures {
    Spread seconds;
    long long peak = -1;
    bool ok = true;
};

Figures Measure(const std::vector<std::string>& arguments, int runs) {
    Figures figures;
    std::vector<double> seconds;
    for (int i = 0; i < runs + 1; ++i) {
        const ProcessRun run = RunSelf(arguments);
        double taken = 0;
        long long peak = -1;
        figures.ok = figures.ok && run.ok && std::sscanf(run.output.c_str(), "%lf %lld", &taken, &peak) == 2;
        if (i == 0) continue;  // a warm-up
        seconds.push_back(taken);
        figures.peak = std::max(figures.peak, peak);
    }
    figures.seconds = SpreadOf(seconds);
    return figures;
}

void PrintRow(const char* what, long long lines, std::uint64_t bytes, const Figures& f) {
    std::printf("%-34s %9lld %8.1f %9.1f [%6.1f-%6.1f] %8.1f %6.2fx%s\n", what, lines, bytes / 1e6,
                f.seconds.median * 1e3, f.seconds.min * 1e3, f.seconds.max * 1e3, f.peak / 1e6,
                static_cast<double>(f.peak) / static_cast<double>(bytes), f.ok ? "" : "  (a run failed)");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], "read") == 0) return ReadChild(argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], "history") == 0)
        return HistoryChild(argv[3]);
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], "record") == 0)
        return RecordChild(argv[3], argv[4]);
    int runs = 5;
    bool quick = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        if (std::strcmp(argv[i], "--quick") == 0) quick = true;
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("journalbench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string journal = (dir / kSentJournalFileName).string();
    const std::string log = (dir / "log.txt").string();
    std::ofstream(log).close();

    std::printf("Each figure a fresh process, the median of %d runs after a warm-up [min-max]; peak: the process's\n"
                "resident high-water mark (VmHWM), x file: against the journal's size.\n\n", runs);
    std::printf("%-34s %9s %8s %9s %17s %8s %7s\n", "", "lines", "file MB", "ms", "[min-max]", "peak MB", "x file");
    const long long scale = quick ? 10 : 1;
    for (const long long lines : {1000000LL / scale, 2000000LL / scale}) {
        const std::uint64_t bytes = WriteGeneratedJournal(journal, lines, 40);
        PrintRow("read, 40 orders a run", lines, bytes, Measure({"--child", "read", journal}, runs));
    }
    {
        // The history window's read of a journal of 1 M orders, and its searches.
        const long long lines = 1000000LL / scale;
        const std::uint64_t bytes = WriteGeneratedJournal(journal, lines, 40);
        Figures history;
        std::vector<double> seconds, byName, byAmount;
        int foundByName = 0, foundByAmount = 0;
        for (int i = 0; i < runs + 1; ++i) {
            const ProcessRun run = RunSelf({"--child", "history", journal});
            double taken = 0, name = 0, amount = 0;
            long long peak = -1;
            std::size_t runCount = 0;
            history.ok = history.ok && run.ok &&
                         std::sscanf(run.output.c_str(), "%lf %lld %zu %lf %d %lf %d", &taken, &peak, &runCount, &name,
                                     &foundByName, &amount, &foundByAmount) == 7;
            if (i == 0) continue;  // a warm-up
            seconds.push_back(taken);
            byName.push_back(name);
            byAmount.push_back(amount);
            history.peak = std::max(history.peak, peak);
        }
        history.seconds = SpreadOf(seconds);
        PrintRow("history read (SentHistory)", lines, bytes, history);
        std::printf("%-34s %9s   a payee's name: %.1f ms (%d found), an amount: %.1f ms (%d found), medians\n",
                    "  searched across every run", "", SpreadOf(byName).median * 1e3, foundByName,
                    SpreadOf(byAmount).median * 1e3, foundByAmount);
    }
    for (const long long lines : {50000LL / scale, 100000LL / scale, 200000LL / scale}) {
        const std::uint64_t bytes = WriteGeneratedJournal(journal, lines, 1);
        PrintRow("read, one order a run", lines, bytes, Measure({"--child", "read", journal}, runs));
    }
    {
        const long long lines = 2000000LL / scale;
        const std::uint64_t bytes = WriteGeneratedJournal(journal, lines, 40);
        Figures record;
        std::vector<double> seconds;
        for (int i = 0; i < runs; ++i) {
            WriteGeneratedJournal(journal, lines, 40);  // the same journal before each run
            const ProcessRun run = RunSelf({"--child", "record", journal, log});
            double taken = 0;
            long long peak = -1;
            record.ok = record.ok && run.ok && std::sscanf(run.output.c_str(), "%lf %lld", &taken, &peak) == 2;
            seconds.push_back(taken);
            record.peak = std::max(record.peak, peak);
        }
        record.seconds = SpreadOf(seconds);
        PrintRow("a run of 1,000 recorded", lines, bytes, record);
    }
    {
        // Just under what the program reads (50 KB under it); the run's 1,000 orders (60 KB) take it over.
        const std::uint64_t before = WriteGeneratedJournal(journal, 1LL << 40, 40, (kMaxSentJournalBytes - 50000) / scale);
        const ProcessRun run = RunSelf({"--child", "record", journal, log});
        const std::uint64_t after = std::filesystem::file_size(journal);
        const SentJournal read = SentJournal::Read(journal);
        std::printf("\nA journal of %.1f MB (limit %.1f MB) and a run of 1,000 orders: %s; the journal is now %.1f MB "
                    "and %s\n",
                    before / 1e6, kMaxSentJournalBytes / 1e6, run.ok ? "recorded" : "not recorded", after / 1e6,
                    read.GetState() == SentJournal::State::Read ? "reads" : Cp1251ToUtf8(read.Problem()).c_str());
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return 0;
}
