// What is judged before an export run writes anything: the refusals, the one
// question, and what each answer makes of the run's documents and its log.
#include "core/exporting/BeforeExport.h"

#include "core/base/Cp1251.h"
#include "core/sentorders/SentOrderKey.h"
#include "support/ExchangeFileBuilder.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

const LocalDateTime kRun{2026, 12, 19, 10, 15, 41, 0};
const CalendarDate kToday{2026, 12, 20};

PaymentOrderValues Order(const char* number) {
    PaymentOrderValues order;
    order.number = number;
    return order;
}
PaymentOrderValues WithError(const char* number) {
    PaymentOrderValues order = Order(number);
    order.payeeAccount = "40702810300000005578";  // its control key does not agree with the BIC
    return order;
}
PaymentOrderValues ToTheBudget(const char* number) {
    PaymentOrderValues order = Order(number);
    order.payeeAccount = "03100643000000018500";  // a treasury account
    return order;
}

std::vector<std::string> Utf8(const std::vector<std::string>& texts) {
    std::vector<std::string> converted;
    for (const std::string& text : texts) converted.push_back(Cp1251ToUtf8(text));
    return converted;
}

class BeforeExport : public ::testing::Test {
protected:
    void Load(const std::string& bytes) {
        checks = DocumentChecks(kToday);
        file.Load(dir.Write("1c_to_kl.txt", bytes).string(), checks.Pass());
    }
    void Load(const std::vector<PaymentOrderValues>& orders) { Load(ExchangeFileOf(orders)); }
    // The journal holds these documents of the file, from one run.
    void Sent(std::initializer_list<int> documents) {
        const std::vector<int> wanted(documents);
        SentJournal journal;
        journal.Add(kRun, SentOrderEntries(file.Lines(), file.Layout(), [&](int k) {
                        return std::find(wanted.begin(), wanted.end(), k) != wanted.end();
                    }));
        sent = SentDocuments(journal, file.Lines(), file.Layout());
    }
    ExportedDocuments Selected(std::initializer_list<int> entries) const {
        DocumentSelection selection(file.DocCount());
        for (int k : entries) selection.Select(k, k);
        return ExportedDocuments{selection};
    }
    std::vector<int> Written(const ExportedDocuments& documents) const {
        std::vector<int> written;
        for (int k = 0; k < file.DocCount(); ++k)
            if (documents.Includes(k)) written.push_back(k);
        return written;
    }
    // Asks with answers that record the question and give the answer of the test.
    ExportDecision Ask(ExportedDocuments documents) {
        ExportAnswers ask;
        ask.yesOrNo = [this](const std::string& text) {
            questions.push_back(Cp1251ToUtf8(text));
            return yes;
        };
        ask.choice = [this](const std::string& text, const std::vector<std::string>& answers, int defaultAnswer,
                            int escapeAnswer) {
            questions.push_back(Cp1251ToUtf8(text));
            EXPECT_THAT(Utf8(answers), ElementsAre("Только новые", "Все", "Отмена"));
            defaults.push_back(defaultAnswer);
            EXPECT_EQ(escapeAnswer, 2);
            return chosen;
        };
        return AskBeforeExport(file, checks, sent, std::move(documents), ask);
    }

    TempDir dir;
    LoadedFile file;
    DocumentChecks checks;
    SentDocuments sent;
    bool yes = false;
    int chosen = 0;
    std::vector<std::string> questions;
    std::vector<int> defaults;  // the answer each question offered for Enter
};

TEST_F(BeforeExport, ARunIsRefusedWithoutDocumentsWithoutASelectionAndOnADamagedFile) {
    Load(std::vector<PaymentOrderValues>{});
    EXPECT_THAT(Cp1251ToUtf8(RefusalBeforeExport(file, {})), StartsWith("В файле обмена с 1С «" + file.Path()));
    EXPECT_THAT(Cp1251ToUtf8(RefusalBeforeExport(file, Selected({}))), HasSubstr("нет документов"));

    Load({Order("1"), Order("2")});
    EXPECT_EQ(RefusalBeforeExport(file, {}), "");
    EXPECT_EQ(RefusalBeforeExport(file, Selected({1})), "");
    EXPECT_THAT(Cp1251ToUtf8(RefusalBeforeExport(file, Selected({}))), StartsWith("Не выделено ни одного документа"));

    PaymentOrderValues cut = Order("2");
    cut.endLine = false;
    ExchangeFileBuilder damaged;
    damaged.Header().Order(Order("1")).Order(cut);  // the file ends inside its last document
    Load(damaged.Take());
    // Whatever is selected: the other documents of a damaged file may be damaged as well.
    EXPECT_THAT(Cp1251ToUtf8(RefusalBeforeExport(file, Selected({0}))),
                StartsWith("Экспорт невозможен: файл обмена с 1С поврежден."));
}

