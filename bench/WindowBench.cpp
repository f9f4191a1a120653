// windowbench: the main window as the program runs it.
//
// 1. Start → painted → ready, each a fresh process, side by side with a bare
//    window: "start" is the fork of the process; the program is "painted" when
//    its window's first paint has been handed to the screen, the status bar
//    saying that the file loads; it is "ready" when its first activation has
//    ended (the exchange file loaded, document 0 in the grid, the list filled,
//    the window maximised) and the window has painted since. The bare window —
//    a QApplication and a QMainWindow of the program's size showing a line of
//    text in a label — is painted and ready at its first paint. For exchange
//    files of 1,000 and 100,000 documents; the window is to be painted as soon
//    whatever the file's size.
// 2. With a journal of the orders sent of 2,000,000 orders (a large company's
//    400 days), the longest the event loop is held (the largest gap between
//    the ticks of a 10 ms timer; a held loop paints nothing and the clock
//    stops) from the window's start until the marks of the documents sent
//    before are known, and from "Экспорт > Все документы" until the marks of
//    the orders it sent are; 1,000 and 100,000 documents.
// 3. "Экспорт > Все документы" on 100,000 documents in a fresh program: how
//    long the run took, the longest the event loop was held, what the status
//    bar said meanwhile, and the program's peak memory against the file's size.
// 4. «История экспорта» opened on a journal of 1,000,000 orders (runs of 40
//    over 400 days), each a fresh process: from the window made to its runs
//    shown and painted (the journal read on a thread of its own meanwhile),
//    the process's peak memory against the journal's size, and a search
//    across every run through the search box.
// 5. In-process: "Экспорт всех документов" through the window against the
//    core's export run alone, 10,000 documents (Google Benchmark).
//
// The platform is QT_QPA_PLATFORM's (offscreen when it is not set); run it
// under xvfb-run for a real X server. Options (before Google Benchmark's own):
// --runs N (counted pairs, default 5), --no-start, --no-journal, --no-inprocess,
// --history-only.
// To profile one start: "windowbench --folder DIR N" lays out a program folder
// with N generated documents and keeps it; "windowbench --child start-ready DIR/"
// then starts the program on it once and exits when it is ready.
#include "GeneratedJournal.h"
#include "WholeProcess.h"
#include "support/GeneratedExchangeFile.h"

#include "app/ExportApplication.h"
#include "app/ProgramFolderLock.h"
#include "app/ProgramIdentity.h"
#include "app/ProgramWindows.h"
#include "core/bankexport/ExportRun.h"
#include "core/base/Cp1251.h"
#include "core/base/FileSystem.h"
#include "core/base/ProgramFiles.h"
#include "core/exchange/LoadedFile.h"
#include "core/logging/LogFile.h"
#include "core/sentorders/SentJournal.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"
#include "ui/history/HistoryWindow.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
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

// Calls then once, from the event loop, after widget's next paint has been
// handed on: before any other work queued meanwhile (the program's load waits
// for the same paint), so that the moment is the paint's.
class AfterPaint : public QObject {
public:
    AfterPaint(QWidget* widget, std::function<void()> then) : then_(std::move(then)) {
        widget->installEventFilter(this);
        widget->update();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && then_) {
            watched->removeEventFilter(this);
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return false;
    }
    void customEvent(QEvent*) override {
        if (!then_) return;
        const std::function<void()> then = std::move(then_);
        then_ = nullptr;
        then();
    }

private:
    std::function<void()> then_;
};

