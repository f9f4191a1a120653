#pragma once
// The journal of the orders sent: "sent-orders.txt" in the program folder,
// beside system.ini. After every run that replaced the bank file it gets the
// run's line (its day and time and the bank file it went to) and a line for
// each order the run wrote, and it keeps the runs of the last 400 days. A run
// whose bank file never reached the bank can be marked so, whole or some of
// its orders: the marks are lines of their own, and those orders no longer
// count as sent. It is 1251 text with CR LF:
//
//   Kestrin Export: журнал выгруженных для банка поручений, версия 2
//   Выгружено;Получатель;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя
//   Не дошло до банка;21.12.2026 09:00:00;20.12.2026 10:15:02;105;19122026;1500.00;40702810900000012345;40702810100000067890;7728654321
//   Экспорт;20.12.2026 10:15:02;C:\Kestrin\export\bank.txt
//   20.12.2026 10:15:02;ООО "Альфа";105;19122026;1500.00;40702810900000012345;40702810100000067890;7728654321
//
// The first line names the file and the version of its form: a file whose
// first line is another is not understood, so it is neither read nor
// written. The second names the columns of an order's line. An order's line
// is the run's day and time (dd.mm.yyyy hh:mm:ss), its payee's name and its
// key (SentOrderKey.h). A run's line ("Экспорт;") names its bank file. A mark
// ("Не дошло до банка;") holds when it was made, the run's day and time and
// the key of one order, or no key for every order of the run; the program
// writes the marks first, after the head, so that a journal is read in one
// pass. Version 1 had no runs' lines and no marks, and its orders' lines no
// payee: such a journal is read as it is and written as version 2.
// Lines end in CR LF, or LF; a journal whose first line ends in a CR alone
// (an editor's) has CR line ends throughout. A line that does not read so is
// damaged: one whose values hold a NUL or a stray CR or LF, and the last line
// when the file ends inside it (it was cut short), among them. A damaged line
// is skipped and counted, and left out when the journal is next written.
#include "core/base/ByteBuffer.h"
#include "core/base/FileSystem.h"
#include "core/logging/TimeStamp.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

inline constexpr const char* kSentJournalFileName = "sent-orders.txt";
// The version of the form the program writes; it reads this one and version 1.
inline constexpr int kSentJournalVersion = 2;
// A run stays in the journal while it is fewer than this many days old.
inline constexpr int kSentJournalDays = 400;
// No journal of 400 days comes near this size; a larger file is not read.
inline constexpr std::uint64_t kMaxSentJournalBytes = std::uint64_t(256) << 20;

std::string SentJournalPath(const std::string& programDir);

struct SentEntry {
    int run;                 // the run that sent it: an index into the journal's runs
    std::string_view payee;  // its payee's name ("" in a journal of version 1); a view into the journal
    std::string_view key;    // SentOrderKey.h; a view into the journal's own text
    bool notReached;         // marked as not having reached the bank: no longer sent
};

// A mark that orders of a run never reached the bank.
struct NotReachedMark {
    LocalDateTime markedAt;
    LocalDateTime run;
    std::string key;  // the one order marked; "" for every order of the run
};

// A run's day and time as one number, to compare runs by.
std::int64_t SentRunMoment(const LocalDateTime& run);

// The journal read, with its orders indexed by key. It holds the file's bytes
// and, beside them, one small slot for each order (an offset into the bytes
// and its last run), so that a journal takes little more memory than its
// file; nothing of it changes while it is looked up, so that several threads
// may look up in it at once. An order marked as not having reached the bank
// is no order sent: it is in the journal's entries, but no look-up finds it.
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
    SentJournal(const SentJournal&) = delete;  // its slots point into its own text
    SentJournal& operator=(const SentJournal&) = delete;

    // Reads the journal at path. Never throws: what fails is told by State
    // and Problem. It touches nothing but the file and what it returns, so it
    // may run on a thread of its own while the window goes on.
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

    // The version of the form it was read in (kSentJournalVersion for a missing one).
    int Version() const { return version_; }
    // The runs the journal names, each once, in the order their orders first appear.
    const std::vector<LocalDateTime>& Runs() const { return runs_; }
    // The bank file run went to, as its run's line names it; "" where none does.
    std::string BankFileOf(int run) const;
    // The marks of orders that did not reach the bank, in the order of the file.
    const std::vector<NotReachedMark>& NotReached() const { return notReached_; }
    bool IsNotReached(int run, std::string_view key) const;
    // How many orders it holds (an order sent again counts each time).
    int EntryCount() const { return entryCount_; }
    // Its orders in the order they were sent, each with its run. Made anew at
    // each call from the journal's text: to go through them, not to keep.
    std::vector<SentEntry> Entries() const;
    void ForEachEntry(const std::function<void(const SentEntry& entry)>& entry) const;
    // The last run that sent the order with this key and did not have it
    // marked as not reaching the bank: an index into Runs(), or -1.
    int LastRunOf(std::string_view key) const;
    // The same as the run itself, or null.
    const LocalDateTime* LastSent(std::string_view key) const;

    // Adds the orders of a run, each its entry (SentOrderKey.h: "payee;key"),
    // and the bank file it went to; those sent before are there again with this run.
    void Add(const LocalDateTime& run, const std::vector<std::string>& entries, const std::string& bankFile = {});
    // Marks orders of a run (their keys; none: every one) as not having reached the bank.
    void MarkNotReached(const LocalDateTime& markedAt, const LocalDateTime& run, const std::vector<std::string>& keys);
    // The journal's text as it is written: its head, the marks, then each
    // run's line before its orders, an order a line.
    std::string Text() const;

