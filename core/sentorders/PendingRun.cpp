/*
 * Keeps a record of a run's orders on disk from before its bank file is replaced until the journal
 * holds them, so that a run broken off in between can be asked about. RecordPendingRun writes the
 * record; at a later start FindPendingRuns reads those left, drops the ones the journal already
 * covers and returns the rest. The user's answer then leads to ConfirmPendingRun, which puts the
 * orders into the journal, or to DropPendingRun, which removes the record. The record's file is
 * the only state carried between these steps, and the remaining functions word the question, the
 * log line and the failures.
 */
#include "core/sentorders/PendingRun.h"

#include "core/base/Cp1251.h"
#include "core/base/FileReplacement.h"
#include "core/base/FolderFiles.h"
#include "core/base/NumberAgreement.h"
#include "core/sentorders/JournalRewrite.h"
#include "core/sentorders/SentJournal.h"
#include "core/sentorders/SentOrderKey.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace {

// Written and compared through Win1251, as the record is 1251 text. Changing this or the next
// constant makes records already on disk unreadable to ReadRecord.
const char* const kFirstLine = "Kestrin Export: экспорт, не записанный в журнал, версия ";
const char* const kBankFileLead = "Файл для банка;";
constexpr char kLineEnd[] = "\r\n";
constexpr std::size_t kNamedOrders = 5;

// Used both to name a new record and to look for old ones, so the two cannot drift apart.
std::string RecordsLead(const std::string& journalPath) { return journalPath + ".pending-"; }

// The names of the records beside the journal, and of their copies left by killed runs.
std::vector<std::string> RecordNames(const std::string& journalPath) {
    const std::string folder = ParentDirectory(journalPath);
    // FileNamesIn is matched by bare names, so the folder and its separator are cut off: for
    // data\j.txt the folder has 4 characters, and the lead from 5 on is j.txt.pending-. Without a
    // folder nothing is cut.
    const std::string lead = RecordsLead(journalPath).substr(folder.empty() ? 0 : folder.size() + 1);
    std::vector<std::string> names = FileNamesIn(folder);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const std::string& name) { return name.compare(0, lead.size(), lead) != 0; }),
                names.end());
    return names;
}

// Eight hex digits that differ from record to record and from process to process.
std::string RecordTag() {
    // Atomic, so that two threads never draw the same count. The clock and the address of this
    // variable are mixed in to tell processes apart.
    static std::atomic<std::uint64_t> calls{0};
    std::uint64_t mix = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    mix ^= (++calls) * 0x9E3779B97F4A7C15ull;
    mix ^= reinterpret_cast<std::uintptr_t>(&calls);
    mix = (mix ^ (mix >> 30)) * 0xBF58476D1CE4E5B9ull;
    mix ^= mix >> 31;
    // Eight digits and the closing null; the mask keeps the low 32 bits, which %08x pads with
    // zeros.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(mix & 0xFFFFFFFFu));
    return digits;
}

// Reads a record; false when it is not one.
bool ReadRecord(const std::string& path, PendingRun& run) {
    // On false the run may be partly filled, so the caller must throw it away.
    std::string text;
    try {
        text = ReadWholeFile(path);
    } catch (const std::exception&) {
        return false;
    }
    const std::size_t first = text.find(kLineEnd);
    if (first == std::string::npos) return false;
    // Its version is the journal's of the same number: its orders' lines are that version's.
    int version = 0;
    // The whole first line has to match, not just its beginning, so a version 12 is not taken for
    // 1. A new journal version must be added to this list, or the records RecordPendingRun writes
    // with it will be passed over.
    for (const int known : {1, 2})
        if (text.compare(0, first, Win1251(kFirstLine) + std::to_string(known)) == 0) version = known;
    if (version == 0) return false;
    const std::size_t second = text.find(kLineEnd, first + 2);
    if (second == std::string::npos) return false;
    const std::string bank = text.substr(first + 2, second - first - 2);
    const std::string lead = Win1251(kBankFileLead);
    if (bank.compare(0, lead.size(), lead) != 0) return false;
    unsigned long long size = 0;
    long long modified = 0;
    int used = 0;
    // %n is not counted in the result, hence the 2, and it is reached only if the second semicolon
    // is there; used still 0 means it was not. For 5120;777;out.txt used becomes 9, and the path
    // is all that follows, even if it holds semicolons itself.
    if (std::sscanf(bank.c_str() + lead.size(), "%llu;%lld;%n", &size, &modified, &used) != 2 || used == 0) return false;
    run.recordPath = path;
    run.bankFile = bank.substr(lead.size() + static_cast<std::size_t>(used));
    run.bankStamp = FileStamp{size, modified};
    // The orders read as a journal's do: the record's head stands for the journal's.
    bool hasRun = false, onlyOrders = true;
    // All or nothing: one damaged line, a line that is no order, or no lines at all makes the
    // record unread. So a run that is returned has at least one entry.
    const int damaged = ForEachSentJournalLine(SentJournalHeadOfVersion(version) + text.substr(second + 2),
                                               [&](const SentJournalLine& line) {
                                                   onlyOrders = onlyOrders && line.kind == SentJournalLine::Kind::Order;
                                                   run.when = line.run;
                                                   hasRun = true;
                                                   // Copied into strings, because the line's views
                                                   // point into text that is gone after this call.
                                                   run.entries.push_back(std::string(line.payee) + ";" +
                                                                         std::string(line.key));
                                               });
    return hasRun && onlyOrders && damaged == 0;
}

