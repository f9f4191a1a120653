// The main window's export run: started on a worker thread, its progress in
// the status bar, and what follows it on the window's thread once it has ended.
#include "core/base/Cp1251.h"
#include "core/logging/StampCache.h"
#include "ui/base/GuardedHandler.h"
#include "ui/base/Seams.h"
#include "core/exporting/ExportJob.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/MainFormWork.h"

namespace {

// The status bar shows how far the run has got from the second tick on: a
// run shorter than that is over before the user could read it.
constexpr int kProgressIntervalMilliseconds = 100;
constexpr int kTicksBeforeProgress = 2;

// The time stamp of the run's log lines, formatted once per second of the
// clock. It is taken on the worker thread, so it holds its own copies of the
// clock and the formats rather than reaching into the window's seams.
std::function<std::string()> RunTimeStamp() {
    const Seams& seams = AppSeams();
    auto now = seams.now;
    auto formats = seams.formats;
    return StampOncePerSecond([now, formats] { return FormatTimeStamp(now(), *formats); }, [now] {
        const LocalDateTime t = now();
        return ((((t.year * 13LL + t.month) * 32 + t.day) * 24 + t.hour) * 60 + t.minute) * 60 + t.second;
    });
}

}  // namespace

void TfmMain::StartExportRun(std::optional<DocumentSelection> selection, const std::vector<std::string>& startNotes) {
    ExportRunSetup setup;
    setup.startNotes = startNotes;
    setup.exportPath = settings_.ExportFile;
    setup.logPath = LogPath();
    setup.exchangePath = settings_.ImportFile;
    setup.timeStamp = RunTimeStamp();
    SentRun journal;
    journal.journalPath = sentOrders_.JournalPath();
    journal.logPath = setup.logPath;
    journal.timeStamp = setup.timeStamp;
    journal.when = AppSeams().now();  // the run's day and time, as the journal and the marks tell it
    const std::shared_ptr<ExportJob> job =
        MakeExportJob(file_, std::move(selection), std::move(setup), std::move(journal));

    BeginWork(std::string());  // the status bar keeps its text until there is progress to show
    exportRun_ = job;
    progressTicks_ = 0;
    progressTimer_ = StartTimer(kProgressIntervalMilliseconds, &TfmMain::ShowExportProgress);
    // The work holds the job, so it lives on should the window go first.
    AppSeams().runInBackground(
        this, [job] { RunExportJob(*job); }, Guarded([this, job] { FinishExportRun(*job); }));
}

void TfmMain::ShowExportProgress() {
    if (!exportRun_ || ++progressTicks_ < kTicksBeforeProgress) return;
    ShowWorkText(ExportStatusText());
}

std::string TfmMain::ExportStatusText() const {
    std::string text = exportRun_ && progressTicks_ >= kTicksBeforeProgress
                           ? ExportProgressText(exportRun_->documentsDone.load(std::memory_order_relaxed),
                                                exportRun_->setup.docCount)
                           : Win1251("Экспорт…");
    if (closeAfterRun_) text += Win1251(" — программа закроется, когда экспорт закончится");
    return text;
}

void TfmMain::FinishExportRun(ExportJob& job) {
    progressTimer_.reset();
    exportRun_.reset();
    {
        const WorkScope ending = WorkScope::Ending(*this);
        // While the message is up the grid shows the last document the run came to.
        if (job.result.lastDocument >= 0) {
            file_->DocIndex = job.result.lastDocument;
            ParseDocument();
        }
    }
    if (job.escaped) {
        try {
            std::rethrow_exception(job.escaped);
        } catch (...) {
            ShowCaughtException();
        }
    } else {
        ShowMessage(ExportJobMessage(job, checks_));
    }
    file_->DocIndex = job.formerDocIndex;
    ParseDocument();
    // The orders just sent are marked as such (a failed run has left the journal as it was).
    FindSentDocumentsIfJournalChanged();
    UpdateLogStatus();
    if (closeAfterRun_) close();
}
