/*
 * Marks orders of one past run in the journal as never having reached the bank, and words the
 * question, the outcome and the log notes around it. MarkOrdersNotReached calls Mark, which holds
 * the journal's lock while it reads the file, gathers the run's orders and earlier marks, picks
 * the marks to add, checks the resulting size and replaces the file. The outcome travels in one
 * NotReachedUpdate: a failure text, or written set, or neither when nothing was left to mark.
 * LogNotes and NotReachedMessage both choose their wording from it, testing the failure first.
 */
#include "core/sentorders/NotReachedMarks.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/base/FailureTexts.h"
#include "core/base/NumberAgreement.h"
#include "core/base/NumberText.h"
#include "core/sentorders/JournalRewrite.h"

#include <cstdio>
#include <unordered_map>
#include <unordered_set>

namespace {

std::string JournalNamed(const std::string& path) {
    return Win1251("Журнал экспортированных поручений «") + path + Win1251("»");
}

// The amount of a key: its third value.
std::string_view AmountOfKey(std::string_view key) {
    // In a key that begins 105;19122026;1500.00; the semicolons stand at 3, 12 and 20, so the
    // amount is the 7 characters from 13 on. The result is a view into the key and lives no longer
    // than the key's text.
    const std::size_t number = key.find(';');
    const std::size_t date = key.find(';', number + 1);
    const std::size_t amount = key.find(';', date + 1);
    return key.substr(date + 1, amount - date - 1);
}

void Count(NotReachedOrders& orders, std::string_view key) {
    // Counted whether or not the amount reads: 1500.00, 200.00 and a third amount that is no
    // number give 3 orders, a sum of 1700.00 and 1 unread amount.
    ++orders.orders;
    if (const std::optional<std::int64_t> kopecks = KopecksOf(AmountOfKey(key)))
        orders.sum.Add(*kopecks);
    else
        ++orders.unreadAmounts;
}

// What the journal holds of the run: its orders' keys, in order, and what of it is marked already.
struct RunInJournal {
    // Views into the journal's bytes, as those in marked are, so the bytes must outlive this
    // struct. An order the run wrote twice is here twice.
    std::vector<std::string_view> keys;
    // Set by a mark without a key, which stands for the whole run.
    bool everyMarked = false;
    std::unordered_set<std::string_view> marked;
    bool IsMarked(std::string_view key) const { return everyMarked || marked.count(key) > 0; }
};

// Gathers orders and marks in a single pass over the whole journal. A mark may stand anywhere in
// it, so IsMarked gives its answer only once the pass is over.
RunInJournal FindRun(std::string_view journal, const LocalDateTime& run) {
    RunInJournal found;
    const std::int64_t moment = SentRunMoment(run);
    ForEachSentJournalLine(journal, [&](const SentJournalLine& line) {
        if (SentRunMoment(line.run) != moment) return;
        if (line.kind == SentJournalLine::Kind::Order) found.keys.push_back(line.key);
        if (line.kind != SentJournalLine::Kind::NotReached) return;
        if (line.key.empty())
            found.everyMarked = true;
        else
            found.marked.insert(line.key);
    });
    return found;
}

// The marks to write: one for the whole run where every order not yet marked
// is chosen, else one for each order chosen; with what they take.
std::vector<NotReachedMark> MarksToWrite(const NotReachedRequest& request, const RunInJournal& run,
                                         NotReachedOrders& marked) {
    const std::unordered_set<std::string_view> chosen(request.keys.begin(), request.keys.end());
    // Stays true while no unmarked order is passed over. With A, B and C sent and C marked before,
    // choosing A and B gives one mark for the whole run; choosing A alone passes over B and gives
    // a mark for A.
    bool everyLeft = true;
    // A set, so that a key the run wrote twice gets one mark: the last loop erases the key at its
    // first occurrence and finds nothing at the second.
    std::unordered_set<std::string_view> keys;
    for (const std::string_view key : run.keys) {
        if (run.IsMarked(key)) continue;
        // No keys in the request means every order of the run. A chosen key the run does not hold
        // has no effect, as only the run's own keys are gone through.
        if (!request.keys.empty() && chosen.count(key) == 0) {
            everyLeft = false;
            continue;
        }
        Count(marked, key);  // an order the run sent twice is marked, and counted, twice
        keys.insert(key);
    }
    std::vector<NotReachedMark> marks;
    if (keys.empty()) return marks;
    if (everyLeft) {
        marks.push_back(NotReachedMark{request.markedAt, request.run, {}});
        return marks;
    }
    // In the order the run wrote them.
    for (const std::string_view key : run.keys)
        if (keys.erase(key) > 0) marks.push_back(NotReachedMark{request.markedAt, request.run, std::string(key)});
    return marks;
}

std::uint64_t BytesOf(const std::vector<NotReachedMark>& marks) {
    std::uint64_t bytes = 0;
    // The 2 is the CR LF that ends each line.
    for (const NotReachedMark& mark : marks) bytes += NotReachedLine(mark).size() + 2;
    return bytes;
}

void Mark(const NotReachedRequest& request, NotReachedUpdate& update) {
    // Taken before the read and held until Mark returns or throws. Were it taken later, lines
    // another program wrote under the lock between the read and the replacement would be lost.
    const FileLock lock = LockSentJournal(request.journalPath);
    // Read again now: another program may have written it since the history read it.
    const SentJournalBytes read = ReadSentJournalBytes(request.journalPath);
    // A missing journal is refused like one that cannot be read, and no new one is begun: without
    // the run's lines there is nothing to mark.
    const std::string problem = read.missing ? Win1251("его нет") : JournalReadProblem(read);
    if (!problem.empty()) {
        update.failure = JournalNamed(request.journalPath) + Win1251(" не изменен: он не прочитан (") + problem + ")";
        update.failureStep = read.problemStep;
        return;
    }
    const std::string_view before = read.bytes.view();
    const RunInJournal run = FindRun(before, request.run);
    if (run.keys.empty()) {
        update.failure = Win1251("Экспорта ") + RunNamed(request.run) +
                         Win1251(" больше нет в журнале экспортированных поручений «") + request.journalPath +
                         Win1251("»: журнал переписан другой программой или экспорт удален из него как старше 400 дней");
        return;
    }
    // This fills update.marked before anything is written, so a refusal or a failure further on
    // has to empty it again.
    const std::vector<NotReachedMark> marks = MarksToWrite(request, run, update.marked);
    if (marks.empty()) return;  // every order chosen is marked already
    // The size the new journal will have: head, new marks, and the old lines as they will be
    // written. It is worked out before the replacement is begun, so a refusal leaves the old
    // journal as it was.
    std::uint64_t total = SentJournalHead().size() + BytesOf(marks);
    bool anyMarks = false;
    ForEachSentJournalLine(before, [&](const SentJournalLine& line) {
        anyMarks = anyMarks || line.kind == SentJournalLine::Kind::NotReached;
        total += WrittenLineBytes(line);
    });
    // A journal larger than the program reads would be refused by every later load.
    if (total > request.maxJournalBytes) {
        update.failure = JournalNamed(request.journalPath) +
                         Win1251(" не изменен: отметка не помещается в журнал (он стал бы больше 256 МБ)");
        update.marked = NotReachedOrders();
        return;
    }
    FileReplacement journal(request.journalPath);
    update.damagedLeftOut =
        WriteJournalLines(journal, before, anyMarks, marks, [](const SentJournalLine&) { return true; });
    journal.Commit();
    // Set only after Commit, since MarkOrdersNotReached tells by it whether an exception came
    // before or after the new journal was in place.
    update.written = true;
}

// "3 поручения на сумму 1 500,00 (без 1 поручения с ошибкой в сумме)", for the
// user or, inLog, for a line of the log in plain digits.
std::string OrdersAndSumText(const NotReachedOrders& orders, bool inLog) {
    // The Russian noun needs its case: nominative for the main count, genitive after «без» for the
    // orders left out of the sum.
    const auto counted = [inLog](long long n, GrammaticalCase grammaticalCase) {
        return inLog ? CountedInLog(n, nouns::kOrder, grammaticalCase) : Counted(n, nouns::kOrder, grammaticalCase);
    };
    std::string text = counted(orders.orders, GrammaticalCase::Nominative) + Win1251(" на сумму ") +
                       (inLog ? MoneyTextInLog(orders.sum.Digits()) : orders.sum.Text());
    if (orders.unreadAmounts > 0)
        text += Win1251(" (без ") + counted(orders.unreadAmounts, GrammaticalCase::Genitive) +
                Win1251(" с ошибкой в сумме)");
    return text;
}

std::vector<std::string> LogNotes(const NotReachedRequest& request, const NotReachedUpdate& update) {
    std::vector<std::string> notes;
    if (!update.failure.empty()) {
        notes.push_back(Win1251(" - отметка «не дошло до банка» не сделана: ") + LowerFirstLetter(update.failure));
        return notes;
    }
    // Neither failed nor written: all the chosen orders were marked already, and the log gets no
    // note.
    if (!update.written) return notes;
    notes.push_back(Win1251(" - отмечены как не дошедшие до банка поручения экспорта ") + SentRunText(request.run) +
                    ": " + OrdersAndSumText(update.marked, true));
    if (update.damagedLeftOut > 0)
        notes.push_back(Win1251(" - из журнала экспортированных поручений удалены поврежденные строки: ") +
                        std::to_string(update.damagedLeftOut));
    return notes;
}

}  // namespace

