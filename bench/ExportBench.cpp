// exportbench: the exchange file reader and the export run on generated files
// of 1,000, 10,000 and 100,000 documents, against the floor of reading the
// file and splitting it into lines. Prints each stage as a ratio to the floor,
// what the requisite checks add to the program's load, and the peak memory of
// a fresh process per case against the file's size.
#include "support/GeneratedExchangeFile.h"

#include "core/bankexport/ExportRun.h"
#include "core/checks/DocumentChecks.h"
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/ExchangeHeader.h"
#include "core/exchange/LoadedFile.h"
#include "core/exchange/PaymentOrder.h"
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
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

const int kSizes[] = {1000, 10000, 100000};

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

// (b) what a load does: read, lines, header, layout, payee list, its log line.
std::size_t LoadAsTheWindowDoes(const std::string& file, const std::string& logPath) {
    const ImportLines lines = LoadImportLines(file);
    std::size_t headerBytes = 0;
    ScanHeader(lines, [&](HeaderField, std::string_view value) { headerBytes += value.size(); });
    const DocumentLayout layout = MeasureLayout(lines);
    const std::vector<std::string> payees = PayeeList(lines, layout);
    WriteLogLine(logPath, TimeStampNow() + LoadedLogLine(layout.DocCount));
    return headerBytes + payees.size();
}

// The stamp a run is given: formatted once per second, or on every line.
enum class Stamps { OncePerSecond, EveryLine };

ExportOutcome ExportAll(const ImportLines& lines, const DocumentLayout& layout, const std::string& bankPath,
                        const std::string& logPath, Stamps stamps = Stamps::OncePerSecond) {
    ExportRunSetup setup;
    setup.exportPath = bankPath;
    setup.logPath = logPath;
    setup.docCount = layout.DocCount;
    setup.parseDocument = [&](int k) { return ParseOrder(lines, layout, k); };
    setup.timeStamp = stamps == Stamps::EveryLine ? std::function<std::string()>(TimeStampNow)
                                                  : StampOncePerSecond(TimeStampNow);
    return RunExport(setup).outcome;
}

void Floor(benchmark::State& state, int documents) {
    const std::string& file = Work().files.at(documents);
    for (auto _ : state) {
        const ImportLines lines = LoadImportLines(file);
        benchmark::DoNotOptimize(lines.Count());
    }
}

void Load(benchmark::State& state, int documents) {
    const std::string& file = Work().files.at(documents);
    for (auto _ : state) benchmark::DoNotOptimize(LoadAsTheWindowDoes(file, Work().logPath));
    EmptyLog(Work().logPath);
}

// The program's load of the file (decoding, findings, summaries), with or
// without every document checked on the way as the window loads it; seconds.
double ProgramLoadSeconds(const std::string& file, bool checked) {
    const auto start = std::chrono::steady_clock::now();
    LoadedFile loaded;
    DocumentChecks checks(CalendarDate{2026, 2, 5});
    loaded.Load(file, checked ? checks.Visitor() : DocumentVisitor());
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
    const ImportLines lines = LoadImportLines(Work().files.at(documents));
    const DocumentLayout layout = MeasureLayout(lines);
    for (auto _ : state) {
        for (int k = 0; k < layout.DocCount; ++k) {
            TPaymentOrder order = ParseOrder(lines, layout, k);
            benchmark::DoNotOptimize(order);
        }
    }
}

void Export(benchmark::State& state, int documents, Stamps stamps) {
    const ImportLines lines = LoadImportLines(Work().files.at(documents));
    const DocumentLayout layout = MeasureLayout(lines);
    for (auto _ : state) {
        if (ExportAll(lines, layout, Work().bankPath, Work().logPath, stamps) != ExportOutcome::Succeeded)
            state.SkipWithError("export run failed");
        state.PauseTiming();
        EmptyLog(Work().logPath);
        state.ResumeTiming();
    }
}

// Collects the median real and CPU time of each benchmark while printing as usual.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            const std::string name = run.run_name.function_name;
            real[name] = run.GetAdjustedRealTime();  // in the benchmark's unit, ms
            cpu[name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> real, cpu;
};

// --- peak memory, each case in a fresh process ------------------------------

// The high-water mark of this process's resident memory, in bytes. It belongs
// to the address space, so after exec it counts this program alone (ru_maxrss
// would also carry the forked copy of the parent across the exec).
long long OwnPeakResident() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long long kilobytes = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %lld kB", &kilobytes) == 1) break;
    std::fclose(status);
    return kilobytes < 0 ? -1 : kilobytes * 1024;
}

int PeakChild(const std::string& stage, const std::string& file, const std::string& logPath,
              const std::string& bankPath) {
    if (stage == "load") {
        LoadAsTheWindowDoes(file, logPath);
    } else if (stage == "export") {
        // The program's whole path: load, then an export run of every document.
        const ImportLines lines = LoadImportLines(file);
        ScanHeader(lines, [](HeaderField, std::string_view) {});
        const DocumentLayout layout = MeasureLayout(lines);
        const std::vector<std::string> payees = PayeeList(lines, layout);
        WriteLogLine(logPath, TimeStampNow() + LoadedLogLine(layout.DocCount));
        if (ExportAll(lines, layout, bankPath, logPath) != ExportOutcome::Succeeded) return 2;
    }
    std::printf("%lld\n", OwnPeakResident());
    return 0;
}

