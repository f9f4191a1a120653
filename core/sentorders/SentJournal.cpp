#include "core/sentorders/SentJournal.h"

#include "core/base/Cp1251.h"
#include "core/base/FailureTexts.h"
#include "core/base/NumberAgreement.h"
#include "core/base/NumberText.h"
#include "core/base/ProgramFiles.h"
#include "core/checks/CalendarDate.h"
#include "core/checks/Digits.h"
#include "core/sentorders/SentOrderKey.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

const char* const kFormName = "Kestrin Export: журнал выгруженных для банка поручений, версия ";
// The columns of an order's line, in each version.
const char* const kColumnsOfVersion1 = "Выгружено;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя";
const char* const kColumns =
    "Выгружено;Получатель;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя";
// What begins a run's line and a mark's.
const char* const kRunLead = "Экспорт;";
const char* const kNotReachedLead = "Не дошло до банка;";
constexpr char kLineEnd[] = "\r\n";
constexpr std::size_t kRunTextLength = 19;  // dd.mm.yyyy hh:mm:ss

const std::string& FormName() {
    static const std::string text = Win1251(kFormName);
    return text;
}

const std::string& FirstLine(int version) {
    static const std::string first = FormName() + "1", second = FormName() + "2";
    return version == 1 ? first : second;
}

const std::string& ColumnsLine(int version) {
    static const std::string first = Win1251(kColumnsOfVersion1), second = Win1251(kColumns);
    return version == 1 ? first : second;
}

const std::string& RunLead() {
    static const std::string text = Win1251(kRunLead);
    return text;
}

const std::string& NotReachedLead() {
    static const std::string text = Win1251(kNotReachedLead);
    return text;
}

std::int64_t MomentOf(const LocalDateTime& t) { return SentRunMoment(t); }

int Number(std::string_view digits) { return static_cast<int>(DigitsValue(digits)); }

