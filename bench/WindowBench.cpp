// windowbench: the main window as the program runs it.
//
// 1. Start → ready, each a fresh process, side by side with a bare window:
//    "start" is the fork of the process; the program is "ready" when its first
//    activation has ended (the exchange file loaded, document 0 in the grid,
//    the list filled, the window maximised) and the window has painted since,
//    the paint handed to the screen; the bare window — a QApplication and an
//    empty QMainWindow of the program's size — is ready at its first paint.
//    For exchange files of 1,000 and 100,000 documents.
// 2. "Экспорт > Все документы" on 100,000 documents in a fresh program: how
//    long the run took, the longest the event loop was held (the largest gap
//    between the ticks of a 10 ms timer; a held loop paints nothing and the
//    clock stops), what the status bar said meanwhile, and the program's peak
//    memory against the file's size.
// 3. In-process: "Экспорт всех документов" through the window against the
//    core's export run alone, 10,000 documents (Google Benchmark).
//
// The platform is QT_QPA_PLATFORM's (offscreen when it is not set); run it
// under xvfb-run for a real X server. Options (before Google Benchmark's own):
// --runs N (counted pairs, default 5), --no-inprocess.
// To profile one start: "windowbench --folder DIR N" lays out a program folder
// with N generated documents and keeps it; "windowbench --child start-ready DIR/"
// then starts the program on it once and exits when it is ready.
#include "WholeProcess.h"
#include "support/GeneratedExchangeFile.h"

#include "app/ExportApplication.h"
#include "app/ProgramWindows.h"
#include "core/bankexport/ExportRun.h"
#include "core/base/FileSystem.h"
#include "core/base/ProgramFiles.h"
#include "core/exchange/LoadedFile.h"
#include "core/logging/LogFile.h"
#include "core/sentorders/SentJournal.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kInProcessDocuments = 10000;
constexpr int kChildDeadlineSeconds = 120;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A program folder as the package installs it, with a generated exchange file named in system.ini.
struct ProgramFolder {
    std::filesystem::path root;
    std::string programDir;
    std::string exchange;
    std::uint64_t exchangeBytes = 0;

    bool keep = false;

    ProgramFolder(const std::filesystem::path& where, int documents) : root(where) {
        std::filesystem::remove_all(root);
        for (const char* dir : {"log", "export", "help"}) std::filesystem::create_directories(root / dir);
        std::filesystem::copy(EXPORT_HELP_DIR, root / "help", std::filesystem::copy_options::recursive);
        programDir = root.string() + kPathSeparator;
        exchange = programDir + "1c_to_kl.txt";
        GeneratedFileOptions options;
        options.documents = documents;
        exchangeBytes = WriteGeneratedExchangeFile(exchange, options);
        std::ofstream(root / "log" / "log.txt", std::ios::binary) << LogBanner();
        std::ofstream(root / "system.ini", std::ios::binary)
            << "[Main]\r\nImportFile=" << exchange << "\r\nExportFile=\r\nLogSize=500\r\n";
    }
    ~ProgramFolder() {
        if (keep) return;
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

// Calls then once, from the event loop, after widget's next paint has been handed on.
class AfterPaint : public QObject {
public:
    AfterPaint(QWidget* widget, std::function<void()> then) : then_(std::move(then)) {
        widget->installEventFilter(this);
        widget->update();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && then_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, std::move(then_));
            then_ = nullptr;
        }
        return false;
    }

private:
    std::function<void()> then_;
};

// The program's own start, as main does it.
struct Program {
    LoadAhead ahead;
    ExportApplication app;
    ProgramWindows windows;
    Program(int& argc, char** argv, const std::string& programDir)
        : ahead(BeginLoadAheadOfProgram(programDir + "Export")),
          app(argc, argv),
          windows(programDir + "Export", std::move(ahead)) {}
    // Runs then once the activation has ended and the window has painted since.
    void WhenReady(std::function<void()> then) {
        app.setQuitOnLastWindowClosed(true);
        QObject::connect(&windows.fmMain, &TfmMain::activationEnded, &windows.fmMain, [this, then] {
            new AfterPaint(windows.fmMain.findChild<QTableWidget*>(QStringLiteral("sg"))->viewport(), then);
        });
        windows.Show();
    }
};

