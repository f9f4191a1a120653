// exportbench: the program's whole path in the core — load the exchange file,
// then export every document to the bank file — against the floor of any
// program that reads such a file: a fresh process that reads it into one
// buffer and counts its lines with memchr. Both run as fresh processes, side
// by side, on generated files of 1,000 to 300,000 documents; the peak memory
// of each is printed against the file's size. The stages of the path are
// timed in-process as well (Google Benchmark), to show where the time goes,
// and what the requisite checks add to the program's load.
//
// Options (before Google Benchmark's own): --runs N (counted pairs, default 5),
// --sizes 1000,10000 (documents), --no-stages (whole processes only).
#include "WholeProcess.h"
#include "support/GeneratedExchangeFile.h"

#include "core/bankexport/ExportRun.h"
#include "core/base/Trim.h"
#include "core/checks/Amounts.h"
#include "core/checks/DocumentChecks.h"
#include "core/checks/RepeatedPayments.h"
#include "core/exchange/DocumentScan.h"
#include "core/exchange/LoadedFile.h"
#include "core/logging/LogFile.h"
#include "core/logging/StampCache.h"
#include "core/logging/TimeStamp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::vector<int> gSizes = {1000, 10000, 100000, 300000};
constexpr int kLargestStageSize = 100000;  // the in-process stages stop here: they repeat each case many times

struct Workspace {
    std::filesystem::path dir;
    std::map<int, std::string> files;
    std::map<int, std::uint64_t> fileSizes;
    std::string logPath, bankPath;
};

Workspace& Work() {
    static Workspace work;
    return work;
}

std::string TimeStampNow() {
    static const std::unique_ptr<DateTimeFormatter> formatter = UserDateTimeFormatter();
    return FormatTimeStamp(CurrentLocalDateTime(), *formatter);
}

void EmptyLog(const std::string& path) {
    OutputFile log(path, OutputFile::Mode::CreateOrTruncate);
    log.Close();
}

// The day the generated files' orders are checked on, as the window checks them on its day.
const CalendarDate kCheckDay{2026, 2, 5};

// The load as the window does it: the file with every document checked, its log line, document 0.
void LoadAsTheWindowDoes(LoadedFile& file, const std::string& path, const std::string& logPath) {
    DocumentChecks checks(kCheckDay);
    file.Load(path, checks.Pass());
    benchmark::DoNotOptimize(checks.DocumentsWithErrors());
    WriteLogLine(logPath, TimeStampNow() + LoadedLogLine(file.DocCount()));
    file.DocIndex = 0;
    file.ParseDocument();
}

// The stamp a run is given: formatted once per second, as the window does, or on every line.
enum class Stamps { OncePerSecond, EveryLine };

ExportResult ExportAll(const LoadedFile& file, const std::string& bankPath, const std::string& logPath,
                       Stamps stamps = Stamps::OncePerSecond) {
    ExportRunSetup setup;
    setup.exportPath = bankPath;
    setup.logPath = logPath;
    setup.exchangePath = file.Path();
    setup.docCount = file.DocCount();
    setup.readDocument = [&](int k, TPaymentOrder& order) { ReadOrder(file.Lines(), file.Layout(), k, order); };
    setup.timeStamp = stamps == Stamps::EveryLine ? std::function<std::string()>(TimeStampNow)
                                                  : StampOncePerSecond(TimeStampNow);
    return RunExport(setup);
}

// ---- the two fresh processes ----------------------------------------------

// The floor: the file read into one buffer, its lines counted with memchr.
int FloorChild(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st{};
    if (fd < 0 || fstat(fd, &st) != 0) return 2;
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    const std::unique_ptr<char[]> buffer(new char[size + 1]);
    std::size_t done = 0;
    for (ssize_t got; done < size && (got = read(fd, buffer.get() + done, size - done)) > 0;)
        done += static_cast<std::size_t>(got);
    close(fd);
    if (done != size) return 3;
    std::size_t lines = 0;
    for (const char *p = buffer.get(), *end = p + size;
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr; ++p)
        ++lines;
    std::printf("%zu %lld\n", lines, OwnPeakResident());
    return 0;
}

// The whole user path: load as the window does, then export every document.
int PathChild(const std::string& path, const std::string& logPath, const std::string& bankPath) {
    LoadedFile file;
    LoadAsTheWindowDoes(file, path, logPath);
    const ExportResult result = ExportAll(file, bankPath, logPath);
    if (result.outcome != ExportOutcome::Succeeded) {
        std::fprintf(stderr, "export failed: %s\n", Cp1251ToUtf8(result.cause.Sentences()).c_str());
        return 2;
    }
    std::printf("%d %lld\n", file.DocCount(), OwnPeakResident());
    return 0;
}

// ---- in-process stages ------------------------------------------------------

void Load(benchmark::State& state, int documents) {
    const std::string& path = Work().files.at(documents);
    for (auto _ : state) {
        LoadedFile file;
        LoadAsTheWindowDoes(file, path, Work().logPath);
        benchmark::DoNotOptimize(file.DocCount());
    }
    EmptyLog(Work().logPath);
}