// The program's own start, as main does it: the program folder taken, the
// load begun ahead, the application, the windows.
struct Program {
    ProgramFolderStart folder;
    LoadAhead ahead;
    ExportApplication app;
    ProgramWindows windows;
    Program(int& argc, char** argv, const std::string& programDir)
        : folder(TakeFolder(programDir)),
          ahead(BeginLoadAheadOfProgram(programDir + "Export")),
          app(argc, argv),
          windows(programDir + "Export", std::move(ahead)) {}
    static ProgramFolderStart TakeFolder(const std::string& programDir) {
        ProgramFolderStart start = TakeProgramFolder(programDir, ComputerName(), UserName(), ProcessId());
        if (start.outcome == ProgramFolderStart::Outcome::Taken) RemoveWhatKilledRunsLeft(programDir);
        return start;
    }
    QLabel* StatusPanel(int index) {
        return windows.fmMain.statusBar()->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(index));
    }
    QLabel* CheckSummary() { return windows.fmMain.findChild<QLabel*>(QStringLiteral("CheckSummaryLabel")); }
    // Runs painted once the window's first paint has been handed on, with the
    // text of the status bar's panel of work then, and ready once the
    // activation has ended and the window has painted since.
    void WhenPaintedAndReady(std::function<void(const QString& status)> painted, std::function<void()> ready) {
        QLabel* panel = StatusPanel(2);
        new AfterPaint(panel, [panel, painted] { painted(panel->text()); });
        WhenReady(std::move(ready));
    }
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

// Prints "painted" with the status bar's text, then "ready" with the peak memory.
int StartReadyChild(int argc, char** argv, const std::string& programDir) {
    alarm(kChildDeadlineSeconds);
    Program program(argc, argv, programDir);
    AnswerEverything();
    program.WhenPaintedAndReady(
        [](const QString& status) {
            std::printf("painted %s\n", status.toUtf8().constData());
            std::fflush(stdout);
        },
        [] {
            std::printf("ready %lld\n", OwnPeakResident());
            std::fflush(stdout);
            _exit(0);  // the time counted ends here; tearing the windows down is not part of the start
        });
    return program.app.exec();
}

// A window that shows text: the fonts are found and a line is laid out and
// drawn, as any window of the program must.
int BareWindowChild(int argc, char** argv) {
    alarm(kChildDeadlineSeconds);
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(779, 544);
    auto* label = new QLabel(QString::fromUtf8("Экспорт платежных поручений в систему «Банк-клиент» АКБ \"Талва\""));
    window.setCentralWidget(label);
    window.show();
    new AfterPaint(label, [] {
        std::printf("painted\nready %lld\n", OwnPeakResident());
        std::fflush(stdout);
        _exit(0);
    });
    return app.exec();
}

// The longest gaps of a 10 ms timer's ticks: from the start of the event loop
// until the documents' marks of orders sent before are known (the check
// summary no longer says the journal is being read), then from "Экспорт > Все
// документы" until the marks of the orders it sent are known.
int JournalHoldsChild(int argc, char** argv, const std::string& programDir) {
    alarm(kChildDeadlineSeconds);
    Program program(argc, argv, programDir);
    AnswerEverything();
    enum class Phase { Loading, Exporting, Succeeded } phase = Phase::Loading;
    Clock::time_point phaseStart = Clock::now(), lastTick = Clock::now();
    double longestGap = 0;
    bool ticked = false;
    const QString reading = QString::fromUtf8("читается");
    QTimer ticker;
    ticker.setInterval(10);
    const auto gap = [&] {
        const Clock::time_point now = Clock::now();
        if (ticked) longestGap = std::max(longestGap, std::chrono::duration<double>(now - lastTick).count());
        ticked = true;
        lastTick = now;
    };
    AppSeams().showMessage = [&](const std::string& text, MessageKind) {
        if (phase != Phase::Exporting) return;
        gap();
        if (text.rfind(Win1251("Записан"), 0) != 0) {
            std::printf("export failed: %s\n", Cp1251ToUtf8(text).c_str());
            std::fflush(stdout);
            _exit(2);
        }
        phase = Phase::Succeeded;
    };
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        gap();
        const QString summary = program.CheckSummary()->text();
        if (phase == Phase::Exporting || summary.isEmpty() || summary.contains(reading)) return;
        // The documents' marks are known: those of the load, or those after the run.
        std::printf("%s: marks after %.3f s, longest gap %.3f s\n", phase == Phase::Loading ? "load" : "export",
                    Since(phaseStart), longestGap);
        std::fflush(stdout);
        if (phase == Phase::Succeeded) _exit(0);
        QAction* exportAll = program.windows.fmMain.menuBar()->findChild<QAction*>(QStringLiteral("N17"));
        phase = Phase::Exporting;
        phaseStart = lastTick = Clock::now();
        longestGap = 0;
        QMetaObject::invokeMethod(exportAll, &QAction::trigger, Qt::QueuedConnection);
    });
    QTimer::singleShot(0, [&] {
        phaseStart = lastTick = Clock::now();
        ticked = true;
        ticker.start();
    });
    program.app.setQuitOnLastWindowClosed(true);
    program.windows.Show();
    return program.app.exec();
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