// Nothing modal may hold a child up: what a load tells is taken as read, the
// questions before exporting documents with errors and payments to the
// budget are answered "Да" (the generated files have the first in every
// fifty documents, the second in every five), and documents sent before are
// sent again ("Все"; each run starts without a journal, so none are).
void AnswerEverything() {
    AppSeams().showMessage = [](const std::string&, MessageKind) {};
    AppSeams().askQuestion = [](const std::string&) { return true; };
    AppSeams().askChoice = [](const std::string&, const std::vector<std::string>&, int, int) { return 1; };
}

// Each export is the first of its program folder: no journal of orders sent
// that would grow from run to run.
void ForgetSentOrders(const std::string& programDir) { std::filesystem::remove(SentJournalPath(programDir)); }

int StartReadyChild(int argc, char** argv, const std::string& programDir) {
    alarm(kChildDeadlineSeconds);
    Program program(argc, argv, programDir);
    AnswerEverything();
    program.WhenReady([] {
        std::printf("ready %lld\n", OwnPeakResident());
        std::fflush(stdout);
        _exit(0);  // the time counted ends here; tearing the windows down is not part of the start
    });
    return program.app.exec();
}

int BareWindowChild(int argc, char** argv) {
    alarm(kChildDeadlineSeconds);
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(779, 544);
    window.show();
    new AfterPaint(&window, [] {
        std::printf("ready %lld\n", OwnPeakResident());
        std::fflush(stdout);
        _exit(0);
    });
    return app.exec();
}

// Export all from the menu once the program is ready; prints the run's time,
// the longest tick gap, the status texts seen and the peak memory.
int ExportAllChild(int argc, char** argv, const std::string& programDir) {
    alarm(kChildDeadlineSeconds);
    Program program(argc, argv, programDir);
    AnswerEverything();
    Clock::time_point started;
    Clock::time_point lastTick;
    double longestGap = 0;
    std::vector<std::string> statusTexts;  // each text the status bar showed, in order
    QTimer ticker;
    ticker.setInterval(10);
    QLabel* progressPanel = nullptr;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        longestGap = std::max(longestGap, std::chrono::duration<double>(now - lastTick).count());
        lastTick = now;
        if (!progressPanel || !progressPanel->text().startsWith(QString::fromUtf8("Экспорт"))) return;
        const std::string text = progressPanel->text().toStdString();
        if (statusTexts.empty() || statusTexts.back() != text) statusTexts.push_back(text);
    });
    bool running = false;
    AppSeams().showMessage = [&](const std::string& text, MessageKind) {
        if (!running) return;  // what the load tells (the file's payments to the budget) is taken as read
        const double seconds = Since(started);
        const Clock::time_point now = Clock::now();
        longestGap = std::max(longestGap, std::chrono::duration<double>(now - lastTick).count());
        const bool succeeded = text.rfind(Win1251("Записан"), 0) == 0;  // "Записано 100 000 документов на сумму …"
        std::printf("%s run %.3f s, longest gap %.3f s, %zu progress texts (last \"%s\"), peak %lld\n",
                    succeeded ? "succeeded" : "failed", seconds, longestGap, statusTexts.size(),
                    statusTexts.empty() ? "" : statusTexts.back().c_str(), OwnPeakResident());
        std::fflush(stdout);
        _exit(succeeded ? 0 : 2);
    };
    program.WhenReady([&] {
        for (QLabel* label : program.windows.fmMain.statusBar()->findChildren<QLabel*>())
            if (label->objectName() == QLatin1String("StatusPanel2")) progressPanel = label;
        QAction* exportAll = program.windows.fmMain.menuBar()->findChild<QAction*>(QStringLiteral("N17"));
        started = lastTick = Clock::now();
        running = true;
        ticker.start();
        // As a click on the menu item does: from the event loop.
        QMetaObject::invokeMethod(exportAll, &QAction::trigger, Qt::QueuedConnection);
    });
    return program.app.exec();
}

