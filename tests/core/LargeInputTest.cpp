// Files far larger than real ones still load, measure and parse in linear time.
#include "core/exchange/BudgetPayments.h"
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/ExchangeHeader.h"
#include "core/exchange/PaymentOrder.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "support/ExchangeFileBuilder.h"

#include <gtest/gtest.h>

namespace {

TEST(LargeInput, HundredMegabyteSingleLine) {
    std::string bytes = Win1251("СекцияДокумент=");
    bytes.append(std::size_t{100} << 20, '\xE0');
    const std::size_t size = bytes.size();
    const ImportLines lines = ImportLines::FromBytes(std::move(bytes));
    ASSERT_EQ(lines.Count(), 1u);
    EXPECT_EQ(lines.Line(0).size(), size);
    int values = 0;
    ScanHeader(lines, [&](HeaderField, std::string_view) { ++values; });
    EXPECT_EQ(values, 0);
    const DocumentLayout layout = MeasureLayout(lines);
    ASSERT_EQ(layout.DocCount, 1);
    EXPECT_EQ(layout.documents[0].end, DocumentEnd::EndOfFile);
}

TEST(LargeInput, HundredThousandDocuments) {
    const int documents = 100000;
    ExchangeFileBuilder file;
    file.Reserve(std::size_t{documents} * 800);
    file.Header();
    // Every seventh document carries the budget fields and is longer.
    PaymentOrderValues plain, budget;
    budget.payerStatus = "01";
    budget.kbk = "18210102010011000110";
    budget.oktmo = "45399000";
    for (int k = 0; k < documents; ++k) {
        PaymentOrderValues& written = k % 7 == 0 ? budget : plain;
        written.number = std::to_string(k);
        written.amount = std::to_string(k) + ".00";
        written.payee = Win1251("Получатель ") + std::to_string(k);
        written.purpose = Win1251("Оплата по счету №") + std::to_string(k);
        file.Order(written);
    }
    const ImportLines lines = ImportLines::FromBytes(file.FileEnd().Take());
    ScanHeader(lines, [](HeaderField, std::string_view) {});
    const DocumentLayout layout = MeasureLayout(lines);
    ASSERT_EQ(layout.DocCount, documents);
    const auto length = [&](std::size_t k) { return layout.documents[k].last - layout.documents[k].first; };
    ASSERT_EQ(length(7), length(1) + 3);  // the budget fields' three lines
    EXPECT_EQ(BudgetPayments(layout).size(), static_cast<std::size_t>((documents + 6) / 7));
    const std::vector<std::string> payees = PayeeList(lines);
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
