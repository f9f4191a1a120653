#include "core/exporting/ExportJob.h"

#include "core/checks/CheckTexts.h"

std::shared_ptr<ExportJob> MakeExportJob(std::shared_ptr<const LoadedFile> file,
                                         std::optional<DocumentSelection> selection, ExportRunSetup setup,
                                         SentRun journal) {
    auto job = std::make_shared<ExportJob>();
    job->file = std::move(file);
    job->selection = std::move(selection);
    job->formerDocIndex = job->file->DocIndex;
    job->setup = std::move(setup);
    job->journal = std::move(journal);
    job->setup.docCount = job->file->DocCount();
    // The callbacks live in the job and reach it by a plain pointer: the job outlives its run.
    ExportJob* const self = job.get();
    // Called from the run's helper threads as well: it only reads the file.
    job->setup.readDocument = [self](int k, TPaymentOrder& order) {
        ReadOrder(self->file->Lines(), self->file->Layout(), k, order);
    };
    if (job->selection) job->setup.isSelected = [self](int k) { return self->selection->IsSelected(k); };
    job->setup.progress = [self](int done) { self->documentsDone.store(done, std::memory_order_relaxed); };
    return job;
}

void RunExportJob(ExportJob& job) {
    try {
        job.result = RunExport(job.setup);
    } catch (...) {
        job.escaped = std::current_exception();
        return;
    }
    // Only a bank file that holds the run's orders makes them sent.
    if (job.result.outcome != ExportOutcome::Succeeded) return;
    // The bank file is right whatever becomes of the journal: RecordSentOrders tells its failure, never throws.
    job.journalUpdate = RecordSentOrders(
        job.journal, WrittenDocumentKeys(job.file->Lines(), job.file->Layout(), [&job](int k) {
            return !job.selection || job.selection->IsSelected(k);
        }));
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