std::string MarkedAtText(const LocalDateTime& at, const DateTimeFormatter& formats) {
    // Holds the five characters of "09:05" and the closing null; snprintf cuts anything longer to
    // the buffer.
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", at.hour, at.minute);
    return formats.ShortDate(at) + " " + time;
}

std::string NotReachedMarkText(const LocalDateTime& markedAt, const DateTimeFormatter& formats) {
    return Win1251("не дошло до банка (отмечено ") + MarkedAtText(markedAt, formats) + ")";
}

std::string OrdersAndSum(const NotReachedOrders& orders) { return OrdersAndSumText(orders, false); }

NotReachedUpdate MarkOrdersNotReached(const NotReachedRequest& request) {
    NotReachedUpdate update;
    try {
        Mark(request, update);
    } catch (...) {
        // A failure after the journal was put in place (the log) leaves it written.
        if (!update.written) {
            const FailureText text = CaughtJournalFailure();
            update.failure = text.statement;
            update.failureStep = text.nextStep;
        }
    }
    // An exception after MarksToWrite leaves counts behind for marks that were not made; they are
    // emptied so that no caller reports them.
    if (!update.written) update.marked = update.failure.empty() ? update.marked : NotReachedOrders();
    // Comes last because LogNotes reads the settled failure and written. A log that cannot be
    // written goes into a field of its own and leaves the mark's outcome as it is.
    update.logFailure = WriteJournalLogNotes(request.logPath, request.timeStamp, LogNotes(request, update));
    return update;
}

