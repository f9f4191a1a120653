#include "core/exchange/BudgetPayments.h"

#include "core/base/Cp1251.h"
#include "core/base/NumberAgreement.h"

namespace {

// What the bank file leaves out of a payment to the budget, as the texts name it.
const char* const kMissingRequisites =
    "статус составителя, КБК, ОКТМО, основание платежа, налоговый период, номер и дата документа-основания, УИН";

// "Платежи в бюджет (2 документа): их бюджетные реквизиты (…) в файл для банка не попадут …"
// whatToDo is said of one payment and of more: UTF-8.
std::string LeadFor(std::size_t documents, const char* whatToDoForOne, const char* whatToDoForMore) {
    const auto n = static_cast<long long>(documents);
    return (n == 1 ? Win1251("Платеж в бюджет: его")
                   : Win1251("Платежи в бюджет (") + Counted(n, nouns::kDocument) + Win1251("): их")) +
           Win1251(" бюджетные реквизиты (") + Win1251(kMissingRequisites) +
           Win1251(") в файл для банка не попадут — ") + ForOneOrMore(n, whatToDoForOne, whatToDoForMore);
}

}  // namespace

std::vector<int> BudgetPayments(const DocumentLayout& layout) {
    std::vector<int> documents;
    for (std::size_t k = 0; k < layout.documents.size(); ++k)
        if (IsBudgetPayment(layout.documents[k])) documents.push_back(static_cast<int>(k));
    return documents;
}

std::optional<FileProblem> BudgetPaymentsFinding(const DocumentLayout& layout,
                                                 const std::vector<DocumentSummary>& summaries) {
    std::vector<int> documents = BudgetPayments(layout);
    if (documents.empty()) return std::nullopt;
    std::string text = DocumentsPoint(
        LeadFor(documents.size(), "после загрузки в «Банк-клиент» дополните их там",
                "после загрузки в «Банк-клиент» дополните их там в каждом из этих поручений"),
        summaries, documents);
    return FileProblem{FileProblem::Effect::AsksApartBeforeExport, std::move(text), std::move(documents)};
}

ExportQuestionPoint BudgetPaymentsPoint(const DocumentLayout& layout, const std::vector<DocumentSummary>& summaries,
                                        const std::function<bool(int)>& exported) {
    ExportQuestionPoint point;
    for (const int k : BudgetPayments(layout))
        if (exported(k)) point.documents.push_back(k);
    if (!point.IsAsked()) return point;
    point.text = DocumentsPoint(LeadFor(point.documents.size(),
                                        "дополните их в «Банк-клиенте» после загрузки, иначе платеж может быть не "
                                        "зачтен",
                                        "дополните их в «Банк-клиенте» после загрузки, иначе платежи могут быть не "
                                        "зачтены"),
                                summaries, point.documents);
    return point;
}

std::string BudgetPaymentsLogLine(int documents) {
    return Win1251(" - записываются платежи в бюджет: ") + std::to_string(documents) +
           Win1251(" (бюджетные реквизиты нужно дополнить в «Банк-клиенте», экспорт подтвержден)");
}
