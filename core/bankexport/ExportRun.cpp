#include "core/bankexport/ExportRun.h"

#include "core/bankexport/BankRecord.h"
#include "core/bankexport/BuiltBlocks.h"
#include "core/base/Cp1251.h"
#include "core/base/FileReplacement.h"
#include "core/base/FileSystem.h"
#include "core/base/NumberAgreement.h"
#include "core/base/NumberText.h"
#include "core/base/Trim.h"
#include "core/logging/LogFile.h"

#include <optional>

namespace {

// A run whose bank file is a file it must never write over is refused.
std::optional<ExportResult> Refusal(const ExportRunSetup& setup) {
    const struct {
        const std::string& path;
        const char* sameAs;
    } guarded[] = {
        {setup.exchangePath, " совпадает с файлом обмена с 1С"},
        {setup.logPath, " совпадает с log-файлом программы"},
    };
    for (const auto& file : guarded) {
        if (file.path.empty() || !SameFile(setup.exportPath, file.path)) continue;
        ExportResult result;
        result.outcome = ExportOutcome::Refused;
        result.cause.statement = Win1251("Файл для банка «") + setup.exportPath + Win1251("»") + Win1251(file.sameAs);
        result.cause.nextStep =
            Win1251("Укажите другой файл для банка (") + Win1251(kSettingsCommand) + Win1251(") и повторите экспорт");
        result.formerFileKept = true;
        return result;
    }
    return std::nullopt;
}

// Whether the run has any document to write. A selection that cannot tell
// (a list entry missing) leaves it to the run, which then fails on it.
bool HasDocumentsToWrite(const ExportRunSetup& setup) {
    if (setup.docCount <= 0) return false;
    if (!setup.isSelected) return true;
    try {
        for (int k = 0; k < setup.docCount; ++k)
            if (setup.isSelected(k)) return true;
    } catch (...) {
        return true;
    }
    return false;
}

bool IsLogFailure(const std::exception& error, const ExportRunSetup& setup) {
    const auto* fileError = dynamic_cast<const FileError*>(&error);
    return fileError && fileError->Path() == setup.logPath;
}

FailureText CauseOf(const std::exception& error, const ExportRunSetup& setup) {
    const auto* fileError = dynamic_cast<const FileError*>(&error);
    if (!fileError) return FailureTextOf(error);
    // Only the bank file can have no name: an ExportFile cleared in the settings.
    if (fileError->Path().empty() && setup.exportPath.empty())
        return {Win1251("Файл для банка не указан в настройках"),
                Win1251("Укажите его (") + Win1251(kSettingsCommand) + Win1251(") и повторите экспорт")};
    if (fileError->Path() == setup.logPath) {
        FailureText cause = FileFailureText(ProgramFile::Log, FileUse::Writing, *fileError);
        cause.nextStep = AndThen(cause.nextStep, Win1251("повторите экспорт"));
        return cause;
    }
    // The run writes nothing else: any other file is the bank file, or the link it follows.
    return FileFailureText(ProgramFile::BankFile, FileUse::Writing, *fileError);
}

// The documents in file order, as the blocks bring them: for each selected
// one its log line, stamped now, then its record. lastDocument follows the
// document at hand, so that a failure leaves it at the one it stopped at.
void WriteDocuments(const ExportRunSetup& setup, FileReplacement& bank, LogWriter& log, ExportResult& result) {
    int& lastDocument = result.lastDocument;
    BuiltBlocks blocks(setup, setup.helperThreads < 0 ? BuiltBlocks::HelpersFor(setup.docCount) : setup.helperThreads);
    std::string line;  // reused from document to document
    line.reserve(256);
    while (const BuiltBlock* block = blocks.Next()) {
        for (int k = block->first; k < block->end; ++k) {
            lastDocument = k;
            const std::string_view record = block->Record(k);
            if (!record.empty()) {
                line.assign(setup.timeStamp());
                line.append(block->LogTail(k));
                log.WriteLine(line);
                bank.Write(record);
                ++result.documentsWritten;
            }
            if (setup.progress) setup.progress(k + 1);
        }
        if (block->failure) {
            lastDocument = block->failedAt;
            std::rethrow_exception(block->failure);
        }
    }
}

// The failure, its cause and what became of the bank file go to the log: to
// the run's own if it is still open, else to the log opened afresh (a run
// that could not start its bank file has not opened it yet).
void LogFailure(const ExportRunSetup& setup, std::optional<LogWriter>& log, bool causeIsLog, ExportResult& result) {
    try {
        const std::string stamp = setup.timeStamp();
        if (!log || !log->IsOpen()) log.emplace(setup.logPath);
        log->WriteLine(stamp + ExportFailedLogLine());
        log->WriteLine(stamp + Win1251(" - причина: ") + LowerFirstLetter(result.cause.statement));
        log->WriteLine(stamp + (result.bankFileReplaced ? Win1251(" - файл для банка уже заменен новым, но диск мог его "
                                                                  "не сохранить")
                                : result.formerFileKept ? Win1251(" - прежний файл для банка оставлен без изменений")
                                                        : Win1251(" - файл для банка не создан")));
        log->Close();
    } catch (const FileError& error) {
        if (!causeIsLog) result.logFailure = FileFailureText(ProgramFile::Log, FileUse::Writing, error).statement;
    } catch (const std::exception& error) {
        if (!causeIsLog) result.logFailure = FailureTextOf(error).statement;
    } catch (...) {
        if (!causeIsLog) result.logFailure = UnknownFailureText().statement;
    }
}

}  // namespace