// "20.12.2026 10:15:02": a real day and a time of day.
bool ReadRunText(std::string_view text, LocalDateTime& run) {
    if (text.size() != kRunTextLength || text[2] != '.' || text[5] != '.' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return false;
    const std::string_view parts[] = {text.substr(0, 2),  text.substr(3, 2),  text.substr(6, 4),
                                      text.substr(11, 2), text.substr(14, 2), text.substr(17, 2)};
    for (const std::string_view part : parts)
        if (!AllDigits(part)) return false;
    run = LocalDateTime{Number(parts[2]), Number(parts[1]), Number(parts[0]),
                        Number(parts[3]), Number(parts[4]), Number(parts[5]), 0};
    return IsRealDate(CalendarDate{run.year, run.month, run.day}) && run.hour < 24 && run.minute < 60 &&
           run.second < 60;
}

bool Holds(std::string_view text, char c) {
    return !text.empty() && std::memchr(text.data(), c, text.size()) != nullptr;
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
constexpr std::uint64_t kLowSeven = 0x7F7F7F7F7F7F7F7Full;

// The high bit of each byte of word that is c, and of no other.
std::uint64_t BytesThatAre(std::uint64_t word, unsigned char c) {
    const std::uint64_t differs = word ^ (kEveryByte * c);
    return ~(((differs & kLowSeven) + kLowSeven) | differs | kLowSeven);
}

// A key's hash, eight bytes at a time, and on the way whether it reads as
// one: six values, with nothing in them that no order's value holds (a NUL,
// or a line end other than the journal's own: what is left of a line that
// was broken or run together with another).
bool HashKey(std::string_view key, char strayLineEnd, std::uint64_t& hash) {
    std::uint64_t mixed = 0x9E3779B97F4A7C15ull ^ key.size();
    int cuts = 0;
    std::uint64_t foreign = 0;
    const char* at = key.data();
    std::size_t left = key.size();
    for (; left >= 8; at += 8, left -= 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        mixed = (mixed ^ word) * 0xBF58476D1CE4E5B9ull;
        mixed ^= mixed >> 29;
        cuts += static_cast<int>(((BytesThatAre(word, ';') >> 7) * kEveryByte) >> 56);  // one bit a byte, added up
        foreign |= BytesThatAre(word, 0) | BytesThatAre(word, static_cast<unsigned char>(strayLineEnd));
    }
    for (std::size_t i = 0; i < left; ++i) {
        cuts += at[i] == ';';
        foreign |= at[i] == '\0' || at[i] == strayLineEnd;
    }
    std::uint64_t word = 0;
    std::memcpy(&word, at, left);
    mixed = (mixed ^ word) * 0x94D049BB133111EBull;
    mixed ^= mixed >> 32;
    mixed *= 0xBF58476D1CE4E5B9ull;
    hash = mixed ^ (mixed >> 29);
    return foreign == 0 && cuts == kSentOrderKeyFields - 1;
}

// The hash alone, for a key looked up.
std::uint64_t KeyHash(std::string_view key) {
    std::uint64_t hash;
    HashKey(key, '\r', hash);
    return hash;
}

// The character that ends the lines of a journal's text: LF (a CR before it
// is part of the line end), or a CR where the first line ends in a CR alone.
char LineEndOf(std::string_view text) {
    const std::size_t first = text.find_first_of("\r\n");
    if (first != std::string_view::npos && text[first] == '\r' && (first + 1 == text.size() || text[first + 1] != '\n'))
        return '\r';
    return '\n';
}

bool HoldsForeign(std::string_view text, char strayLineEnd) {
    return Holds(text, '\0') || Holds(text, strayLineEnd);
}

bool StartsWith(std::string_view text, std::string_view lead) { return text.substr(0, lead.size()) == lead; }

// The lines of a journal's text, each given to the one of three callables
// for its kind where it reads: order(run, newRun, payee, key, hash, line),
// newRun where its run's text is not that of the order given before;
// runLine(run, bankFile, line); mark(markedAt, run, key, line). Returns the
// damaged lines.
template <class Order, class RunLine, class Mark>
int ScanJournalLines(std::string_view text, Order&& order, RunLine&& runLine, Mark&& mark) {
    const int version = SentJournalVersionOf(text);
    const std::string& columns = ColumnsLine(version);
    const char lineEnd = LineEndOf(text);
    const char stray = lineEnd == '\n' ? '\r' : '\n';
    int damaged = 0;
    std::string_view lastRunText, givenRunText;  // of the line before, and of the order given before
    LocalDateTime run;
    bool lastRunReads = false;
    const char* const begin = text.data();
    const std::size_t size = text.size();
    // A run's line or a mark: a lead, then times at the given places of the rest.
    const auto readTime = [](std::string_view rest, std::size_t at, LocalDateTime& time) {
        return rest.size() >= at + kRunTextLength && ReadRunText(rest.substr(at, kRunTextLength), time);
    };
    for (std::size_t at = 0, number = 0; at < size; ++number) {
        const void* found = std::memchr(begin + at, lineEnd, size - at);
        const std::size_t end = found ? static_cast<std::size_t>(static_cast<const char*>(found) - begin) : size;
        std::string_view line(begin + at, end - at);
        at = end + 1;
        if (lineEnd == '\n' && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (number == 0 || line.empty() || (number == 1 && line == columns)) continue;
        // The file ends inside its last line: it was cut short, whatever is left of it.
        if (!found) {
            ++damaged;
            continue;
        }
        if (IsDigit(line[0])) {
            if (line.size() <= kRunTextLength || line[kRunTextLength] != ';') {
                ++damaged;
                continue;
            }
            const std::string_view runText = line.substr(0, kRunTextLength);
            if (runText != lastRunText) {
                lastRunText = runText;
                lastRunReads = ReadRunText(runText, run);
            }
            std::string_view payee, key = line.substr(kRunTextLength + 1);
            if (version >= 2) {
                const std::size_t cut = key.find(';');
                if (cut == std::string_view::npos) {
                    ++damaged;
                    continue;
                }
                payee = key.substr(0, cut);
                key.remove_prefix(cut + 1);
            }
            std::uint64_t hash;
            if (!lastRunReads || !HashKey(key, stray, hash) || HoldsForeign(payee, stray)) {
                ++damaged;
                continue;
            }
            const bool newRun = runText != givenRunText;
            givenRunText = runText;
            order(run, newRun, payee, key, hash, line);
            continue;
        }
        // A run's line: "Экспорт;20.12.2026 10:15:02;bank file".
        LocalDateTime when, markedAt;
        if (version >= 2 && StartsWith(line, RunLead())) {
            const std::string_view rest = line.substr(RunLead().size());
            if (readTime(rest, 0, when) && rest.size() > kRunTextLength && rest[kRunTextLength] == ';' &&
                !HoldsForeign(rest, stray)) {
                runLine(when, rest.substr(kRunTextLength + 1), line);
                continue;
            }
        }
        // A mark: "Не дошло до банка;marked at;run" and the key of one order, or nothing more for all of them.
        if (version >= 2 && StartsWith(line, NotReachedLead())) {
            const std::string_view rest = line.substr(NotReachedLead().size());
            constexpr std::size_t kRunAt = kRunTextLength + 1, kKeyAt = kRunAt + kRunTextLength + 1;
            std::uint64_t hash;
            if (readTime(rest, kRunAt, when) && readTime(rest, 0, markedAt) && rest[kRunTextLength] == ';') {
                if (rest.size() == kKeyAt - 1) {
                    mark(markedAt, when, std::string_view(), line);
                    continue;
                }
                if (rest[kKeyAt - 1] == ';' && HashKey(rest.substr(kKeyAt), stray, hash)) {
                    mark(markedAt, when, rest.substr(kKeyAt), line);
                    continue;
                }
            }
        }
        ++damaged;
    }
    return damaged;
}

// Lines in a text: at most one more than its line ends.
std::size_t LinesIn(std::string_view text) {
    const char lineEnd = LineEndOf(text);
    std::size_t lines = 1;
    for (const char* at = text.data(), *end = at + text.size();
         (at = static_cast<const char*>(std::memchr(at, lineEnd, static_cast<std::size_t>(end - at)))) != nullptr;
         ++at)
        ++lines;
    return lines;
}

// A run's place in the slots' second word: the run in the low 24 bits, 8 bits of the key's hash above.
constexpr std::uint32_t kRunBits = 24;
constexpr std::uint32_t kRunMask = (1u << kRunBits) - 1;
std::uint32_t HashTag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash & 0xFF) << kRunBits; }

// Slots a journal of that many orders is given: a look-up of a key that is
// not there then meets a free slot after a few others.
std::size_t SlotsFor(std::size_t entries) { return entries + entries / 2 + 16; }

// Where a hash begins its search among count slots (taken from its high bits).
std::size_t FirstSlot(std::uint64_t hash, std::size_t count) {
    return static_cast<std::size_t>((static_cast<unsigned __int128>(hash) * count) >> 64);
}

// A bad first line as a message quotes it: its start only, controls as "?".
std::string QuotedStart(std::string_view line) {
    constexpr std::size_t kQuoted = 80;
    std::string quoted(line.substr(0, kQuoted));
    for (char& c : quoted)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    if (line.size() > kQuoted) quoted += Win1251("…");
    return quoted;
}

}  // namespace

