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
#include <tuple>

namespace {

const char* const kFormName = "Kestrin Export: журнал выгруженных для банка поручений, версия ";
const char* const kFormVersion = "1";
const char* const kColumns = "Выгружено;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя";
constexpr char kLineEnd[] = "\r\n";
constexpr std::size_t kRunTextLength = 19;  // dd.mm.yyyy hh:mm:ss

const std::string& FormName() {
    static const std::string text = Win1251(kFormName);
    return text;
}

const std::string& FirstLine() {
    static const std::string text = FormName() + kFormVersion;
    return text;
}

const std::string& ColumnsLine() {
    static const std::string text = Win1251(kColumns);
    return text;
}

auto Moment(const LocalDateTime& t) { return std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second); }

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

// A line of an order: its run, then the six values of its key.
bool ReadEntry(std::string_view line, LocalDateTime& run, std::string_view& key) {
    const std::size_t cut = line.find(';');
    if (cut == std::string_view::npos || !ReadRunText(line.substr(0, cut), run)) return false;
    key = line.substr(cut + 1);
    return std::count(key.begin(), key.end(), ';') == kSentOrderKeyFields - 1;
}

}  // namespace

std::string SentJournalPath(const std::string& programDir) { return ProgramFile(programDir, {kSentJournalFileName}); }

std::string SentRunText(const LocalDateTime& run) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", run.day, run.month, run.year, run.hour,
                  run.minute, run.second);
    return text;
}

const std::string& SentJournalHead() {
    static const std::string head = FirstLine() + kLineEnd + ColumnsLine() + kLineEnd;
    return head;
}

std::string SentJournalFormProblem(std::string_view text) {
    if (text.empty()) return {};
    std::string_view line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == FirstLine()) return {};
    if (line.substr(0, FormName().size()) == FormName())
        return Win1251("он записан другой версией программы (") + std::string(line) +
               Win1251("), которой эта версия не понимает");
    return Win1251("это не журнал экспортированных поручений: его первая строка не «") + FirstLine() + Win1251("»");
}

int ForEachSentOrderLine(std::string_view text,
                         const std::function<void(const LocalDateTime& run, std::string_view key,
                                                  std::string_view line)>& order) {
    int damaged = 0;
    std::size_t number = 0;
    for (std::size_t at = 0; at < text.size(); ++number) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (number == 0 || line.empty() || (number == 1 && line == ColumnsLine())) continue;
        LocalDateTime run;
        std::string_view key;
        if (ReadEntry(line, run, key))
            order(run, key, line);
        else
            ++damaged;
    }
    return damaged;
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
    } catch (const std::exception& error) {
        read.problem = LowerFirstLetter(FailureTextOf(error).statement);
    }
    StampOf(path, read.stamp);
    return read;
}

SentJournal SentJournal::FromText(ByteBuffer text) {
    SentJournal journal;
    journal.problem_ = SentJournalFormProblem(text.view());
    if (!journal.problem_.empty()) {
        journal.state_ = State::NotUnderstood;
        return journal;
    }
    journal.state_ = State::Read;
    journal.text_ = std::move(text);
    journal.lastRun_.reserve(journal.text_.size() / 96);  // about the length of a line
    journal.damagedLines_ =
        ForEachSentOrderLine(journal.text_.view(), [&](const LocalDateTime& run, std::string_view key, std::string_view) {
            journal.entries_.push_back(SentEntry{journal.RunIndex(run), key});
            journal.Index(journal.entries_.back());
        });
    return journal;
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
    }
    journal.stamp_ = read.stamp;
    return journal;
}

int SentJournal::RunIndex(const LocalDateTime& run) {
    // The orders of a run come together: the last run is the one most often looked for.
    for (std::size_t i = runs_.size(); i-- > 0;)
        if (Moment(runs_[i]) == Moment(run)) return static_cast<int>(i);
    LocalDateTime kept = run;
    kept.millisecond = 0;
    runs_.push_back(kept);
    return static_cast<int>(runs_.size() - 1);
}

void SentJournal::Index(const SentEntry& entry) {
    auto [known, added] = lastRun_.emplace(entry.key, entry.run);
    if (!added && Moment(runs_[static_cast<std::size_t>(entry.run)]) > Moment(runs_[static_cast<std::size_t>(known->second)]))
        known->second = entry.run;
}

int SentJournal::LastRunOf(std::string_view key) const {
    const auto found = lastRun_.find(key);
    return found == lastRun_.end() ? -1 : found->second;
}

const LocalDateTime* SentJournal::LastSent(std::string_view key) const {
    const int run = LastRunOf(key);
    return run < 0 ? nullptr : &runs_[static_cast<std::size_t>(run)];
}

void SentJournal::Add(const LocalDateTime& run, const std::vector<std::string>& keys) {
    const int index = RunIndex(run);
    for (const std::string& key : keys) {
        entries_.push_back(SentEntry{index, addedKeys_.emplace_back(key)});
        Index(entries_.back());
    }
}

std::string SentJournal::Text() const {
    std::vector<std::string> runTexts;
    for (const LocalDateTime& run : runs_) runTexts.push_back(SentRunText(run) + ";");
    std::string text = SentJournalHead();
    text.reserve(text.size() + entries_.size() * 100);
    for (const SentEntry& entry : entries_)
        text.append(runTexts[static_cast<std::size_t>(entry.run)]).append(entry.key).append(kLineEnd);
    return text;
}

std::string SentJournalProblemMessage(const std::string& path, const SentJournal& journal) {
    if (!journal.IsUnderstood())
        return Win1251("Журнал экспортированных поручений «") + path + Win1251("» не прочитан: ") + journal.Problem() +
               Win1251(".\nПрограмма не может проверить, какие документы уже экспортированы раньше, и не допишет "
                       "в этот журнал новые. Исправьте файл или переименуйте его: тогда программа начнет новый "
                       "журнал.");
    const int damaged = journal.DamagedLines();
    if (damaged == 0) return {};
    return Win1251("В журнале экспортированных поручений «") + path + Win1251("» ") +
           Counted(damaged, nouns::kLine, GrammaticalCase::Nominative) +
           Win1251(CountFormOf(damaged) == CountForm::One ? " повреждена и пропущена"
                                                          : " повреждены и пропущены") +
           Win1251(": документы сравнены с остальными строками. При следующей записи журнала поврежденные строки "
                   "будут удалены.");
}
