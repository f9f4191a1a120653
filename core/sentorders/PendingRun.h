#pragma once
// A run recorded as pending: before a run's new bank file replaces the old
// one, its orders are written beside the journal in a record of their own
// (sent-orders.txt.pending-XXXXXXXX), which goes once they are in the
// journal. A record found at the next start is a run that was broken off
// (the program killed, the power gone, the journal not written) between
// the two: its orders may be in the bank file without being marked as sent,
// and the user is to be asked about them. Its form, 1251 text with CR LF:
//
//   Kestrin Export: экспорт, не записанный в журнал, версия 2
//   Файл для банка;<size>;<modified>;<path of the bank file>
//   20.12.2026 10:15:02;ООО "Альфа";105;19122026;1500.00;40702810900000012345;40702810100000067890;7728654321
//
// the second line with the stamp the new bank file has, the others the
// run's orders as the journal writes them. A record of version 1, whose
// orders' lines have no payee (as the journal's of version 1), is read too.
#include "core/base/FailureTexts.h"
#include "core/base/FileSystem.h"
#include "core/logging/TimeStamp.h"
#include "core/sentorders/RecordSentOrders.h"

#include <string>
#include <vector>

struct PendingRun {
    std::string recordPath;  // the record's file
    LocalDateTime when;      // the run's day and time
    std::string bankFile;
    FileStamp bankStamp;     // of the run's new bank file
    std::vector<std::string> entries;  // its orders, each its entry (SentOrderKey.h: "payee;key")
};

// Writes the run's record as pending beside run.journalPath, whole and
// flushed to disk, and returns its path; raises the file error of the record.
std::string RecordPendingRun(const SentRun& run, const std::string& bankFile, const FileStamp& newBankFile,
                             const EachSentEntry& eachEntry);

// Whether a record of a pending run (or a record's copy) is there beside the
// journal at journalPath: only the folder is looked at, not the records or
// the journal, so that it may be asked at every start.
bool HasPendingRecords(const std::string& journalPath);

// The runs recorded as pending beside the journal at journalPath whose
// orders the journal does not hold yet, oldest first; the records of runs
// the journal holds whole are removed on the way (the program stopped
// between the journal and the record's removal), and so are the copies of
// records a run killed while writing one left. A record that does not read
// is left out. Reads the journal; for the start, before any run.
std::vector<PendingRun> FindPendingRuns(const std::string& journalPath);

// Whether the bank file is the one the run wrote: it has the stamp the run's
// new file had. Then its orders are in it for certain; otherwise the run was
// broken off before the bank file was replaced, or the file has changed since.
bool BankFileIsTheRuns(const PendingRun& run);

// The question about the run: «Экспорт 20.12.2026 в 10:15 был прерван:
// возможно, эти документы уже в файле для банка …» with its orders (at most
// five named), and what each answer does.
std::string PendingRunQuestion(const PendingRun& run);

// The answers to the question, in the order shown. Marking the orders as sent
// is the safe one, and the default: an order marked wrongly is named by the
// question before the next export that would send it, one forgotten wrongly
// goes to the bank again without a word.
enum class PendingRunAnswer { MarkAsSent, Forget };
inline constexpr PendingRunAnswer kPendingRunDefault = PendingRunAnswer::MarkAsSent;
// Their texts (1251), in that order: "Отметить как экспортированные", "Не отмечать".
std::vector<std::string> PendingRunAnswerTexts();

// The log's note of the answer, without its time stamp: " - прерванный экспорт
// 20.12.2026 в 10:15 (2 документа, файл для банка «…»): документы отмечены как
// экспортированные" or "… документы не отмечены как экспортированные, запись
// об экспорте удалена"; where it could not be carried out, that it could not
// and that the run is asked about at the next start.
std::string PendingRunLogLine(const PendingRun& run, PendingRunAnswer answer, bool carriedOut);
// What the user is told where the answer could not be carried out (the journal
// not written, the record not removed): the failure, what to do, and that the
// run is asked about again at the next start. failure and nextStep as
// JournalUpdate and FailureText give them; nextStep may be "".
std::string PendingRunFailureText(const PendingRun& run, PendingRunAnswer answer, const std::string& failure,
                                  const std::string& nextStep);
// The failure of removing the record and what to do, for PendingRunFailureText.
FailureText PendingRecordRemovalFailure(const PendingRun& run, const FileError& error);

// The answers: the orders were sent (they go into the journal, with the
// run's own time) or not (the record goes). Each removes the record once
// done; ConfirmPendingRun tells what RecordSentOrders tells.
JournalUpdate ConfirmPendingRun(const PendingRun& pending, const std::string& journalPath, const std::string& logPath,
                                std::function<std::string()> timeStamp);
void DropPendingRun(const PendingRun& pending);

// Removes the record of a run that failed before its bank file was replaced:
// its orders went nowhere. A record that cannot be removed is left, to be asked about.
void ForgetPendingRecord(const std::string& recordPath);
