// Payments to the budget: which documents are, on the project's real files
// and on lines made for each sign; the finding that names them and the
// question before an export that writes any.
#include "core/exchange/BudgetPayments.h"

#include "core/base/Cp1251.h"
#include "core/exchange/DocumentScan.h"
#include "core/exchange/LoadedFile.h"
#include "support/ExchangeFileBuilder.h"
#include "support/ExchangeKeys.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The numbers of the budget payments of a loaded file.
std::vector<std::string> BudgetNumbers(const LoadedFile& file) {
    std::vector<std::string> numbers;
    for (const int k : BudgetPayments(file.Layout()))
        numbers.emplace_back(file.Summaries()[static_cast<std::size_t>(k)].number);
    return numbers;
}

struct RealFile {
    const char* relative;  // under tests/data
    std::vector<std::string> budget;
};

TEST(BudgetPayments, TheProjectsFilesHaveTheirTaxPaymentsFoundAndNothingElse) {
    const RealFile files[] = {
        {"../../demo/1c_to_kl.txt", {"103", "106"}},                // status 01, treasury account and single account
        {"../e2e/exchange.txt", {"103"}},                           // the treasury account alone
        {"exchange/crlf-full-header/input.txt", {"119"}},           // status 02, treasury account, no corr. account
        {"exchange/short-header-other-kinds/input.txt", {"5521"}},  // a tax collection order
        {"exchange/enp-tax-payment/input.txt", {"64"}},             // the single tax payment with the tax service's requisites
        {"exchange/lf-no-final-line-end/input.txt", {}},
        {"exchange/no-documents/input.txt", {}},
    };
    for (const RealFile& real : files) {
        SCOPED_TRACE(real.relative);
        LoadedFile file;
        file.Load(TestData(real.relative).string());
        EXPECT_EQ(BudgetNumbers(file), real.budget);
    }
}

// One document of the builder's plain payment, changed as a case says.
struct SignCase {
    const char* what;
    void (*change)(PaymentOrderValues&);
    bool budget;
};

TEST(BudgetPayments, EachSignAloneMakesABudgetPaymentAsTheOrderReadsIt) {
    // clang-format off
    const SignCase cases[] = {
        {"a plain payment", [](PaymentOrderValues&) {}, false},
        {"the payer's status", [](PaymentOrderValues& o) { o.payerStatus = "01"; }, true},
        {"a status key without a value", [](PaymentOrderValues& o) { o.payerStatus = ""; }, false},
        {"a status of spaces", [](PaymentOrderValues& o) { o.payerStatus = " \t "; }, false},
        {"a status given, then taken back", [](PaymentOrderValues& o) {
             o.payerStatus = "01"; o.extraLines = {FieldLine(Keys().payerStatus, "")}; }, false},
        {"a treasury account, in spaces", [](PaymentOrderValues& o) { o.payeeAccount = "  " + kTreasuryAccount + " "; }, true},
        {"the single treasury account as corr. account", [](PaymentOrderValues& o) {
             o.payeeCorrAccount = kSingleTreasuryAccount; }, true},
        {"the payer's account 03…", [](PaymentOrderValues& o) { o.payerAccount = kTreasuryAccount; }, false},
        {"an account with 03 inside it", [](PaymentOrderValues& o) { o.payeeAccount = "40703100643000000018"; }, false},
        {"a КБК and an ОКТМО alone", [](PaymentOrderValues& o) { o.kbk = "18201061201010000510"; o.oktmo = "45000000"; },
         false},
        {"the single tax payment", [](PaymentOrderValues& o) { o = SingleTaxPayment(); }, true},
    };
    // clang-format on
    for (const SignCase& c : cases) {
        SCOPED_TRACE(c.what);
        PaymentOrderValues order;
        c.change(order);
        // The plain payment after it: what one document says never reaches the next.
        const ScannedText scanned = ScanText(ByteBuffer(ExchangeFileOf({order, PaymentOrderValues()})), 1);
        ASSERT_EQ(scanned.layout.documents.size(), 2u);
        EXPECT_EQ(IsBudgetPayment(scanned.layout.documents[0]), c.budget);
        EXPECT_EQ(FactsOfDocument(scanned.layout.documents[0]).budgetPayment, c.budget);
        EXPECT_FALSE(IsBudgetPayment(scanned.layout.documents[1]));
    }
}

