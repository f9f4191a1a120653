#pragma once
// Orders of a run that never reached the bank (the bank file was not
// imported into «Банк-клиент», the bank refused it, the wrong file was
// exported), marked so in the journal: a mark for each order chosen, or one
// for the whole run, with the time it was made. Nothing is deleted: the
// orders stay in the journal and in the history, but no longer count as
// sent, so that the next export does not ask about them. A mark is written
// as a run's orders are: under the journal's lock, the journal read again
// (what another program wrote meanwhile is kept), replaced whole, and the log
// told.
#include "core/checks/Amounts.h"
#include "core/logging/TimeStamp.h"
#include "core/sentorders/SentJournal.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct NotReachedRequest {
    std::string journalPath;
    std::string logPath;
    std::function<std::string()> timeStamp;  // the time stamp that begins each log line
    LocalDateTime markedAt;                  // when the mark is made
    LocalDateTime run;                       // the run whose orders are marked
    std::vector<std::string> keys;           // the orders marked (SentOrderKey.h); none: every order of the run
    // The largest journal it writes: what every later load can still read.
    std::uint64_t maxJournalBytes = kMaxSentJournalBytes;
};

// The orders a mark takes from the sent: how many, and what they come to.
struct NotReachedOrders {
    int orders = 0;
    int unreadAmounts = 0;  // orders whose amount is no number, left out of the sum
    KopeckSum sum;
};

struct NotReachedUpdate {
    bool written = false;
    // Not written: what happened, to which file, as a statement (1251), and
    // what to do, where something helps; both "" where there was nothing to
    // mark (every order chosen was marked already).
    std::string failure;
    std::string failureStep;
    NotReachedOrders marked;  // the orders marked now, each time the run sent them
    int damagedLeftOut = 0;   // damaged lines the journal had, not written again
    std::string logFailure;   // why the log could not be told, when it could not
};

// Marks the orders in the journal at request.journalPath; those marked
// before are left as they are. Never throws.
NotReachedUpdate MarkOrdersNotReached(const NotReachedRequest& request);

// The question before the mark: it names the run, the count and the sum.
std::string NotReachedQuestion(const LocalDateTime& run, const NotReachedOrders& orders, bool wholeRun);
// What the user is told after it: what was marked, or why nothing was.
std::string NotReachedMessage(const LocalDateTime& run, const NotReachedUpdate& update);

// When a mark was made, in the user's short date: "21.12.2026 09:00".
std::string MarkedAtText(const LocalDateTime& at, const DateTimeFormatter& formats);
// An order's mark as the history and the register show it: "не дошло до
// банка (отмечено 21.12.2026 09:00)".
std::string NotReachedMarkText(const LocalDateTime& markedAt, const DateTimeFormatter& formats);
// "3 поручения на сумму 1 500,00", with the orders whose amount is no number told apart.
std::string OrdersAndSum(const NotReachedOrders& orders);
