#include "core/exchange/BudgetPayments.h"

#include "core/base/Cp1251.h"
#include "core/base/NumberAgreement.h"

namespace {

// What the bank file leaves out of a payment to the budget, as the texts name it.
const char* const kMissingRequisites =
    "статус составителя, КБК, ОКТМО, основание платежа, налоговый период, номер и дата документа-основания, УИН";

// "Платежи в бюджет (2 документа): их бюджетные реквизиты (…) в файл для банка не попадут …"
std::string LeadFor(std::size_t documents, const char* whatToDo) {
    const bool one = documents == 1;
    return Win1251(one ? "Платеж в бюджет: его" : "Платежи в бюджет (") +
           (one ? std::string() : Counted(static_cast<long long>(documents), nouns::kDocument) + Win1251("): их")) +
           Win1251(" бюджетные реквизиты (") + Win1251(kMissingRequisites) +
           Win1251(") в файл для банка не попадут — ") +
           Win1251(whatToDo);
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
        LeadFor(documents.size(), documents.size() == 1 ? "после загрузки в «Банк-клиент» дополните их там"
                                                        : "после загрузки в «Банк-клиент» дополните их там в каждом "
                                                          "из этих поручений"),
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
                                        "зачтен"),
                                summaries, point.documents);
    return point;
}

std::string BudgetPaymentsLogLine(int documents) {
    return Win1251(" - записываются платежи в бюджет: ") + std::to_string(documents) +
           Win1251(" (бюджетные реквизиты нужно дополнить в «Банк-клиенте», экспорт подтвержден)");
}