// The program's load of the file (decoding, findings, summaries), with or
// without every document checked on the way as the window loads it; seconds.
double ProgramLoadSeconds(const std::string& file, bool checked) {
    const auto start = std::chrono::steady_clock::now();
    LoadedFile loaded;
    DocumentChecks checks(kCheckDay);
    loaded.Load(file, checked ? checks.Pass() : DocumentsPass());
    benchmark::DoNotOptimize(checks.DocumentsWithErrors());
    benchmark::DoNotOptimize(loaded.DocCount());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The fastest of several loads each way, taken in turns, so that whatever
// else the machine does falls on both alike and only slows a load down.
std::pair<double, double> FastestLoads(const std::string& file, int turns) {
    double plain = 1e9, checked = 1e9;
    for (int turn = 0; turn < turns; ++turn) {
        plain = std::min(plain, ProgramLoadSeconds(file, false));
        checked = std::min(checked, ProgramLoadSeconds(file, true));
    }
    return {plain, checked};
}

void ParseAll(benchmark::State& state, int documents) {
    LoadedFile file;
    file.Load(Work().files.at(documents));
    TPaymentOrder order;  // one for all, as the run reads them
    for (auto _ : state) {
        for (int k = 0; k < file.DocCount(); ++k) {
            ReadOrder(file.Lines(), file.Layout(), k, order);
            benchmark::DoNotOptimize(order);
        }
    }
}

// The repeats' part of the checks on one thread: each document's
// fingerprints (made on the checks' threads as the file loads), then the
// fingerprints met in one table and the documents whose fingerprints meet
// compared (RepeatedPayments).
void Repeats(benchmark::State& state, int documents) {
    LoadedFile file;
    file.Load(Work().files.at(documents));
    const std::size_t amountRow = RowOf(&TPaymentOrder::Amount);
    int found = 0;
    for (auto _ : state) {
        std::vector<RepeatFingerprints> prints(static_cast<std::size_t>(file.DocCount()));
        for (std::size_t k = 0; k < prints.size(); ++k) {
            const DocumentValues values = ValuesOfDocument(file.Lines(), file.Layout().documents[k]);
            prints[k] = FingerprintsOf(values.fields, KopecksOf(TrimmedControls(values.fields[amountRow])));
        }
        RepeatedPayments repeats;
        repeats.Find(prints, [&](int a, int b, RepeatKind kind) {
            return AreRepeats(ValuesOfDocument(file.Lines(), file.Layout().documents[static_cast<std::size_t>(a)]).fields,
                              ValuesOfDocument(file.Lines(), file.Layout().documents[static_cast<std::size_t>(b)]).fields,
                              kind);
        });
        found = 0;
        for (int k = 0; k < file.DocCount(); ++k) found += repeats.IsRepeat(k);
    }
    state.counters["repeats"] = found;
}

// The table alone, for documents that are all different payments.
void RepeatsTable(benchmark::State& state, int documents) {
    std::vector<RepeatFingerprints> prints(static_cast<std::size_t>(documents));
    std::uint64_t mixed = 0x9E3779B97F4A7C15ull;
    for (RepeatFingerprints& print : prints) {
        mixed = (mixed ^ (mixed >> 31)) * 0xBF58476D1CE4E5B9ull;
        print = RepeatFingerprints{mixed | 1, (mixed >> 7) | 1};
    }
    for (auto _ : state) {
        RepeatedPayments repeats;
        repeats.Find(prints, [](int, int, RepeatKind) { return false; });
        benchmark::DoNotOptimize(repeats.Any());
    }
}

// The worst case of the table: every document a copy of the first, one group
// of all of them, each compared once, with the first.
void RepeatsAllCopies(benchmark::State& state, int documents) {
    const std::vector<RepeatFingerprints> prints(static_cast<std::size_t>(documents), RepeatFingerprints{7, 9});
    for (auto _ : state) {
        RepeatedPayments repeats;
        repeats.Find(prints, [](int, int, RepeatKind) { return true; });
        benchmark::DoNotOptimize(repeats.Any());
    }
}

void Export(benchmark::State& state, int documents, Stamps stamps) {
    LoadedFile file;
    file.Load(Work().files.at(documents));
    for (auto _ : state) {
        if (ExportAll(file, Work().bankPath, Work().logPath, stamps).outcome != ExportOutcome::Succeeded)
            state.SkipWithError("export run failed");
        state.PauseTiming();
        EmptyLog(Work().logPath);
        state.ResumeTiming();
    }
}

// ---- the parent --------------------------------------------------------------

std::size_t CountLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
}

long long PeakIn(const ProcessRun& run) {
    long long count = 0, peak = -1;
    return std::sscanf(run.output.c_str(), "%lld %lld", &count, &peak) == 2 ? peak : -1;
}

long long LargestPeak(const std::vector<ProcessRun>& runs) {
    long long peak = -1;
    for (const ProcessRun& run : runs) peak = std::max(peak, PeakIn(run));
    return peak;
}