// Twelve orders, every third a tax payment: № 3, 6, 9 and 12.
LoadedFile TwelveOrders(TempDir& dir) {
    std::vector<PaymentOrderValues> orders(12);
    for (std::size_t i = 0; i < orders.size(); ++i) {
        orders[i].number = std::to_string(i + 1);
        if ((i + 1) % 3 == 0) {
            orders[i].payee = Win1251("Казначейство России (ФНС России)");
            orders[i].payerStatus = "01";
        }
    }
    LoadedFile file;
    file.Load(dir.Write("1c_to_kl.txt", ExchangeFileOf(orders)).string());
    return file;
}

TEST(BudgetPayments, TheLoadNamesThemAndSaysTheExportWillAsk) {
    TempDir dir;
    const LoadedFile file = TwelveOrders(dir);
    ASSERT_EQ(file.Findings().problems.size(), 1u);
    const FileProblem& finding = file.Findings().problems[0];
    EXPECT_EQ(finding.effect, FileProblem::Effect::AsksApartBeforeExport);
    EXPECT_EQ(finding.documents, (std::vector<int>{2, 5, 8, 11}));
    EXPECT_EQ(Cp1251ToUtf8(finding.text),
              "Платежи в бюджет (4 документа): их бюджетные реквизиты (статус составителя, КБК, ОКТМО, основание "
              "платежа, налоговый период, номер и дата документа-основания, УИН) в файл для банка не попадут — после "
              "загрузки в «Банк-клиент» дополните их там в каждом из этих поручений: №\u00A03 (Казначейство России (ФНС "
              "России)), №\u00A06 (Казначейство России (ФНС России)), №\u00A09 (Казначейство России (ФНС России)), №\u00A012 "
              "(Казначейство России (ФНС России)).");
    EXPECT_THAT(Cp1251ToUtf8(LoadFindingsMessage(file.Path(), file.Findings())),
                EndsWith("\nПеред экспортом программа спросит, продолжать ли."));
    // The finding is told, not made a point of the findings: the export makes its own.
    EXPECT_TRUE(GateBeforeExport(file.Findings(), file.Summaries(), [](int) { return true; }).points.empty());
}

TEST(BudgetPayments, ThePointNamesOnlyThoseTheRunWritesAndIsNoneWithoutThem) {
    TempDir dir;
    const LoadedFile file = TwelveOrders(dir);
    const ExportQuestionPoint some =
        BudgetPaymentsPoint(file.Layout(), file.Summaries(), [](int k) { return k == 0 || k == 5; });
    EXPECT_EQ(some.documents, (std::vector<int>{5}));
    EXPECT_EQ(Cp1251ToUtf8(some.text),
              "Платеж в бюджет: его бюджетные реквизиты (статус составителя, КБК, ОКТМО, основание платежа, "
              "налоговый период, номер и дата документа-основания, УИН) в файл для банка не попадут — дополните их в "
              "«Банк-клиенте» после загрузки, иначе платеж может быть не зачтен: №\u00A06 (Казначейство России (ФНС "
              "России)).");
    EXPECT_FALSE(BudgetPaymentsPoint(file.Layout(), file.Summaries(), [](int k) { return k % 3 != 2; }).IsAsked());
    EXPECT_EQ(Cp1251ToUtf8(BudgetPaymentsLogLine(4)),
              " - записываются платежи в бюджет: 4 (бюджетные реквизиты нужно дополнить в «Банк-клиенте», экспорт "
              "подтвержден)");
}

TEST(BudgetPayments, BeyondFiveThePointCountsTheRest) {
    std::vector<PaymentOrderValues> orders(13);
    for (std::size_t i = 0; i < orders.size(); ++i) {
        orders[i].number = std::to_string(i + 1);
        orders[i].payeeAccount = kTreasuryAccount;
    }
    TempDir dir;
    LoadedFile file;
    file.Load(dir.Write("1c_to_kl.txt", ExchangeFileOf(orders)).string());
    const ExportQuestionPoint all = BudgetPaymentsPoint(file.Layout(), file.Summaries(), [](int) { return true; });
    const std::string text = Cp1251ToUtf8(all.text);
    EXPECT_THAT(text, StartsWith("Платежи в бюджет (13 документов): их бюджетные"));
    EXPECT_THAT(text, EndsWith(": №\u00A01 (ООО \"Альфа\"), №\u00A02 (ООО \"Альфа\"), №\u00A03 (ООО \"Альфа\"), №\u00A04 (ООО \"Альфа\"), "
                               "№\u00A05 (ООО \"Альфа\") и еще 8 документов."));
    EXPECT_THAT(Cp1251ToUtf8(file.Findings().problems.back().text), EndsWith("№\u00A05 (ООО \"Альфа\") и еще 8 документов."));
}

}  // namespace