std::string SentJournalPath(const std::string& programDir) { return ProgramFile(programDir, {kSentJournalFileName}); }

std::string SentRunText(const LocalDateTime& run) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", run.day, run.month, run.year, run.hour,
                  run.minute, run.second);
    return text;
}

std::string RunNamed(const LocalDateTime& run, bool withSeconds) {
    const std::string text = SentRunText(run);  // "20.12.2026 10:15:02"
    return text.substr(0, 10) + Win1251(" в ") + text.substr(11, withSeconds ? 8 : 5);
}

std::int64_t SentRunMoment(const LocalDateTime& t) {
    return ((((t.year * 13LL + t.month) * 32 + t.day) * 24 + t.hour) * 60 + t.minute) * 60 + t.second;
}

const std::string& SentJournalHeadOfVersion(int version) {
    static const std::string first = FirstLine(1) + kLineEnd + ColumnsLine(1) + kLineEnd;
    static const std::string second = FirstLine(2) + kLineEnd + ColumnsLine(2) + kLineEnd;
    return version == 1 ? first : second;
}

const std::string& SentJournalHead() { return SentJournalHeadOfVersion(kSentJournalVersion); }

int SentJournalVersionOf(std::string_view text) {
    return text.substr(0, text.find_first_of("\r\n")) == FirstLine(1) ? 1 : kSentJournalVersion;
}

