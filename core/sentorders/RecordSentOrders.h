#pragma once
// The journal after a run that replaced the bank file: the run's line (its
// day and time and its bank file) and the orders the run wrote added to it,
// the runs of more than 400 days ago left out, and the whole journal put in place of the old one in
// one step (FileReplacement), so that it is the old one or the new one,
// whole, whatever happens meanwhile. The journal is read again, added to and
// replaced under its lock (sent-orders.txt.lock), so that no other program
// writing it meanwhile loses its orders or ours. A journal that cannot be
// read or is of another form is left as it is. What is left out and what goes
// wrong is noted in the log.
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/ImportLines.h"
#include "core/logging/TimeStamp.h"
#include "core/sentorders/JournalRewrite.h"
#include "core/sentorders/SentJournal.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct SentRun {
    std::string journalPath;
    std::string logPath;
    std::function<std::string()> timeStamp;  // the time stamp that begins each log line
    LocalDateTime when;                      // the run's day and time, as the journal keeps it
    std::string bankFile;                    // the bank file it wrote
    // The record of the run as pending (PendingRun.h), removed once its orders are in the journal; "" for none.
    std::string pendingRecord;
    // The largest journal it writes: what every later load can still read.
    std::uint64_t maxJournalBytes = kMaxSentJournalBytes;
};

struct JournalUpdate {
    bool written = false;
    // Not written: why, with the file, as a statement (1251, FailureTexts.h),
    // and what to do about it, where something helps.
    std::string failure;
    std::string failureStep;
    int damagedLeftOut = 0;  // damaged lines the journal had, not written again
    int oldLeftOut = 0;      // orders of runs too old to keep
    LocalDateTime oldestLeftOut, newestLeftOut;  // the runs of those, when there were any
    // The computer's date is more than 400 days past the journal's newest
    // run (newestRun): the clock looks wrong, and nothing was left out as too old.
    bool clockLooksWrong = false;
    LocalDateTime newestRun;
    // Orders of the oldest runs left out so that the journal stays within the
    // size the program reads (kMaxSentJournalBytes), up to the run of newestLeftForSize.
    int leftOutForSize = 0;
    LocalDateTime newestLeftForSize;
    // Why the log could not be told, when it could not.
    std::string logFailure;
};

// The orders a run wrote: hands each one's entry (SentOrderKey.h: its payee
// and its key) to take, in the order written.
using EachSentEntry = std::function<void(const std::function<void(std::string_view entry)>& take)>;

// Adds the orders to the journal at run.journalPath: the journal as it is
// now is read and written out again in the program's version, its marks
// first, its lines as they are but those too old or damaged, then the run's
// line and a line for each order, straight into the new copy, so that nothing
// but the journal's own bytes is held meanwhile. Never throws.
JournalUpdate RecordSentOrders(const SentRun& run, const EachSentEntry& eachEntry);
// The same for entries at hand.
JournalUpdate RecordSentOrders(const SentRun& run, const std::vector<std::string>& entries);

// The entries of the documents a run wrote (written(k): document k went to the bank file).
EachSentEntry WrittenDocumentEntries(const ImportLines& lines, const DocumentLayout& layout,
                                     std::function<bool(int)> written);

// The entries make hands out, made once, the first time they are asked for,
// and kept in one buffer: a run asks for them three times (its pending
// record, the journal's measure of what it adds, the journal's write), and
// its documents are to be read for them only once. Not for two threads at once.
EachSentEntry EntriesMadeOnce(EachSentEntry make);

// What the run's message adds after its success: why the journal was not
// written, or what of it the user should know (a clock that looks wrong,
// orders left out for its size); "" when there is nothing to tell.
std::string JournalUpdateMessage(const JournalUpdate& update);
