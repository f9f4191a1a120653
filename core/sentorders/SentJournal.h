#pragma once
// The journal of the orders sent: "sent-orders.txt" in the program folder,
// beside system.ini. After every run that replaced the bank file it gets a
// line for each order the run wrote, with the day and time of the run, and
// it keeps the runs of the last 400 days. It is 1251 text with CR LF:
//
//   Kestrin Export: журнал выгруженных для банка поручений, версия 1
//   Выгружено;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя
//   20.12.2026 10:15:02;105;19122026;1500.00;40702810900000012345;40702810100000067890;7728654321
//
// The first line names the file and the version of its form: a file whose
// first line is another is not understood, so it is neither read nor
// written. The second names the columns. Each further line is an order: the
// run's day and time (dd.mm.yyyy hh:mm:ss), then its key (SentOrderKey.h).
// A line that does not read so is damaged: it is skipped and counted, and
// left out when the journal is next written.
#include "core/base/ByteBuffer.h"
#include "core/base/FileSystem.h"
#include "core/logging/TimeStamp.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

inline constexpr const char* kSentJournalFileName = "sent-orders.txt";
// A run stays in the journal while it is fewer than this many days old.
inline constexpr int kSentJournalDays = 400;
// No journal of 400 days comes near this size; a larger file is not read.
inline constexpr std::uint64_t kMaxSentJournalBytes = std::uint64_t(256) << 20;

std::string SentJournalPath(const std::string& programDir);

struct SentEntry {
    int run;               // the run that sent it: an index into the journal's runs
    std::string_view key;  // SentOrderKey.h; a view into the journal's own text
};

class SentJournal {
public:
    enum class State {
        Missing,        // no journal yet: nothing has been sent
        Read,           // read; damaged lines, if any, skipped
        NotUnderstood,  // could not be read, or is not a journal of this form
    };

    SentJournal() = default;
    SentJournal(SentJournal&&) noexcept = default;
    SentJournal& operator=(SentJournal&&) noexcept = default;
    SentJournal(const SentJournal&) = delete;  // its entries view its own text
    SentJournal& operator=(const SentJournal&) = delete;

    // Reads the journal at path. Never throws: what fails is told by State and Problem.
    static SentJournal Read(const std::string& path);
    // The same for a journal's text; an empty text is an empty journal.
    static SentJournal Parse(std::string_view text);

    State GetState() const { return state_; }
    bool IsUnderstood() const { return state_ != State::NotUnderstood; }
    // NotUnderstood: why, in 1251, to follow "не прочитан: ".
    const std::string& Problem() const { return problem_; }
    // What makes a journal that could not be read readable, or "" (SentJournalBytes).
    const std::string& ProblemStep() const { return problemStep_; }
    int DamagedLines() const { return damagedLines_; }
    // The stamp of the file as it was read (none for a missing one).
    const FileStamp& Stamp() const { return stamp_; }

    // The runs the journal names, each once, and its orders in the order they were sent.
    const std::vector<LocalDateTime>& Runs() const { return runs_; }
    const std::vector<SentEntry>& Entries() const { return entries_; }
    // The last run that sent the order with this key: an index into Runs(), or -1.
    int LastRunOf(std::string_view key) const;
    // The same as the run itself, or null.
    const LocalDateTime* LastSent(std::string_view key) const;

    // Adds the orders of a run; those sent before are there again with this run.
    void Add(const LocalDateTime& run, const std::vector<std::string>& keys);
    // The journal's text as it is written: its head, then an entry a line.
    std::string Text() const;

private:
    static SentJournal FromText(ByteBuffer text);
    int RunIndex(const LocalDateTime& run);
    void Index(const SentEntry& entry);

    State state_ = State::Missing;
    std::string problemStep_;
    std::string problem_;
    int damagedLines_ = 0;
    FileStamp stamp_;
    ByteBuffer text_;                     // the file as read
    std::deque<std::string> addedKeys_;  // the keys of Add, where they stay
    std::vector<LocalDateTime> runs_;
    std::vector<SentEntry> entries_;
    std::unordered_map<std::string_view, int> lastRun_;
};

// ---- The journal's text, line by line, for whoever writes it anew ----

// The bytes of the journal at path, with the stamp the file had as they were
// read (so that a journal written anew meanwhile is never taken for the one read).
struct SentJournalBytes {
    bool missing = false;  // no journal yet: no bytes, no stamp
    std::string problem;   // why they could not be read (1251), or ""
    // What makes them readable, where the user can do something (1251): a
    // journal another program holds is closed there. Or "".
    std::string problemStep;
    ByteBuffer bytes;
    FileStamp stamp;
};
SentJournalBytes ReadSentJournalBytes(const std::string& path);

// Why a journal's text is not understood (1251), or "" when its first line is
// the journal's (or it is empty).
std::string SentJournalFormProblem(std::string_view text);

// Goes through the orders of a journal's text whose form is understood: gives
// each order's line (without its line end) with its run and key, and returns
// how many lines were damaged.
int ForEachSentOrderLine(std::string_view text,
                         const std::function<void(const LocalDateTime& run, std::string_view key,
                                                  std::string_view line)>& order);

// The first two lines of a journal, with their line ends.
const std::string& SentJournalHead();

// Whether a run on that day is too old to be kept by a journal written on today.
bool IsTooOldToKeep(const LocalDateTime& run, const LocalDateTime& today);

// What the window tells of a journal it could not read, or read with damaged
// lines ("" when there is nothing to tell), naming the file at path.
std::string SentJournalProblemMessage(const std::string& path, const SentJournal& journal);

// A run's time as the journal writes it, "20.12.2026 10:15:02".
std::string SentRunText(const LocalDateTime& run);
