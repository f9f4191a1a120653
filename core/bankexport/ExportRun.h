#pragma once
// An export run: the documents of the loaded exchange file written as the
// bank's import file, with the run's progress in the log.
#include "core/base/FailureTexts.h"
#include "core/base/FileSystem.h"
#include "core/exchange/PaymentOrder.h"

#include <functional>
#include <string>
#include <vector>

struct ExportRunSetup {
    std::string exportPath;    // the bank import file, replaced as a whole when the run succeeds
    std::string logPath;       // the log; it must exist (runs only append)
    std::string exchangePath;  // the 1С exchange file, which the bank file may never be
    int docCount = 0;
    // Reads document k into order: every field the document has, the others
    // emptied (ReadOrder). The order is the run's own, the same from document
    // to document, so that its strings keep their storage.
    // readDocument and isSelected only read: on a run of many documents they
    // are called from helper threads, several at once for different
    // documents, and ahead of the documents already written.
    std::function<void(int k, TPaymentOrder& order)> readDocument;
    std::function<bool(int)> isSelected;              // empty: every document; may raise for a missing list entry
    std::function<std::string()> timeStamp;           // the time stamp that begins each log line
    // Written each with its time stamp after the start line (what the run was asked and answered).
    std::vector<std::string> startNotes;
    // Called after each document, written or not, with the number of
    // documents done so far (1 to docCount), on the thread that runs the
    // run; may be empty.
    std::function<void(int documentsDone)> progress;
    // Threads that read and build the documents ahead of the writing; -1: as
    // many as help on this machine, 0: none, everything on the run's thread.
    int helperThreads = -1;
    // Called once the new bank file is complete on disk, before it replaces
    // the old one, with the stamp it will have there (the run is recorded as
    // pending then); what it raises fails the run, the old file untouched.
    // May be empty.
    std::function<void(const FileStamp& newBankFile)> beforeReplacing;
};

enum class ExportOutcome {
    Succeeded,
    Failed,          // something failed on the way; the former bank file is as it was
    Refused,         // the bank file would have been written over the exchange file or the log
    NothingToWrite,  // no document is to be written: nothing is, the bank file and the log stay as they were
};

struct ExportResult {
    ExportOutcome outcome = ExportOutcome::Succeeded;
    // Succeeded: the records written, and where.
    int documentsWritten = 0;
    std::string bankFile;
    // Failed, Refused: what went wrong, on which file, with the run-time's
    // text, and what to do (FailureTexts.h).
    FailureText cause;
    // Failed: every record had been written and flushed to disk when the log
    // failed, and the cause is the log's.
    bool onlyLogFailed = false;
    // A bank file from before the run is there, exactly as it was.
    bool formerFileKept = false;
    // Failed: the new bank file had already replaced the old one when the
    // failure came (its folder could not be made to keep the rename).
    bool bankFileReplaced = false;
    // The run began: its new bank file was made and its start line is in the log.
    bool started = false;
    // Failed: why the failure could not be written to the log, when that is
    // not the cause itself; empty when it could.
    std::string logFailure;
    // The last document the run came to in file order: the last of the file
    // after a success, the one it stopped at after a failure; -1 for none.
    int lastDocument = -1;
};

// Refuses, writing nothing, when exportPath is the exchange file or the log
// (the same file by any path), and does nothing when no document is to be
// written (none in the file, or none selected). Otherwise writes the records into a new copy
// of the bank file and opens the log for appending with the start line; then
// for each document parses it, builds its record and, if it is selected,
// writes its log line ts + "    [" + payee + "] на сумму [" + amount + "]"
// (both trimmed) and its record with CR LF; flushes the copy to disk, writes
// the end line and closes the log; and only then puts the copy in the place
// of the bank file. So the bank file is either the run's, complete, or the one
// from before, untouched; no half-written file is ever left under its name.
//
// Any failure ends the run: the new copy is removed, and the log (where it can
// be written) gets ts + " - ошибки при подготовке платежных документов для
// банка", the cause, and whether a former bank file was kept. Never throws.
ExportResult RunExport(const ExportRunSetup& setup);

// What the window tells the user after a run. After a success how many
// documents were written, their sum (sumText, "415 875,67") and the bank file:
// "Записано 7 документов на сумму 415 875,67: «/p/export/bank.txt»". After a
// failure or a refusal what went wrong on which file, what to do, and what
// became of the bank file: "При формировании файла возникли ошибки. Экспорт
// не закончен..." where the run had begun, "Экспорт не выполнен: …" where it
// never did.
std::string ExportResultMessage(const ExportResult& result, const std::string& sumText);

// How far a run has got, for the status bar: "Экспорт: 41 000 из 100 000".
std::string ExportProgressText(int documentsDone, int docCount);

// The log lines of a run, without their time stamps.
std::string ExportStartLogLine();
std::string ExportEndLogLine();
std::string ExportFailedLogLine();
void AppendExportedDocumentLogLine(std::string& line, const TPaymentOrder& order);
