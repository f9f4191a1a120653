// What the window does with an exchange file that is damaged, a statement,
// in another encoding or changed after its load: what it tells on load, what
// it asks before an export, what it refuses, and that a refused or
// unanswered export leaves the bank file alone.
#include "core/base/Cp1251.h"
#include "support/MainWindowFixture.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"

#include <QLabel>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class ExchangeFileFindings : public ::testing::Test, public MainWindowFixture {
protected:
    // Starts on the four orders and exports them once, so that a good bank file is there to keep.
    void StartWithABankFile() {
        StartWithFourOrders();
        Choose("N17");
        goodBank = Bank();
        ASSERT_FALSE(goodBank.empty());
        // That export only makes the bank file to keep: the later ones do not send its orders again.
        std::filesystem::remove(dir.Path() / "sent-orders.txt");
        seams.messages.clear();
    }
    void Refresh(const std::string& exchange) {
        WriteExchangeFile(exchange);
        Choose("N20");
    }
    std::string goodBank;
};

TEST_F(ExchangeFileFindings, ADamagedFileIsToldOnLoadAndBothExportsRefuse) {
    StartWithABankFile();
    std::string damaged = ExchangeFileWith(FourOrders());
    damaged.insert(damaged.find(Win1251("Номер=13")), 1, '\0');
    Refresh(damaged);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_THAT(seams.MessagesUtf8()[0], StartsWith("Файл обмена с 1С «" + ExchangePath() + "»:\n"));
    EXPECT_THAT(seams.MessagesUtf8()[0], HasSubstr(" — нулевой байт"));
    EXPECT_THAT(seams.MessagesUtf8()[0], EndsWith("выгрузите платежные поручения из 1С заново и нажмите «Обновить»."));
    EXPECT_EQ(List()->count(), 3);  // what could be read is shown

    seams.messages.clear();
    ClickEntry(0);
    Choose("N17");
    Choose("N18");
    ASSERT_EQ(seams.messages.size(), 2u);
    for (const std::string& message : seams.MessagesUtf8())
        EXPECT_THAT(message, StartsWith("Экспорт невозможен: файл обмена с 1С поврежден. Файл для банка не изменен.\n"
                                        "• В строке "));
    EXPECT_THAT(seams.questions, IsEmpty());
    EXPECT_EQ(Bank(), goodBank);
}

TEST_F(ExchangeFileFindings, AStatementAsksBeforeEitherExportAndNoWritesNothing) {
    StartWithABankFile();
    std::string statement = ExchangeFileWith(FourOrders());
    const std::string section = Win1251("СекцияДокумент=Платежное поручение\r\nНомер=12");
    statement.replace(statement.find(section), section.size(),
                      Win1251("СекцияДокумент=Банковский ордер\r\nДатаПоступило=02.12.2026\r\nНомер=12"));
    Refresh(statement);
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(HasSubstr("признаки выписки банка")));
    EXPECT_EQ(Control<QLabel>("OtherKindsLabel")->text().toStdString(), "Банковский ордер: 1");

    seams.messages.clear();
    Choose("N17");  // "Нет", the default
    EXPECT_THAT(seams.QuestionsUtf8(),
                ElementsAre("• В файле есть признаки выписки банка, а не платежных поручений для отправки: у 1 "
                            "документа — даты поступления или списания денег.\nЭкспортировать все равно?"));
    EXPECT_THAT(seams.messages, IsEmpty());
    EXPECT_EQ(Bank(), goodBank);

    seams.answers = {true};
    Choose("N17");
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Записано 4 документа на сумму 4\u00A0601,25: «" + BankPath() + "»"));
    EXPECT_THAT(Bank(), HasSubstr("Банковский ордер"));
}

TEST_F(ExchangeFileFindings, AUtf8FileIsShownAsConvertedAndExportsAsIts1251Twin) {
    StartWithABankFile();
    Refresh(Cp1251ToUtf8(ExchangeFileWith(FourOrders())));
    EXPECT_THAT(seams.messages, IsEmpty());
    EXPECT_EQ(HeaderValue(3)->text().toStdString(), "UTF-8 (преобразовано)");
    EXPECT_EQ(EntryText(1), "ООО \"Бета\"");
    Choose("N17");
    EXPECT_EQ(Bank(), goodBank);
}

TEST_F(ExchangeFileFindings, AFileRewrittenAfterItsLoadIsLoadedAgainByExportAllAndRefusedByExportSelected) {
    StartWithABankFile();
    ClickEntry(0);
    WriteExchangeFile(ExchangeFileWith({FourOrders()[3]}));  // 1С wrote the file again
    Choose("N18");
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(HasSubstr("выделенные документы относятся к прежнему содержимому")));
    EXPECT_EQ(Bank(), goodBank);

    seams.messages.clear();
    Choose("N17");
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Записан 1 документ на сумму 4\u00A0000,75: «" + BankPath() + "»"));
    EXPECT_EQ(List()->count(), 1);
    EXPECT_THAT(Bank(), StartsWith("4000.75;14;"));
    EXPECT_THAT(Log(), HasSubstr(" - файл обмена с 1С изменился после загрузки, загружен заново\r\n20.12.2026 "
                                 "10:15:02 - загружен 1 платежный документ\r\n"));
}

}  // namespace