// The peak resident memory of a fresh run of this program doing one stage.
long long PeakOf(const std::string& stage, const std::string& file) {
    int channel[2];
    if (pipe(channel) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        dup2(channel[1], STDOUT_FILENO);
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        execl(self.c_str(), self.c_str(), "--peak-child", stage.c_str(), file.c_str(), Work().logPath.c_str(),
              Work().bankPath.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(channel[1]);
    char text[64] = {};
    std::size_t got = 0;
    for (ssize_t n; got + 1 < sizeof text && (n = read(channel[0], text + got, sizeof text - 1 - got)) > 0;)
        got += static_cast<std::size_t>(n);
    close(channel[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::atoll(text);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "--peak-child") == 0) return PeakChild(argv[2], argv[3], argv[4], argv[5]);

    Workspace& work = Work();
    work.dir = std::filesystem::temp_directory_path() / ("exportbench-" + std::to_string(getpid()));
    std::filesystem::create_directories(work.dir);
    work.logPath = (work.dir / "log.txt").string();
    work.bankPath = (work.dir / "bank.txt").string();
    EmptyLog(work.logPath);
    for (int documents : kSizes) {
        GeneratedFileOptions options;
        options.documents = documents;
        const std::string path = (work.dir / ("exchange-" + std::to_string(documents) + ".txt")).string();
        work.fileSizes[documents] = WriteGeneratedExchangeFile(path, options);
        work.files[documents] = path;
    }

    for (int documents : kSizes) {
        const std::string n = std::to_string(documents);
        auto add = [&](const std::string& name, auto&& function, auto... arguments) {
            benchmark::RegisterBenchmark((name + "/" + n).c_str(), function, documents, arguments...)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        };
        add("a_floor_read_and_split", Floor);
        add("b_load", Load);
        add("c_parse_every_document", ParseAll);
        add("d_export_run", Export, Stamps::OncePerSecond);
        add("d2_export_run_stamp_every_line", Export, Stamps::EveryLine);
    }
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nStages as multiples of the floor (reading the file and splitting it into lines),\n"
                "medians of 5 repetitions; wall time first, CPU time in brackets:\n");
    std::printf("%9s %8s %16s %15s %15s %15s %15s\n", "documents", "file MB", "floor ms", "b load", "c parse",
                "d export", "d2 plain stamp");
    for (int documents : kSizes) {
        const std::string n = "/" + std::to_string(documents);
        const auto& real = reporter.real;
        const auto& cpu = reporter.cpu;
        const std::string floor = "a_floor_read_and_split" + n;
        if (!real.count(floor)) continue;
        auto ratio = [&](const char* name, char* text) {
            const std::string key = name + n;
            if (!real.count(key)) return std::snprintf(text, 32, "-");
            return std::snprintf(text, 32, "%.2fx (%.2fx)", real.at(key) / real.at(floor), cpu.at(key) / cpu.at(floor));
        };
        char b[32], c[32], d[32], d2[32];
        ratio("b_load", b);
        ratio("c_parse_every_document", c);
        ratio("d_export_run", d);
        ratio("d2_export_run_stamp_every_line", d2);
        std::printf("%9d %8.1f %7.1f (%6.1f) %15s %15s %15s %15s\n", documents, work.fileSizes[documents] / 1e6,
                    real.at(floor), cpu.at(floor), b, c, d, d2);
    }

    std::printf("\nThe requisite checks on the program's load (fastest of 7 loads each way, taken in turns;\n"
                "target: at most 1.10):\n");
    for (int documents : kSizes) {
        const auto [plain, checked] = FastestLoads(work.files.at(documents), 7);
        std::printf("%9d documents: load %.1f ms, checked %.1f ms: %.3fx\n", documents, plain * 1e3, checked * 1e3,
                    checked / plain);
    }

    std::printf("\nPeak memory (resident high-water mark of a fresh process per case):\n");
    const long long baseline = PeakOf("baseline", work.files.at(kSizes[0]));
    std::printf("  process doing nothing: %.1f MB\n", baseline / 1e6);
    std::printf("%10s %12s %14s %10s %14s %10s\n", "documents", "file MB", "load peak MB", "x file", "export peak MB",
                "x file");
    for (int documents : kSizes) {
        const double size = static_cast<double>(work.fileSizes[documents]);
        const long long load = PeakOf("load", work.files.at(documents));
        const long long run = PeakOf("export", work.files.at(documents));
        std::printf("%10d %12.1f %14.1f %9.2fx %14.1f %9.2fx\n", documents, size / 1e6, load / 1e6, load / size,
                    run / 1e6, run / size);
    }
    std::printf("  (peaks include the process itself; subtract the baseline for the data alone)\n");

    std::error_code ignored;
    std::filesystem::remove_all(work.dir, ignored);
    benchmark::Shutdown();
    return 0;
}