std::string SentJournalFormProblem(std::string_view text) {
    if (text.empty()) return {};
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    if (line == FirstLine(1) || line == FirstLine(2)) return {};
    if (line.substr(0, FormName().size()) == FormName())
        return Win1251("он записан другой версией программы (") + QuotedStart(line) +
               Win1251("), которой эта версия не понимает");
    return Win1251("это не журнал экспортированных поручений: его первая строка не «") +
           FirstLine(kSentJournalVersion) + Win1251("»");
}

int ForEachSentJournalLine(std::string_view text, const std::function<void(const SentJournalLine& line)>& each) {
    SentJournalLine given{};
    return ScanJournalLines(
        text,
        [&](const LocalDateTime& run, bool, std::string_view payee, std::string_view key, std::uint64_t,
            std::string_view line) {
            given = SentJournalLine{SentJournalLine::Kind::Order, run, payee, key, {}, {}, line};
            each(given);
        },
        [&](const LocalDateTime& run, std::string_view bankFile, std::string_view line) {
            given = SentJournalLine{SentJournalLine::Kind::Run, run, {}, {}, bankFile, {}, line};
            each(given);
        },
        [&](const LocalDateTime& markedAt, const LocalDateTime& run, std::string_view key, std::string_view line) {
            given = SentJournalLine{SentJournalLine::Kind::NotReached, run, {}, key, {}, markedAt, line};
            each(given);
        });
}

std::string SentOrderLine(const LocalDateTime& run, std::string_view payee, std::string_view key) {
    std::string line = SentRunText(run);
    line.reserve(line.size() + payee.size() + key.size() + 2);
    return line.append(";").append(payee).append(";").append(key);
}

std::size_t SentOrderLineBytes(std::string_view payee, std::string_view key) {
    return kRunTextLength + 1 + payee.size() + 1 + key.size() + 2;
}

std::string SentRunLine(const LocalDateTime& run, std::string_view bankFile) {
    std::string line = RunLead() + SentRunText(run) + ";";
    // A path holds no line end or NUL that the journal could keep: such a byte is shown as "?".
    for (const char c : bankFile) line += c == '\r' || c == '\n' || c == '\0' ? '?' : c;
    return line;
}

std::string NotReachedLine(const NotReachedMark& mark) {
    std::string line = NotReachedLead() + SentRunText(mark.markedAt) + ";" + SentRunText(mark.run);
    if (!mark.key.empty()) line += ";" + mark.key;
    return line;
}

bool IsTooOldToKeep(const LocalDateTime& run, const LocalDateTime& today) {
    // A run dated after today (the clock was put back) is kept: it is no older than today's.
    return DayNumber(CalendarDate{today.year, today.month, today.day}) -
               DayNumber(CalendarDate{run.year, run.month, run.day}) >=
           kSentJournalDays;
}

