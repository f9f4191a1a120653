#pragma once
// An export run started from a window, which runs on a worker thread:
// everything the run reads it owns, or shares with a window that leaves it
// alone until the run has ended, and what the run gives back is kept here for
// the window to take on its own thread.
#include "core/bankexport/ExportRun.h"
#include "core/checks/DocumentChecks.h"
#include "core/exchange/DocumentSelection.h"
#include "core/exchange/LoadedFile.h"
#include "core/sentorders/RecordSentOrders.h"

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <string>

struct ExportJob {
    std::shared_ptr<const LoadedFile> file;      // the window's, untouched while the run goes
    std::optional<DocumentSelection> selection;  // export selected: the entries selected when it began
    ExportRunSetup setup;                        // reads only the job's own data
    SentRun journal;                             // where the orders of a run that succeeds are recorded
    int formerDocIndex = 0;                      // the document shown before the run, shown again after it
    EachSentEntry sentEntries;                   // the entries of the orders the run writes, made once

    // Written by the run, read by the window: while it goes, for the progress ...
    std::atomic<int> documentsDone{0};
    // ... and once it has ended.
    ExportResult result;
    JournalUpdate journalUpdate;   // after a run that succeeded
    std::exception_ptr escaped;    // what escaped the run's own handling (nothing should)
};

// The job for the window's loaded file: every document, or those of
// selection; setup names the files and gives the time stamp, journal where
// the run is recorded, the job the rest.
std::shared_ptr<ExportJob> MakeExportJob(std::shared_ptr<const LoadedFile> file,
                                         std::optional<DocumentSelection> selection, ExportRunSetup setup,
                                         SentRun journal);

// Runs the job's export (on the worker thread) and, once the bank file has
// been replaced, records the orders it wrote in the journal; never throws.
void RunExportJob(ExportJob& job);

// What the window tells once the run has ended (unless something escaped
// it): the run's result, with what the documents it wrote come to by the
// amounts their checks read, and after a success what became of the journal.
std::string ExportJobMessage(const ExportJob& job, const DocumentChecks& checks);
