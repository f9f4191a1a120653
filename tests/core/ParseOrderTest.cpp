#include "core/exchange/DocumentScan.h"
#include "core/exchange/PaymentOrder.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/exchange/OrderFields.h"
#include "support/ExchangeText.h"
#include "support/GeneratedExchangeFile.h"

#include <gtest/gtest.h>

namespace {

TPaymentOrder ParseOnly(const std::vector<std::string_view>& documentLines, int docIndex = 0) {
    std::vector<std::string_view> file = {"1CClientBankExchange"};
    file.insert(file.end(), documentLines.begin(), documentLines.end());
    const ImportLines lines = LinesOf(file);
    return ParseOrder(lines, MeasureLayout(lines), docIndex);
}

TEST(ParseOrder, EveryKeyFillsItsFieldFromTheStartOfItsLine) {
    const TPaymentOrder order = ParseOnly({
        "СекцияДокумент=Платежное поручение",
        "Номер=118",
        "Дата=05.02.2026",
        "Сумма=15400.50",
        "ПлательщикСчет=40702810900000000001",
        "Плательщик=ИНН 7701000001 ООО «Ёлка» №5",
        "ПлательщикИНН=7701000001",
        "Плательщик1=ООО «Ёлка» №5",
        "ПлательщикРасчСчет=40702810900000000001",
        "ПлательщикЖасчСчет=не ключ: отличается лишь 11-й буквой",
        "ПлательщикБанк1=ПАО «Банк Ёж»",
        "ПлательщикБИК=044500001",
        "ПлательщикКорсчет=30101810400000000001",
        "ПлательщикКПП=770101001",
        "ПолучательСчет=40702810500000000002",
        "Получатель=ИНН 5001000002 АО \"Берёза\"",
        "ПолучательИНН=5001000002",
        "Получатель1=АО \"Берёза\" №2",
        "ПолучательРасчСчет=40702810500000000002",
        "ПолучательБанк1=Ёлкинский филиал №7",
        "ПолучательБИК=044500002",
        "ПолучательКорсчет=30101810400000000002",
        "ПолучательКПП=500101002",
        "ВидПлатежа=электронно",
        "ВидОплаты=01",
        "Очередность=5",
        "КвитанцияДата=11.01.2016",
        "ДатаСписано=06.02.2026",
        "  Сумма=не с начала строки",
        "НазначениеПлатежа=Оплата по счёту №12 {53=33798.03}; НДС нет",
        "КонецДокумента",
    });
    EXPECT_EQ(order.Amount, "15400.50");
    EXPECT_EQ(order.Number, "118");
    EXPECT_EQ(order.DocDate, "05022026");
    EXPECT_EQ(order.CurrencyAmount, "0");
    EXPECT_EQ(order.DocKind, Win1251("Платежное поручение"));
    EXPECT_EQ(order.PaymentType, "");
    EXPECT_EQ(order.Priority, "5");
    EXPECT_EQ(order.Purpose, Win1251("Оплата по счету N12 {53=33798.03}; НДС нет"));  // the last line is read too
    EXPECT_EQ(order.PaymentKind, Win1251("электронно"));
    EXPECT_EQ(order.PayerInn, "7701000001");
    EXPECT_EQ(order.PayerKpp, "770101001");
    EXPECT_EQ(order.PayerAccount, "40702810900000000001");
    EXPECT_EQ(order.PayerName, Win1251("ООО «Елка» N5"));
    EXPECT_EQ(order.PayerBic, "044500001");
    EXPECT_EQ(order.PayerCorrAccount, "30101810400000000001");
    EXPECT_EQ(order.PayerBank, Win1251("ПАО «Банк Еж»"));
    EXPECT_EQ(order.PayeeName, Win1251("АО \"Береза\" N2"));
    EXPECT_EQ(order.PayeeInn, "5001000002");
    EXPECT_EQ(order.PayeeKpp, "500101002");
    EXPECT_EQ(order.PayeeAccount, "40702810500000000002");
    EXPECT_EQ(order.PayeeBic, "044500002");
    EXPECT_EQ(order.PayeeCorrAccount, "30101810400000000002");
    EXPECT_EQ(order.PayeeBank, Win1251("Елкинский филиал N7"));
}

TEST(ParseOrder, EachDocumentStartsFromAnEmptyOrder) {
    const ImportLines lines = LinesOf({
        "1CClientBankExchange",
        "СекцияДокумент=Платежное поручение",
        "Номер=1",
        "ПлательщикКПП=770101001",
        "Получатель1=ООО Ромашка",
        "НазначениеПлатежа=Аванс",
        "КонецДокумента",
        "СекцияДокумент=Платежное поручение",
        "Номер=2",
        "КонецДокумента",
    });
    const DocumentLayout layout = MeasureLayout(lines);
    ASSERT_EQ(ParseOrder(lines, layout, 0).PayerKpp, "770101001");
    const TPaymentOrder second = ParseOrder(lines, layout, 1);
    EXPECT_EQ(second.Number, "2");
    EXPECT_EQ(second.PayerKpp, "");
    EXPECT_EQ(second.PayeeName, "");
    EXPECT_EQ(second.Purpose, "");
    EXPECT_EQ(second.CurrencyAmount, "0");
}

TEST(ParseOrder, ValuesAreTheRestOfTheLineUntrimmedAndALaterLineOverwrites) {
    const TPaymentOrder order = ParseOnly({
        "СекцияДокумент=Платежное требование ",
        "Сумма= 100 ",
        "Номер=1=2",
        "ПолучательКорсчет=",
        "Очередность=3",
        "Очередность=5\t",
        "Сумма=",
    });
    EXPECT_EQ(order.DocKind, Win1251("Платежное требование "));
    EXPECT_EQ(order.Amount, "");
    EXPECT_EQ(order.Number, "1=2");
    EXPECT_EQ(order.PayeeCorrAccount, "");
    EXPECT_EQ(order.Priority, "5\t");
}

TEST(ParseOrder, DateIsRearrangedFromItsCharacterPositions) {
    const std::pair<const char*, const char*> cases[] = {
        {"05.02.2026", "05022026"}, {"8.9.2003", "8..203"}, {"05.02.2026 12:00", "05022026"},
        {"12.3", "123"},           {"1", "1"},             {"", ""},
    };
    for (const auto& [date, expected] : cases)
        EXPECT_EQ(ParseOnly({"СекцияДокумент=Платежное поручение", std::string("Дата=").append(date)}).DocDate,
                  expected)
            << date;
}

// Every field of an order, in table order, for comparing two orders whole.
std::vector<std::string> FieldsOf(const TPaymentOrder& order) {
    std::vector<std::string> fields;
    for (const OrderField& field : kOrderFields)
        if (field.member) fields.push_back(order.*field.member);
    return fields;
}

TEST(ParseOrder, TheLinesTheScanIndexedGiveWhatReadingEveryLineGives) {
    GeneratedFileOptions generated;
    generated.documents = 60;
    const std::string files[] = {
        GenerateExchangeFile(generated),
        ExchangeText({"1CClientBankExchange", "СекцияДокумент=Платежное поручение", "Номер=1", "Сумма=5",
                      "СекцияРасчСчет", "Сумма=7", "Получатель1=А", "КонецРасчСчет", "Получатель1=Б ", "Дата=1.2.2026",
                      "КонецДокумента", "Сумма=9", "СекцияДокумент=Платежное требование", "Номер=2",
                      "СекцияДокумент=", "Очередность=3", "НазначениеПлатежа=Ёж №1"}),
    };
    for (const std::string& file : files) {
        const ImportLines lines = ImportLines::FromBytes(file);
        const DocumentLayout indexed = MeasureLayout(lines);
        DocumentLayout lineByLine = indexed;
        for (DocumentRange& document : lineByLine.documents) document.fieldsIndexed = false;
        ASSERT_FALSE(indexed.documents.empty());
        for (int k = 0; k < indexed.DocCount; ++k) {
            EXPECT_TRUE(indexed.documents[static_cast<std::size_t>(k)].fieldsIndexed);
            EXPECT_EQ(FieldsOf(ParseOrder(lines, indexed, k)), FieldsOf(ParseOrder(lines, lineByLine, k))) << k;
            // And so do the values the checks are given.
            const DocumentValues values = ValuesOfDocument(lines, indexed.documents[static_cast<std::size_t>(k)]);
            EXPECT_EQ(values.fields, ValuesOfDocument(lines, lineByLine.documents[static_cast<std::size_t>(k)]).fields) << k;
        }
    }
}

TEST(ParseOrder, ADocumentTooLongToIndexIsReadLineByLine) {
    std::string file = ExchangeText({"1CClientBankExchange", "СекцияДокумент=Платежное поручение", "Номер=1"});
    for (int i = 0; i < 300; ++i) file += "ВидОплаты=01\r\n";
    file += ExchangeText({"Получатель1=ООО Ёлка", "Номер=2", "КонецДокумента"});
    const ImportLines lines = ImportLines::FromBytes(file);
    const DocumentLayout layout = MeasureLayout(lines);
    ASSERT_EQ(layout.DocCount, 1);
    EXPECT_FALSE(layout.documents[0].fieldsIndexed);
    const TPaymentOrder order = ParseOrder(lines, layout, 0);
    EXPECT_EQ(order.PayeeName, Win1251("ООО Елка"));
    EXPECT_EQ(order.Number, "2");
    const DocumentValues values = ValuesOfDocument(lines, layout.documents[0]);
    EXPECT_EQ(values.fields[RowOf(&TPaymentOrder::PayeeName)], Win1251("ООО Ёлка"));
    EXPECT_EQ(values.fields[RowOf(&TPaymentOrder::Number)], "2");
}

TEST(ParseOrder, MissingDocumentIsAnIndexErrorOfItsNumber) {
    const ImportLines lines = LinesOf({"1CClientBankExchange", "СекцияДокумент=Платежное поручение", "КонецДокумента"});
    const DocumentLayout layout = MeasureLayout(lines);
    for (int index : {-1, 1, 7}) {
        try {
            ParseOrder(lines, layout, index);
            ADD_FAILURE() << index;
        } catch (const IndexError& error) {
            EXPECT_EQ(std::string(error.what()), "List index out of bounds (" + std::to_string(index) + ")");
        }
    }
    // Nothing loaded: a failed load leaves empty lines and an empty layout.
    EXPECT_THROW(ParseOrder(ImportLines(), DocumentLayout(), 0), IndexError);
}

TEST(ConvertChars, ReplacesNumeroSignAndYoOnly) {
    EXPECT_EQ(ConvertChars(Win1251("ООО Ёлка №5, ёжик «Ы» \"q\"")), Win1251("ООО Елка N5, ежик «Ы» \"q\""));
    const std::string other = "\x98\xA7\xB7\xC5\xE5\xFF;";
    EXPECT_EQ(ConvertChars(other), other);
}

TEST(LoadedLogLine, NamesTheNumberOfDocumentsInAgreement) {
    const std::pair<int, const char*> cases[] = {{0, " - загружено 0 платежных документов"},
                                                 {1, " - загружен 1 платежный документ"},
                                                 {3, " - загружено 3 платежных документа"},
                                                 {7, " - загружено 7 платежных документов"},
                                                 {11, " - загружено 11 платежных документов"},
                                                 {21, " - загружен 21 платежный документ"},
                                                 {22, " - загружено 22 платежных документа"}};
    for (const auto& [count, line] : cases) EXPECT_EQ(Cp1251ToUtf8(LoadedLogLine(count)), line) << count;
}

}  // namespace
