#include "core/sentorders/SentDocuments.h"

#include "core/base/Cp1251.h"
#include "core/base/NumberAgreement.h"
#include "core/base/NumberText.h"
#include "core/base/OnThreads.h"
#include "core/base/Trim.h"
#include "core/checks/Amounts.h"
#include "core/checks/DocumentChecks.h"
#include "core/exchange/DocumentScan.h"
#include "core/exchange/FileProblems.h"
#include "core/sentorders/SentOrderKey.h"

#include <algorithm>

namespace {

// An order's amount as money, "15 400,00", or as the file has it where it is no number.
std::string MoneyOf(std::string_view amount) {
    const std::optional<std::int64_t> kopecks = KopecksOf(amount);
    return kopecks ? AmountText(*kopecks) : std::string(amount);
}

}  // namespace

SentDocuments::SentDocuments(const SentJournal& journal, const ImportLines& lines, const DocumentLayout& layout) {
    compared_ = journal.IsUnderstood();
    if (!compared_ || journal.EntryCount() == 0) return;
    runs_ = journal.Runs();
    const int count = static_cast<int>(layout.documents.size());
    runOf_.assign(static_cast<std::size_t>(count), -1);
    // A file of many documents is looked up on as many threads as it is checked on, each a stretch of them.
    const int threads = std::min(DocumentChecks::CheckThreadsFor(count), std::max(count, 1));
    std::vector<int> found(static_cast<std::size_t>(threads));
    RunEachOnThreads(threads, [&](int piece) {
        const int first = static_cast<int>(static_cast<long long>(count) * piece / threads);
        const int end = static_cast<int>(static_cast<long long>(count) * (piece + 1) / threads);
        for (int k = first; k < end; ++k) {
            const DocumentRange& document = layout.documents[static_cast<std::size_t>(k)];
            const int run = journal.LastRunOf(SentOrderKey(ValuesOfDocument(lines, document).fields));
            runOf_[static_cast<std::size_t>(k)] = run;
            if (run >= 0) ++found[static_cast<std::size_t>(piece)];
        }
    });
    for (const int n : found) count_ += n;
    if (count_ == 0) runOf_.clear();  // nothing was sent before: no memory a document
}

SentDocuments SentDocuments::NotCompared() {
    SentDocuments none;
    none.compared_ = false;
    return none;
}

int SentDocuments::RunOf(int k) const {
    if (k < 0 || static_cast<std::size_t>(k) >= runOf_.size()) return -1;
    return runOf_[static_cast<std::size_t>(k)];
}

const LocalDateTime* SentDocuments::SentAt(int k) const {
    const int run = RunOf(k);
    return run < 0 ? nullptr : &runs_[static_cast<std::size_t>(run)];
}

std::string SentMarkText(const LocalDateTime& run) {
    return Win1251("Уже экспортирован в файл для банка ") + RunNamed(run, false);
}

std::string SentSummaryText(const SentDocuments& sent) {
    if (!sent.Compared()) return Win1251("; журнал экспортированных поручений не прочитан");
    if (sent.Count() == 0) return {};
    return "; " + CountText(sent.Count()) +
           Win1251(CountFormOf(sent.Count()) == CountForm::One ? " уже экспортирован" : " уже экспортированы");
}

std::vector<std::string> SentBeforeAnswerTexts() {
    return {Win1251("Только новые"), Win1251("Все"), Win1251("Отмена")};
}

SentBeforeAnswer SentBeforeDefault(bool questionTellsMore) {
    return questionTellsMore ? SentBeforeAnswer::Cancel : SentBeforeAnswer::OnlyNew;
}

SentBeforeExport FindSentBeforeExport(const SentDocuments& sent, const LoadedFile& file,
                                      const std::function<bool(int)>& exported) {
    SentBeforeExport found;
    for (int k = 0; k < file.DocCount(); ++k) {
        if (!exported(k)) continue;
        ++found.exported;
        if (sent.SentAt(k)) found.point.documents.push_back(k);
    }
    const std::size_t count = found.point.documents.size();
    if (count == 0) return found;
    static const std::size_t amountRow = RowOf(&TPaymentOrder::Amount);
    // Each named with its amount and when it was sent.
    const DocumentDetail detail = [&](int k) {
        const DocumentValues values =
            ValuesOfDocument(file.Lines(), file.Layout().documents[static_cast<std::size_t>(k)]);
        return Win1251("на сумму ") + MoneyOf(TrimmedControls(values.fields[amountRow])) +
               Win1251(", экспортирован ") + RunNamed(*sent.SentAt(k), false);
    };
    const bool one = CountFormOf(static_cast<long long>(count)) == CountForm::One;
    const std::string lead =
        Win1251(one ? "Уже экспортирован раньше " : "Уже экспортированы раньше ") +
        Counted(static_cast<long long>(count), nouns::kDocument) + Win1251(" из ") + CountText(found.exported) +
        Win1251(count == 1 ? " — если он уже загружен в «Банк-клиент», банк получит его второй раз"
                           : " — если они уже загружены в «Банк-клиент», банк получит их второй раз");
    found.point.text = DocumentsPoint(lead, file.Summaries(), found.point.documents, detail);
    return found;
}

SentBeforeDecision DecideOnSentBefore(SentBeforeAnswer answer, const SentBeforeExport& found) {
    SentBeforeDecision decision;
    const int sentBefore = static_cast<int>(found.point.documents.size());
    if (sentBefore == 0) return decision;
    switch (answer) {
        case SentBeforeAnswer::Cancel: decision.runs = false; break;
        case SentBeforeAnswer::All:
            decision.logNote = Win1251(" - повторно экспортируются документы, уже экспортированные раньше: ") +
                               std::to_string(sentBefore) + Win1251(" (экспорт подтвержден)");
            break;
        case SentBeforeAnswer::OnlyNew:
            if (sentBefore >= found.exported) {
                decision.runs = false;
                decision.message =
                    ForOneOrMore(found.exported,
                                 "Документ этого экспорта уже экспортирован раньше, новых нет. Файл для банка не "
                                 "изменен. Чтобы записать его снова, повторите экспорт и выберите «Все».",
                                 "Все документы этого экспорта уже экспортированы раньше, новых нет. Файл для банка "
                                 "не изменен. Чтобы записать их снова, повторите экспорт и выберите «Все».");
                break;
            }
            decision.leftOut = found.point.documents;
            decision.logNote = Win1251(" - пропущены как уже экспортированные раньше: ") + std::to_string(sentBefore);
            break;
    }
    return decision;
}

std::string NotComparedLogLine() {
    return Win1251(" - журнал экспортированных поручений не прочитан: повторный экспорт не проверялся");
}
