// The files the tests and benchmarks are built from, as the core reads them.
#include "support/ExchangeFileBuilder.h"
#include "support/ExchangeKeys.h"
#include "support/GeneratedExchangeFile.h"

#include "core/base/Cp1251.h"
#include "core/exchange/DocumentLayout.h"
#include "core/exchange/PaymentOrder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

std::vector<std::string> AllLines(const ImportLines& lines) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.Count(); ++i) out.emplace_back(lines.Line(i));
    return out;
}

TEST(ExchangeFileBuilder, OrdersReadBackAsWrittenWithEveryLineEnd) {
    PaymentOrderValues first;
    first.number = "7";
    first.date = "03.12.2026";
    first.amount = "1234.56";
    first.payer = Win1251("АО «Север»");
    first.payerAccount = "40702810900000000111";
    first.payee = Win1251("ИП Ёлкин");
    first.payeeAccount = "40702810500000000222";
    first.payeeBank = Win1251("ПАО «Волга»");
    first.purpose = Win1251("Оплата по счету №7");
    PaymentOrderValues second;  // the defaults, with a line of its own and no end line
    second.extraLines = {FieldLine(Keys().payeeKpp, "770201001")};
    second.endLine = false;

    for (LineEnd lineEnd : {LineEnd::CrLf, LineEnd::Lf, LineEnd::Cr}) {
        ExchangeFileBuilder file(lineEnd);
        const std::string bytes = file.Header().Order(first).Order(second).Take(false);
        SCOPED_TRACE(testing::Message() << "line end " << static_cast<int>(lineEnd));
        EXPECT_NE(bytes.back(), LineEndText(lineEnd).back());

        const ImportLines lines = ImportLines::FromBytes(bytes);
        const DocumentLayout layout = MeasureLayout(lines);
        ASSERT_EQ(layout.DocCount, 2);
        EXPECT_EQ(layout.DocStart, 11);
        EXPECT_EQ(layout.DocOffset, 24);
        EXPECT_EQ(layout.documents[1].last, lines.Count() - 1);
        EXPECT_EQ(lines.Line(lines.Count() - 1), Win1251("ПолучательКПП=770201001"));

        const TPaymentOrder read = ParseOrder(lines, layout, 0);
        EXPECT_EQ(read.Number, "7");
        EXPECT_EQ(read.DocDate, "03122026");
        EXPECT_EQ(read.Amount, "1234.56");
        EXPECT_EQ(read.PayerName, Win1251("АО «Север»"));
        EXPECT_EQ(read.PayerAccount, "40702810900000000111");
        EXPECT_EQ(read.PayeeName, Win1251("ИП Елкин"));  // Ё is substituted on reading
        EXPECT_EQ(read.PayeeAccount, "40702810500000000222");
        EXPECT_EQ(read.PayeeBank, Win1251("ПАО «Волга»"));
        EXPECT_EQ(read.Purpose, Win1251("Оплата по счету N7"));
        EXPECT_EQ(ParseOrder(lines, layout, 1).PayeeKpp, "770201001");
    }
}

// The lines of a document after its purpose, in UTF-8.
std::vector<std::string> LinesAfterPurpose(const ImportLines& lines, const DocumentRange& document) {
    std::vector<std::string> after;
    bool past = false;
    for (std::size_t a = document.first; a <= document.last; ++a) {
        const std::string line = Cp1251ToUtf8(std::string(lines.Line(a)));
        if (past) after.push_back(line);
        past = past || line.rfind("НазначениеПлатежа=", 0) == 0;
    }
    return after;
}

TEST(ExchangeFileBuilder, BudgetRequisitesAndStatementDatesAreWrittenByNameIn1251) {
    PaymentOrderValues entry;
    entry.payerStatus = "";  // given empty: its key alone
    entry.creditedOn = "19.12.2026";
    entry.debitedOn = "18.12.2026";
    entry.extraLines = {FieldLine(Keys().payerStatus, "02")};
    const ImportLines lines = ImportLines::FromBytes(ExchangeFileOf({SingleTaxPayment(), PaymentOrderValues(), entry}));
    const DocumentLayout layout = MeasureLayout(lines);
    ASSERT_EQ(layout.DocCount, 3);
    EXPECT_THAT(LinesAfterPurpose(lines, layout.documents[0]),
                ElementsAre("СтатусСоставителя=01", "ПоказательКБК=18201061201010000510", "ОКАТО=0", "КонецДокумента"));
    EXPECT_THAT(LinesAfterPurpose(lines, layout.documents[1]), ElementsAre("КонецДокумента"));
    EXPECT_THAT(LinesAfterPurpose(lines, layout.documents[2]),
                ElementsAre("СтатусСоставителя=", "ДатаПоступило=19.12.2026", "ДатаСписано=18.12.2026",
                            "СтатусСоставителя=02", "КонецДокумента"));
    // The reader finds them by its own keys: the status it keeps, the treasury's accounts.
    const TPaymentOrder tax = ParseOrder(lines, layout, 0);
    EXPECT_EQ(tax.PayerStatus, "01");
    EXPECT_EQ(tax.PayeeAccount, kTreasuryAccount);
    EXPECT_EQ(tax.PayeeCorrAccount, kSingleTreasuryAccount);
    EXPECT_EQ(ParseOrder(lines, layout, 2).PayerStatus, "02");
}

TEST(GeneratedExchangeFile, SameOptionsGiveTheSameBytes) {
    GeneratedFileOptions options;
    options.documents = 40;
    const std::string bytes = GenerateExchangeFile(options);
    EXPECT_EQ(GenerateExchangeFile(options), bytes);
    options.seed += 1;
    EXPECT_NE(GenerateExchangeFile(options), bytes);
}

TEST(GeneratedExchangeFile, HasTheDocumentsAskedForWhateverTheLineEnd) {
    GeneratedFileOptions options;
    options.documents = 25;
    const ImportLines crlf = ImportLines::FromBytes(GenerateExchangeFile(options));
    const DocumentLayout layout = MeasureLayout(crlf);
    ASSERT_EQ(layout.DocCount, 25);
    for (int k = 0; k < layout.DocCount; ++k) {
        const TPaymentOrder order = ParseOrder(crlf, layout, k);
        EXPECT_EQ(order.Number, std::to_string(k + 1));
        EXPECT_FALSE(order.PayeeName.empty()) << "document " << k;
        // Every fifth document is a budget payment, longer by its tax lines.
        const DocumentRange& range = layout.documents[k];
        const DocumentRange& plain = layout.documents[0];
        EXPECT_EQ(range.last - range.first > plain.last - plain.first, k % 5 == 4) << "document " << k;
    }
    for (LineEnd lineEnd : {LineEnd::Lf, LineEnd::Cr}) {
        options.lineEnd = lineEnd;
        EXPECT_EQ(AllLines(ImportLines::FromBytes(GenerateExchangeFile(options))), AllLines(crlf));
    }
}

}  // namespace