private:
    struct Slot {
        std::uint32_t key = 0;  // 1 + where its key begins (kAddedKey: in addedKeys_); 0: free
        std::uint32_t run = 0;  // its last run
    };
    static constexpr std::uint32_t kAddedKey = 0x80000000u;

    static SentJournal FromText(ByteBuffer text);
    // Indexes every order of the text and of Add that is not marked; late:
    // a mark came after orders, so that they were indexed before it was known.
    void IndexOrders(bool& late);
    void TakeMark(NotReachedMark mark);
    // The keys marked of the run at that moment; null: none. Every key where all of them are.
    struct RunMarks {
        bool every = false;
        std::unordered_set<std::string> keys;
    };
    const RunMarks* MarksOf(std::int64_t moment) const;
    int RunIndex(const LocalDateTime& run);
    std::string_view KeyAt(std::uint32_t where) const;
    bool KeyIs(std::uint32_t where, std::string_view key) const;
    void MakeRoom(std::size_t entries);
    void Index(std::uint32_t where, std::string_view key, std::uint64_t hash, int run);

    State state_ = State::Missing;
    int version_ = kSentJournalVersion;
    std::string problemStep_;
    std::string problem_;
    int damagedLines_ = 0;
    FileStamp stamp_;
    ByteBuffer text_;            // the file as read
    std::string addedKeys_;      // the keys of Add, each ended by a line end
    struct Added {
        std::uint32_t where;  // where its key begins
        int run;
        std::string payee;
    };
    std::vector<Added> added_;
    std::unordered_map<std::int64_t, std::string> bankFiles_;  // by the run's moment
    std::vector<NotReachedMark> notReached_;
    std::unordered_map<std::int64_t, RunMarks> marksByRun_;  // by the run's moment
    int entryCount_ = 0;
    std::vector<LocalDateTime> runs_;
    std::vector<std::int64_t> runMoments_;  // of each run, to compare them as numbers
    std::int64_t latestMoment_ = -1;        // of the latest run: a later one is new without a look-up
    std::unordered_map<std::int64_t, int> runOfMoment_;  // made only for runs that come out of order
    std::vector<Slot> slots_;  // open addressing by the key's hash
    std::size_t used_ = 0;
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

// One line of a journal's text that reads, as ForEachSentJournalLine gives it.
struct SentJournalLine {
    enum class Kind { Order, Run, NotReached };
    Kind kind;
    LocalDateTime run;           // the run's day and time, of every kind of line
    std::string_view payee;      // Order: its payee ("" in version 1)
    std::string_view key;        // Order: its key; NotReached: the one order marked, "" for every order of the run
    std::string_view bankFile;   // Run: the bank file the run went to
    LocalDateTime markedAt;      // NotReached: when the mark was made
    std::string_view line;       // the line as it is, without its line end
};

// Goes through the lines of a journal's text whose form is understood, in
// the order of the file, giving each that reads, and returns how many lines
// were damaged.
int ForEachSentJournalLine(std::string_view text, const std::function<void(const SentJournalLine& line)>& each);

// The version of the form a text understood is in (SentJournalFormProblem
// finds nothing): 1 or 2; the program's own for an empty text.
int SentJournalVersionOf(std::string_view text);

// The first two lines of a journal of the program's version, with their line ends.
const std::string& SentJournalHead();
// The same of a version the program reads (1 or 2).
const std::string& SentJournalHeadOfVersion(int version);

// The lines the program writes, without their line ends: an order's, a run's and a mark's.
std::string SentOrderLine(const LocalDateTime& run, std::string_view payee, std::string_view key);
std::string SentRunLine(const LocalDateTime& run, std::string_view bankFile);
std::string NotReachedLine(const NotReachedMark& mark);
// The length of an order's line as the program writes it, its line end included.
std::size_t SentOrderLineBytes(std::string_view payee, std::string_view key);

// Whether a run on that day is too old to be kept by a journal written on today.
bool IsTooOldToKeep(const LocalDateTime& run, const LocalDateTime& today);

// What the window tells of a journal it could not read, or read with damaged
// lines ("" when there is nothing to tell), naming the file at path.
std::string SentJournalProblemMessage(const std::string& path, const SentJournal& journal);

// A run's time as the journal writes it, "20.12.2026 10:15:02".
std::string SentRunText(const LocalDateTime& run);
// A run's day and time as the program's messages name it, whatever the
// user's formats: "20.12.2026 в 10:15:02", or without its seconds
// "20.12.2026 в 10:15".
std::string RunNamed(const LocalDateTime& run, bool withSeconds = true);
