// An export run as a window starts it: the documents of the loaded file
// written to the bank file off the window's thread, the orders recorded in
// the journal after a success only, and what the window tells afterwards.
#include "core/exporting/ExportJob.h"

#include "core/base/Cp1251.h"
#include "core/sentorders/SentJournal.h"
#include "support/ExchangeFileBuilder.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

const CalendarDate kToday{2026, 12, 20};
// The journal's moment and the text returned by setup.timeStamp in Job() name the same second, and
// kToday the same day; change them together.
const LocalDateTime kRun{2026, 12, 20, 10, 15, 2, 0};

// Counts line ends, not lines: text after the last '\n' adds nothing, so a record cut short before
// its line end would be missing from the count.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

class ExportJobTest : public ::testing::Test {
protected:
    // The log is laid out empty beforehand, because a run appends to it and does not create it.
    // The third amount, "abc", is not a number, which lets a test tell a document that is written
    // from one that can also be summed.
    ExportJobTest() {
        dir.MakeDir("export");
        dir.Write("log/log.txt", "");
        file->Load(dir.Write("1c_to_kl.txt", ExchangeFileOf({NumberedOrder("1", "100.00"), NumberedOrder("2", "200.50"),
                                                              NumberedOrder("3", "abc")}))
                       .string(),
                   checks.Pass());
        // Not the first document, so that a carried-over index can be told from a plain zero in
        // formerDocIndex.
        file->DocIndex = 1;
    }
    // Builds a job over the fixture's loaded file; std::nullopt as the selection means every
    // document. The journal takes its log path and clock from setup, so both are copied before
    // setup is moved into MakeExportJob.
    std::shared_ptr<ExportJob> Job(std::optional<DocumentSelection> selection, const std::string& bank) {
        ExportRunSetup setup;
        setup.exportPath = bank;
        setup.logPath = (dir.Path() / "log" / "log.txt").string();
        setup.exchangePath = file->Path();
        setup.timeStamp = [] { return std::string("20.12.2026 10:15:02"); };
        setup.startNotes = {Win1251(" - пропущены как уже экспортированные раньше: 1")};
        SentRun journal;
        journal.journalPath = JournalPath();
        journal.logPath = setup.logPath;
        journal.timeStamp = setup.timeStamp;
        journal.when = kRun;
        return MakeExportJob(file, std::move(selection), std::move(setup), std::move(journal));
    }
    std::string BankPath() const { return (dir.Path() / "export" / "bank.txt").string(); }
    std::string JournalPath() const { return dir.ProgramDir() + kSentJournalFileName; }

    TempDir dir;
    DocumentChecks checks{kToday};
    std::shared_ptr<LoadedFile> file = std::make_shared<LoadedFile>();
};

TEST_F(ExportJobTest, ARunWritesTheSelectedDocumentsAndRecordsThemInTheJournal) {
    DocumentSelection selection(3);
    // Both ends are included: documents 0 and 1 give the two lines, the two journal entries and
    // the sum 100.00 + 200.50 = 300,50 checked below.
    selection.Select(0, 1);
    const std::shared_ptr<ExportJob> job = Job(selection, BankPath());
    EXPECT_EQ(job->formerDocIndex, 1);
    EXPECT_EQ(job->setup.docCount, 3);
    RunExportJob(*job);

    EXPECT_FALSE(job->escaped);
    EXPECT_EQ(job->result.outcome, ExportOutcome::Succeeded);
    EXPECT_EQ(job->documentsDone.load(), 3);  // every document was gone through, written or not
    EXPECT_EQ(Lines(ReadBytes(BankPath())), 2);
    EXPECT_TRUE(job->journalUpdate.written);
    const SentJournal journal = SentJournal::Read(JournalPath());
    EXPECT_EQ(journal.Entries().size(), 2u);
    EXPECT_THAT(Cp1251ToUtf8(ReadBytes(dir.Path() / "log" / "log.txt")),
                HasSubstr(" - пропущены как уже экспортированные раньше: 1\r\n"));
    // The sum is that of the documents written, as their checks read them.
    EXPECT_EQ(Cp1251ToUtf8(ExportJobMessage(*job, checks)), "Записано 2 документа на сумму 300,50: «" + BankPath() + "»");
}

TEST_F(ExportJobTest, EveryDocumentWithoutASelectionAndTheAmountsThatAreNoNumbersSaidApart) {
    const std::shared_ptr<ExportJob> job = Job(std::nullopt, BankPath());
    RunExportJob(*job);
    // The document with the amount "abc" is written and recorded like the others; it is left out
    // of the sum alone, which stays at 300,50.
    EXPECT_EQ(Lines(ReadBytes(BankPath())), 3);
    EXPECT_EQ(SentJournal::Read(JournalPath()).Entries().size(), 3u);
    EXPECT_THAT(Cp1251ToUtf8(ExportJobMessage(*job, checks)), StartsWith("Записано 3 документа на сумму 300,50 (без 1 "));
}

TEST_F(ExportJobTest, AFailedRunRecordsNothingAndTheMessageSaysWhatFailed) {
    // The fixture makes "export" and "log" but no "missing", so there is no folder to hold the
    // bank file.
    const std::shared_ptr<ExportJob> job = Job(std::nullopt, (dir.Path() / "missing" / "bank.txt").string());
    RunExportJob(*job);
    EXPECT_EQ(job->result.outcome, ExportOutcome::Failed);
    EXPECT_FALSE(job->journalUpdate.written);
    EXPECT_FALSE(std::filesystem::exists(JournalPath()));
    // No bank file could be begun there: the run never started, and says so.
    EXPECT_THAT(Cp1251ToUtf8(ExportJobMessage(*job, checks)),
                StartsWith("Экспорт не выполнен: не удалось записать файл для банка «"));
}

}  // namespace
