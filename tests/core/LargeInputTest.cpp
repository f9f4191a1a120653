// Files far larger than real ones still load, measure and parse in linear time.
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/PaymentOrder.h"
#include "core/exchange/ExchangeHeader.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"

#include <gtest/gtest.h>

namespace {

TEST(LargeInput, HundredMegabyteSingleLine) {
    std::string bytes = Win1251("СекцияДокумент=");
    bytes.append(std::size_t{100} << 20, '\xE0');
    const std::size_t size = bytes.size();
    const ImportLines lines = ImportLines::FromBytes(std::move(bytes));
    ASSERT_EQ(lines.Count(), 1u);
    EXPECT_EQ(lines.Line(0).size(), size);
    EXPECT_THROW(ScanHeader(lines, [](HeaderField, std::string_view) {}), IndexError);
    EXPECT_EQ(MeasureLayout(lines).DocCount, 0);  // line 0 is never a section
}

TEST(LargeInput, HundredThousandDocuments) {
    const int documents = 100000;
    std::string bytes = Win1251("1CClientBankExchange\r\nВерсияФормата=1.02\r\nКодировка=Windows\r\n");
    for (int i = 3; i <= 10; ++i) bytes += "\r\n";
    for (int k = 0; k < documents; ++k) {
        bytes += Win1251("СекцияДокумент=Платежное поручение\r\nНомер=") + std::to_string(k) + "\r\n";
        bytes += Win1251("Сумма=") + std::to_string(k) + ".00\r\n";
        // Every seventh document carries the budget fields and is longer.
        if (k % 7 == 0) bytes += Win1251("СтатусСоставителя=01\r\nПоказательКБК=18210102010011000110\r\nОКАТО=45399000\r\n");
        bytes += Win1251("Получатель1=Получатель ") + std::to_string(k) + "\r\n";
        bytes += Win1251("НазначениеПлатежа=Оплата по счету №") + std::to_string(k) + "\r\n";
        bytes += Win1251("КонецДокумента\r\n");
    }
    const ImportLines lines = ImportLines::FromBytes(std::move(bytes));
    ScanHeader(lines, [](HeaderField, std::string_view) {});
    const DocumentLayout layout = MeasureLayout(lines);
    ASSERT_EQ(layout.DocCount, documents);
    const std::vector<std::string> payees = PayeeList(lines, layout);
    ASSERT_EQ(payees.size(), static_cast<std::size_t>(documents));
    EXPECT_EQ(payees.back(), Win1251("Получатель 99999"));
    for (int k = 0; k < documents; ++k) {
        const TPaymentOrder order = ParseOrder(lines, layout, k);
        if (order.Number != std::to_string(k)) {
            ADD_FAILURE() << "document " << k << " read as " << order.Number;
            break;
        }
    }
    EXPECT_EQ(ParseOrder(lines, layout, documents - 1).Purpose, Win1251("Оплата по счету N99999"));
}

}  // namespace