TEST_F(BeforeExport, WithNothingToTellNothingIsAskedAndTheRunGoesOnAsItIs) {
    Load({Order("1"), Order("2"), Order("3")});
    const ExportDecision decision = Ask(Selected({0, 2}));
    EXPECT_THAT(questions, IsEmpty());
    EXPECT_TRUE(decision.runs);
    EXPECT_EQ(decision.message, "");
    EXPECT_EQ(Written(decision.documents), (std::vector<int>{0, 2}));
    EXPECT_THAT(decision.notes, IsEmpty());

    // A journal that cannot be read asks nothing of what was sent, and the log says so.
    sent = SentDocuments(SentJournal::Parse("not a journal\r\n"), file.Lines(), file.Layout());
    const ExportDecision unknown = Ask({});
    EXPECT_THAT(questions, IsEmpty());
    EXPECT_TRUE(unknown.runs);
    EXPECT_FALSE(unknown.documents.selection);
    EXPECT_THAT(Utf8(unknown.notes), ElementsAre(Cp1251ToUtf8(NotComparedLogLine())));
}

TEST_F(BeforeExport, YesOrNoWhereNothingWasSentBeforeAndTheLogNotesWhatWasConfirmed) {
    Load({Order("1"), WithError("2"), ToTheBudget("3")});
    const ExportDecision refused = Ask({});
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_FALSE(refused.runs);  // "Нет", the default
    EXPECT_EQ(refused.message, "");
    // Errors come before the payments to the budget, and one question ends the box.
    const std::string& text = questions[0];
    EXPECT_LT(text.find("Ошибки в реквизитах у 1 документа"), text.find("Платеж в бюджет"));
    EXPECT_THAT(text, ::testing::EndsWith("Экспортировать все равно?"));

    yes = true;
    const ExportDecision confirmed = Ask({});
    EXPECT_TRUE(confirmed.runs);
    EXPECT_FALSE(confirmed.documents.selection);
    EXPECT_THAT(Utf8(confirmed.notes),
                ElementsAre(" - записываются документы с ошибками в реквизитах: 1 (экспорт подтвержден)",
                            StartsWith(" - записываются платежи в бюджет: 1 ")));
}

TEST_F(BeforeExport, EachOfTheThreeAnswersAboutTheDocumentsSentBefore) {
    Load({Order("1"), WithError("2"), Order("3"), Order("4")});
    Sent({1, 3});
    struct Case {
        const char* what;
        int chosen;
        bool runs;
        std::vector<int> written;
        std::vector<std::string> notes;
    };
    const std::string errorsNote = " - записываются документы с ошибками в реквизитах: 1 (экспорт подтвержден)";
    const Case cases[] = {
        // № 2 with its error is left out with the other sent: the log notes no error.
        {"only the new ones", 0, true, {0, 2}, {" - пропущены как уже экспортированные раньше: 2"}},
        {"all", 1, true, {0, 1, 2, 3},
         {" - повторно экспортируются документы, уже экспортированные раньше: 2 (экспорт подтвержден)", errorsNote}},
        {"cancel", 2, false, {0, 1, 2, 3}, {}},
        {"the box closed another way, as Escape", 7, false, {0, 1, 2, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        questions.clear();
        chosen = c.chosen;
        const ExportDecision decision = Ask({});
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_THAT(questions[0], StartsWith("• Уже экспортированы раньше 2 документа из 4"));
        EXPECT_EQ(decision.runs, c.runs);
        EXPECT_EQ(Written(decision.documents), c.written);
        EXPECT_EQ(Utf8(decision.notes), c.notes);
    }

    // Only the new ones of a selection: the selection less the documents sent before.
    chosen = 0;
    EXPECT_EQ(Written(Ask(Selected({0, 1, 2})).documents), (std::vector<int>{0, 2}));
    // Nothing new: nothing is written, and the user is told why.
    const ExportDecision nothingNew = Ask(Selected({1, 3}));
    EXPECT_FALSE(nothingNew.runs);
    EXPECT_THAT(Cp1251ToUtf8(nothingNew.message), StartsWith("Все документы этого экспорта уже экспортированы раньше"));
    const ExportDecision oneNotNew = Ask(Selected({3}));
    EXPECT_FALSE(oneNotNew.runs);
    EXPECT_THAT(Cp1251ToUtf8(oneNotNew.message),
                StartsWith("Документ этого экспорта уже экспортирован раньше, новых нет. Файл для банка не изменен. "
                           "Чтобы записать его снова,"));
}

// Enter answers "Только новые" only where the documents sent before are all
// the question tells: where it tells of errors or payments to the budget as
// well, "Только новые" would send the new documents with them unasked, and
// Enter answers "Отмена".
TEST_F(BeforeExport, TheDefaultAnswerNarrowsTheRunOnlyWhereNothingElseIsTold) {
    Load({Order("1"), WithError("2"), Order("3"), Order("4")});
    Sent({2, 3});
    defaults.clear();
    Ask(Selected({0, 2, 3}));  // sent before, nothing else to tell
    Ask({});                   // sent before, and № 2 has an error
    Ask(Selected({0, 1, 3}));
    EXPECT_EQ(defaults, (std::vector<int>{0, 2, 2}));

    Load({Order("1"), ToTheBudget("2"), Order("3")});
    Sent({2});
    defaults.clear();
    Ask({});  // sent before, and № 2 a payment to the budget
    EXPECT_EQ(defaults, (std::vector<int>{2}));
}

}  // namespace
