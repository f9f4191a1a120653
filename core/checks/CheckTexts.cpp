#include "core/checks/CheckTexts.h"

#include "core/base/Cp1251.h"
#include "core/base/NumberAgreement.h"
#include "core/base/NumberText.h"
#include "core/exchange/DocumentScan.h"
#include "core/exchange/ExportQuestion.h"
#include "core/exchange/FileProblems.h"
#include "core/exchange/PaymentOrder.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// The messages of the rules of one level broken, and then the repeats'
// warnings, after the word for their level agreed with how many they are:
// "Ошибка: …", "Ошибки: …; …".
std::string Messages(RuleSet failed, CheckLevel level, const char* one, const char* more,
                     const std::vector<RepeatWarning>& repeats = {}) {
    std::string text;
    int count = 0;
    const auto add = [&](const std::string& message) {
        if (count++ > 0) text += "; ";
        text += message;
    };
    for (std::size_t r = 0; r < kOrderRuleCount; ++r)
        if ((failed & (RuleSet(1) << r)) && kOrderRules[r].level == level) add(RuleMessage(r));
    for (const RepeatWarning& repeat : repeats) add(repeat.text);
    return count == 0 ? std::string() : ForOneOrMore(count, one, more) + text;
}

void MarkRow(std::vector<GridMark>& marks, int gridRow, CheckLevel level, const std::string& text) {
    if (gridRow == 0) return;
    auto mark = std::find_if(marks.begin(), marks.end(), [&](const GridMark& m) { return m.gridRow == gridRow; });
    if (mark == marks.end()) {
        marks.push_back({gridRow, level, text});
        return;
    }
    if (level == CheckLevel::Error) mark->level = CheckLevel::Error;
    mark->text += "\n" + text;
}

void Mark(std::vector<GridMark>& marks, std::string TPaymentOrder::*field, std::size_t rule) {
    MarkRow(marks, kOrderFields[RowOf(field)].gridRow, kOrderRules[rule].level, RuleMessage(rule));
}

int GridRowOf(std::string TPaymentOrder::*field) { return kOrderFields[RowOf(field)].gridRow; }

// "№ 12 от 01.12.2026": the other document as a repeat's warning and the
// question name it; withPlace adds where it is in the file, for one whose
// number is the same as the document's own.
std::string OtherDocument(const LoadedFile& file, int other, bool withPlace = false) {
    const auto at = static_cast<std::size_t>(other);
    const std::string_view number = file.Summaries()[at].number;
    std::string name = number.empty() ? Win1251("без номера (") + std::to_string(other + 1) + Win1251("-й по порядку)")
                                      : Win1251("№\u00A0") + std::string(number);
    const DocumentValues values = ValuesOfDocument(file.Lines(), file.Layout().documents[at]);
    char kept[8];
    const std::string_view date = TrimmedControls(
        std::string_view(kept, StoreDate(values.fields[RowOf(&TPaymentOrder::DocDate)], kept)));
    if (!date.empty()) name += Win1251(" от ") + ShownDate(date);
    if (withPlace && !number.empty()) name += " (" + std::to_string(other + 1) + Win1251("-й по порядку в файле)");
    return name;
}

// What is the same, the warning's second sentence.
const char* SameValues(bool payment, bool numberAndDate) {
    if (payment && numberAndDate) return "Совпадают номер, дата, счет получателя, сумма и назначение платежа";
    return payment ? "Совпадают счет получателя, сумма и назначение платежа" : "Совпадают номер и дата";
}

// The repeats' warnings after the rules' ones, behind the words of their level.
void AddRepeats(std::vector<ProblemLine>& lines, const DocumentProblems& problems, const char* warning) {
    for (const RepeatWarning& repeat : problems.repeats)
        lines.push_back({CheckLevel::Warning, Win1251(warning) + repeat.text});
}

// "05.01.2027".
std::string DayText(const CalendarDate& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day.day, day.month, day.year);
    return text;
}

std::string Total(const AmountTotal& total) {
    return CountText(total.documents) + Win1251(" на сумму ") + SumText(total);
}

// Each rule broken in words, the errors first and each level in the order its
// rules are told, every message behind the words of its level.
std::vector<ProblemLine> BrokenRulesInWords(RuleSet failed, const char* error, const char* warning) {
    std::vector<ProblemLine> lines;
    for (const CheckLevel level : {CheckLevel::Error, CheckLevel::Warning}) {
        const std::string said = Win1251(level == CheckLevel::Error ? error : warning);
        for (std::size_t r = 0; r < kOrderRuleCount; ++r)
            if ((failed & (RuleSet(1) << r)) && kOrderRules[r].level == level)
                lines.push_back({level, said + RuleMessage(r)});
    }
    return lines;
}

}  // namespace