SentJournalBytes ReadSentJournalBytes(const std::string& path) {
    SentJournalBytes read;
    // Windows will not open a folder at all: it is told as a folder on either system.
    if (DirectoryExists(path)) {
        read.problem = Win1251("это не файл, а папка или устройство");
        StampOf(path, read.stamp);
        return read;
    }
    try {
        StampedContents contents = ReadRegularFile(path, kMaxSentJournalBytes);
        read.bytes = std::move(contents.bytes);
        read.stamp = contents.stamp;
        return read;
    } catch (const NotRegularFileError&) {
        read.problem = Win1251("это не файл, а папка или устройство");
    } catch (const FileTooLargeError& error) {
        read.problem = Win1251("он слишком велик (") + CountText(static_cast<long long>(error.Size() >> 20)) +
                       Win1251(" МБ), журнал за 400 дней не бывает больше 256 МБ");
    } catch (const FileError& error) {
        if (!FileExists(path) && !DirectoryExists(path)) {
            read.missing = true;
            return read;
        }
        read.problem = FailureReason(error, FileUse::Reading);  // said after "не прочитан: "
        if (error.Fault() == FileFault::InUse)
            read.problemStep = FileFailureText(ProgramFile::SentJournal, FileUse::Reading, error).nextStep;
    } catch (const std::exception& error) {
        read.problem = LowerFirstLetter(FailureTextOf(error).statement);
    }
    StampOf(path, read.stamp);
    return read;
}

SentJournal SentJournal::FromText(ByteBuffer text) {
    SentJournal journal;
    journal.problem_ = SentJournalFormProblem(text.view());
    // A slot keeps where its key begins in 31 bits; no journal the program reads comes near that.
    if (journal.problem_.empty() && text.size() >= kAddedKey)
        journal.problem_ =
            Win1251("он слишком велик (") + CountText(static_cast<long long>(text.size() >> 20)) + Win1251(" МБ)");
    if (!journal.problem_.empty()) {
        journal.state_ = State::NotUnderstood;
        return journal;
    }
    journal.state_ = State::Read;
    journal.version_ = SentJournalVersionOf(text.view());
    journal.text_ = std::move(text);
    journal.MakeRoom(LinesIn(journal.text_.view()));
    bool late = false;
    journal.IndexOrders(late);
    // The program writes the marks first; a journal written otherwise is indexed again, now that all are known.
    if (late) {
        journal.slots_.assign(journal.slots_.size(), Slot{});
        journal.used_ = 0;
        journal.IndexOrders(late);
    }
    return journal;
}

void SentJournal::TakeMark(NotReachedMark mark) {
    RunMarks& marks = marksByRun_[MomentOf(mark.run)];
    if (mark.key.empty())
        marks.every = true;
    else
        marks.keys.insert(mark.key);
    notReached_.push_back(std::move(mark));
}

const SentJournal::RunMarks* SentJournal::MarksOf(std::int64_t moment) const {
    const auto marks = marksByRun_.find(moment);
    return marks == marksByRun_.end() ? nullptr : &marks->second;
}

bool SentJournal::IsNotReached(int run, std::string_view key) const {
    if (run < 0 || static_cast<std::size_t>(run) >= runMoments_.size()) return false;
    const RunMarks* marks = MarksOf(runMoments_[static_cast<std::size_t>(run)]);
    return marks && (marks->every || marks->keys.count(std::string(key)) > 0);
}

void SentJournal::IndexOrders(bool& late) {
    const bool again = late;  // the marks are known already: only the orders are indexed
    late = false;
    const std::string_view view = text_.view();
    // The slots of a large journal lie far apart in memory: each line's slot
    // is asked for ahead, while the lines after it are read, and the line is
    // indexed a few lines later, once its slot is at hand.
    struct Pending {
        std::uint32_t where;
        std::string_view key;
        std::uint64_t hash;
        int run;
    };
    constexpr std::size_t kAhead = 16;
    Pending pending[kAhead];
    std::size_t count = 0, indexed = 0;
    int run = -1;
    const RunMarks* marks = nullptr;  // of the run of the order before
    bool anyOrder = false;
    const int damaged = ScanJournalLines(
        view,
        [&](const LocalDateTime& sent, bool newRun, std::string_view, std::string_view key, std::uint64_t hash,
            std::string_view) {
            anyOrder = true;
            ++count;
            if (newRun) {
                run = RunIndex(sent);
                marks = MarksOf(runMoments_[static_cast<std::size_t>(run)]);
            }
            // An order marked as not having reached the bank is not sent: no look-up finds it.
            if (marks && (marks->every || marks->keys.count(std::string(key)) > 0)) return;
            Pending& next = pending[indexed % kAhead];
            if (indexed >= kAhead) Index(next.where, next.key, next.hash, next.run);
            next = Pending{static_cast<std::uint32_t>(key.data() - view.data()) + 1, key, hash, run};
            __builtin_prefetch(&slots_[FirstSlot(next.hash, slots_.size())], 1);
            ++indexed;
        },
        [&](const LocalDateTime& sent, std::string_view bankFile, std::string_view) {
            if (!again) bankFiles_[MomentOf(sent)] = std::string(bankFile);
        },
        [&](const LocalDateTime& markedAt, const LocalDateTime& sent, std::string_view key, std::string_view) {
            if (again) return;
            late = late || anyOrder;
            TakeMark(NotReachedMark{markedAt, sent, std::string(key)});
            if (run >= 0) marks = MarksOf(runMoments_[static_cast<std::size_t>(run)]);
        });
    for (std::size_t i = indexed > kAhead ? indexed - kAhead : 0; i < indexed; ++i) {
        const Pending& left = pending[i % kAhead];
        Index(left.where, left.key, left.hash, left.run);
    }
    if (again) return;
    damagedLines_ = damaged;
    entryCount_ = static_cast<int>(count);
}

