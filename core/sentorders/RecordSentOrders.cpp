#include "core/sentorders/RecordSentOrders.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/base/FailureTexts.h"
#include "core/base/FileSystem.h"
#include "core/checks/CalendarDate.h"
#include "core/sentorders/JournalRewrite.h"
#include "core/sentorders/SentJournal.h"
#include "core/sentorders/SentOrderKey.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr char kLineEnd[] = "\r\n";

long long DayOf(const LocalDateTime& t) { return DayNumber(CalendarDate{t.year, t.month, t.day}); }

std::int64_t MomentOf(const LocalDateTime& t) { return SentRunMoment(t); }

// "20.12.2026".
std::string DayText(const LocalDateTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", t.day, t.month, t.year);
    return text;
}

// What the journal holds before the run is added, found in a first pass:
// its newest run, the bytes of the lines of each run that would be kept (an
// order's, a run's and a mark's line go with their run), and whether it has marks.
struct JournalShape {
    bool any = false;
    bool anyMarks = false;
    LocalDateTime newest;
    std::map<std::int64_t, std::uint64_t> keptBytes;  // by the run's moment
    std::uint64_t keptTotal = 0;
};

// Which of the journal's lines the new journal keeps.
struct KeepRule {
    bool pruneOld = true;              // false: the clock looks wrong
    std::int64_t fromMoment = INT64_MIN;  // runs before it are left out for the size
};

std::uint64_t NewBytes(const SentRun& run, const EachSentEntry& eachEntry) {
    std::uint64_t bytes = SentRunLine(run.when, run.bankFile).size() + 2;
    eachEntry([&](std::string_view entry) { bytes += SentOrderLineBytes(PayeeOfEntry(entry), KeyOfEntry(entry)); });
    return bytes;
}

std::string JournalNamed(const SentRun& run) {
    return Win1251("Журнал экспортированных поручений «") + run.journalPath + Win1251("»");
}

// What the log is told of the update: nothing when all went as it should.
std::vector<std::string> LogNotes(const JournalUpdate& update) {
    std::vector<std::string> notes;
    if (!update.written) {
        notes.push_back(" - " + LowerFirstLetter(update.failure));
        return notes;
    }
    const std::string from = Win1251(" - из журнала экспортированных поручений удалены ");
    if (update.damagedLeftOut > 0)
        notes.push_back(from + Win1251("поврежденные строки: ") + std::to_string(update.damagedLeftOut));
    if (update.oldLeftOut > 0)
        notes.push_back(from + Win1251("строки экспортов старше 400 дней (с ") + DayText(update.oldestLeftOut) +
                        Win1251(" по ") + DayText(update.newestLeftOut) + "): " + std::to_string(update.oldLeftOut));
    if (update.leftOutForSize > 0)
        notes.push_back(from + Win1251("строки самых старых экспортов (по ") + DayText(update.newestLeftForSize) +
                        Win1251("), чтобы журнал не превысил 256 МБ: ") + std::to_string(update.leftOutForSize));
    if (update.clockLooksWrong)
        notes.push_back(Win1251(" - дата компьютера больше чем на 400 дней позже последнего экспорта в журнале (") +
                        DayText(update.newestRun) +
                        Win1251("): похоже, она неверна; старые строки журнала не удалены"));
    return notes;
}

void TellLog(const SentRun& run, JournalUpdate& update) {
    update.logFailure = WriteJournalLogNotes(run.logPath, run.timeStamp, LogNotes(update));
}

// The bytes of the lines of each run, added up a run at a time: a run's lines come together.
class BytesByRun {
public:
    explicit BytesByRun(std::map<std::int64_t, std::uint64_t>& total) : total_(total) {}
    ~BytesByRun() { Flush(); }
    void Add(std::int64_t moment, std::uint64_t bytes) {
        if (moment != moment_) {
            Flush();
            moment_ = moment;
        }
        bytes_ += bytes;
    }

private:
    void Flush() {
        if (bytes_ > 0) total_[moment_] += bytes_;
        bytes_ = 0;
    }
    std::map<std::int64_t, std::uint64_t>& total_;
    std::int64_t moment_ = INT64_MIN;
    std::uint64_t bytes_ = 0;
};

