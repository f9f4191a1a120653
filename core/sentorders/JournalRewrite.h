#pragma once
// What every writer of the journal shares (a run's orders added, a mark that
// orders did not reach the bank): the journal's lock, the journal read again
// under it, its lines written into the new copy in the program's version
// (the marks first, so that the journal is read in one pass), and the log
// told what became of it.
#include "core/base/FailureTexts.h"
#include "core/base/FileLock.h"
#include "core/base/FileReplacement.h"
#include "core/sentorders/SentJournal.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The lock the journal is written under: the journal's name and ".lock".
std::string SentJournalLockPath(const std::string& journalPath);
// How long a writer waits for another program that holds the journal's lock.
inline constexpr int kSentJournalLockWaitSeconds = 20;

// Takes the journal's lock, waiting for another holder as long as
// kSentJournalLockWaitSeconds; raises the journal's file error "File in use"
// when it is not let go in time.
FileLock LockSentJournal(const std::string& journalPath);

// Why the journal read cannot be written anew (1251: it could not be read,
// or is not of a form the program reads), or "".
std::string JournalReadProblem(const SentJournalBytes& read);

// The bytes a line of the journal takes in the program's version, its line end included.
std::uint64_t WrittenLineBytes(const SentJournalLine& line);

// Writes the lines of before that kept(line) keeps into journal, in the
// program's version: the marks of before and then added, then the other
// lines in their order (anyMarks: before has marks at all, so that a
// journal without any is gone through once). Returns its damaged lines.
int WriteJournalLines(FileReplacement& journal, std::string_view before, bool anyMarks,
                      const std::vector<NotReachedMark>& added,
                      const std::function<bool(const SentJournalLine& line)>& kept);

// Writes the lines of a run's orders into journal (or a pending record,
// whose lines have the same form): each entry handed to take ("payee;key",
// SentOrderKey.h) after the run's day and time, which is made once for all.
void WriteOrderLines(FileReplacement& journal, const LocalDateTime& run,
                     const std::function<void(const std::function<void(std::string_view entry)>& take)>& eachEntry);

// What the user reads of a failure a writer of the journal caught (call it
// only inside a catch block): the journal's file error with what to do, or
// any other failure's statement.
FailureText CaughtJournalFailure();

// Writes notes to the log at logPath, each after a time stamp; "" once done,
// else what the user reads of the failure (1251).
std::string WriteJournalLogNotes(const std::string& logPath, const std::function<std::string()>& timeStamp,
                                 const std::vector<std::string>& notes);
