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
// Lines end in CR LF, or LF; a journal whose first line ends in a CR alone
// (an editor's) has CR line ends throughout. A line that does not read so is
// damaged: one whose key holds a NUL or a stray CR or LF, and the last line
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

// The journal read, with its orders indexed by key. It holds the file's bytes
// and, beside them, one small slot for each order (an offset into the bytes
// and its last run), so that a journal takes little more memory than its
// file; nothing of it changes while it is looked up, so that several threads
// may look up in it at once.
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

    // The runs the journal names, each once, in the order they first appear.
    const std::vector<LocalDateTime>& Runs() const { return runs_; }
    // How many orders it holds (an order sent again counts each time).
    int EntryCount() const { return entryCount_; }
    // Its orders in the order they were sent, each with its run. Made anew at
    // each call from the journal's text: to go through them, not to keep.
    std::vector<SentEntry> Entries() const;
    void ForEachEntry(const std::function<void(int run, std::string_view key)>& entry) const;
    // The last run that sent the order with this key: an index into Runs(), or -1.
    int LastRunOf(std::string_view key) const;
    // The same as the run itself, or null.
    const LocalDateTime* LastSent(std::string_view key) const;

    // Adds the orders of a run; those sent before are there again with this run.
    void Add(const LocalDateTime& run, const std::vector<std::string>& keys);
    // The journal's text as it is written: its head, then an entry a line.
    std::string Text() const;

private:
    struct Slot {
        std::uint32_t key = 0;  // 1 + where its key begins (kAddedKey: in addedKeys_); 0: free
        std::uint32_t run = 0;  // its last run
    };
    static constexpr std::uint32_t kAddedKey = 0x80000000u;

    static SentJournal FromText(ByteBuffer text);
    int RunIndex(const LocalDateTime& run);
    std::string_view KeyAt(std::uint32_t where) const;
    bool KeyIs(std::uint32_t where, std::string_view key) const;
    void MakeRoom(std::size_t entries);
    void Index(std::uint32_t where, std::string_view key, std::uint64_t hash, int run);

    State state_ = State::Missing;
    std::string problemStep_;
    std::string problem_;
    int damagedLines_ = 0;
    FileStamp stamp_;
    ByteBuffer text_;            // the file as read
    std::string addedKeys_;      // the keys of Add, each ended by a line end
    std::vector<std::pair<std::uint32_t, int>> added_;  // where each added key begins, and its run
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

// Goes through the orders of a journal's text whose form is understood: gives
// each order's line (without its line end) with its run and key, in the
// order of the file, and returns how many lines were damaged.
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