DocumentProblems ProblemsOf(const DocumentChecks& checks, const LoadedFile& file, int k) {
    DocumentProblems problems;
    problems.failed = checks.Failed(k);
    const RepeatedPayments& repeats = checks.Repeats();
    if (!repeats.IsRepeat(k) || k >= file.DocCount()) return problems;
    const int payment = repeats.OtherOf(k, RepeatKind::SamePayment);
    const int numbered = repeats.OtherOf(k, RepeatKind::SameNumberAndDate);
    using O = TPaymentOrder;
    const auto warn = [&](int other, bool samePayment, bool sameNumber) {
        RepeatWarning warning;
        warning.text = Win1251("повтор документа ") + OtherDocument(file, other, sameNumber) + "? " +
                       Win1251(SameValues(samePayment, sameNumber));
        if (sameNumber) warning.gridRows = {GridRowOf(&O::Number), GridRowOf(&O::DocDate)};
        if (samePayment)
            for (const auto field : {&O::PayeeAccount, &O::Amount, &O::Purpose}) warning.gridRows.push_back(GridRowOf(field));
        problems.repeats.push_back(std::move(warning));
    };
    if (payment >= 0 && payment == numbered) {
        warn(payment, true, true);
    } else {
        if (payment >= 0) warn(payment, true, false);
        if (numbered >= 0) warn(numbered, false, true);
    }
    return problems;
}

std::string ProblemsText(RuleSet failed) { return ProblemsText(DocumentProblems{failed, {}}); }

std::string ProblemsText(const DocumentProblems& problems) {
    const std::string errors = Messages(problems.failed, CheckLevel::Error, "Ошибка: ", "Ошибки: ");
    const std::string warnings =
        Messages(problems.failed, CheckLevel::Warning, "Предупреждение: ", "Предупреждения: ", problems.repeats);
    if (errors.empty() || warnings.empty()) return errors + warnings;
    return errors + "\n" + warnings;
}

std::vector<ProblemLine> ProblemLines(RuleSet failed) { return ProblemLines(DocumentProblems{failed, {}}); }

std::vector<ProblemLine> ProblemLines(const DocumentProblems& problems) {
    std::vector<ProblemLine> lines = BrokenRulesInWords(problems.failed, "Ошибка — ", "Предупреждение — ");
    AddRepeats(lines, problems, "Предупреждение — ");
    return lines;
}

std::vector<ProblemLine> RuleVerdicts(RuleSet failed) { return RuleVerdicts(DocumentProblems{failed, {}}); }

std::vector<ProblemLine> RuleVerdicts(const DocumentProblems& problems) {
    std::vector<ProblemLine> lines = BrokenRulesInWords(problems.failed, "ошибка: ", "предупреждение: ");
    AddRepeats(lines, problems, "предупреждение: ");
    return lines;
}

std::vector<GridMark> GridMarks(RuleSet failed) { return GridMarks(DocumentProblems{failed, {}}); }

std::vector<GridMark> GridMarks(const DocumentProblems& problems) {
    std::vector<GridMark> marks;
    for (std::size_t r = 0; r < kOrderRuleCount; ++r) {
        if (!(problems.failed & (RuleSet(1) << r))) continue;
        Mark(marks, kOrderRules[r].field, r);
        if (kOrderRules[r].otherField) Mark(marks, kOrderRules[r].otherField, r);
    }
    for (const RepeatWarning& repeat : problems.repeats)
        for (const int row : repeat.gridRows) MarkRow(marks, row, CheckLevel::Warning, UpperFirstLetter(repeat.text));
    return marks;
}

std::string CheckSummaryText(const DocumentChecks& checks) {
    const int errors = checks.DocumentsWithErrors();
    const int warnings = checks.DocumentsWithWarningsOnly();
    std::string text = Win1251("Проверка: ");
    if (checks.Count() == 0) return text + Win1251("документов нет");
    if (errors == 0 && warnings == 0) return text + Win1251("ошибок не найдено");
    if (errors > 0) text += Counted(errors, nouns::kDocument) + Win1251(" с ошибками");
    if (errors > 0 && warnings > 0) text += ", " + CountText(warnings) + Win1251(" с предупреждениями");
    if (errors == 0) text += Counted(warnings, nouns::kDocument) + Win1251(" с предупреждениями");
    return text;
}

void AmountTotal::Add(const std::optional<std::int64_t>& kopecks) {
    ++documents;
    if (kopecks)
        sum.Add(*kopecks);
    else
        ++unreadAmounts;
}

