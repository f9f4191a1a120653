#include "core/sentorders/RecordSentOrders.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/base/FailureTexts.h"
#include "core/base/FileLock.h"
#include "core/base/FileReplacement.h"
#include "core/base/FileSystem.h"
#include "core/checks/CalendarDate.h"
#include "core/logging/LogFile.h"
#include "core/sentorders/SentJournal.h"
#include "core/sentorders/SentOrderKey.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

constexpr char kLineEnd[] = "\r\n";

long long DayOf(const LocalDateTime& t) { return DayNumber(CalendarDate{t.year, t.month, t.day}); }

std::int64_t MomentOf(const LocalDateTime& t) {
    return ((((t.year * 13LL + t.month) * 32 + t.day) * 24 + t.hour) * 60 + t.minute) * 60 + t.second;
}

// "20.12.2026".
std::string DayText(const LocalDateTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", t.day, t.month, t.year);
    return text;
}

// What the journal holds before the run is added, found in a first pass:
// its newest run, and the bytes of the lines of each run that would be kept.
struct JournalShape {
    bool any = false;
    LocalDateTime newest;
    std::map<std::int64_t, std::uint64_t> keptBytes;  // by the run's moment
    std::uint64_t keptTotal = 0;
};

// Which of the journal's lines the new journal keeps.
struct KeepRule {
    bool pruneOld = true;              // false: the clock looks wrong
    std::int64_t fromMoment = INT64_MIN;  // runs before it are left out for the size
};

std::uint64_t NewBytes(const SentRun& run, const EachSentKey& eachKey) {
    const std::uint64_t runText = SentRunText(run.when).size() + 1;
    std::uint64_t bytes = 0;
    eachKey([&](std::string_view key) { bytes += runText + key.size() + 2; });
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
    ForEachSentOrderLine(journal, [&](const LocalDateTime& sent, std::string_view, std::string_view line) {
        const std::int64_t moment = MomentOf(sent);
        if (!shape.any || moment > MomentOf(shape.newest)) shape.newest = sent;
        shape.any = true;
        if (!kept(sent)) return;
        byRun.Add(moment, line.size() + 2);
        shape.keptTotal += line.size() + 2;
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

void WriteJournal(const SentRun& run, const EachSentKey& eachKey, std::string_view before, const KeepRule& keep,
                  JournalUpdate& update) {
    FileReplacement journal(run.journalPath);
    journal.Write(SentJournalHead());
    update.damagedLeftOut =
        ForEachSentOrderLine(before, [&](const LocalDateTime& sent, std::string_view, std::string_view line) {
            if (keep.pruneOld && IsTooOldToKeep(sent, run.when)) {
                if (update.oldLeftOut == 0 || MomentOf(sent) < MomentOf(update.oldestLeftOut)) update.oldestLeftOut = sent;
                if (update.oldLeftOut == 0 || MomentOf(sent) > MomentOf(update.newestLeftOut)) update.newestLeftOut = sent;
                ++update.oldLeftOut;
                return;
            }
            if (MomentOf(sent) < keep.fromMoment) {
                if (update.leftOutForSize == 0 || MomentOf(sent) > MomentOf(update.newestLeftForSize))
                    update.newestLeftForSize = sent;
                ++update.leftOutForSize;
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
void Record(const SentRun& run, const EachSentKey& eachKey, JournalUpdate& update) {
    FileLock lock;
    if (!lock.Take(SentJournalLockPath(run.journalPath), std::chrono::seconds(kSentJournalLockWaitSeconds)))
        throw FileError("File in use", run.journalPath, FileFault::InUse);
    // Read again now: it may have changed since the load (another program writing it).
    const SentJournalBytes read = ReadSentJournalBytes(run.journalPath);
    const std::string problem = read.problem.empty() ? SentJournalFormProblem(read.bytes.view()) : read.problem;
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
    if (!FitWithin(run.maxJournalBytes, NewBytes(run, eachKey), kept, keep)) {
        update.failure = JournalNamed(run) + Win1251(" не дополнен: поручения этого экспорта не помещаются в журнал "
                                                     "(он стал бы больше 256 МБ) — журнал оставлен как был");
        return;
    }
    WriteJournal(run, eachKey, before, keep, update);
    // Its orders are in the journal now: the run waits for nothing.
    RemovePendingRecord(run);
}

}  // namespace

std::string SentJournalLockPath(const std::string& journalPath) { return journalPath + ".lock"; }

JournalUpdate RecordSentOrders(const SentRun& run, const EachSentKey& eachKey) {
    JournalUpdate update;
    try {
        Record(run, eachKey, update);
    } catch (const FileError& error) {
        if (!update.written) {
            const FailureText text = FileFailureText(ProgramFile::SentJournal, FileUse::Writing, error);
            update.failure = text.statement;
            update.failureStep = text.nextStep;
        }
    } catch (const std::exception& error) {
        if (!update.written) update.failure = FailureTextOf(error).statement;
    } catch (...) {
        if (!update.written) update.failure = UnknownFailureText().statement;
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