// kept(sent): whether a line of that run is to be kept.
template <class Kept>
void AddUpKeptLines(std::string_view journal, JournalShape& shape, Kept&& kept) {
    BytesByRun byRun(shape.keptBytes);
    ForEachSentJournalLine(journal, [&](const SentJournalLine& line) {
        const std::int64_t moment = MomentOf(line.run);
        if (line.kind == SentJournalLine::Kind::NotReached) {
            shape.anyMarks = true;
        } else if (!shape.any || moment > MomentOf(shape.newest)) {
            shape.newest = line.run;
            shape.any = true;
        }
        if (!kept(line.run)) return;
        const std::uint64_t bytes = WrittenLineBytes(line);
        byRun.Add(moment, bytes);
        shape.keptTotal += bytes;
    });
}

JournalShape ShapeOf(std::string_view journal, const SentRun& run) {
    JournalShape shape;
    AddUpKeptLines(journal, shape, [&](const LocalDateTime& sent) { return !IsTooOldToKeep(sent, run.when); });
    return shape;
}

// The runs a journal of limit bytes can keep beside the new ones: the oldest
// are left out until the rest fits. False when the new ones alone do not fit.
bool FitWithin(std::uint64_t limit, std::uint64_t newBytes, const JournalShape& shape, KeepRule& keep) {
    const std::uint64_t fixed = SentJournalHead().size() + newBytes;
    if (fixed > limit) return false;
    std::uint64_t total = fixed + shape.keptTotal;
    for (auto run = shape.keptBytes.begin(); total > limit && run != shape.keptBytes.end(); ++run) {
        total -= run->second;
        keep.fromMoment = std::next(run) == shape.keptBytes.end() ? INT64_MAX : std::next(run)->first;
    }
    return true;
}

void WriteJournal(const SentRun& run, const EachSentEntry& eachEntry, std::string_view before,
                  const JournalShape& shape, const KeepRule& keep, JournalUpdate& update) {
    FileReplacement journal(run.journalPath);
    // Only orders are counted as left out: a run's line and its marks go with them.
    const auto kept = [&](const SentJournalLine& line) {
        const bool order = line.kind == SentJournalLine::Kind::Order;
        if (keep.pruneOld && IsTooOldToKeep(line.run, run.when)) {
            if (!order) return false;
            if (update.oldLeftOut == 0 || MomentOf(line.run) < MomentOf(update.oldestLeftOut))
                update.oldestLeftOut = line.run;
            if (update.oldLeftOut == 0 || MomentOf(line.run) > MomentOf(update.newestLeftOut))
                update.newestLeftOut = line.run;
            ++update.oldLeftOut;
            return false;
        }
        if (MomentOf(line.run) < keep.fromMoment) {
            if (!order) return false;
            if (update.leftOutForSize == 0 || MomentOf(line.run) > MomentOf(update.newestLeftForSize))
                update.newestLeftForSize = line.run;
            ++update.leftOutForSize;
            return false;
        }
        return true;
    };
    update.damagedLeftOut = WriteJournalLines(journal, before, shape.anyMarks, {}, kept);
    journal.Write(SentRunLine(run.when, run.bankFile));
    journal.Write(kLineEnd);
    WriteOrderLines(journal, run.when, eachEntry);
    journal.Commit();
    update.written = true;
}

// A record that cannot be removed is found at the next start, and goes then
// by itself where the journal holds its run.
void RemovePendingRecord(const SentRun& run) {
    if (run.pendingRecord.empty()) return;
    try {
        RemoveFile(run.pendingRecord);
    } catch (const std::exception&) {
    }
}

