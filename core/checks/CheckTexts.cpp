#include "core/checks/CheckTexts.h"

#include "core/base/Cp1251.h"
#include "core/base/NumberAgreement.h"
#include "core/base/NumberText.h"
#include "core/exchange/FileProblems.h"

#include <algorithm>
#include <cstdio>

namespace {

// The messages of the rules of one level broken, after the word for their
// level, agreed with how many they are: "Ошибка: …", "Ошибки: …; …".
std::string Messages(RuleSet failed, CheckLevel level, const char* one, const char* more) {
    std::string text;
    int count = 0;
    for (std::size_t r = 0; r < kOrderRuleCount; ++r) {
        if (!(failed & (RuleSet(1) << r)) || kOrderRules[r].level != level) continue;
        if (count++ > 0) text += "; ";
        text += RuleMessage(r);
    }
    return count == 0 ? std::string() : ForOneOrMore(count, one, more) + text;
}

void Mark(std::vector<GridMark>& marks, std::string TPaymentOrder::*field, std::size_t rule) {
    const int gridRow = kOrderFields[RowOf(field)].gridRow;
    if (gridRow == 0) return;
    auto mark = std::find_if(marks.begin(), marks.end(), [&](const GridMark& m) { return m.gridRow == gridRow; });
    if (mark == marks.end()) {
        marks.push_back({gridRow, kOrderRules[rule].level, RuleMessage(rule)});
        return;
    }
    if (kOrderRules[rule].level == CheckLevel::Error) mark->level = CheckLevel::Error;
    mark->text += "\n" + RuleMessage(rule);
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

std::string ProblemsText(RuleSet failed) {
    const std::string errors = Messages(failed, CheckLevel::Error, "Ошибка: ", "Ошибки: ");
    const std::string warnings = Messages(failed, CheckLevel::Warning, "Предупреждение: ", "Предупреждения: ");
    if (errors.empty() || warnings.empty()) return errors + warnings;
    return errors + "\n" + warnings;
}

std::vector<ProblemLine> ProblemLines(RuleSet failed) {
    return BrokenRulesInWords(failed, "Ошибка — ", "Предупреждение — ");
}

std::vector<ProblemLine> RuleVerdicts(RuleSet failed) {
    return BrokenRulesInWords(failed, "ошибка: ", "предупреждение: ");
}

std::vector<GridMark> GridMarks(RuleSet failed) {
    std::vector<GridMark> marks;
    for (std::size_t r = 0; r < kOrderRuleCount; ++r) {
        if (!(failed & (RuleSet(1) << r))) continue;
        Mark(marks, kOrderRules[r].field, r);
        if (kOrderRules[r].otherField) Mark(marks, kOrderRules[r].otherField, r);
    }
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
