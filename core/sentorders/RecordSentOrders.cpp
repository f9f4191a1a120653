#include "core/sentorders/RecordSentOrders.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/base/FailureTexts.h"
#include "core/base/FileReplacement.h"
#include "core/logging/LogFile.h"
#include "core/sentorders/SentJournal.h"
#include "core/sentorders/SentOrderKey.h"

namespace {

constexpr char kLineEnd[] = "\r\n";

// What the log is told of the update: nothing when all went as it should.
std::vector<std::string> LogNotes(const JournalUpdate& update) {
    std::vector<std::string> notes;
    if (!update.written)
        notes.push_back(" - " + LowerFirstLetter(update.failure));
    else if (update.damagedLeftOut > 0)
        notes.push_back(Win1251(" - из журнала экспортированных поручений удалены поврежденные строки: ") +
                        std::to_string(update.damagedLeftOut));
    return notes;
}

void TellLog(const SentRun& run, JournalUpdate& update) {
    const std::vector<std::string> notes = LogNotes(update);
    if (notes.empty()) return;
    try {
        LogWriter log(run.logPath);
        const std::string stamp = run.timeStamp();
        for (const std::string& note : notes) log.WriteLine(stamp + note);
        log.Close();
    } catch (const FileError& error) {
        update.logFailure = FileFailureText(ProgramFile::Log, FileUse::Writing, error).statement;
    } catch (const std::exception& error) {
        update.logFailure = FailureTextOf(error).statement;
    } catch (...) {
        update.logFailure = UnknownFailureText().statement;
    }
}

}  // namespace

JournalUpdate RecordSentOrders(const SentRun& run, const EachSentKey& eachKey) {
    JournalUpdate update;
    try {
        // Read again now: it may have changed since the load (another run of the program).
        SentJournalBytes read = ReadSentJournalBytes(run.journalPath);
        const ByteBuffer& before = read.bytes;
        std::string problem = read.problem.empty() ? SentJournalFormProblem(before.view()) : read.problem;
        if (!problem.empty()) {
            update.failure = Win1251("Журнал экспортированных поручений «") + run.journalPath +
                             Win1251("» не дополнен: он не прочитан (") + problem + Win1251(") и оставлен как был");
            update.failureStep =
                Win1251("Исправьте файл журнала или переименуйте его: тогда программа начнет новый журнал");
        } else {
            FileReplacement journal(run.journalPath);
            journal.Write(SentJournalHead());
            update.damagedLeftOut = ForEachSentOrderLine(
                before.view(), [&](const LocalDateTime& sent, std::string_view, std::string_view line) {
                    if (IsTooOldToKeep(sent, run.when)) {
                        ++update.oldLeftOut;
                        return;
                    }
                    journal.Write(line);
                    journal.Write(kLineEnd);
                });
            const std::string runText = SentRunText(run.when) + ";";
            eachKey([&](std::string_view key) {
                journal.Write(runText);
                journal.Write(key);
                journal.Write(kLineEnd);
            });
            journal.Commit();
            update.written = true;
        }
    } catch (const FileError& error) {
        const FailureText text = FileFailureText(ProgramFile::SentJournal, FileUse::Writing, error);
        update.failure = text.statement;
        update.failureStep = text.nextStep;
    } catch (const std::exception& error) {
        update.failure = FailureTextOf(error).statement;
    } catch (...) {
        update.failure = UnknownFailureText().statement;
    }
    TellLog(run, update);
    return update;
}

JournalUpdate RecordSentOrders(const SentRun& run, const std::vector<std::string>& keys) {
    return RecordSentOrders(run, [&keys](const std::function<void(std::string_view)>& take) {
        for (const std::string& key : keys) take(key);
    });
}

EachSentKey WrittenDocumentKeys(const ImportLines& lines, const DocumentLayout& layout,
                                std::function<bool(int)> written) {
    return [&lines, &layout, written = std::move(written)](const std::function<void(std::string_view)>& take) {
        ForEachSentOrderKey(lines, layout, written, take);
    };
}

std::string JournalUpdateMessage(const JournalUpdate& update) {
    if (update.written) return {};
    std::string text = "\n" + update.failure +
                       Win1251(".\nФайл для банка записан верно, но при следующем экспорте программа не узнает эти "
                               "поручения как уже экспортированные: не экспортируйте их повторно.");
    if (!update.failureStep.empty()) text += "\n" + update.failureStep + ".";
    if (!update.logFailure.empty())
        text += Win1251("\nЗаписать это в log-файл тоже не удалось: ") + LowerFirstLetter(update.logFailure) + ".";
    return text;
}
