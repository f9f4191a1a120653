// "Экспорт всех документов" through the main window, offscreen, against the
// core's export run on the same 10,000-document file. The window must add
// little: no repaint per document, one grid update at the end.
#include "app/ExportApplication.h"
#include "core/bankexport/ExportRun.h"
#include "core/base/FileSystem.h"
#include "core/base/ProgramFiles.h"
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/ImportLines.h"
#include "core/exchange/PaymentOrder.h"
#include "core/logging/LogFile.h"
#include "support/GeneratedExchangeFile.h"
#include "ui/about/AboutForm.h"
#include "ui/base/Seams.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/settings/PropertyForm.h"
#include "ui/viewer/LogForm.h"

#include <benchmark/benchmark.h>

#include <QPushButton>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kDocuments = 10000;

struct ProgramFolder {
    std::filesystem::path root;
    std::string programDir;
    std::string exchange;

    ProgramFolder() {
        root = std::filesystem::temp_directory_path() / "export-window-bench";
        std::filesystem::remove_all(root);
        for (const char* dir : {"log", "export", "help"}) std::filesystem::create_directories(root / dir);
        programDir = root.string() + kPathSeparator;
        exchange = programDir + "1c_to_kl.txt";
        GeneratedFileOptions options;
        options.documents = kDocuments;
        WriteGeneratedExchangeFile(exchange, options);
        std::ofstream(root / "log" / "log.txt", std::ios::binary) << LogBanner();
        std::ofstream(root / "system.ini", std::ios::binary)
            << "[Main]\r\nImportFile=" << exchange << "\r\nExportFile=\r\nLogSize=500\r\n";
    }
    ~ProgramFolder() { std::filesystem::remove_all(root); }
};

ProgramFolder* folder = nullptr;
double coreSeconds = 0;
double windowSeconds = 0;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void CoreExport(benchmark::State& state) {
    const ImportLines lines = ImportLines::FromBytes(ReadWholeFile(folder->exchange));
    const DocumentLayout layout = MeasureLayout(lines);
    ExportRunSetup setup;
    setup.exportPath = DefaultExportFilePath(folder->programDir);
    setup.logPath = LogFilePath(folder->programDir);
    setup.docCount = layout.DocCount;
    setup.parseDocument = [&](int k) { return ParseOrder(lines, layout, k); };
    setup.timeStamp = [] { return std::string("20.12.2026 10:15:02"); };
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (RunExport(setup).outcome != ExportOutcome::Succeeded) state.SkipWithError("the core's export run failed");
        total += Seconds(start);
    }
    coreSeconds = total / static_cast<double>(state.iterations());
}

// "Обновить": the load with its checks, the payee list with its marks, the
// summary and totals, document 0 in the grid.
void WindowRefresh(benchmark::State& state) {
    TfmMain fmMain(folder->programDir + "Export");
    TfmProperty fmProperty(&fmMain);
    TAboutBox about(&fmMain);
    TfmLog log(&fmMain);
    fmMain.AttachWindows(&fmProperty, &about, &log);
    fmMain.show();
    fmMain.FormActivate();
    QCoreApplication::processEvents();
    auto* refresh = fmMain.findChild<QPushButton*>(QStringLiteral("ksoBalloonButton2"));
    for (auto _ : state) {
        refresh->click();
        QCoreApplication::processEvents();
    }
    fmMain.close();
}

void WindowExport(benchmark::State& state) {
    TfmMain fmMain(folder->programDir + "Export");
    TfmProperty fmProperty(&fmMain);
    TAboutBox about(&fmMain);
    TfmLog log(&fmMain);
    fmMain.AttachWindows(&fmProperty, &about, &log);
    fmMain.show();
    fmMain.FormActivate();
    QCoreApplication::processEvents();
    auto* exportAll = fmMain.findChild<QPushButton*>(QStringLiteral("ksoBalloonButton1"));
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        exportAll->click();
        QCoreApplication::processEvents();  // the repaint the run left for its end
        total += Seconds(start);
    }
    windowSeconds = total / static_cast<double>(state.iterations());
    fmMain.close();
}

}  // namespace

BENCHMARK(CoreExport)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(WindowExport)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(WindowRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ExportApplication app(argc, argv);
    // Nothing modal may stop the run; a failure is printed instead.
    AppSeams().showMessage = [](const std::string&) {};
    // The generated file has a document with errors in every fifty: the run is confirmed.
    AppSeams().askQuestion = [](const std::string&) { return true; };
    AppSeams().showError = [](const std::string& text) { std::fprintf(stderr, "error: %s\n", text.c_str()); };
    ProgramFolder programFolder;
    folder = &programFolder;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (coreSeconds > 0 && windowSeconds > 0)
        std::printf("\n\"Экспорт всех документов\" through the window / the core's export run, %d documents: %.2f "
                    "(target at most 1.5)\n",
                    kDocuments, windowSeconds / coreSeconds);
    return 0;
}
