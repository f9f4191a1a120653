// The export runs broken off between their bank file and the journal, asked
// about as the window starts: the question for each, what each answer does to
// the journal, the marks and the log, and an answer that cannot be carried out.
#include "core/base/Cp1251.h"
#include "core/base/WriteFaults.h"
#include "core/exchange/LoadedFile.h"
#include "core/sentorders/PendingRun.h"
#include "core/sentorders/SentJournal.h"
#include "core/sentorders/SentOrderKey.h"
#include "support/MainWindowFixture.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

const LocalDateTime kFirstRun{2026, 12, 19, 10, 15, 2, 0};
const LocalDateTime kSecondRun{2026, 12, 20, 9, 0, 0, 0};

class BrokenOffRuns : public ::testing::Test, public MainWindowFixture {
protected:
    BrokenOffRuns() {
        WriteExchangeFile(ExchangeFileWith(FourOrders()));
        WriteSettings(ExchangePath());
        file.Load(ExchangePath());
        dir.Write("export/bank.txt", "the bank file a run wrote\r\n");
    }
    // A run broken off that wrote documents of the file to the bank file;
    // bankIsTheRuns: the bank file still has the stamp it wrote.
    std::string BrokenOff(const LocalDateTime& when, std::vector<int> documents, bool bankIsTheRuns = true) {
        SentRun run;
        run.journalPath = JournalPath();
        run.when = when;
        FileStamp stamp;
        EXPECT_TRUE(StampOf(BankPath(), stamp));
        if (!bankIsTheRuns) stamp.size += 1;
        return RecordPendingRun(run, BankPath(), stamp, [&](const std::function<void(std::string_view)>& take) {
            ForEachSentOrderEntry(file.Lines(), file.Layout(),
                                [&](int k) { return std::find(documents.begin(), documents.end(), k) != documents.end(); },
                                take);
        });
    }
    std::string JournalPath() const { return SentJournalPath(dir.ProgramDir()); }
    // The sent mark's line of an entry's tooltip, or "".
    std::string Mark(int row) const {
        const std::string tip = EntryToolTip(row).toStdString();
        const std::size_t at = tip.find("Уже экспортирован");
        return at == std::string::npos ? "" : tip.substr(at);
    }

    LoadedFile file;
};

TEST_F(BrokenOffRuns, EachIsAskedAboutFirstAndTheAnswerIsCarriedOutAndLogged) {
    BrokenOff(kSecondRun, {2}, false);
    BrokenOff(kFirstRun, {0, 1});
    seams.choices = {1};  // the first asked about is forgotten; the second takes the default
    int entriesWhileAsked = -1;
    seams.whileAsking = [&] { entriesWhileAsked = List()->count(); };
    Start();

    // Oldest first, before anything is loaded or could be exported.
    ASSERT_EQ(seams.choiceQuestions.size(), 2u);
    EXPECT_EQ(entriesWhileAsked, 0);
    EXPECT_THAT(seams.ChoiceQuestionsUtf8()[0],
                StartsWith("Экспорт 19.12.2026 в 10:15 был прерван: возможно, эти документы уже в файле для банка «" +
                           BankPath() + "», но в журнале экспортированных поручений они не отмечены (2 документа):"));
    EXPECT_THAT(seams.ChoiceQuestionsUtf8()[0], HasSubstr("\nФайл для банка — тот, что записал этот экспорт."));
    EXPECT_THAT(seams.ChoiceQuestionsUtf8()[1], StartsWith("Экспорт 20.12.2026 в 09:00 был прерван: "));
    EXPECT_THAT(seams.ChoiceQuestionsUtf8()[1], HasSubstr("\nФайл для банка с тех пор изменен или не был заменен"));
    for (const std::vector<std::string>& answers : seams.choiceAnswers)
        EXPECT_THAT(answers, ElementsAre(Win1251("Отметить как экспортированные"), Win1251("Не отмечать")));
    EXPECT_THAT(seams.choiceDefaults, ElementsAre(0, 0));  // the safe answer: marked as sent

    EXPECT_FALSE(HasPendingRecords(JournalPath()));
    const SentJournal journal = SentJournal::Read(JournalPath());
    EXPECT_EQ(journal.EntryCount(), 1);  // the forgotten run's two are not in it
    EXPECT_EQ(Mark(0), "");
    EXPECT_EQ(Mark(2), "Уже экспортирован в файл для банка 20.12.2026 в 09:00");
    const std::string log = Log();
    EXPECT_THAT(log, HasSubstr(" - прерванный экспорт 19.12.2026 в 10:15 (2 документа, файл для банка «" + BankPath() +
                               "»): документы не отмечены как экспортированные, запись об экспорте удалена\r\n"));
    EXPECT_THAT(log, HasSubstr(" - прерванный экспорт 20.12.2026 в 09:00 (1 документ, файл для банка «" + BankPath() +
                               "»): документ отмечен как экспортированный\r\n"));
    EXPECT_LT(log.find(" - прерванный экспорт 20.12.2026"), log.find(" - загружено 4 платежных документа"));
    EXPECT_THAT(seams.messages, IsEmpty());
}