SentJournal SentJournal::Parse(std::string_view text) { return FromText(ByteBuffer(text)); }

SentJournal SentJournal::Read(const std::string& path) {
    SentJournalBytes read = ReadSentJournalBytes(path);
    if (read.missing) return SentJournal();
    SentJournal journal;
    if (read.problem.empty()) journal = FromText(std::move(read.bytes));
    else {
        journal.state_ = State::NotUnderstood;
        journal.problem_ = std::move(read.problem);
        journal.problemStep_ = std::move(read.problemStep);
    }
    journal.stamp_ = read.stamp;
    return journal;
}

int SentJournal::RunIndex(const LocalDateTime& run) {
    const std::int64_t moment = MomentOf(run);
    // A journal is written in the order of its runs: a run later than the latest is a new one.
    if (!runMoments_.empty() && moment == runMoments_.back()) return static_cast<int>(runs_.size() - 1);
    if (moment <= latestMoment_) {
        if (runOfMoment_.empty())
            for (std::size_t i = 0; i < runMoments_.size(); ++i) runOfMoment_.emplace(runMoments_[i], static_cast<int>(i));
        const auto known = runOfMoment_.find(moment);
        if (known != runOfMoment_.end()) return known->second;
    }
    if (runs_.size() > kRunMask) throw std::length_error("the journal names too many runs");
    LocalDateTime kept = run;
    kept.millisecond = 0;
    runs_.push_back(kept);
    runMoments_.push_back(moment);
    latestMoment_ = std::max(latestMoment_, moment);
    const int index = static_cast<int>(runs_.size() - 1);
    if (!runOfMoment_.empty()) runOfMoment_.emplace(moment, index);
    return index;
}

std::string SentJournal::BankFileOf(int run) const {
    if (run < 0 || static_cast<std::size_t>(run) >= runMoments_.size()) return {};
    const auto named = bankFiles_.find(runMoments_[static_cast<std::size_t>(run)]);
    return named == bankFiles_.end() ? std::string() : named->second;
}

std::string_view SentJournal::KeyAt(std::uint32_t where) const {
    const std::string_view source = where & kAddedKey ? std::string_view(addedKeys_) : text_.view();
    const std::size_t begin = (where & ~kAddedKey) - 1;
    const std::size_t end = source.find_first_of("\r\n", begin);
    return source.substr(begin, (end == std::string_view::npos ? source.size() : end) - begin);
}

bool SentJournal::KeyIs(std::uint32_t where, std::string_view key) const {
    const std::string_view source = where & kAddedKey ? std::string_view(addedKeys_) : text_.view();
    const std::size_t begin = (where & ~kAddedKey) - 1;
    if (begin + key.size() > source.size() || std::memcmp(source.data() + begin, key.data(), key.size()) != 0)
        return false;
    // The key ends where its line does.
    const std::size_t after = begin + key.size();
    return after == source.size() || source[after] == '\r' || source[after] == '\n';
}

