#pragma once
// An export from a window: before the run, the documents on screen made those
// of the file as it is now, the orders sent before known (the journal read
// first where the window is still reading it), their dates judged on the day
// of the export, the refusals and the one question (BeforeExport.h); the run
// on a worker thread (ExportJob.h), the window waiting meanwhile, its clock
// running and how far the run has got in the status bar; after it, on the
// window's thread, the run's message with the grid on the last document it
// came to, the former document again, the journal read again for the marks of
// the orders it sent, the log's status, and a window that was closed meanwhile
// closed at last.
#include "core/exporting/BeforeExport.h"
#include "ui/mainwindow/DocumentsWindow.h"

#include <QObject>
#include <memory>
#include <string>

class LoadedDocuments;
class ProgramLog;
class ProgramTimer;
class WindowAtWork;
struct ExportJob;
struct TSettings;

class ExportController : public QObject {
    Q_OBJECT
public:
    // settings: in force for as long as the controller lives (the bank file,
    // the exchange file). work: the window's, which waits while the run goes.
    ExportController(LoadedDocuments& documents, const TSettings& settings, ProgramLog& log, WindowAtWork& work,
                     DocumentsWindow window, QObject* parent = nullptr);
    ~ExportController() override;

    // All documents, or those selected.
    void Export(bool selectedOnly);
    bool Running() const { return run_ != nullptr; }
    // The window is being closed: where a run goes, it is not broken off; the
    // window closes once the run has ended and its result has been told, and
    // the status bar says so meanwhile. False where no run goes.
    bool PutsOffClose();

private:
    // The export once the orders sent before are known: the refusals, the question, the run.
    void ExportKnowingSent(bool selectedOnly);
    void Start(ExportDecision decision);
    void ShowProgress();
    // How far the run has got, and that the program closes when it ends where the window has been closed.
    std::string StatusText() const;
    void Finish(ExportJob& job);

    LoadedDocuments& documents_;
    const TSettings& settings_;
    ProgramLog& log_;
    WindowAtWork& work_;
    DocumentsWindow window_;
    std::shared_ptr<ExportJob> run_;  // the run going on, if any
    std::unique_ptr<ProgramTimer> progressTimer_;
    int progressTicks_ = 0;
    bool closeAfterRun_ = false;
};