std::string ExportProgressText(int documentsDone, int docCount) {
    return Win1251("Экспорт: ") + CountText(documentsDone) + Win1251(" из ") + CountText(docCount);
}

std::string ExportStartLogLine() { return Win1251(" - начало подготовки платежных документов для банка"); }

std::string ExportEndLogLine() { return Win1251(" - конец подготовки платежных документов для банка"); }

std::string ExportFailedLogLine() { return Win1251(" - ошибки при подготовке платежных документов для банка"); }

void AppendExportedDocumentLogLine(std::string& line, const TPaymentOrder& order) {
    static const std::string middle = Win1251("] на сумму [");
    line.append("    [").append(TrimmedControls(order.PayeeName)).append(middle);
    line.append(TrimmedControls(order.Amount)).append("]");
}

ExportResult RunExport(const ExportRunSetup& setup) {
    if (std::optional<ExportResult> refusal = Refusal(setup)) return *refusal;
    ExportResult result;
    result.bankFile = setup.exportPath;
    result.formerFileKept = FileExists(setup.exportPath);
    if (!HasDocumentsToWrite(setup)) {
        result.outcome = ExportOutcome::NothingToWrite;
        return result;
    }
    std::optional<FileReplacement> bank;
    std::optional<LogWriter> log;
    bool causeIsLog = false;
    try {
        bank.emplace(setup.exportPath);
        log.emplace(setup.logPath);
        log->WriteLine(setup.timeStamp() + ExportStartLogLine());
        result.started = true;
        for (const std::string& note : setup.startNotes) log->WriteLine(setup.timeStamp() + note);
        WriteDocuments(setup, *bank, *log, result);
        bank->Complete();
        if (setup.beforeReplacing) {
            FileStamp newBankFile;
            StampOf(bank->CopyPath(), newBankFile);
            setup.beforeReplacing(newBankFile);
        }
        log->WriteLine(setup.timeStamp() + ExportEndLogLine());
        log->Close();
        // Every record and every log line of the run is on disk: only now
        // does the bank file change, in one step.
        bank->Commit();
        result.formerFileKept = false;
        return result;
    } catch (const std::exception& error) {
        result.cause = CauseOf(error, setup);
        causeIsLog = IsLogFailure(error, setup);
    } catch (...) {
        result.cause = UnknownFailureText();
    }
    result.outcome = ExportOutcome::Failed;
    result.documentsWritten = 0;
    result.onlyLogFailed = causeIsLog && bank && bank->IsComplete();
    if (bank && bank->IsCommitted()) {
        result.bankFileReplaced = true;
        result.formerFileKept = false;
    }
    bank.reset();  // removes the new copy; the former bank file was never touched
    LogFailure(setup, log, causeIsLog, result);
    return result;
}

std::string ExportResultMessage(const ExportResult& result, const std::string& sumText) {
    const std::string bankFileState =
        result.bankFileReplaced
            ? Win1251("файл для банка уже заменен новым, но диск мог его не сохранить: проверьте этот файл, прежде чем "
                      "загружать его в «Банк-клиент»")
        : result.formerFileKept ? Win1251("прежний файл для банка не изменен")
                                : Win1251("файл для банка не создан");
    switch (result.outcome) {
        case ExportOutcome::Succeeded: {
            // "Записан 1 документ", "Записано 3 документа": the verb agrees as the noun does.
            const int n = result.documentsWritten;
            return Win1251(CountFormOf(n) == CountForm::One ? "Записан " : "Записано ") +
                   Counted(n, nouns::kDocument) + Win1251(" на сумму ") + sumText + Win1251(": «") +
                   result.bankFile + Win1251("»");
        }
        case ExportOutcome::NothingToWrite:
            return Win1251("Экспорт не выполнен: нет ни одного документа для записи; ") + bankFileState + ".";
        case ExportOutcome::Refused:
        case ExportOutcome::Failed: break;
    }
    std::string text;
    if (result.outcome == ExportOutcome::Failed && result.started)
        text = Win1251("При формировании файла возникли ошибки. Экспорт не закончен...\n") +
               (result.onlyLogFailed ? Win1251("Все записи для банка были готовы, но ") +
                                           LowerFirstLetter(result.cause.statement)
                                     : result.cause.statement);
    else
        text = Win1251("Экспорт не выполнен: ") + LowerFirstLetter(result.cause.statement);
    text += ".";
    if (result.cause.nextStep.empty())
        text += " " + UpperFirstLetter(bankFileState) + ".";
    else
        text += " " + result.cause.nextStep + "; " + bankFileState + ".";
    if (!result.logFailure.empty())
        text += Win1251("\nЗаписать это в log-файл тоже не удалось: ") + LowerFirstLetter(result.logFailure) + ".";
    return text;
}
