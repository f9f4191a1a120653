#include "core/bankexport/ExportRun.h"

#include "core/bankexport/BankRecord.h"
#include "core/bankexport/BuiltBlocks.h"
#include "core/base/Cp1251.h"
#include "core/base/FileReplacement.h"
#include "core/base/FileSystem.h"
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
        {setup.exchangePath, "Файл для банка совпадает с файлом импорта платежных поручений: "},
        {setup.logPath, "Файл для банка совпадает с лог-файлом программы: "},
    };
    for (const auto& file : guarded) {
        if (file.path.empty() || !SameFile(setup.exportPath, file.path)) continue;
        ExportResult result;
        result.outcome = ExportOutcome::Refused;
        result.cause = Win1251(file.sameAs) + setup.exportPath;
        result.formerFileKept = true;
        return result;
    }
    return std::nullopt;
}

bool IsLogFailure(const std::exception& error, const ExportRunSetup& setup) {
    const auto* fileError = dynamic_cast<const FileError*>(&error);
    return fileError && fileError->Path() == setup.logPath;
}

std::string CauseOf(const std::exception& error, const ExportRunSetup& setup) {
    const auto* fileError = dynamic_cast<const FileError*>(&error);
    // Only the bank file can have no name: an ExportFile cleared in the settings.
    if (fileError && fileError->Path().empty() && setup.exportPath.empty())
        return error.what() + Win1251(": файл для банка не указан в настройках");
    return CauseWithFile(error);
}

// The documents in file order, as the blocks bring them: for each selected
// one its log line, stamped now, then its record. lastDocument follows the
// document at hand, so that a failure leaves it at the one it stopped at.
void WriteDocuments(const ExportRunSetup& setup, FileReplacement& bank, LogWriter& log, int& lastDocument) {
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
            }
            if (setup.progress) setup.progress(k + 1);
        }
        if (block->failure) {
            lastDocument = block->failedAt;
            std::rethrow_exception(block->failure);
        }
    }
}

// 41000 as "41 000": digits in groups of three.
std::string GroupedDigits(int number) {
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

// The failure, its cause and what became of the bank file go to the log: to
// the run's own if it is still open, else to the log opened afresh (a run
// that could not start its bank file has not opened it yet).
void LogFailure(const ExportRunSetup& setup, std::optional<LogWriter>& log, bool causeIsLog, ExportResult& result) {
    try {
        const std::string stamp = setup.timeStamp();
        if (!log || !log->IsOpen()) log.emplace(setup.logPath);
        log->WriteLine(stamp + ExportFailedLogLine());
        log->WriteLine(stamp + Win1251(" - причина: ") + result.cause);
        log->WriteLine(stamp + (result.formerFileKept ? Win1251(" - прежний файл для банка оставлен без изменений")
                                                      : Win1251(" - файл для банка не создан")));
        log->Close();
    } catch (const std::exception& error) {
        if (!causeIsLog) result.logFailure = CauseWithFile(error);
    } catch (...) {
        if (!causeIsLog) result.logFailure = "Unknown error";
    }
}

}  // namespace

std::string ExportProgressText(int documentsDone, int docCount) {
    return Win1251("Экспорт: ") + GroupedDigits(documentsDone) + Win1251(" из ") + GroupedDigits(docCount);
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
    result.formerFileKept = FileExists(setup.exportPath);
    std::optional<FileReplacement> bank;
    std::optional<LogWriter> log;
    bool causeIsLog = false;
    try {
        bank.emplace(setup.exportPath);
        log.emplace(setup.logPath);
        log->WriteLine(setup.timeStamp() + ExportStartLogLine());
        for (const std::string& note : setup.startNotes) log->WriteLine(setup.timeStamp() + note);
        WriteDocuments(setup, *bank, *log, result.lastDocument);
        bank->Complete();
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
        result.cause = "Unknown error";
    }
    result.outcome = ExportOutcome::Failed;
    result.onlyLogFailed = causeIsLog && bank && bank->IsComplete();
    bank.reset();  // removes the new copy; the former bank file was never touched
    LogFailure(setup, log, causeIsLog, result);
    return result;
}

std::string ExportResultMessage(const ExportResult& result) {
    switch (result.outcome) {
        case ExportOutcome::Succeeded: return Win1251("Файл для системы Банк-Клиент успешно сформирован!");
        case ExportOutcome::Refused:
            return Win1251("Экспорт не выполнен.\n") + result.cause +
                   Win1251("\nУкажите в настройках другой файл для банка.");
        case ExportOutcome::Failed: break;
    }
    std::string text = Win1251("При формировании файла возникли ошибки. Экспорт не закончен...\n");
    if (result.onlyLogFailed) text += Win1251("Все записи для банка были готовы, но не удалось записать лог: ");
    text += result.cause + "\n";
    text += result.formerFileKept ? Win1251("Прежний файл для банка оставлен без изменений.")
                                  : Win1251("Файл для банка не создан.");
    if (!result.logFailure.empty()) text += Win1251("\nВ лог записать не удалось: ") + result.logFailure;
    return text;
}
