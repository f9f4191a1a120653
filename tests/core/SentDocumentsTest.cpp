// The documents of a load that the journal holds, what is told of them, the
// question before sending them again and what each answer makes of the run.
#include "core/sentorders/SentDocuments.h"

#include "core/base/Cp1251.h"
#include "core/sentorders/SentOrderKey.h"
#include "support/ExchangeFileBuilder.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

const LocalDateTime kFirstRun{2026, 12, 19, 10, 15, 41, 0};
const LocalDateTime kSecondRun{2026, 12, 20, 9, 5, 0, 0};

class SentDocumentsTest : public ::testing::Test {
protected:
    // Loads the orders; the journal holds the entries of those sent, each with its run.
    void Load(const std::vector<PaymentOrderValues>& orders) {
        file.Load(dir.Write("1c_to_kl.txt", ExchangeFileOf(orders)).string());
    }
    std::vector<std::string> Entries(std::initializer_list<int> documents) const {
        std::vector<int> wanted(documents);
        return SentOrderEntries(file.Lines(), file.Layout(), [&](int k) {
            return std::find(wanted.begin(), wanted.end(), k) != wanted.end();
        });
    }
    std::string Text(const std::string& cp1251) const { return Cp1251ToUtf8(cp1251); }

    TempDir dir;
    LoadedFile file;
    SentJournal journal;
};

TEST_F(SentDocumentsTest, TheDocumentsSentBeforeAreFoundWithTheLastRunThatSentThem) {
    Load({NumberedOrder("1", "100.00"), NumberedOrder("2", "200.00"), NumberedOrder("3", "300.00"), NumberedOrder("4", "400.00")});
    journal.Add(kFirstRun, Entries({1, 3}));
    journal.Add(kSecondRun, Entries({3}));
    const SentDocuments sent(journal, file.Lines(), file.Layout());
    EXPECT_TRUE(sent.Compared());
    EXPECT_EQ(sent.Count(), 2);
    EXPECT_EQ(sent.SentAt(0), nullptr);
    ASSERT_NE(sent.SentAt(1), nullptr);
    EXPECT_EQ(Text(SentMarkText(*sent.SentAt(1))), "Уже экспортирован в файл для банка 19.12.2026 в 10:15");
    ASSERT_NE(sent.SentAt(3), nullptr);
    EXPECT_EQ(Text(SentMarkText(*sent.SentAt(3))), "Уже экспортирован в файл для банка 20.12.2026 в 09:05");
    EXPECT_NE(sent.RunOf(1), sent.RunOf(3));
    EXPECT_EQ(sent.RunOf(2), -1);
    EXPECT_EQ(Text(SentSummaryText(sent)), "; 2 уже экспортированы");

    journal = SentJournal();
    journal.Add(kFirstRun, Entries({2}));
    EXPECT_EQ(Text(SentSummaryText(SentDocuments(journal, file.Lines(), file.Layout()))), "; 1 уже экспортирован");
    EXPECT_EQ(Text(SentSummaryText(SentDocuments(SentJournal(), file.Lines(), file.Layout()))), "");
    const SentDocuments notCompared(SentJournal::Parse("not a journal\r\n"), file.Lines(), file.Layout());
    EXPECT_FALSE(notCompared.Compared());
    EXPECT_EQ(notCompared.SentAt(2), nullptr);
    EXPECT_EQ(Text(SentSummaryText(notCompared)), "; журнал экспортированных поручений не прочитан");
}

TEST_F(SentDocumentsTest, AnOrderIsTheSameOnlyWhenAllSixOfItsValuesAre) {
    struct Change {
        const char* what;
        void (*change)(PaymentOrderValues&);
        bool stillSent;
    };
    const Change changes[] = {
        {"nothing", [](PaymentOrderValues&) {}, true},
        {"spaces around the values", [](PaymentOrderValues& o) { o.amount = " 100.00 "; o.payeeInn = "7702000004 "; },
         true},
        {"the purpose", [](PaymentOrderValues& o) { o.purpose = Win1251("Другое назначение"); }, true},
        {"the payee's name", [](PaymentOrderValues& o) { o.payee = Win1251("ООО \"Другое\""); }, true},
        {"the number", [](PaymentOrderValues& o) { o.number = "2"; }, false},
        {"the date", [](PaymentOrderValues& o) { o.date = "21.12.2026"; }, false},
        {"the amount", [](PaymentOrderValues& o) { o.amount = "100.01"; }, false},
        {"the payer's account", [](PaymentOrderValues& o) { o.payerAccount = "40702810000000001235"; }, false},
        {"the payee's account", [](PaymentOrderValues& o) { o.payeeAccount = "40702810300000005679"; }, false},
        {"the payee's INN", [](PaymentOrderValues& o) { o.payeeInn = "7702000005"; }, false},
    };
    Load({NumberedOrder("1", "100.00")});
    journal.Add(kFirstRun, Entries({0}));
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        PaymentOrderValues changed = NumberedOrder("1", "100.00");
        c.change(changed);
        Load({changed});
        EXPECT_EQ(SentDocuments(journal, file.Lines(), file.Layout()).Count() == 1, c.stillSent);
    }
}

