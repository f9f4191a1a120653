#pragma once
// An export run: the documents of the loaded exchange file written as the
// bank's import file, with the run's progress in the log.
#include "core/exchange/PaymentOrder.h"

#include <functional>
#include <string>

struct ExportRunSetup {
    std::string exportPath;  // the bank import file, created anew or emptied
    std::string logPath;     // the log; it must exist (runs only append)
    int docCount = 0;
    std::function<TPaymentOrder(int)> parseDocument;  // the window parses document k (making it current) and returns it
    std::function<bool(int)> isSelected;              // empty: every document; may raise for a missing list entry
    std::function<std::string()> timeStamp;           // the time stamp that begins each log line
};

enum class ExportOutcome { Succeeded, Failed };

// Creates or empties the bank file, opens the log for appending and writes the
// start line; then for each document parses it, builds its record and, if it
// is selected, writes its log line ts + "    [" + payee + "] на сумму [" +
// amount + "]" (both trimmed) and its record with CR LF; closes the bank file,
// writes the end line and closes the log.
//
// Any failure ends the run: the bank file is closed if open (records written
// before stay), and if the log is open it gets ts + " - ошибки при подготовке
// платежных документов для банка" and is closed; the result is then Failed.
// Never throws; a failure to write that error line is swallowed. The bank file
// is complete and closed before Succeeded is returned.
ExportOutcome RunExport(const ExportRunSetup& setup);

// The log lines of a run, without their time stamps.
std::string ExportStartLogLine();
std::string ExportEndLogLine();
std::string ExportFailedLogLine();
std::string ExportedDocumentLogLine(const TPaymentOrder& order);
void AppendExportedDocumentLogLine(std::string& line, const TPaymentOrder& order);
