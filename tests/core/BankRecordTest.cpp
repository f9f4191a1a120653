#include "core/bankexport/BankRecord.h"

#include "core/base/Cp1251.h"
#include "core/base/Trim.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(TrimControls, RemovesCodesUpToThirtyTwoAtBothEndsOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"  1500.00\t\r", "1500.00"},
        {std::string("\0\x01\x1F x y \x20", 8), "x y"},
        {" \t ", ""},
        {"", ""},
        {"\xA0x\x7F", "\xA0x\x7F"},  // no-break space and DEL are above 32
    };
    for (const auto& [text, trimmed] : cases) EXPECT_EQ(TrimControls(text), trimmed) << text;
}

TEST(BankRecord, ThirtyFourFieldsInTheirPlacesTrimmed) {
    TPaymentOrder order;
    order.Amount = " 1500.00 ";
    order.Number = "42";
    order.DocDate = "05022026";
    order.CurrencyAmount = "0";
    order.DocKind = Win1251("Платежное поручение");
    order.PaymentType = "X";  // never filled by the reader; the record has no place for it
    order.Priority = "5";
    order.Purpose = Win1251("\tОплата по счету 7 ");
    order.PaymentKind = Win1251("почтой");
    order.PayerInn = "7701000001";
    order.PayerKpp = "770101001";
    order.PayerAccount = "40702810900000000001";
    order.PayerName = Win1251("ООО Плательщик");
    order.PayerBic = "044500001";
    order.PayerCorrAccount = "30101810400000000001";
    order.PayerBank = Win1251("Банк А");
    order.PayeeName = Win1251("ООО Получатель  ");
    order.PayeeInn = "5001000002";
    order.PayeeKpp = "500101002";
    order.PayeeAccount = "40702810500000000002";
    order.PayeeBic = "044500002";
    order.PayeeCorrAccount = "30101810400000000002";
    order.PayeeBank = Win1251("Банк Б");
    EXPECT_EQ(Cp1251ToUtf8(BuildBankRecord(order)),
              "1500.00;42;05022026;0;Платежное поручение;;5;05022026;Оплата по счету 7;;э;"
              "7701000001;40702810900000000001;ООО Плательщик;044500001;30101810400000000001;Банк А;"
              "5001000002;40702810500000000002;ООО Получатель;044500002;30101810400000000002;Банк Б;"
              "05022026;770101001;500101002;0;0;0;0;0;0;0;0;");
}

TEST(BankRecord, SemicolonInAValueIsWrittenAsCommaSoNoFieldShifts) {
    TPaymentOrder order;
    order.Amount = "1;2";
    order.Purpose = Win1251("ЛС 1234567; ул. Лесная, д. 5;");
    order.PayeeName = ";";
    order.PayerKpp = " ;; ";
    const std::string record = BuildBankRecord(order);
    EXPECT_EQ(Cp1251ToUtf8(record),
              "1,2;;;;;;;;ЛС 1234567, ул. Лесная, д. 5,;;э;;;;;;;;;,;;;;;,,;;0;0;0;0;0;0;0;0;");
    EXPECT_EQ(std::count(record.begin(), record.end(), ';'), kBankRecordFields);
}

TEST(BankRecord, EmptyOrderStillHasEveryField) {
    EXPECT_EQ(BuildBankRecord(TPaymentOrder()), ";;;;;;;;;;\xFD;;;;;;;;;;;;;;;;0;0;0;0;0;0;0;0;");
}

}  // namespace