void SentJournal::MakeRoom(std::size_t entries) {
    const std::size_t wanted = SlotsFor(entries);
    if (wanted <= slots_.size()) return;
    std::vector<Slot> old = std::move(slots_);
    // A journal read gets the slots its lines need; one added to, room for more before the next move.
    slots_.assign(old.empty() ? wanted : wanted + wanted / 2, Slot{});
    used_ = 0;
    for (const Slot& slot : old) {
        if (slot.key == 0) continue;
        const std::string_view key = KeyAt(slot.key);
        const std::uint64_t hash = KeyHash(key);
        std::size_t i = FirstSlot(hash, slots_.size());
        while (slots_[i].key != 0)
            if (++i == slots_.size()) i = 0;
        slots_[i] = slot;
        ++used_;
    }
}

void SentJournal::Index(std::uint32_t where, std::string_view key, std::uint64_t hash, int run) {
    const std::uint32_t tag = HashTag(hash);
    for (std::size_t i = FirstSlot(hash, slots_.size());;) {
        Slot& slot = slots_[i];
        if (slot.key == 0) {
            slot = Slot{where, static_cast<std::uint32_t>(run) | tag};
            ++used_;
            return;
        }
        if ((slot.run & ~kRunMask) == tag && KeyIs(slot.key, key)) {
            // The order sent again: the later of its runs is its last.
            if (runMoments_[static_cast<std::size_t>(run)] > runMoments_[slot.run & kRunMask])
                slot.run = static_cast<std::uint32_t>(run) | tag;
            return;
        }
        if (++i == slots_.size()) i = 0;
    }
}

int SentJournal::LastRunOf(std::string_view key) const {
    // No key of a journal line holds a line end: such a key is none of them.
    if (slots_.empty() || Holds(key, '\r') || Holds(key, '\n')) return -1;
    const std::uint64_t hash = KeyHash(key);
    const std::uint32_t tag = HashTag(hash);
    for (std::size_t i = FirstSlot(hash, slots_.size());;) {
        const Slot& slot = slots_[i];
        if (slot.key == 0) return -1;
        if ((slot.run & ~kRunMask) == tag && KeyIs(slot.key, key)) return static_cast<int>(slot.run & kRunMask);
        if (++i == slots_.size()) i = 0;
    }
}

const LocalDateTime* SentJournal::LastSent(std::string_view key) const {
    const int run = LastRunOf(key);
    return run < 0 ? nullptr : &runs_[static_cast<std::size_t>(run)];
}

void SentJournal::Add(const LocalDateTime& run, const std::vector<std::string>& entries, const std::string& bankFile) {
    const int index = RunIndex(run);
    if (!bankFile.empty()) bankFiles_[MomentOf(run)] = bankFile;
    MakeRoom(static_cast<std::size_t>(entryCount_) + entries.size());
    const RunMarks* marks = MarksOf(MomentOf(run));
    for (const std::string& entry : entries) {
        const std::string_view key = KeyOfEntry(entry);
        const std::size_t offset = addedKeys_.size();
        if (offset + key.size() + 2 >= kAddedKey) throw std::length_error("too many orders added to the journal");
        addedKeys_.append(key).append(kLineEnd);
        const std::uint32_t where = (static_cast<std::uint32_t>(offset) + 1) | kAddedKey;
        added_.push_back(Added{where, index, std::string(PayeeOfEntry(entry))});
        if (!marks || !(marks->every || marks->keys.count(std::string(key)) > 0)) Index(where, key, KeyHash(key), index);
        ++entryCount_;
    }
}

void SentJournal::MarkNotReached(const LocalDateTime& markedAt, const LocalDateTime& run,
                                 const std::vector<std::string>& keys) {
    if (keys.empty()) TakeMark(NotReachedMark{markedAt, run, {}});
    for (const std::string& key : keys) TakeMark(NotReachedMark{markedAt, run, key});
    // The index is made again without the orders marked.
    slots_.assign(slots_.size(), Slot{});
    used_ = 0;
    bool again = true;
    if (!text_.empty()) IndexOrders(again);
    for (const Added& added : added_) {
        const std::string_view key = KeyAt(added.where);
        if (!IsNotReached(added.run, key)) Index(added.where, key, KeyHash(key), added.run);
    }
}