// A tuple of references that compares from year down to second. It must not outlive t, so use it
// within the one comparison.
auto Moment(const LocalDateTime& t) { return std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second); }

}  // namespace

std::string RecordPendingRun(const SentRun& run, const std::string& bankFile, const FileStamp& newBankFile,
                             const EachSentEntry& eachEntry) {
    const std::string path = RecordsLead(run.journalPath) + RecordTag();
    FileReplacement record(path);
    // The stamp is that of the new bank file, not of the one it replaces: BankFileIsTheRuns later
    // compares it with the file then in place.
    record.Write(Win1251(kFirstLine) + std::to_string(kSentJournalVersion) + kLineEnd + Win1251(kBankFileLead) +
                 std::to_string(newBankFile.size) + ";" + std::to_string(newBankFile.modified) + ";" + bankFile +
                 kLineEnd);
    WriteOrderLines(record, run.when, eachEntry);
    record.Commit();
    return path;
}

// True also for a leftover copy or a record that does not read, so FindPendingRuns may still
// return nothing afterwards.
bool HasPendingRecords(const std::string& journalPath) { return !RecordNames(journalPath).empty(); }

std::vector<PendingRun> FindPendingRuns(const std::string& journalPath) {
    std::vector<PendingRun> runs;
    const std::string folder = ParentDirectory(journalPath);
    const std::vector<std::string> names = RecordNames(journalPath);
    // Spares reading the journal when there is no record, the usual case.
    if (names.empty()) return runs;
    const SentJournal journal = SentJournal::Read(journalPath);
    for (const std::string& name : names) {
        PendingRun run;
        const std::string path = folder.empty() ? name : DirectoryWithSeparator(journalPath) + name;
        // A record's new copy, left by a run killed while it was written: no record yet.
        if (name.find(".~") != std::string::npos) {
            try {
                RemoveFile(path);
            } catch (const std::exception&) {
            }
            continue;
        }
        // The file stays on disk: nothing is removed whose orders could not be read.
        if (!ReadRecord(path, run)) continue;
        // The journal holds every order with the run's own time: the run was recorded after all.
        const bool recorded =
            journal.IsUnderstood() && std::all_of(run.entries.begin(), run.entries.end(), [&](const std::string& entry) {
                const LocalDateTime* sent = journal.LastSent(KeyOfEntry(entry));
                return sent && Moment(*sent) >= Moment(run.when);
            });
        if (recorded) {
            // If the removal fails, the run is still not asked about; the record is simply met
            // again at the next search.
            try {
                RemoveFile(path);
            } catch (const std::exception&) {
            }
            continue;
        }
        runs.push_back(std::move(run));
    }
    std::sort(runs.begin(), runs.end(), [](const PendingRun& a, const PendingRun& b) { return Moment(a.when) < Moment(b.when); });
    return runs;
}

bool BankFileIsTheRuns(const PendingRun& run) {
    FileStamp now;
    // A bank file whose stamp cannot be had counts as not the run's, and the question then tells
    // the user to check it.
    return StampOf(run.bankFile, now) && now == run.bankStamp;
}

std::string PendingRunQuestion(const PendingRun& run) {
    const long long count = static_cast<long long>(run.entries.size());
    std::string text = Win1251("Экспорт ") + RunNamed(run.when, false) + Win1251(" был прерван: возможно, эти документы уже в файле для банка «") + run.bankFile +
                       Win1251("», но в журнале экспортированных поручений они не отмечены (") +
                       Counted(count, nouns::kDocument) + "):";
    // Number and amount are cut out of the key by its semicolons. Of 7 orders the first five are
    // named, and the line after the loop speaks of 2 more.
    for (std::size_t i = 0; i < run.entries.size() && i < kNamedOrders; ++i) {
        const std::string_view key = KeyOfEntry(run.entries[i]);
        const std::size_t number = key.find(';');
        const std::size_t date = key.find(';', number + 1);
        const std::size_t amount = key.find(';', date + 1);
        text += Win1251("\n№ ") + std::string(key.substr(0, number)) + Win1251(" на сумму ") +
                std::string(key.substr(date + 1, amount - date - 1));
    }
    if (run.entries.size() > kNamedOrders)
        text += Win1251("\nи еще ") + Counted(count - static_cast<long long>(kNamedOrders), nouns::kDocument);
    // The stamp is compared while the text is being built, so the sentence holds for the file as
    // it is at that moment.
    text += Win1251(BankFileIsTheRuns(run)
                        ? "\nФайл для банка — тот, что записал этот экспорт."
                        : "\nФайл для банка с тех пор изменен или не был заменен: проверьте его.");
    text += Win1251("\nЕсли этот файл загружен или будет загружен в «Банк-клиент», отметьте документы как "
                    "экспортированные, чтобы программа не выгрузила их повторно.");
    return text;
}