TEST_F(BrokenOffRuns, WithNoneNothingIsAsked) {
    Start();
    EXPECT_THAT(seams.choiceQuestions, IsEmpty());
    EXPECT_EQ(List()->count(), 4);
    EXPECT_THAT(Log(), Not(HasSubstr("прерванный")));
}

// An answer that cannot be carried out leaves the record, to be asked about
// at the next start, and says so; the start goes on.
TEST_F(BrokenOffRuns, AnAnswerThatCannotBeCarriedOutIsToldAndAskedAgainNextTime) {
    const std::string record = BrokenOff(kFirstRun, {0});
    const struct {
        const char* what;
        int answer;
        std::function<void()> spoil;  // while the question is up
        std::string told;
        const char* logged;
    } cases[] = {
        {"the journal cannot be written", 0, [] {},
         "Прерванный экспорт 19.12.2026 в 10:15 (1 документ) не отмечен в журнале экспортированных поручений.\n"
         "Не удалось записать журнал экспортированных поручений «",
         "документ отметить как экспортированный не удалось, программа спросит о нем при следующем запуске"},
        {"the record cannot be removed", 1,
         [&] {
             // A folder in the record's place cannot be removed as a file.
             std::filesystem::remove(record);
             std::filesystem::create_directories(std::filesystem::path(record) / "inside");
         },
         "Запись о прерванном экспорте 19.12.2026 в 10:15 (1 документ) не удалена.\nНе удалось удалить файл «" +
             record + "»: ",
         "документ не отмечен как экспортированный, запись об экспорте удалить не удалось, программа спросит о нем "
         "при следующем запуске"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seams.messages.clear();
        seams.messageKinds.clear();
        seams.choiceQuestions.clear();
        seams.choices = {c.answer};
        seams.whileAsking = c.spoil;
        {
            const ScopedWriteFault full({kSentJournalFileName, WriteStep::Write, 0});
            Start();
        }
        ASSERT_EQ(seams.choiceQuestions.size(), 1u);
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_THAT(seams.MessagesUtf8()[0], StartsWith(c.told));
        EXPECT_THAT(seams.MessagesUtf8()[0], ::testing::EndsWith("\nПри следующем запуске программа спросит об этом "
                                                                 "экспорте снова."));
        EXPECT_THAT(seams.messageKinds, ElementsAre(MessageKind::Failure));
        EXPECT_THAT(Log(), HasSubstr(c.logged));
        EXPECT_TRUE(std::filesystem::exists(record));
        EXPECT_EQ(List()->count(), 4);  // the start went on
        fmMain->close();
    }
}

}  // namespace
