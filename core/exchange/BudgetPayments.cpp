#include "core/exchange/BudgetPayments.h"

#include "core/base/Cp1251.h"
#include "core/base/NumberAgreement.h"

namespace {

constexpr std::size_t kDocumentsNamed = 10;

// What the bank file leaves out of a payment to the budget, as the texts name it.
const char* const kMissingRequisites =
    "статус составителя, КБК, ОКТМО, основание платежа, налоговый период, номер и дата документа-основания, УИН";

// "№ 1 (А), № 2 (Б) и еще 3 документа": up to ten names.
std::string NamesInLine(const std::vector<DocumentSummary>& summaries, const std::vector<int>& documents) {
    std::string list;
    for (std::size_t i = 0; i < documents.size() && i < kDocumentsNamed; ++i) {
        if (i > 0) list += ", ";
        list += DocumentName(summaries, documents[i]);
    }
    if (documents.size() > kDocumentsNamed)
        list += Win1251(" и еще ") +
                Counted(static_cast<long long>(documents.size() - kDocumentsNamed), nouns::kDocument);
    return list;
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
    const bool one = documents.size() == 1;
    std::string text = Win1251(one ? "Платеж в бюджет: " : "Платежи в бюджет: ") + NamesInLine(summaries, documents) +
                       Win1251(one ? ". Его бюджетные реквизиты (" : ". Их бюджетные реквизиты (") +
                       Win1251(kMissingRequisites) +
                       Win1251(one ? ") в файл для банка не попадают: после загрузки в «Банк-клиент» дополните их "
                                     "в этом поручении там."
                                   : ") в файл для банка не попадают: после загрузки в «Банк-клиент» дополните их "
                                     "там в каждом из этих поручений.");
    return FileProblem{FileProblem::Effect::AsksApartBeforeExport, std::move(text), std::move(documents)};
}

ExportQuestion BudgetPaymentsQuestion(const DocumentLayout& layout, const std::vector<DocumentSummary>& summaries,
                                      const std::function<bool(int)>& exported) {
    ExportQuestion question;
    for (const int k : BudgetPayments(layout))
        if (exported(k)) question.documents.push_back(k);
    if (!question.IsAsked()) return question;
    std::string listed;
    for (std::size_t i = 0; i < question.documents.size() && i < kDocumentsNamed; ++i)
        listed += "\x95 " + DocumentName(summaries, question.documents[i]) + "\n";
    if (question.documents.size() > kDocumentsNamed)
        listed += Win1251("и еще ") +
                  Counted(static_cast<long long>(question.documents.size() - kDocumentsNamed), nouns::kDocument) +
                  ".\n";
    question.text = Win1251("Выгружаемые платежи в бюджет: ") + std::to_string(question.documents.size()) + ".\n" +
                    listed + Win1251("Их бюджетные реквизиты (") + Win1251(kMissingRequisites) +
                    Win1251(") в файл для банка не записываются. После загрузки файла в «Банк-клиент» дополните "
                            "их там в каждом из этих поручений, иначе платеж может быть не зачтен. Продолжить "
                            "экспорт?");
    return question;
}

std::string BudgetPaymentsLogLine(int documents) {
    return Win1251(" - выгружаются платежи в бюджет: ") + std::to_string(documents) +
           Win1251(" (бюджетные реквизиты нужно дополнить в «Банк-клиенте», экспорт подтвержден)");
}