// ---- in-process: the window's run against the core's --------------------

ProgramFolder* gFolder = nullptr;
double gCoreSeconds = 0;
double gWindowSeconds = 0;

void CoreExport(benchmark::State& state) {
    LoadedFile file;
    file.Load(gFolder->exchange);
    ExportRunSetup setup;
    setup.exportPath = DefaultExportFilePath(gFolder->programDir);
    setup.logPath = LogFilePath(gFolder->programDir);
    setup.exchangePath = gFolder->exchange;
    setup.docCount = file.DocCount();
    setup.readDocument = [&](int k, TPaymentOrder& order) { ReadOrder(file.Lines(), file.Layout(), k, order); };
    setup.timeStamp = [] { return std::string("20.12.2026 10:15:02"); };
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (RunExport(setup).outcome != ExportOutcome::Succeeded) state.SkipWithError("the core's export run failed");
        total += Since(start);
    }
    gCoreSeconds = total / static_cast<double>(state.iterations());
}

// "Обновить": the load with its checks, the payee list with its marks, the
// summary and totals, document 0 in the grid.
void WindowRefresh(benchmark::State& state) {
    ProgramWindows windows(gFolder->programDir + "Export");
    windows.Show();
    while (!windows.fmMain.ActivationEnded()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    auto* refresh = windows.fmMain.findChild<QPushButton*>(QStringLiteral("ksoBalloonButton2"));
    for (auto _ : state) {
        refresh->click();
        QCoreApplication::processEvents();
    }
    windows.fmMain.close();
}

void WindowExport(benchmark::State& state) {
    ProgramWindows windows(gFolder->programDir + "Export");
    bool ended = false;
    AppSeams().showMessage = [&](const std::string&, MessageKind) { ended = true; };
    windows.Show();
    while (!windows.fmMain.ActivationEnded()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    auto* exportAll = windows.fmMain.findChild<QPushButton*>(QStringLiteral("ksoBalloonButton1"));
    double total = 0;
    for (auto _ : state) {
        ended = false;
        ForgetSentOrders(gFolder->programDir);
        const auto start = Clock::now();
        exportAll->click();
        while (!ended) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        QCoreApplication::processEvents();  // the repaint the run left for its end
        total += Since(start);
    }
    gWindowSeconds = total / static_cast<double>(state.iterations());
    windows.fmMain.close();
}

// ---- the parent -------------------------------------------------------------

long long PeakIn(const std::string& output, const char* after) {
    const std::size_t at = output.find(after);
    return at == std::string::npos ? -1 : std::atoll(output.c_str() + at + std::strlen(after));
}

void CompareStartToReady(int runs) {
    std::printf("\nStart -> ready, the program against a bare QMainWindow, each a fresh process, side by side\n"
                "A B A B..., %d counted pairs after 1 warm-up; wall time from fork to ready:\n", runs);
    std::printf("%9s %8s %10s %10s %22s %10s %8s\n", "documents", "file MB", "bare ms", "program ms",
                "program/bare [min-max]", "peak MB", "x file");
    for (const int documents : {1000, 100000}) {
        const ProgramFolder folder(std::filesystem::temp_directory_path() / ("windowbench-start-" + std::to_string(getpid())),
                                   documents);
        const SideBySide result =
            CompareSideBySide({"--child", "start-ready", folder.programDir}, {"--child", "bare-window"}, runs, 1, true);
        long long peak = -1;
        for (const ProcessRun& run : result.lastA) peak = std::max(peak, PeakIn(run.output, "ready "));
        const double size = static_cast<double>(folder.exchangeBytes);
        char ratio[64];
        std::snprintf(ratio, sizeof ratio, "%.2fx [%.2f-%.2f]", result.ratio.median, result.ratio.min,
                      result.ratio.max);
        std::printf("%9d %8.1f %10.1f %10.1f %22s %10.1f %7.2fx%s\n", documents, size / 1e6, result.b.median * 1e3,
                    result.a.median * 1e3, ratio, peak / 1e6, peak / size, result.ok ? "" : "  (a run failed)");
    }
}

void ExportAllInTheWindow(int runs) {
    const int documents = 100000;
    const ProgramFolder folder(std::filesystem::temp_directory_path() / ("windowbench-export-" + std::to_string(getpid())),
                               documents);
    std::printf("\n\"Экспорт > Все документы\" on %d documents (%.1f MB), a fresh program each time, %d runs:\n",
                documents, folder.exchangeBytes / 1e6, runs);
    std::vector<double> peaks;
    for (int i = 0; i < runs; ++i) {
        ForgetSentOrders(folder.programDir);
        const ProcessRun run = RunSelf({"--child", "export-all", folder.programDir});
        const long long peak = PeakIn(run.output, "peak ");
        peaks.push_back(static_cast<double>(peak));
        std::string line = run.output.substr(0, run.output.find('\n'));
        std::printf("  %s%s -> peak %.3fx the file\n", line.c_str(), run.ok ? "" : " (FAILED)",
                    static_cast<double>(peak) / static_cast<double>(folder.exchangeBytes));
    }
    const Spread peak = SpreadOf(peaks);
    std::printf("  program's peak memory: median %.1f MB = %.3fx the file [%.3f-%.3f]\n", peak.median / 1e6,
                peak.median / folder.exchangeBytes, peak.min / folder.exchangeBytes, peak.max / folder.exchangeBytes);
}

}  // namespace

BENCHMARK(CoreExport)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(WindowExport)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(WindowRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        const std::string mode = argv[2];
        int childArgc = 1;
        if (mode == "start-ready" && argc == 4) return StartReadyChild(childArgc, argv, argv[3]);
        if (mode == "bare-window") return BareWindowChild(childArgc, argv);
        if (mode == "export-all" && argc == 4) return ExportAllChild(childArgc, argv, argv[3]);
        return 64;
    }
    if (argc == 4 && std::strcmp(argv[1], "--folder") == 0) {
        ProgramFolder folder(std::filesystem::absolute(argv[2]), std::max(1, std::atoi(argv[3])));
        folder.keep = true;
        std::printf("%s\n", folder.programDir.c_str());
        return 0;
    }
    int runs = 5;
    bool inProcess = true;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--no-inprocess") == 0)
            inProcess = false;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    std::printf("Platform: %s\n", qgetenv("QT_QPA_PLATFORM").constData());
    CompareStartToReady(runs);
    ExportAllInTheWindow(runs);
    if (!inProcess) return 0;

    ExportApplication app(argc, argv);
    // Nothing modal may stop the run; a failure is printed instead.
    AppSeams().showMessage = [](const std::string&, MessageKind) {};
    // The generated file has a document with errors in every fifty and a tax payment in every five: the run is
    // confirmed, and sends again what it sent before.
    AppSeams().askQuestion = [](const std::string&) { return true; };
    AppSeams().askChoice = [](const std::string&, const std::vector<std::string>&, int, int) { return 1; };
    AppSeams().showError = [](const std::string& text) { std::fprintf(stderr, "error: %s\n", text.c_str()); };
    ProgramFolder folder(std::filesystem::temp_directory_path() / ("windowbench-" + std::to_string(getpid())),
                         kInProcessDocuments);
    gFolder = &folder;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gCoreSeconds > 0 && gWindowSeconds > 0)
        std::printf("\n\"Экспорт всех документов\" through the window / the core's export run, %d documents: %.2f\n",
                    kInProcessDocuments, gWindowSeconds / gCoreSeconds);
    return 0;
}