void CompareWholePaths(int runs) {
    const Workspace& work = Work();
    std::printf("\nThe whole user path (load as the window does + export all) against the floor (read the file\n"
                "into one buffer, count its lines with memchr), each a fresh process, side by side A B A B...,\n"
                "%d counted pairs after 1 warm-up. Wall time; the ratio is taken pair by pair.\n",
                runs);
    std::printf("%9s %8s %10s %10s %20s %10s %8s %8s\n", "documents", "file MB", "floor ms", "path ms",
                "path/floor [min-max]", "peak MB", "x file", "floor x");
    for (const int documents : gSizes) {
        const std::string& file = work.files.at(documents);
        const SideBySide result = CompareSideBySide({"--child", "path", file, work.logPath, work.bankPath},
                                                    {"--child", "floor", file}, runs, 1);
        const std::size_t records = CountLines(work.bankPath);
        EmptyLog(work.logPath);
        const double size = static_cast<double>(work.fileSizes.at(documents));
        const long long pathPeak = LargestPeak(result.lastA);
        const long long floorPeak = LargestPeak(result.lastB);
        char ratio[64];
        std::snprintf(ratio, sizeof ratio, "%.2fx [%.2f-%.2f]", result.ratio.median, result.ratio.min,
                      result.ratio.max);
        std::printf("%9d %8.1f %10.1f %10.1f %20s %10.1f %7.2fx %7.2fx%s\n", documents, size / 1e6,
                    result.b.median * 1e3, result.a.median * 1e3, ratio, pathPeak / 1e6, pathPeak / size,
                    floorPeak / size,
                    !result.ok ? "  (a run failed)"
                    : records != static_cast<std::size_t>(documents) ? "  (wrong number of records)"
                                                                     : "");
    }
    std::printf("  (peak: the largest resident high-water mark of the path's runs, the process included;\n"
                "   floor x: the floor's own peak against the file)\n");
}

// Takes the options of this program out of argv, leaving Google Benchmark's.
bool TakeOptions(int& argc, char** argv, int& runs) {
    bool stages = true;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--no-stages") {
            stages = false;
        } else if (option == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (option == "--sizes" && i + 1 < argc) {
            gSizes.clear();
            for (const char* p = argv[++i]; *p;) {
                gSizes.push_back(std::atoi(p));
                while (*p && *p != ',') ++p;
                if (*p == ',') ++p;
            }
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return stages;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], "floor") == 0)
        return FloorChild(argv[3]);
    if (argc == 6 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], "path") == 0)
        return PathChild(argv[3], argv[4], argv[5]);

    int runs = 5;
    const bool stages = TakeOptions(argc, argv, runs);
    Workspace& work = Work();
    work.dir = std::filesystem::temp_directory_path() / ("exportbench-" + std::to_string(getpid()));
    std::filesystem::create_directories(work.dir);
    work.logPath = (work.dir / "log.txt").string();
    work.bankPath = (work.dir / "bank.txt").string();
    EmptyLog(work.logPath);
    std::printf("Generated exchange files (tests/support/GeneratedExchangeFile):\n");
    for (const int documents : gSizes) {
        GeneratedFileOptions options;
        options.documents = documents;
        const std::string path = (work.dir / ("exchange-" + std::to_string(documents) + ".txt")).string();
        work.fileSizes[documents] = WriteGeneratedExchangeFile(path, options);
        work.files[documents] = path;
        const std::size_t lines = CountLines(path);
        std::printf("  %7d documents: %6.1f MB, %8zu lines, %.1f lines and %.0f bytes a document\n", documents,
                    work.fileSizes[documents] / 1e6, lines, static_cast<double>(lines) / documents,
                    static_cast<double>(work.fileSizes[documents]) / documents);
    }

    if (stages) {
        for (const int documents : gSizes) {
            if (documents > kLargestStageSize) continue;
            const std::string n = std::to_string(documents);
            auto add = [&](const std::string& name, auto&& function, auto... arguments) {
                benchmark::RegisterBenchmark((name + "/" + n).c_str(), function, documents, arguments...)
                    ->Unit(benchmark::kMillisecond)
                    ->Repetitions(5)
                    ->ReportAggregatesOnly(true);
            };
            add("load", Load);
            add("parse_every_document", ParseAll);
            add("repeats", Repeats);
            add("repeats_table", RepeatsTable);
            add("repeats_all_copies", RepeatsAllCopies);
            add("export_run", Export, Stamps::OncePerSecond);
            add("export_run_stamp_every_line", Export, Stamps::EveryLine);
        }
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
    }

    if (stages) {
        std::printf("\nThe requisite checks on the program's load (fastest of 7 loads each way, taken in turns;\n"
                    "target: at most 1.10):\n");
        for (const int documents : gSizes) {
            if (documents > kLargestStageSize) continue;
            const auto [plain, checked] = FastestLoads(work.files.at(documents), 7);
            std::printf("%9d documents: load %.1f ms, checked %.1f ms: %.3fx\n", documents, plain * 1e3, checked * 1e3,
                        checked / plain);
        }
    }

    CompareWholePaths(runs);

    std::error_code ignored;
    std::filesystem::remove_all(work.dir, ignored);
    if (stages) benchmark::Shutdown();
    return 0;
}