// The history window on the journal at journalPath: prints the seconds from
// the window made to its runs painted, the peak memory, and the seconds of a
// search for a payee's name across every run, from Enter to the runs found painted.
int HistoryOpenChild(int argc, char** argv, const std::string& journalPath) {
    alarm(kChildDeadlineSeconds);
    ExportApplication app(argc, argv);
    AnswerEverything();
    const Clock::time_point made = Clock::now();
    HistorySetup setup;
    setup.journalPath = journalPath;
    setup.logPath = journalPath + ".log";
    setup.timeStamp = [] { return std::string(); };
    TfmHistory history(setup);
    history.show();
    auto* runs = history.findChild<QTableView*>(QStringLiteral("RunsTable"));
    auto* search = history.findChild<QLineEdit*>(QStringLiteral("SearchEdit"));
    double opened = 0;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!history.History() || runs->model()->rowCount() == 0) return;
        poll.stop();
        new AfterPaint(runs->viewport(), [&] {
            opened = Since(made);
            const long long peak = OwnPeakResident();
            const Clock::time_point typed = Clock::now();
            search->setText(QString::fromUtf8("поставщик 4321"));
            emit search->returnPressed();
            new AfterPaint(runs->viewport(), [&, peak, typed] {
                std::printf("opened %.6f peak %lld searched %.6f runs %d\n", opened, peak, Since(typed),
                            runs->model()->rowCount());
                std::fflush(stdout);
                _exit(0);
            });
        });
    });
    poll.start();
    return app.exec();
}

