#pragma once
// What the window tells of the checks, in 1251: a document's problems (the
// rules it breaks and the documents of the file it repeats) for its list
// entry, one a line under the details grid and for a register's row, the
// marks of the grid, the summary line, the totals of the list and of its
// selection, the points of the question before an export that would send
// documents with errors, repeats or dates gone stale since the load, and
// the run's log note about the errors.
#include "core/checks/Amounts.h"
#include "core/checks/DocumentChecks.h"
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/LoadedFile.h"

#include <functional>
#include <string>
#include <vector>

// A warning that a document repeats another of its file: "повтор документа
// № 12 от 01.12.2026? Совпадают счет получателя, сумма и назначение
// платежа", with the grid rows of the values that are the same.
struct RepeatWarning {
    std::string text;
    std::vector<int> gridRows;
};

// Everything the checks found of one document.
struct DocumentProblems {
    RuleSet failed = 0;
    std::vector<RepeatWarning> repeats;  // one for each other document it repeats
    bool Empty() const { return failed == 0 && repeats.empty(); }
};
// Those of document k of the file the checks were made of.
DocumentProblems ProblemsOf(const DocumentChecks& checks, const LoadedFile& file, int k);

// "Ошибки: …; …" (one: "Ошибка: …") and, on a line of its own, "Предупреждения: …"
// (one: "Предупреждение: …"), the repeats among the warnings; "" for none.
std::string ProblemsText(RuleSet failed);
std::string ProblemsText(const DocumentProblems& problems);

// One problem of a document in words, for the list under the details grid:
// its level, then the field's caption and what is wrong with it
// ("Ошибка — Р/с получателя: не 20 цифр").
struct ProblemLine {
    CheckLevel level;
    std::string text;
};
// Errors first, each level in the order its rules are told, the repeats
// last of the warnings; none for none.
std::vector<ProblemLine> ProblemLines(RuleSet failed);
std::vector<ProblemLine> ProblemLines(const DocumentProblems& problems);
// The same for a register's row: "ошибка: Р/с получателя: …",
// "предупреждение: Дата документа: …".
std::vector<ProblemLine> RuleVerdicts(RuleSet failed);
std::vector<ProblemLine> RuleVerdicts(const DocumentProblems& problems);

// A row of the details grid that a broken rule looks at.
struct GridMark {
    int gridRow;       // 1-26
    CheckLevel level;  // the gravest of its rules
    std::string text;  // their messages, one a line
};
std::vector<GridMark> GridMarks(RuleSet failed);
std::vector<GridMark> GridMarks(const DocumentProblems& problems);

// "Проверка: 2 документа с ошибками, 1 с предупреждениями".
std::string CheckSummaryText(const DocumentChecks& checks);

// How many documents, and what they come to.
struct AmountTotal {
    int documents = 0;
    int unreadAmounts = 0;  // documents whose amount is no number, left out of the sum
    KopeckSum sum;
    void Add(const std::optional<std::int64_t>& kopecks);
};

// What they come to: "123 456,78", and "(без 2 документов с ошибкой в сумме)"
// after it where some amounts are no numbers.
std::string SumText(const AmountTotal& total);

// "Всего: 7 на сумму 123 456,78 · выделено: 2 на сумму 1 000,00".
std::string TotalsText(const AmountTotal& all, const AmountTotal& selected);

// The documents an export would write although they have errors, and the
// point of the question before the run that names them (ExportQuestion).
struct ErrorsBeforeExport {
    int documents = 0;
    std::string point;  // "Ошибки в реквизитах у 2 документов, …: № 1 (…), № 4 (…)."; "" when none
};
ErrorsBeforeExport FindErrorsBeforeExport(const DocumentChecks& checks, const std::vector<DocumentSummary>& summaries,
                                          const std::function<bool(int)>& exported);

// The documents an export would write whose dates are wrong on the day of
// the export (checks.Day()) but were not on the day the file was loaded and
// checked: the program was left open past midnight. Their point names the
// two days and the documents.
struct StaleDatesBeforeExport {
    std::vector<int> documents;
    std::string point;  // "" when none
};
StaleDatesBeforeExport FindStaleDatesBeforeExport(const DocumentChecks& checks,
                                                  const std::vector<DocumentSummary>& summaries,
                                                  const std::function<bool(int)>& exported);

// The documents an export would write that repeat others it writes too, and
// the point of the question that names them, each with the other:
// "Похожи на повторы других документов этого экспорта 2 документа (…) — …:
// № 12 (…, повтор № 11 от 01.12.2026), …".
struct RepeatsBeforeExport {
    std::vector<int> documents;
    std::string point;  // "" when none
};
RepeatsBeforeExport FindRepeatsBeforeExport(const DocumentChecks& checks, const LoadedFile& file,
                                            const std::function<bool(int)>& exported);

// The log's note, without its time stamp, that a run writes documents that look like repeats.
std::string ExportedRepeatsLogLine(int documents);

// The log's note, without its time stamp, that a run writes documents with errors.
std::string ExportedWithErrorsLogLine(int documents);