// The journal read again, added to and written, with its lock held.
void Record(const SentRun& run, const EachSentEntry& eachEntry, JournalUpdate& update) {
    const FileLock lock = LockSentJournal(run.journalPath);
    // Read again now: it may have changed since the load (another program writing it).
    const SentJournalBytes read = ReadSentJournalBytes(run.journalPath);
    const std::string problem = JournalReadProblem(read);
    if (!problem.empty()) {
        update.failure =
            JournalNamed(run) + Win1251(" не дополнен: он не прочитан (") + problem + Win1251(") и оставлен как был");
        // A journal that could be read but not understood is the user's to mend or set aside.
        update.failureStep = !read.problemStep.empty()
                                 ? read.problemStep
                                 : Win1251("Исправьте файл журнала или переименуйте его: тогда программа начнет новый журнал");
        // Such a journal takes no orders, so the run waits for none: the message tells it.
        RemovePendingRecord(run);
        return;
    }
    const std::string_view before = read.bytes.view();
    const JournalShape shape = ShapeOf(before, run);
    KeepRule keep;
    // A clock set far ahead would leave the whole journal out as too old: nothing is, and it is told.
    if (shape.any && DayOf(run.when) - DayOf(shape.newest) > kSentJournalDays) {
        keep.pruneOld = false;
        update.clockLooksWrong = true;
        update.newestRun = shape.newest;
    }
    JournalShape kept = shape;
    if (!keep.pruneOld) {
        kept = JournalShape();
        AddUpKeptLines(before, kept, [](const LocalDateTime&) { return true; });
    }
    // A journal larger than the program reads would be refused by every later load.
    if (!FitWithin(run.maxJournalBytes, NewBytes(run, eachEntry), kept, keep)) {
        update.failure = JournalNamed(run) + Win1251(" не дополнен: поручения этого экспорта не помещаются в журнал "
                                                     "(он стал бы больше 256 МБ) — журнал оставлен как был");
        return;
    }
    WriteJournal(run, eachEntry, before, shape, keep, update);
    // Its orders are in the journal now: the run waits for nothing.
    RemovePendingRecord(run);
}

}  // namespace

JournalUpdate RecordSentOrders(const SentRun& run, const EachSentEntry& eachEntry) {
    JournalUpdate update;
    try {
        Record(run, eachEntry, update);
    } catch (...) {
        // A failure after the journal was put in place (the log) leaves it written.
        if (!update.written) {
            const FailureText text = CaughtJournalFailure();
            update.failure = text.statement;
            update.failureStep = text.nextStep;
        }
    }
    TellLog(run, update);
    return update;
}

JournalUpdate RecordSentOrders(const SentRun& run, const std::vector<std::string>& entries) {
    return RecordSentOrders(run, [&entries](const std::function<void(std::string_view)>& take) {
        for (const std::string& entry : entries) take(entry);
    });
}

EachSentEntry WrittenDocumentEntries(const ImportLines& lines, const DocumentLayout& layout,
                                     std::function<bool(int)> written) {
    return [&lines, &layout, written = std::move(written)](const std::function<void(std::string_view)>& take) {
        ForEachSentOrderEntry(lines, layout, written, take);
    };
}

EachSentEntry EntriesMadeOnce(EachSentEntry make) {
    struct Made {
        std::string bytes;               // the entries one after another
        std::vector<std::size_t> ends;   // where each ends in bytes
        bool whole = false;              // every entry is there
    };
    auto made = std::make_shared<Made>();
    return [made, make = std::move(make)](const std::function<void(std::string_view entry)>& take) {
        if (made->whole) {
            const std::string_view bytes = made->bytes;
            std::size_t from = 0;
            for (const std::size_t end : made->ends) {
                take(bytes.substr(from, end - from));
                from = end;
            }
            return;
        }
        // Made anew where a first going-through was broken off (take threw).
        made->bytes.clear();
        made->ends.clear();
        make([&](std::string_view entry) {
            made->bytes.append(entry);
            made->ends.push_back(made->bytes.size());
            take(entry);
        });
        made->whole = true;
    };
}

std::string JournalUpdateMessage(const JournalUpdate& update) {
    std::string text;
    if (!update.written) {
        text = "\n" + update.failure +
               Win1251(".\nФайл для банка записан верно, но при следующем экспорте программа не узнает эти "
                       "поручения как уже экспортированные: не экспортируйте их повторно.");
        if (!update.failureStep.empty()) text += "\n" + update.failureStep + ".";
    } else {
        if (update.clockLooksWrong)
            text += Win1251("\nДата компьютера больше чем на 400 дней позже последнего экспорта в журнале "
                            "экспортированных поручений (") +
                    DayText(update.newestRun) +
                    Win1251("): похоже, она неверна. Старые строки журнала не удалены; проверьте дату и время "
                            "компьютера.");
        if (update.leftOutForSize > 0)
            text += Win1251("\nЖурнал экспортированных поручений достиг 256 МБ: из него удалены самые старые "
                            "экспорты (по ") +
                    DayText(update.newestLeftForSize) +
                    Win1251("); документы, экспортированные тогда, больше не отмечаются как уже экспортированные.");
    }
    if (!text.empty() && !update.logFailure.empty())
        text += Win1251("\nЗаписать это в log-файл тоже не удалось: ") + LowerFirstLetter(update.logFailure) + ".";
    return text;
}
