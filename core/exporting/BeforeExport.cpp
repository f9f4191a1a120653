#include "core/exporting/BeforeExport.h"

#include "core/base/Cp1251.h"
#include "core/checks/CheckTexts.h"
#include "core/exchange/BudgetPayments.h"
#include "core/exchange/ExportQuestion.h"
#include "core/exchange/FileProblems.h"

#include <algorithm>

namespace {

// Whether the user has chosen a run at all: the answer to the question
// without the sent-before answers, or to the one with them, which may also
// narrow the documents.
bool Answered(const ExportQuestion& question, const SentBeforeExport& sentBefore, const ExportAnswers& ask,
              int entryCount, ExportDecision& decision) {
    if (!question.offersOnlyNew) return ask.yesOrNo(QuestionText(question));
    // The point of the documents sent before is the first; any other is a reason to stop and read.
    const SentBeforeAnswer byDefault = SentBeforeDefault(question.points.size() > 1);
    const int chosen = ask.choice(QuestionText(question), SentBeforeAnswerTexts(), static_cast<int>(byDefault),
                                  static_cast<int>(kSentBeforeEscape));
    // The box may be closed in a way of its own: that is Escape.
    const auto answer = chosen >= 0 && chosen <= static_cast<int>(SentBeforeAnswer::Cancel)
                            ? static_cast<SentBeforeAnswer>(chosen)
                            : kSentBeforeEscape;
    const SentBeforeDecision sentDecision = DecideOnSentBefore(answer, sentBefore);
    decision.message = sentDecision.message;
    if (!sentDecision.runs) return false;
    if (!sentDecision.logNote.empty()) decision.notes.push_back(sentDecision.logNote);
    if (!sentDecision.leftOut.empty()) {
        // The run writes the documents it would have written, less those left out.
        DocumentSelection others(entryCount);
        for (int k = 0; k < others.EntryCount(); ++k)
            if (decision.documents.Includes(k) &&
                !std::binary_search(sentDecision.leftOut.begin(), sentDecision.leftOut.end(), k))
                others.Select(k, k);
        decision.documents.selection = std::move(others);
    }
    return true;
}

}  // namespace

std::string RefusalBeforeExport(const LoadedFile& file, const ExportedDocuments& documents) {
    // A run that would write no document writes nothing and never says it succeeded.
    if (file.DocCount() == 0)
        return Win1251("В файле обмена с 1С «") + file.Path() +
               Win1251("» нет документов: экспортировать нечего. Файл для банка не изменен. Выгрузите "
                       "платежные поручения из 1С и нажмите «Обновить».");
    if (documents.selection) {
        bool any = false;
        for (int k = 0; k < documents.selection->EntryCount() && !any; ++k) any = documents.selection->IsSelected(k);
        if (!any)
            return Win1251("Не выделено ни одного документа: экспортировать нечего. Файл для банка не изменен. "
                           "Выделите документы в списке (щелчком с Ctrl или Shift, все — Ctrl+A) и повторите "
                           "экспорт или выберите «Экспорт всех документов».");
    }
    const ExportGate gate = GateBeforeExport(file.Findings(), file.Summaries(),
                                             [&documents](int k) { return documents.Includes(k); });
    return gate.refusal ? *gate.refusal : std::string();
}

ExportDecision AskBeforeExport(const LoadedFile& file, const DocumentChecks& checks, const SentDocuments& sent,
                               ExportedDocuments documents, const ExportAnswers& ask) {
    ExportDecision decision;
    decision.documents = std::move(documents);
    // What the points judge: the documents the run writes, as it stands at the time of asking.
    const auto exported = [&decision](int k) { return decision.documents.Includes(k); };
    const std::vector<DocumentSummary>& summaries = file.Summaries();

    ExportQuestion question;
    SentBeforeExport sentBefore;
    if (sent.Compared()) {
        sentBefore = FindSentBeforeExport(sent, file, exported);
        if (sentBefore.point.IsAsked()) question.points.push_back(sentBefore.point.text);
    } else {
        // Without a journal nothing is known of what was sent: nothing is asked of it, and the log says so.
        decision.notes.push_back(NotComparedLogLine());
    }
    question.offersOnlyNew = sentBefore.point.IsAsked();
    // Two documents of the file that are one payment would pay it twice, as one sent before would.
    const RepeatsBeforeExport repeats = FindRepeatsBeforeExport(checks, file, exported);
    if (!repeats.point.empty()) question.points.push_back(repeats.point);
    const ExportGate gate = GateBeforeExport(file.Findings(), summaries, exported);
    question.points.insert(question.points.end(), gate.points.begin(), gate.points.end());
    const StaleDatesBeforeExport stale = FindStaleDatesBeforeExport(checks, summaries, exported);
    if (!stale.point.empty()) question.points.push_back(stale.point);
    const ErrorsBeforeExport errors = FindErrorsBeforeExport(checks, summaries, exported);
    if (!errors.point.empty()) question.points.push_back(errors.point);
    const ExportQuestionPoint budget = BudgetPaymentsPoint(file.Layout(), summaries, exported);
    if (budget.IsAsked()) question.points.push_back(budget.text);
    if (question.Empty()) {
        decision.runs = true;
        return decision;
    }

    if (!Answered(question, sentBefore, ask, static_cast<int>(summaries.size()), decision)) return decision;
    decision.runs = true;
    // The log notes what the run writes once it is narrowed.
    const int withErrors = FindErrorsBeforeExport(checks, summaries, exported).documents;
    if (withErrors > 0) decision.notes.push_back(ExportedWithErrorsLogLine(withErrors));
    const std::size_t repeatsWritten = FindRepeatsBeforeExport(checks, file, exported).documents.size();
    if (repeatsWritten > 0) decision.notes.push_back(ExportedRepeatsLogLine(static_cast<int>(repeatsWritten)));
    const ExportQuestionPoint budgetWritten = BudgetPaymentsPoint(file.Layout(), summaries, exported);
    if (budgetWritten.IsAsked())
        decision.notes.push_back(BudgetPaymentsLogLine(static_cast<int>(budgetWritten.documents.size())));
    return decision;
}