std::vector<std::string> PendingRunAnswerTexts() {
    // The order must stay that of PendingRunAnswer, MarkAsSent first, or a choice by position
    // would carry out the other answer.
    return {Win1251("Отметить как экспортированные"), Win1251("Не отмечать")};
}

std::string PendingRunLogLine(const PendingRun& run, PendingRunAnswer answer, bool carriedOut) {
    const long long count = static_cast<long long>(run.entries.size());
    std::string line = Win1251(" - прерванный экспорт ") + RunNamed(run.when, false) + " (" + CountedInLog(count, nouns::kDocument) +
                       Win1251(", файл для банка «") + run.bankFile + Win1251("»): ");
    if (answer == PendingRunAnswer::MarkAsSent)
        line += carriedOut ? ForOneOrMore(count, "документ отмечен как экспортированный",
                                          "документы отмечены как экспортированные")
                           : ForOneOrMore(count, "документ отметить как экспортированный не удалось",
                                          "документы отметить как экспортированные не удалось");
    else
        line += ForOneOrMore(count, "документ не отмечен как экспортированный",
                             "документы не отмечены как экспортированные") +
                Win1251(carriedOut ? ", запись об экспорте удалена" : ", запись об экспорте удалить не удалось");
    // Added for both answers: whether the journal was not written or the record not removed, the
    // record is taken to be still there and to bring the question back.
    if (!carriedOut) line += Win1251(", программа спросит о нем при следующем запуске");
    return line;
}

std::string PendingRunFailureText(const PendingRun& run, PendingRunAnswer answer, const std::string& failure,
                                  const std::string& nextStep) {
    const long long count = static_cast<long long>(run.entries.size());
    // What failed depends on the answer: marking fails at the journal, forgetting at the record.
    // The full stops after failure and nextStep are added here, so both must come without one.
    std::string text = Win1251(answer == PendingRunAnswer::MarkAsSent ? "Прерванный экспорт "
                                                                      : "Запись о прерванном экспорте ") +
                       RunNamed(run.when, false) + " (" + Counted(count, nouns::kDocument) + ")" +
                       Win1251(answer == PendingRunAnswer::MarkAsSent
                                   ? " не отмечен в журнале экспортированных поручений.\n"
                                   : " не удалена.\n") +
                       failure + ".";
    if (!nextStep.empty()) text += "\n" + nextStep + ".";
    return text + Win1251("\nПри следующем запуске программа спросит об этом экспорте снова.");
}

FailureText PendingRecordRemovalFailure(const PendingRun& run, const FileError& error) {
    // Both texts end without a full stop, as PendingRunFailureText expects.
    return {Win1251("Не удалось удалить файл «") + run.recordPath + Win1251("»: ") + FailureReason(error, FileUse::Removing),
            Win1251("Проверьте, что у вас есть права на запись в папку программы")};
}

JournalUpdate ConfirmPendingRun(const PendingRun& pending, const std::string& journalPath, const std::string& logPath,
                                std::function<std::string()> timeStamp) {
    SentRun run;
    run.journalPath = journalPath;
    run.logPath = logPath;
    run.timeStamp = std::move(timeStamp);
    // The run's own time, not the present one. Should the program stop after the journal is
    // written but before the record goes, FindPendingRuns finds the orders with this time and
    // removes the record without asking.
    run.when = pending.when;
    run.bankFile = pending.bankFile;
    run.pendingRecord = pending.recordPath;
    return RecordSentOrders(run, pending.entries);
}

// Lets the file error out, unlike ForgetPendingRecord, so that the caller can tell the user the
// record is still there.
void DropPendingRun(const PendingRun& pending) { RemoveFile(pending.recordPath); }

void ForgetPendingRecord(const std::string& recordPath) {
    // An empty path means no record was made, and there is nothing to remove.
    if (recordPath.empty()) return;
    try {
        RemoveFile(recordPath);
    } catch (const std::exception&) {
    }
}
