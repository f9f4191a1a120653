#include "core/register/PaymentRegister.h"

#include "core/base/Cp1251.h"
#include "core/base/NumberAgreement.h"
#include "core/base/NumberText.h"
#include "core/base/Trim.h"
#include "core/exchange/DocumentFacts.h"
#include "core/register/AmountInWords.h"

#include <algorithm>
#include <tuple>

namespace {

// A heading names this many payers at most, and counts the others.
constexpr std::size_t kPayersNamed = 5;

std::string Trimmed(const std::string& value) { return std::string(TrimmedControls(value)); }

struct Payer {
    std::string name, inn, account;
    bool operator==(const Payer& other) const {
        return std::tie(name, inn, account) == std::tie(other.name, other.inn, other.account);
    }
};

// "ООО «Ромашка», ИНН 7701000001, р/с 40702810000000001234", leaving out what the orders do not give.
std::string PayerText(const Payer& payer) {
    std::string text = payer.name;
    const auto add = [&text](const char* caption, const std::string& value) {
        if (value.empty()) return;
        if (!text.empty()) text += ", ";
        text += Win1251(caption) + value;
    };
    add("ИНН ", payer.inn);
    add("р/с ", payer.account);
    return text;
}

void AddPayerLines(std::vector<std::string>& heading, const std::vector<Payer>& payers) {
    if (payers.size() == 1) {
        heading.push_back(Win1251("Плательщик: ") + PayerText(payers[0]));
        return;
    }
    if (payers.empty()) return;
    heading.push_back(Win1251("Плательщики:"));
    for (std::size_t i = 0; i < payers.size() && i < kPayersNamed; ++i) heading.push_back(PayerText(payers[i]));
    if (payers.size() > kPayersNamed)
        heading.push_back(Win1251("и еще ") + Counted(static_cast<long long>(payers.size() - kPayersNamed), nouns::kPayer));
}

RegisterRow RowOf(int k, const TPaymentOrder& order, const LoadedFile& file, const DocumentChecks& checks,
                  const SentDocuments& sent) {
    const DocumentRange& document = file.Layout().documents[static_cast<std::size_t>(k)];
    const DocumentSummary& summary = file.Summaries()[static_cast<std::size_t>(k)];
    static const std::string paymentOrder = Win1251("Платежное поручение");
    RegisterRow row;
    row.document = k;
    row.number = Trimmed(order.Number);
    row.date = ShownDate(TrimmedControls(order.DocDate));
    row.payee = Trimmed(order.PayeeName);
    row.payeeInn = Trimmed(order.PayeeInn);
    row.payeeAccount = Trimmed(order.PayeeAccount);
    row.payeeBank = Trimmed(order.PayeeBank);
    row.payeeBic = Trimmed(order.PayeeBic);
    const std::optional<std::int64_t> kopecks = checks.Kopecks(k);
    row.amount = kopecks ? AmountText(*kopecks) : Trimmed(order.Amount);
    row.purpose = Trimmed(order.Purpose);
    // Sent before comes first: it is what would cost the most, should it go again.
    if (const LocalDateTime* run = sent.SentAt(k)) row.notes.push_back({RowNote::Kind::SentBefore, SentMarkText(*run)});
    for (const ProblemLine& verdict : RuleVerdicts(ProblemsOf(checks, file, k)))
        row.notes.push_back(
            {verdict.level == CheckLevel::Error ? RowNote::Kind::Error : RowNote::Kind::Warning, verdict.text});
    // Whoever approves a tax payment must know that it is not finished with the import.
    if (IsBudgetPayment(document))
        row.notes.push_back({RowNote::Kind::Remark, Win1251("платеж в бюджет: его бюджетные реквизиты не попадут в "
                                                            "файл для банка, их дополняют в «Банк-клиенте»")});
    if (!summary.kind.empty() && summary.kind != paymentOrder)
        row.notes.push_back({RowNote::Kind::Remark, Win1251("вид документа: ") + std::string(summary.kind)});
    return row;
}

}  // namespace

PaymentRegister MakePaymentRegister(const LoadedFile& file, const DocumentChecks& checks,
                                    const SentDocuments& sent, const std::vector<int>& selected, const LocalDateTime& madeAt,
                                    const DateTimeFormatter& formats) {
    PaymentRegister reg;
    reg.fileDocuments = file.DocCount();
    reg.scope = selected.empty() ? RegisterScope::AllDocuments : RegisterScope::SelectedDocuments;
    std::vector<int> documents = selected;
    if (documents.empty())
        for (int k = 0; k < file.DocCount(); ++k) documents.push_back(k);
    std::sort(documents.begin(), documents.end());
    documents.erase(std::unique(documents.begin(), documents.end()), documents.end());

    std::vector<Payer> payers;
    TPaymentOrder order;  // one order for every document, so that its strings keep their storage
    reg.rows.reserve(documents.size());
    for (const int k : documents) {
        ReadOrder(file.Lines(), file.Layout(), k, order);  // raises IndexError for a document the file lacks
        reg.rows.push_back(RowOf(k, order, file, checks, sent));
        reg.total.Add(checks.Kopecks(k));
        Payer payer{Trimmed(order.PayerName), Trimmed(order.PayerInn), Trimmed(order.PayerAccount)};
        if (std::find(payers.begin(), payers.end(), payer) == payers.end()) payers.push_back(std::move(payer));
    }

    const std::string madeOn = formats.ShortDate(madeAt);
    reg.title = Win1251("Реестр платежей от ") + madeOn;
    reg.footer = reg.title;
    AddPayerLines(reg.heading, payers);
    const LocalDateTime written = LocalDateTimeOf(WrittenAt(file.Stamp()));
    reg.heading.push_back(Win1251("Файл обмена с 1С: «") + file.Path() + Win1251("», записан ") +
                          formats.ShortDate(written) + " " + formats.LongTime(written));
    const std::string count = CountText(static_cast<long long>(reg.rows.size()));
    const std::string all = CountText(reg.fileDocuments);
    reg.scopeText = reg.scope == RegisterScope::AllDocuments
                        ? Win1251("все документы файла (") + all + ")"
                        : Win1251("выделенные документы (") + count + Win1251(" из ") + all + ")";
    reg.heading.push_back(Win1251("Документы: ") + reg.scopeText);
    // Without the journal no row can say it was sent before: the register must not look as if none was.
    if (!sent.Compared())
        reg.heading.push_back(
            Win1251("Журнал экспортированных поручений не прочитан: уже экспортированные документы не отмечены"));

    reg.totalText = Win1251("Итого: ") + Counted(reg.total.documents, nouns::kPaymentDocument) +
                    Win1251(" на сумму ") + reg.total.sum.Text() + Win1251(" руб.");
    reg.totalInWords = Win1251("Сумма прописью: ") + AmountInWords(reg.total.sum);
    if (reg.total.unreadAmounts > 0)
        reg.leftOutText =
            Win1251("Не вошли в итог документы с ошибкой в сумме: ") + CountText(reg.total.unreadAmounts) + ".";
    return reg;
}