std::string NotReachedQuestion(const LocalDateTime& run, const NotReachedOrders& orders, bool wholeRun) {
    return Win1251(wholeRun ? "Отметить весь экспорт " : "Отметить в экспорте ") + RunNamed(run) + ": " +
           OrdersAndSum(orders) +
           Win1251(" — как не дошедшие до банка?\nСледующий экспорт не будет спрашивать о них как об уже "
                   "экспортированных. Из журнала ничего не удаляется: в истории экспорта они останутся с отметкой "
                   "«не дошло до банка». Если файл для банка все же загружен в «Банк-клиент», ответьте «Нет»: иначе "
                   "банк может получить эти поручения второй раз.");
}

std::string NotReachedMessage(const LocalDateTime& run, const NotReachedUpdate& update) {
    std::string text;
    if (!update.failure.empty()) {
        // Failure and next step come without a closing full stop, which is added here; a new
        // failure text must keep to that.
        text = update.failure + Win1251(". Отметка «не дошло до банка» не сделана.");
        if (!update.failureStep.empty()) text += " " + update.failureStep + ".";
    } else if (!update.written) {
        text = Win1251("Эти поручения экспорта ") + RunNamed(run) +
               Win1251(" уже отмечены как не дошедшие до банка: отмечать нечего.");
    } else {
        text = Win1251("Отмечены как не дошедшие до банка ") + OrdersAndSum(update.marked) +
               Win1251(" экспорта ") + RunNamed(run) +
               Win1251(". Следующий экспорт не будет спрашивать о них как об уже экспортированных.");
    }
    // Added to whichever outcome was worded above, as the log can fail after a mark made as well
    // as after one refused.
    if (!update.logFailure.empty())
        text += Win1251("\nЗаписать это в log-файл не удалось: ") + LowerFirstLetter(update.logFailure) + ".";
    return text;
}