std::string SumText(const AmountTotal& total) {
    std::string text = total.sum.Text();
    if (total.unreadAmounts > 0)
        text += Win1251(" (без ") + Counted(total.unreadAmounts, nouns::kDocument, GrammaticalCase::Genitive) +
                Win1251(" с ошибкой в сумме)");
    return text;
}

std::string TotalsText(const AmountTotal& all, const AmountTotal& selected) {
    return Win1251("Всего: ") + Total(all) + Win1251(" · выделено: ") + Total(selected);
}

ErrorsBeforeExport FindErrorsBeforeExport(const DocumentChecks& checks, const std::vector<DocumentSummary>& summaries,
                                          const std::function<bool(int)>& exported) {
    ErrorsBeforeExport found;
    std::vector<int> documents;
    const int count = std::min(checks.Count(), static_cast<int>(summaries.size()));
    for (int k = 0; k < count; ++k)
        if (checks.HasErrors(k) && exported(k)) documents.push_back(k);
    found.documents = static_cast<int>(documents.size());
    if (documents.empty()) return found;
    found.point = DocumentsPoint(Win1251("Ошибки в реквизитах у ") +
                                     Counted(found.documents, nouns::kDocument, GrammaticalCase::Genitive) +
                                     ForOneOrMore(found.documents, ", банк может не принять такое поручение",
                                                  ", банк может не принять такие поручения"),
                                 summaries, documents);
    return found;
}

StaleDatesBeforeExport FindStaleDatesBeforeExport(const DocumentChecks& checks,
                                                  const std::vector<DocumentSummary>& summaries,
                                                  const std::function<bool(int)>& exported) {
    StaleDatesBeforeExport found;
    const int count = std::min(checks.Count(), static_cast<int>(summaries.size()));
    for (int k = 0; k < count; ++k)
        if (checks.DateProblemsSinceLoad(k) && exported(k)) found.documents.push_back(k);
    if (found.documents.empty()) return found;
    const auto documents = static_cast<long long>(found.documents.size());
    found.point = DocumentsPoint(Win1251("Файл проверен ") + DayText(checks.LoadDay()) + Win1251(", сегодня ") +
                                     DayText(checks.Day()) + Win1251("; с тех пор дата стала неподходящей у ") +
                                     Counted(documents, nouns::kDocument, GrammaticalCase::Genitive),
                                 summaries, found.documents);
    return found;
}

std::string ExportedWithErrorsLogLine(int documents) {
    return Win1251(" - записываются документы с ошибками в реквизитах: ") + std::to_string(documents) +
           Win1251(" (экспорт подтвержден)");
}

RepeatsBeforeExport FindRepeatsBeforeExport(const DocumentChecks& checks, const LoadedFile& file,
                                            const std::function<bool(int)>& exported) {
    RepeatsBeforeExport found;
    const RepeatedPayments& repeats = checks.Repeats();
    if (!repeats.Any()) return found;
    // The documents the run writes of each group, for each kind of repeat.
    const RepeatKind kinds[] = {RepeatKind::SamePayment, RepeatKind::SameNumberAndDate};
    std::map<std::pair<int, int>, std::vector<int>> groups;
    const int count = std::min(checks.Count(), file.DocCount());
    for (int k = 0; k < count; ++k) {
        if (!repeats.IsRepeat(k) || !exported(k)) continue;
        for (int kind = 0; kind < 2; ++kind)
            if (const int group = repeats.GroupOf(k, kinds[kind]); group >= 0) groups[{kind, group}].push_back(k);
    }
    // A document is named with another of its group that the run writes as well.
    std::map<int, int> partnerOf;
    for (const auto& [group, members] : groups) {
        if (members.size() < 2) continue;
        for (const int k : members) partnerOf.emplace(k, k == members[0] ? members[1] : members[0]);
    }
    if (partnerOf.empty()) return found;
    for (const auto& [k, partner] : partnerOf) found.documents.push_back(k);
    const auto n = static_cast<long long>(found.documents.size());
    const std::string lead =
        Win1251(CountFormOf(n) == CountForm::One ? "Похож на повтор другого документа этого экспорта "
                                                 : "Похожи на повторы других документов этого экспорта ") +
        Counted(n, nouns::kDocument) +
        Win1251(" (совпадают номер и дата или счет получателя, сумма и назначение) — банк может получить один платеж "
                "дважды");
    found.point = DocumentsPoint(lead, file.Summaries(), found.documents, [&](int k) {
        return Win1251("повтор ") + OtherDocument(file, partnerOf.at(k));
    });
    return found;
}

std::string ExportedRepeatsLogLine(int documents) {
    return Win1251(" - записываются документы, похожие на повторы друг друга: ") + std::to_string(documents) +
           Win1251(" (экспорт подтвержден)");
}