void SentJournal::ForEachEntry(const std::function<void(const SentEntry& entry)>& entry) const {
    // The runs come in the order they were first met, as they were indexed: each is
    // the one after the last, or one met before.
    std::unordered_map<std::int64_t, int> runOfMoment;
    int run = -1;
    ScanJournalLines(
        text_.view(),
        [&](const LocalDateTime& sent, bool newRun, std::string_view payee, std::string_view key, std::uint64_t,
            std::string_view) {
            if (newRun) {
                const std::int64_t moment = MomentOf(sent);
                const std::size_t next = static_cast<std::size_t>(run + 1);
                if (next < runMoments_.size() && runMoments_[next] == moment) {
                    run = static_cast<int>(next);
                } else {
                    if (runOfMoment.empty())
                        for (std::size_t i = 0; i < runMoments_.size(); ++i)
                            runOfMoment.emplace(runMoments_[i], static_cast<int>(i));
                    run = runOfMoment.at(moment);
                }
            }
            entry(SentEntry{run, payee, key, IsNotReached(run, key)});
        },
        [](const LocalDateTime&, std::string_view, std::string_view) {},
        [](const LocalDateTime&, const LocalDateTime&, std::string_view, std::string_view) {});
    for (const Added& added : added_) {
        const std::string_view key = KeyAt(added.where);
        entry(SentEntry{added.run, added.payee, key, IsNotReached(added.run, key)});
    }
}

std::vector<SentEntry> SentJournal::Entries() const {
    std::vector<SentEntry> entries;
    entries.reserve(static_cast<std::size_t>(entryCount_));
    ForEachEntry([&](const SentEntry& entry) { entries.push_back(entry); });
    return entries;
}

std::string SentJournal::Text() const {
    std::string text = SentJournalHead();
    text.reserve(text.size() + text_.size() + addedKeys_.size() + added_.size() * 48);
    for (const NotReachedMark& mark : notReached_) text.append(NotReachedLine(mark)).append(kLineEnd);
    int lastRun = -1;
    ForEachEntry([&](const SentEntry& entry) {
        if (entry.run != lastRun) {
            lastRun = entry.run;
            const std::string bankFile = BankFileOf(entry.run);
            if (!bankFile.empty())
                text.append(SentRunLine(runs_[static_cast<std::size_t>(entry.run)], bankFile)).append(kLineEnd);
        }
        text.append(SentOrderLine(runs_[static_cast<std::size_t>(entry.run)], entry.payee, entry.key))
            .append(kLineEnd);
    });
    return text;
}

std::string SentJournalProblemMessage(const std::string& path, const SentJournal& journal) {
    if (!journal.IsUnderstood()) {
        const std::string what =
            Win1251("Журнал экспортированных поручений «") + path + Win1251("» не прочитан: ") + journal.Problem() +
            Win1251(".\nПрограмма не может проверить, какие документы уже экспортированы раньше, и не допишет "
                    "в этот журнал новые. ");
        // A journal another program holds is read once it is closed there.
        if (!journal.ProblemStep().empty())
            return what + AndThen(journal.ProblemStep(), Win1251("нажмите «Обновить»")) + ".";
        return what + Win1251("Исправьте файл или переименуйте его: тогда программа начнет новый журнал.");
    }
    const int damaged = journal.DamagedLines();
    if (damaged == 0) return {};
    return Win1251("В журнале экспортированных поручений «") + path + Win1251("» ") +
           Counted(damaged, nouns::kLine, GrammaticalCase::Nominative) +
           Win1251(CountFormOf(damaged) == CountForm::One ? " повреждена и пропущена"
                                                          : " повреждены и пропущены") +
           Win1251(": документы сравнены с остальными строками. При следующей записи журнала поврежденные строки "
                   "будут удалены.");
}
