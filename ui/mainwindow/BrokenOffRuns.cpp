/*
 * Asks the user about each pending run left beside the journal, one at a time, and carries out the
 * answer. AskAbout loads the runs in the background into runs_; AskNext takes one, and both
 * MarkAsSent and Forget come back to AskNext, whether they succeed or fail, until the list is
 * empty and Finish calls the caller's done. Background work is bracketed by work_.Begin and
 * work_.End, with End called before a question or failure is shown.
 */
#include "ui/mainwindow/BrokenOffRuns.h"

#include "core/base/Cp1251.h"
#include "ui/base/GuardedHandler.h"
#include "ui/base/Seams.h"
#include "ui/mainwindow/ProgramLog.h"
#include "ui/mainwindow/WindowAtWork.h"

#include <memory>
#include <utility>

BrokenOffRuns::BrokenOffRuns(std::string journalPath, ProgramLog& log, WindowAtWork& work, QObject* parent)
    : QObject(parent), journalPath_(std::move(journalPath)), log_(log), work_(work) {}

// With nothing pending, done runs before this returns; otherwise it is kept in done_ and runs
// after the last answer, so callers must be ready for both.
void BrokenOffRuns::AskAbout(std::function<void()> done) {
    if (!HasPendingRecords(journalPath_)) {
        done();
        return;
    }
    done_ = std::move(done);
    // The records are read with the journal, which may be large: off the window's thread.
    auto found = std::make_shared<std::vector<PendingRun>>();
    work_.Begin(Win1251("Проверка прерванных экспортов…"));
    AppSeams().runInBackground(
        this,
        [found, path = journalPath_] {
            try {
                *found = FindPendingRuns(path);
            } catch (...) {
                // No memory to read them: they stay, to be asked about at the next start.
            }
        },
        Guarded([this, found] {
            work_.End();
            // If the read threw, found is still empty, and AskNext goes straight to Finish.
            runs_ = std::move(*found);
            AskNext();
        }));
}

void BrokenOffRuns::AskNext() {
    if (runs_.empty()) {
        Finish();
        return;
    }
    // Taken off the list before the question, so that each run is asked about once even if its
    // answer can't be carried out.
    const PendingRun run = std::move(runs_.front());
    runs_.erase(runs_.begin());
    const int safe = static_cast<int>(kPendingRunDefault);
    const int answer = AskChoice(PendingRunQuestion(run), PendingRunAnswerTexts(), safe, safe);
    // Only an explicit Forget drops the record; any other value marks the run as sent.
    if (static_cast<PendingRunAnswer>(answer) == PendingRunAnswer::Forget)
        Forget(run);
    else
        MarkAsSent(run);
}

void BrokenOffRuns::MarkAsSent(const PendingRun& run) {
    auto update = std::make_shared<JournalUpdate>();
    work_.Begin(Win1251("Запись в журнал экспортированных поручений…"));
    // The work gets copies of the run, the paths and the stamp, made before it starts: it touches
    // no member, and AskNext's local run is gone by the time it ends.
    AppSeams().runInBackground(
        this,
        [update, run, journal = journalPath_, logPath = log_.Path(), stamp = ProgramLog::TimeStampOnAnyThread()] {
            // RecordSentOrders never throws, and notes in the log what it leaves out or fails to write.
            *update = ConfirmPendingRun(run, journal, logPath, stamp);
        },
        Guarded([this, update, run] {
            work_.End();
            Log(PendingRunLogLine(run, PendingRunAnswer::MarkAsSent, update->written));
            if (!update->written)
                ShowFailure(PendingRunFailureText(run, PendingRunAnswer::MarkAsSent, update->failure,
                                                  update->failureStep));
            AskNext();
        }));
}

// Runs directly, without the background. A FileError is logged and shown, then the next run is
// asked about; the return there keeps the success line out of the log.
void BrokenOffRuns::Forget(const PendingRun& run) {
    try {
        DropPendingRun(run);
    } catch (const FileError& error) {
        Log(PendingRunLogLine(run, PendingRunAnswer::Forget, false));
        const FailureText failure = PendingRecordRemovalFailure(run, error);
        ShowFailure(PendingRunFailureText(run, PendingRunAnswer::Forget, failure.statement, failure.nextStep));
        AskNext();
        return;
    }
    Log(PendingRunLogLine(run, PendingRunAnswer::Forget, true));
    AskNext();
}

void BrokenOffRuns::Log(const std::string& line) {
    // A log that cannot be written is told, and the questions go on.
    try {
        log_.Append(line);
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

void BrokenOffRuns::Finish() {
    // done_ is emptied before the call, so done runs once and may itself start another AskAbout
    // without its new callback being wiped.
    const std::function<void()> done = std::exchange(done_, nullptr);
    if (done) done();
}
