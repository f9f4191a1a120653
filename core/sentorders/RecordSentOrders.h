#pragma once
// The journal after a run that replaced the bank file: the orders the run
// wrote added to it with the run's day and time, the runs of more than 400
// days ago left out, and the whole journal put in place of the old one in
// one step (FileReplacement), so that it is the old one or the new one,
// whole, whatever happens meanwhile. A journal that cannot be read or is of
// another form is left as it is. What goes wrong is noted in the log.
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/ImportLines.h"
#include "core/logging/TimeStamp.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct SentRun {
    std::string journalPath;
    std::string logPath;
    std::function<std::string()> timeStamp;  // the time stamp that begins each log line
    LocalDateTime when;                      // the run's day and time, as the journal keeps it
};

struct JournalUpdate {
    bool written = false;
    // Not written: why, with the file, as a statement (1251, FailureTexts.h),
    // and what to do about it, where something helps.
    std::string failure;
    std::string failureStep;
    int damagedLeftOut = 0;  // damaged lines the journal had, not written again
    int oldLeftOut = 0;      // orders of runs too old to keep
    // Why the log could not be told, when it could not.
    std::string logFailure;
};

// The orders a run wrote: hands each one's key (SentOrderKey.h) to take, in
// the order written.
using EachSentKey = std::function<void(const std::function<void(std::string_view key)>& take)>;

// Adds the orders to the journal at run.journalPath: the journal as it is
// now is read and written out again, its lines as they are but those too old
// or damaged, then a line for each order, straight into the new copy, so that
// nothing but the journal's own bytes is held meanwhile. Never throws.
JournalUpdate RecordSentOrders(const SentRun& run, const EachSentKey& eachKey);
// The same for keys at hand.
JournalUpdate RecordSentOrders(const SentRun& run, const std::vector<std::string>& keys);

// The keys of the documents a run wrote (written(k): document k went to the bank file).
EachSentKey WrittenDocumentKeys(const ImportLines& lines, const DocumentLayout& layout,
                                std::function<bool(int)> written);

// What the run's message adds after its success ("" when the journal was written).
std::string JournalUpdateMessage(const JournalUpdate& update);
