// Payments to the budget in the real window: named on load, and asked about
// ("Нет" being the default) before an export that writes any, before
// anything is written.
#include "core/base/Cp1251.h"
#include "support/ExchangeFileBuilder.h"
#include "support/MainWindowFixture.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

class BudgetPaymentsWindow : public ::testing::Test, public MainWindowFixture {
protected:
    // Three orders of today; № 3 the single tax payment.
    void StartWithATaxPayment() {
        PaymentOrderValues tax;
        tax.number = "3";
        tax.payee = Win1251("Казначейство России (ФНС России)");
        tax.payeeInn = "7727406020";
        tax.payeeAccount = kTreasuryAccount;
        tax.payerStatus = "01";
        tax.kbk = "18201061201010000510";
        PaymentOrderValues second;
        second.number = "2";
        WriteExchangeFile(ExchangeFileOf({PaymentOrderValues(), second, tax}));
        WriteSettings(ExchangePath());
        Start();
    }
};

TEST_F(BudgetPaymentsWindow, TheLoadNamesThemAndTheExportAsksBeforeWritingAny) {
    StartWithATaxPayment();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.MessagesUtf8()[0],
              "Файл обмена с 1С «" + ExchangePath() +
                  "»:\n• Платеж в бюджет: его бюджетные реквизиты (статус составителя, КБК, ОКТМО, основание платежа, "
                  "налоговый период, номер и дата документа-основания, УИН) в файл для банка не попадут — после "
                  "загрузки в «Банк-клиент» дополните их там: №\u00A03 (Казначейство России (ФНС России)).\n"
                  "Перед экспортом программа спросит, продолжать ли.");
    seams.messages.clear();

    bool nothingWrittenWhileAsked = false;
    seams.whileAsking = [&] {
        nothingWrittenWhileAsked = !std::filesystem::exists(BankPath()) && Log().find("начало подготовки") == std::string::npos;
    };
    Choose("N17");  // "Нет", the default
    ASSERT_EQ(seams.questions.size(), 1u);
    EXPECT_TRUE(nothingWrittenWhileAsked);
    EXPECT_EQ(seams.QuestionsUtf8()[0],
              "• Платеж в бюджет: его бюджетные реквизиты (статус составителя, КБК, ОКТМО, основание платежа, "
              "налоговый период, номер и дата документа-основания, УИН) в файл для банка не попадут — дополните их в "
              "«Банк-клиенте» после загрузки, иначе платеж может быть не зачтен: №\u00A03 (Казначейство России (ФНС "
              "России)).\nЭкспортировать все равно?");
    EXPECT_THAT(seams.messages, IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(BankPath()));

    seams.answers = {true};
    Choose("N17");
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(StartsWith("Записано 3 документа на сумму ")));
    // The bank's record of it is as of every order: its budget requisites are not in it.
    EXPECT_THAT(Bank(), HasSubstr(";7727406020;03100643000000018500;Казначейство России (ФНС России);"));
    EXPECT_THAT(Bank(), EndsWith(";770101001;770201001;0;0;0;0;0;0;0;0;\r\n"));
    EXPECT_THAT(Log(), HasSubstr(" - начало подготовки платежных документов для банка\r\n20.12.2026 10:15:02 - "
                                 "записываются платежи в бюджет: 1 (бюджетные реквизиты нужно дополнить в "
                                 "«Банк-клиенте», экспорт подтвержден)\r\n"));
}

TEST_F(BudgetPaymentsWindow, AnExportWithoutThemAsksNothing) {
    StartWithATaxPayment();
    ClickEntry(0);
    ClickEntry(1, Qt::ControlModifier);
    Choose("N18");
    EXPECT_THAT(seams.questions, IsEmpty());
    EXPECT_THAT(Log(), Not(HasSubstr("платежи в бюджет")));
    EXPECT_THAT(seams.MessagesUtf8().back(), StartsWith("Записано 2 документа на сумму "));
}

}  // namespace