void HistoryOpen(int runs) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("windowbench-history-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string journal = (dir / kSentJournalFileName).string();
    const long long orders = 1000000;
    const std::uint64_t bytes = WriteGeneratedJournal(journal, orders, 40);
    std::printf("\n«История экспорта» on a journal of %lld orders (%.1f MB), a fresh process each time, %d runs "
                "after a warm-up:\n", orders, bytes / 1e6, runs);
    std::vector<double> opened, searched, peaks;
    bool ok = true;
    for (int i = 0; i < runs + 1; ++i) {
        const ProcessRun run = RunSelf({"--child", "history-open", journal});
        double open = 0, search = 0;
        long long peak = -1;
        int found = 0;
        ok = ok && run.ok &&
             std::sscanf(run.output.c_str(), "opened %lf peak %lld searched %lf runs %d", &open, &peak, &search, &found) == 4;
        if (i == 0) continue;
        opened.push_back(open);
        searched.push_back(search);
        peaks.push_back(static_cast<double>(peak));
    }
    const Spread open = SpreadOf(opened), search = SpreadOf(searched), peak = SpreadOf(peaks);
    std::printf("  opened (made -> runs painted): median %.0f ms [%.0f-%.0f]\n", open.median * 1e3, open.min * 1e3,
                open.max * 1e3);
    std::printf("  peak memory: median %.1f MB = %.2fx the journal [%.2f-%.2f]\n", peak.median / 1e6,
                peak.median / bytes, peak.min / bytes, peak.max / bytes);
    std::printf("  a payee's name searched across every run (Enter -> painted): median %.0f ms [%.0f-%.0f]%s\n",
                search.median * 1e3, search.min * 1e3, search.max * 1e3, ok ? "" : "  (a run failed)");
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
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

// Shows the program's windows and runs the event loop until the main window's activation has ended.
void ShowAndWaitForActivation(ProgramWindows& windows) {
    bool ended = false;
    const QMetaObject::Connection told =
        QObject::connect(&windows.fmMain, &TfmMain::activationEnded, [&ended] { ended = true; });
    windows.Show();
    while (!ended) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QObject::disconnect(told);
}

// "Обновить": the load with its checks, the payee list with its marks, the
// summary and totals, document 0 in the grid.
void WindowRefresh(benchmark::State& state) {
    ProgramWindows windows(gFolder->programDir + "Export");
    ShowAndWaitForActivation(windows);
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
    ShowAndWaitForActivation(windows);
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

// The times of one start: fork to painted and to ready, in seconds, from when the child's lines came.
struct StartTimes {
    bool ok = false;
    double painted = 0, ready = 0;
    std::string status;  // what the status bar said as the window was first painted
    long long peak = -1;
};

StartTimes TimesOf(const ProcessRun& run) {
    StartTimes times;
    const std::size_t readyAt = run.output.find("ready ");
    if (!run.ok || run.lineSeconds.size() < 2 || run.output.rfind("painted", 0) != 0 || readyAt == std::string::npos)
        return times;
    times.ok = true;
    times.painted = run.lineSeconds[0];
    times.ready = run.lineSeconds[1];
    const std::size_t lineEnd = run.output.find('\n');
    times.status = run.output.substr(std::strlen("painted"), lineEnd - std::strlen("painted"));
    if (!times.status.empty() && times.status.front() == ' ') times.status.erase(0, 1);
    times.peak = PeakIn(run.output, "ready ");
    return times;
}

void CompareStartToReady(int runs) {
    std::printf("\nStart -> painted -> ready, the program against a bare QMainWindow showing a label, each a fresh\n"
                "process, side by side A B A B..., %d counted pairs after 1 warm-up; wall time from fork; medians\n"
                "[min-max of the ratio, pair by pair]:\n", runs);
    std::printf("%9s %8s %8s %10s %9s %22s %22s %8s %7s\n", "documents", "file MB", "bare ms", "painted ms",
                "ready ms", "painted/bare", "ready/bare", "peak MB", "x file");
    double paintedAt[2] = {0, 0};
    int row = 0;
    for (const int documents : {1000, 100000}) {
        const ProgramFolder folder(std::filesystem::temp_directory_path() / ("windowbench-start-" + std::to_string(getpid())),
                                   documents);
        std::vector<double> bare, painted, ready, paintedRatio, readyRatio;
        long long peak = -1;
        bool ok = true;
        std::string status;
        for (int i = 0; i < runs + 1; ++i) {
            const StartTimes program = TimesOf(RunSelf({"--child", "start-ready", folder.programDir}));
            const StartTimes window = TimesOf(RunSelf({"--child", "bare-window"}));
            ok = ok && program.ok && window.ok;
            if (i == 0 || !program.ok || !window.ok) continue;  // the first pair warms up
            bare.push_back(window.ready);
            painted.push_back(program.painted);
            ready.push_back(program.ready);
            paintedRatio.push_back(program.painted / window.ready);
            readyRatio.push_back(program.ready / window.ready);
            peak = std::max(peak, program.peak);
            status = program.status;
        }
        const auto ratio = [](const std::vector<double>& values) {
            const Spread spread = SpreadOf(values);
            char text[64];
            std::snprintf(text, sizeof text, "%.2fx [%.2f-%.2f]", spread.median, spread.min, spread.max);
            return std::string(text);
        };
        const double size = static_cast<double>(folder.exchangeBytes);
        paintedAt[row++] = SpreadOf(painted).median;
        std::printf("%9d %8.1f %8.1f %10.1f %9.1f %22s %22s %8.1f %6.2fx%s\n", documents, size / 1e6,
                    SpreadOf(bare).median * 1e3, SpreadOf(painted).median * 1e3, SpreadOf(ready).median * 1e3,
                    ratio(paintedRatio).c_str(), ratio(readyRatio).c_str(), peak / 1e6, peak / size,
                    ok ? "" : "  (a run failed)");
        std::printf("%9s status bar as first painted: \"%s\"\n", "", status.c_str());
    }
    if (paintedAt[0] > 0)
        std::printf("Painted at 100000 documents / at 1000: %.2fx\n", paintedAt[1] / paintedAt[0]);
}

// The journal of a large company's 400 days: 2,000,000 orders, 40 a run, each run with its line.
constexpr long long kLargeJournalOrders = 2000000;

void JournalHolds(int runs) {
    std::printf("\nThe event loop with a journal of %lld orders: the longest gap of a 10 ms timer's ticks until the\n"
                "marks of the documents sent before are known, at the start and after \"Экспорт > Все документы\";\n"
                "a fresh program each time, %d runs:\n", kLargeJournalOrders, runs);
    for (const int documents : {1000, 100000}) {
        const ProgramFolder folder(std::filesystem::temp_directory_path() / ("windowbench-journal-" + std::to_string(getpid())),
                                   documents);
        const std::string journal = SentJournalPath(folder.programDir);
        const std::uint64_t bytes = WriteGeneratedJournal(journal, kLargeJournalOrders, 40);
        std::printf("  %d documents, a journal of %.1f MB:\n", documents, bytes / 1e6);
        for (int i = 0; i < runs; ++i) {
            WriteGeneratedJournal(journal, kLargeJournalOrders, 40);  // the same journal before each run
            const ProcessRun run = RunSelf({"--child", "journal-holds", folder.programDir});
            std::string lines = run.output;
            for (std::size_t at = lines.find('\n'); at != std::string::npos && at + 1 < lines.size();
                 at = lines.find('\n', at + 1))
                lines.replace(at, 1, "; ");
            if (!lines.empty() && lines.back() == '\n') lines.pop_back();
            std::printf("    %s%s\n", lines.c_str(), run.ok ? "" : " (FAILED)");
        }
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
        if (mode == "history-open" && argc == 4) return HistoryOpenChild(childArgc, argv, argv[3]);
        if (mode == "journal-holds" && argc == 4) return JournalHoldsChild(childArgc, argv, argv[3]);
        return 64;
    }
    if (argc == 4 && std::strcmp(argv[1], "--folder") == 0) {
        ProgramFolder folder(std::filesystem::absolute(argv[2]), std::max(1, std::atoi(argv[3])));
        folder.keep = true;
        std::printf("%s\n", folder.programDir.c_str());
        return 0;
    }
    int runs = 5;
    bool inProcess = true, historyOnly = false;
    bool largeJournal = true;
    bool start = true;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--no-inprocess") == 0)
            inProcess = false;
        else if (std::strcmp(argv[i], "--history-only") == 0)
            historyOnly = true;
        else if (std::strcmp(argv[i], "--no-journal") == 0)
            largeJournal = false;
        else if (std::strcmp(argv[i], "--no-start") == 0)
            start = false;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    std::printf("Platform: %s\n", qgetenv("QT_QPA_PLATFORM").constData());
    if (historyOnly) {
        HistoryOpen(runs);
        return 0;
    }
    if (start) CompareStartToReady(runs);
    if (largeJournal) JournalHolds(runs);
    ExportAllInTheWindow(runs);
    HistoryOpen(runs);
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
