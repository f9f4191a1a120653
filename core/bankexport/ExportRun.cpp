#include "core/bankexport/ExportRun.h"

#include "core/bankexport/BankRecord.h"
#include "core/base/Cp1251.h"
#include "core/base/FileSystem.h"
#include "core/base/Trim.h"
#include "core/logging/LogFile.h"

#include <memory>

namespace {
constexpr char kRecordEnd[] = "\r\n";
}

std::string ExportStartLogLine() { return Win1251(" - начало подготовки платежных документов для банка"); }

std::string ExportEndLogLine() { return Win1251(" - конец подготовки платежных документов для банка"); }

std::string ExportFailedLogLine() { return Win1251(" - ошибки при подготовке платежных документов для банка"); }

void AppendExportedDocumentLogLine(std::string& line, const TPaymentOrder& order) {
    static const std::string middle = Win1251("] на сумму [");
    line.append("    [").append(TrimmedControls(order.PayeeName)).append(middle);
    line.append(TrimmedControls(order.Amount)).append("]");
}

std::string ExportedDocumentLogLine(const TPaymentOrder& order) {
    std::string line;
    AppendExportedDocumentLogLine(line, order);
    return line;
}

ExportOutcome RunExport(const ExportRunSetup& setup) {
    std::unique_ptr<OutputFile> bank;
    std::unique_ptr<LogWriter> log;
    try {
        bank = std::make_unique<OutputFile>(setup.exportPath, OutputFile::Mode::CreateOrTruncate);
        log = std::make_unique<LogWriter>(setup.logPath);
        log->WriteLine(setup.timeStamp() + ExportStartLogLine());
        std::string record, line;  // reused from document to document
        record.reserve(1024);
        line.reserve(256);
        for (int k = 0; k < setup.docCount; ++k) {
            const TPaymentOrder order = setup.parseDocument(k);
            record.clear();
            AppendBankRecord(record, order);
            if (setup.isSelected && !setup.isSelected(k)) continue;
            line.assign(setup.timeStamp());
            AppendExportedDocumentLogLine(line, order);
            log->WriteLine(line);
            record += kRecordEnd;
            bank->Write(record);
        }
        bank->Close();
        log->WriteLine(setup.timeStamp() + ExportEndLogLine());
        log->Close();
        return ExportOutcome::Succeeded;
    } catch (...) {
        // The records written so far stay in the file; the failure itself is
        // told to the user by the caller.
    }
    try {
        if (bank && bank->IsOpen()) bank->Close();
    } catch (...) {
    }
    try {
        if (log && log->IsOpen()) {
            log->WriteLine(setup.timeStamp() + ExportFailedLogLine());
            log->Close();
        }
    } catch (...) {
        // Writing the error line failed in turn (a full disk): the run has failed either way.
    }
    // If the error line could not be written, the log's destructor closes it.
    return ExportOutcome::Failed;
}
