// The register of a run of the journal, for the archive: its rows as the
// journal keeps the orders, those not reaching the bank noted, the heading
// with the payer's account, the bank file and what the journal does not
// keep, and the total in figures and in words.
#include "core/register/RunRegister.h"

#include "core/base/Cp1251.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

std::vector<std::string> Utf8(const std::vector<std::string>& texts) {
    std::vector<std::string> converted;
    for (const std::string& text : texts) converted.push_back(Cp1251ToUtf8(text));
    return converted;
}

TEST(RunRegister, HoldsTheRunsOrdersAsTheJournalKeepsThemWithWhatDidNotReachTheBank) {
    // The first field tells the lines apart: a mark of what did not reach the bank, the run with
    // its bank file, or an order under the moment of its run. The mark stands ahead of the run it
    // speaks of, so it has to be matched by its values (the run's moment, the order's number,
    // date, amount and accounts) and not by its place.
    const SentHistory history = SentHistory::Parse(Win1251(
        "Kestrin Export: журнал выгруженных для банка поручений, версия 2\r\n"
        "Выгружено;Получатель;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя\r\n"
        "Не дошло до банка;21.12.2026 09:00:00;20.12.2026 10:15:02;12;20122026;200.50;40702810000000001234;"
        "40702810300000005678;7702000004\r\n"
        "Экспорт;20.12.2026 10:15:02;C:\\Buh\\bank.txt\r\n"
        "20.12.2026 10:15:02;ООО \"Альфа\";11;20122026;1500.00;40702810000000001234;40702810300000005678;7702000004\r\n"
        "20.12.2026 10:15:02;ООО \"Бета\";12;20122026;200.50;40702810000000001234;40702810300000005678;7702000004\r\n"));
    const StrftimeFormatter formats("%d.%m.%Y", "%H:%M:%S");
    // Index 0 is the only run here. The later date is the day the register is drawn up: it appears
    // in the heading, while the title keeps the moment of the run.
    const PaymentRegister reg = MakeRunRegister(history, 0, LocalDateTime{2027, 1, 15, 12, 0, 0, 0}, formats);
    EXPECT_EQ(Cp1251ToUtf8(reg.title), "Реестр платежных поручений экспорта 20.12.2026 10:15:02");
    EXPECT_THAT(Utf8(reg.heading),
                ElementsAre("Р/с плательщика: 40702810000000001234", "Файл для банка: C:\\Buh\\bank.txt",
                            "Составлен по журналу экспортированных поручений 15.01.2027: банк получателя и назначение "
                            "платежа в журнале не хранятся.",
                            "Отмечены как не дошедшие до банка: 1 поручение на сумму 200,50"));
    EXPECT_EQ(Cp1251ToUtf8(reg.scopeText), "экспорт 20.12.2026 в 10:15:02 (2 поручения)");
    ASSERT_EQ(reg.rows.size(), 2u);
    const RegisterRow& row = reg.rows[0];
    EXPECT_EQ(row.number, "11");
    EXPECT_EQ(row.date, "20.12.2026");
    EXPECT_EQ(Cp1251ToUtf8(row.payee), "ООО \"Альфа\"");
    EXPECT_EQ(row.payeeInn, "7702000004");
    EXPECT_EQ(row.payeeAccount, "40702810300000005678");
    // Compared in Windows-1251, where the no-break space is the byte A0. The literal is split
    // because a \x escape takes in every hex digit after it and would swallow the 500.
    EXPECT_EQ(row.amount, "1\xA0" "500,00");
    // The journal has no columns for the bank and the purpose, so these cells stay empty; no notes
    // means the order was not marked.
    EXPECT_TRUE(row.payeeBank.empty() && row.purpose.empty() && row.notes.empty());
    ASSERT_EQ(reg.rows[1].notes.size(), 1u);
    EXPECT_EQ(reg.rows[1].notes[0].kind, RowNote::Kind::Remark);
    EXPECT_EQ(Cp1251ToUtf8(reg.rows[1].notes[0].text), "не дошло до банка (отмечено 21.12.2026 09:00)");
    // 1500.00 + 200.50: the order that did not reach the bank stays in the total, and the heading
    // gives its sum apart.
    EXPECT_EQ(Cp1251ToUtf8(reg.totalText), "Итого: 2 платежных документа на сумму 1\u00A0700,50 руб.");
    EXPECT_EQ(Cp1251ToUtf8(reg.totalInWords),
              "Сумма прописью: Одна тысяча семьсот рублей 50 копеек");
}

}  // namespace
