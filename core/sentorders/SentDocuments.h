#pragma once
// Which documents of a load the journal says were sent before, with the last
// run that sent each; what the window tells of them (the mark's text, the
// summary); the question before a run that would send any of them again,
// and what each answer makes of the run.
#include "core/exchange/ExportQuestion.h"
#include "core/exchange/LoadedFile.h"
#include "core/logging/TimeStamp.h"
#include "core/sentorders/SentJournal.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SentDocuments {
public:
    SentDocuments() = default;  // no documents (nothing loaded): none sent
    // Looks each document of the lines up in the journal; a journal that
    // could not be read compares nothing.
    SentDocuments(const SentJournal& journal, const ImportLines& lines, const DocumentLayout& layout);
    // Not compared with any journal (yet): whether a document was sent before is not known.
    static SentDocuments NotCompared();

    // The documents were compared with a journal (a missing one included).
    bool Compared() const { return compared_; }
    // Documents the journal holds.
    int Count() const { return count_; }
    // The last run that sent document k; null when the journal does not hold it.
    const LocalDateTime* SentAt(int k) const;
    // A small number the same for every document sent by the same run, for
    // whoever keeps a text a run (-1: not sent).
    int RunOf(int k) const;

private:
    bool compared_ = true;
    int count_ = 0;
    std::vector<LocalDateTime> runs_;  // the journal's runs
    std::vector<std::int32_t> runOf_;  // a document's last run, -1 for none; empty when none was sent
};

// The mark's text: "Уже экспортирован в файл для банка 19.12.2026 в 10:15".
std::string SentMarkText(const LocalDateTime& run);

// What the check summary adds: "; 3 уже экспортированы", "; журнал
// экспортированных поручений не прочитан", or nothing.
std::string SentSummaryText(const SentDocuments& sent);

// The answers to the question, in the order shown.
enum class SentBeforeAnswer { OnlyNew, All, Cancel };
// Their texts (1251), in that order: "Только новые", "Все", "Отмена".
std::vector<std::string> SentBeforeAnswerTexts();
// The answer Enter gives: "Только новые" where the documents sent before are
// all the question tells; "Отмена" where it tells more (errors, dates gone
// stale, payments to the budget, what the load found), which "Только новые"
// would otherwise send on with the new documents at a key's press.
SentBeforeAnswer SentBeforeDefault(bool questionTellsMore);
inline constexpr SentBeforeAnswer kSentBeforeEscape = SentBeforeAnswer::Cancel;

// The documents a run would send again, and the point of the question about
// them (ExportQuestion.h), which names up to five: number, payee, amount,
// when sent. Where it is asked, the question's answers are those above.
struct SentBeforeExport {
    ExportQuestionPoint point;
    int exported = 0;  // the documents the run would write, sent before or not
};
// exported(k): the run would write document k of file.
SentBeforeExport FindSentBeforeExport(const SentDocuments& sent, const LoadedFile& file,
                                      const std::function<bool(int)>& exported);

// What the run does after the answer.
struct SentBeforeDecision {
    bool runs = true;           // false: nothing is written
    std::vector<int> leftOut;   // documents the run leaves out
    std::string logNote;        // the log's note after the run's start line (no time stamp), or ""
    std::string message;        // told instead of the run, or ""
};
SentBeforeDecision DecideOnSentBefore(SentBeforeAnswer answer, const SentBeforeExport& found);

// The log's note, without its time stamp, that a run began without a journal
// to compare with: whether its orders were sent before was not known.
std::string NotComparedLogLine();
