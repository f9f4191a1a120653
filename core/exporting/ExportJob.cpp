#include "core/exporting/ExportJob.h"

#include "core/checks/CheckTexts.h"

#include "core/sentorders/PendingRun.h"

namespace {

// The entries of the orders the job's run writes, made once for its pending record and its journal.
EachSentEntry EntriesWritten(const ExportJob& job) {
    return EntriesMadeOnce(WrittenDocumentEntries(
        job.file->Lines(), job.file->Layout(), [&job](int k) { return !job.selection || job.selection->IsSelected(k); }));
}

}  // namespace

std::shared_ptr<ExportJob> MakeExportJob(std::shared_ptr<const LoadedFile> file,
                                         std::optional<DocumentSelection> selection, ExportRunSetup setup,
                                         SentRun journal) {
    auto job = std::make_shared<ExportJob>();
    job->file = std::move(file);
    job->selection = std::move(selection);
    job->formerDocIndex = job->file->DocIndex;
    job->setup = std::move(setup);
    job->journal = std::move(journal);
    job->journal.bankFile = job->setup.exportPath;
    job->sentEntries = EntriesWritten(*job);
    job->setup.docCount = job->file->DocCount();
    // The callbacks live in the job and reach it by a plain pointer: the job outlives its run.
    ExportJob* const self = job.get();
    // Called from the run's helper threads as well: it only reads the file.
    job->setup.readDocument = [self](int k, TPaymentOrder& order) {
        ReadOrder(self->file->Lines(), self->file->Layout(), k, order);
    };
    if (job->selection) job->setup.isSelected = [self](int k) { return self->selection->IsSelected(k); };
    job->setup.progress = [self](int done) { self->documentsDone.store(done, std::memory_order_relaxed); };
    // The run is pending from before its bank file is replaced until its orders are in the journal. A record
    // that cannot be written (a full disk) stops no run: the journal's own failure is told after it.
    job->setup.beforeReplacing = [self](const FileStamp& newBankFile) {
        try {
            self->journal.pendingRecord =
                RecordPendingRun(self->journal, self->setup.exportPath, newBankFile, self->sentEntries);
        } catch (const std::exception&) {
            self->journal.pendingRecord.clear();
        }
    };
    return job;
}

void RunExportJob(ExportJob& job) {
    try {
        job.result = RunExport(job.setup);
    } catch (...) {
        job.escaped = std::current_exception();
        return;
    }
    // Only a bank file that holds the run's orders makes them sent; one that may hold them leaves the run pending.
    if (job.result.outcome != ExportOutcome::Succeeded) {
        if (!job.result.bankFileReplaced) ForgetPendingRecord(job.journal.pendingRecord);
        return;
    }
    // The bank file is right whatever becomes of the journal: RecordSentOrders tells its failure, never throws.
    job.journalUpdate = RecordSentOrders(job.journal, job.sentEntries);
}

std::string ExportJobMessage(const ExportJob& job, const DocumentChecks& checks) {
    const bool succeeded = job.result.outcome == ExportOutcome::Succeeded;
    AmountTotal written;
    if (succeeded)
        for (int k = 0; k < job.setup.docCount; ++k)
            if (!job.selection || job.selection->IsSelected(k)) written.Add(checks.Kopecks(k));
    std::string message = ExportResultMessage(job.result, SumText(written));
    if (succeeded) message += JournalUpdateMessage(job.journalUpdate);
    return message;
}
