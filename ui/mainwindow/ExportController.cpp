#include "ui/mainwindow/ExportController.h"

#include "core/base/Cp1251.h"
#include "core/exporting/ExportJob.h"
#include "core/exporting/LoadedDocuments.h"
#include "core/settings/Settings.h"
#include "ui/base/GuardedHandler.h"
#include "ui/base/ProgramTimer.h"
#include "ui/base/Seams.h"
#include "ui/mainwindow/ProgramLog.h"
#include "ui/mainwindow/Today.h"
#include "ui/mainwindow/WindowAtWork.h"

namespace {

// The status bar shows how far the run has got from the second tick on: a
// run shorter than that is over before the user could read it.
constexpr int kProgressIntervalMilliseconds = 100;
constexpr int kTicksBeforeProgress = 2;

}  // namespace

ExportController::ExportController(LoadedDocuments& documents, const TSettings& settings, ProgramLog& log,
                                   WindowAtWork& work, DocumentsWindow window, QObject* parent)
    : QObject(parent), documents_(documents), settings_(settings), log_(log), work_(work), window_(std::move(window)) {}

ExportController::~ExportController() = default;

void ExportController::Export(bool selectedOnly) {
    if (!window_.keepFileCurrent(selectedOnly, Win1251("повторите экспорт"))) return;
    // Nothing is asked before the orders sent before are known, those another run has sent meanwhile among them.
    window_.whenSentKnown([this, selectedOnly] { ExportKnowingSent(selectedOnly); });
}

void ExportController::ExportKnowingSent(bool selectedOnly) {
    // The dates are judged against the day of the export, whatever the day of the load.
    if (documents_.JudgeDatesOn(TodayOnTheClock())) window_.showMarksAnew();
    // The selection cannot change during the run; it is taken once.
    ExportedDocuments exported;
    if (selectedOnly) exported.selection = window_.selection();
    // Every question comes before anything is written; it asks only of the documents the run will write.
    const std::string refusal = RefusalBeforeExport(documents_.File(), exported);
    if (!refusal.empty()) {
        ShowFailure(refusal);
        return;
    }
    ExportAnswers ask;
    ask.yesOrNo = AskQuestion;
    ask.choice = AskChoice;
    ExportDecision decision =
        AskBeforeExport(documents_.File(), documents_.Checks(), documents_.Sent(), std::move(exported), ask);
    if (!decision.message.empty()) ShowWarning(decision.message);
    if (decision.runs) Start(std::move(decision));
}

void ExportController::Start(ExportDecision decision) {
    ExportRunSetup setup;
    setup.startNotes = std::move(decision.notes);
    setup.exportPath = settings_.ExportFile;
    setup.logPath = log_.Path();
    setup.exchangePath = settings_.ImportFile;
    setup.timeStamp = ProgramLog::TimeStampOnAnyThread();
    SentRun journal;
    journal.journalPath = documents_.SentOrders().JournalPath();
    journal.logPath = setup.logPath;
    journal.timeStamp = setup.timeStamp;
    journal.when = AppSeams().now();  // the run's day and time, as the journal and the marks tell it
    const std::shared_ptr<ExportJob> job = MakeExportJob(documents_.SharedFile(), std::move(decision.documents.selection),
                                                         std::move(setup), std::move(journal));

    work_.Begin(std::string());  // the status bar keeps its text until there is progress to show
    run_ = job;
    progressTicks_ = 0;
    progressTimer_ = AppSeams().startTimer(this, kProgressIntervalMilliseconds, Guarded(this, &ExportController::ShowProgress));
    // The work holds the job, so it lives on should the window go first.
    AppSeams().runInBackground(
        this, [job] { RunExportJob(*job); }, Guarded([this, job] { Finish(*job); }));
}

void ExportController::ShowProgress() {
    if (!run_ || ++progressTicks_ < kTicksBeforeProgress) return;
    work_.Show(StatusText());
    // The run writes a log line for each document: the log's size follows it.
    log_.FollowSize();
}

std::string ExportController::StatusText() const {
    std::string text = run_ && progressTicks_ >= kTicksBeforeProgress
                           ? ExportProgressText(run_->documentsDone.load(std::memory_order_relaxed), run_->setup.docCount)
                           : Win1251("Экспорт…");
    if (closeAfterRun_) text += Win1251(" — программа закроется, когда экспорт закончится");
    return text;
}

bool ExportController::PutsOffClose() {
    if (!run_) return false;
    closeAfterRun_ = true;
    work_.Show(StatusText());
    return true;
}

void ExportController::Finish(ExportJob& job) {
    progressTimer_.reset();
    run_.reset();
    {
        const WindowAtWork::Scope ending = WindowAtWork::Scope::Ending(work_);
        // While the message is up the grid shows the last document the run came to.
        if (job.result.lastDocument >= 0) window_.showDocument(job.result.lastDocument);
    }
    if (job.escaped) {
        try {
            std::rethrow_exception(job.escaped);
        } catch (...) {
            ShowCaughtException();
        }
    } else {
        // A run that wrote nothing has failed; one whose journal is not written has succeeded with a warning.
        const MessageKind kind = job.result.outcome != ExportOutcome::Succeeded ? MessageKind::Failure
                                 : job.journalUpdate.written                     ? MessageKind::Information
                                                                                 : MessageKind::Warning;
        ShowMessage(ExportJobMessage(job, documents_.Checks()), kind);
    }
    window_.showDocument(job.formerDocIndex);
    // The orders just sent are marked as such once the journal has been read again (a failed run has left it as it was).
    window_.whenSentKnown(nullptr);
    log_.ShowStatus();
    if (closeAfterRun_) window_.close();
}