TEST_F(SentDocumentsTest, ThePointNamesUpToFiveOfThoseTheRunWouldSendAgain) {
    std::vector<PaymentOrderValues> orders;
    for (int i = 1; i <= 14; ++i) orders.push_back(NumberedOrder(std::to_string(i).c_str(), (std::to_string(i) + ".50").c_str()));
    orders[3].amount = "15400";  // money is told as money, whatever the file writes
    Load(orders);
    journal.Add(kFirstRun, Entries({1, 3}));
    const SentDocuments sent(journal, file.Lines(), file.Layout());

    const SentBeforeExport two = FindSentBeforeExport(sent, file, [](int k) { return k < 4; });
    EXPECT_EQ(two.exported, 4);
    EXPECT_EQ(two.point.documents, (std::vector<int>{1, 3}));
    EXPECT_EQ(Text(two.point.text),
              "Уже экспортированы раньше 2 документа из 4 — если они уже загружены в «Банк-клиент», банк получит их "
              "второй раз: №\u00A02 (ООО \"Альфа\", на сумму 2,50, экспортирован 19.12.2026 в 10:15), №\u00A04 (ООО \"Альфа\", на "
              "сумму 15\u00A0400,00, экспортирован 19.12.2026 в 10:15).");
    EXPECT_FALSE(FindSentBeforeExport(sent, file, [](int k) { return k == 0 || k == 2; }).point.IsAsked());
    EXPECT_THAT(Text(FindSentBeforeExport(sent, file, [](int k) { return k < 2; }).point.text),
                ::testing::StartsWith("Уже экспортирован раньше 1 документ из 2 — если он уже загружен в "
                                      "«Банк-клиент», банк получит его второй раз: №\u00A02 "));

    journal.Add(kSecondRun, Entries({0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    const SentBeforeExport all =
        FindSentBeforeExport(SentDocuments(journal, file.Lines(), file.Layout()), file, [](int) { return true; });
    EXPECT_EQ(all.point.documents.size(), 14u);
    EXPECT_THAT(Text(all.point.text), ::testing::EndsWith("№\u00A05 (ООО \"Альфа\", на сумму 5,50, экспортирован 20.12.2026 "
                                                          "в 09:05) и еще 9 документов."));
    EXPECT_THAT(Text(all.point.text), ::testing::Not(HasSubstr("№\u00A06 ")));
    EXPECT_EQ(Text(SentBeforeAnswerTexts()[0]), "Только новые");
    EXPECT_EQ(Text(SentBeforeAnswerTexts()[1]), "Все");
    EXPECT_EQ(Text(SentBeforeAnswerTexts()[2]), "Отмена");
}

TEST_F(SentDocumentsTest, EachAnswerDecidesWhatTheRunWrites) {
    SentBeforeExport some;
    some.point.documents = {1, 3};
    some.exported = 4;
    SentBeforeExport everyOne = some;
    everyOne.exported = 2;
    const SentBeforeExport none;
    struct Case {
        const char* what;
        SentBeforeAnswer answer;
        const SentBeforeExport& found;
        bool runs;
        std::vector<int> leftOut;
        const char* logNote;
        const char* message;
    };
    const Case cases[] = {
        {"only the new ones", SentBeforeAnswer::OnlyNew, some, true, {1, 3},
         " - пропущены как уже экспортированные раньше: 2", ""},
        {"only the new ones, and there are none", SentBeforeAnswer::OnlyNew, everyOne, false, {}, "",
         "Все документы этого экспорта уже экспортированы раньше, новых нет. Файл для банка не изменен. Чтобы "
         "записать их снова, повторите экспорт и выберите «Все»."},
        {"all", SentBeforeAnswer::All, some, true, {},
         " - повторно экспортируются документы, уже экспортированные раньше: 2 (экспорт подтвержден)", ""},
        {"all, and all were sent", SentBeforeAnswer::All, everyOne, true, {},
         " - повторно экспортируются документы, уже экспортированные раньше: 2 (экспорт подтвержден)", ""},
        {"cancel", SentBeforeAnswer::Cancel, some, false, {}, "", ""},
        {"nothing asked", SentBeforeAnswer::Cancel, none, true, {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SentBeforeDecision decision = DecideOnSentBefore(c.answer, c.found);
        EXPECT_EQ(decision.runs, c.runs);
        EXPECT_EQ(decision.leftOut, c.leftOut);
        EXPECT_EQ(Text(decision.logNote), c.logNote);
        EXPECT_EQ(Text(decision.message), c.message);
    }
    // Enter narrows the run only where the documents sent before are all the question tells.
    EXPECT_EQ(SentBeforeDefault(false), SentBeforeAnswer::OnlyNew);
    EXPECT_EQ(SentBeforeDefault(true), SentBeforeAnswer::Cancel);
    EXPECT_EQ(kSentBeforeEscape, SentBeforeAnswer::Cancel);
}

}  // namespace
