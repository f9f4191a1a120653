// An export from any window that keeps a LoadedDocuments: what it asks of the
// window and when, the run off the window's thread with the window waiting,
// and what follows the run, without the main window.
#include "ui/mainwindow/ExportController.h"

#include "core/base/Cp1251.h"
#include "core/exporting/LoadedDocuments.h"
#include "core/sentorders/SentJournal.h"
#include "core/sentorders/SentOrderKey.h"
#include "support/ExchangeFileBuilder.h"
#include "support/FakeSeams.h"
#include "support/TempDir.h"
#include "ui/mainwindow/JournalReading.h"
#include "ui/mainwindow/ProgramLog.h"
#include "ui/mainwindow/WindowAtWork.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class ExportControllerTest : public ::testing::Test {
protected:
    // Another run sent document k of the file: the journal holds it.
    void JournalHolds(int k) {
        SentJournal sent;
        sent.Add(LocalDateTime{2026, 12, 19, 10, 15, 41, 0},
                 SentOrderEntries(documents.File().Lines(), documents.File().Layout(), [k](int d) { return d == k; }));
        dir.Write(kSentJournalFileName, sent.Text());
    }

    ExportControllerTest() {
        dir.MakeDir("export");
        dir.Write("log/log.txt", "");
        settings.ImportFile = dir.Write("1c_to_kl.txt", ExchangeFileOf({NumberedOrder("1", "100.00"), NumberedOrder("2", "200.50"),
                                                                         NumberedOrder("3", "300.00")}))
                                  .string();
        settings.ExportFile = BankPath();
        documents.Load(settings.ImportFile, {2026, 12, 20});
        documents.File().DocIndex = 1;
        work.AddCommands({&button}, {});

        DocumentsWindow window;
        window.keepFileCurrent = [this](bool keepsSelection, const std::string& retry) {
            asked.push_back(std::string(keepsSelection ? "current, keeping the selection: " : "current: ") +
                            Cp1251ToUtf8(retry));
            return fileIsCurrent;
        };
        window.selection = [this] {
            asked.push_back("selection");
            return selection;
        };
        window.whenSentKnown = [this](std::function<void()> then) { journal.WhenCurrent(std::move(then)); };
        window.showMarksAnew = [this] { asked.push_back("marks"); };
        window.showDocument = [this](int k) {
            asked.push_back("document " + std::to_string(k) + (button.isEnabled() ? "" : " while waiting"));
        };
        window.close = [this] { asked.push_back("close"); };
        controller = std::make_unique<ExportController>(documents, settings, log, work, window);
    }
    std::string BankPath() const { return (dir.Path() / "export" / "bank.txt").string(); }
    int BankRecords() const {
        const std::string bank = ReadBytes(BankPath());
        return static_cast<int>(std::count(bank.begin(), bank.end(), '\n'));
    }

    FakeSeams seams;
    TempDir dir;
    TSettings settings;
    LoadedDocuments documents{dir.ProgramDir() + kSentJournalFileName};
    ProgramLog log{dir.ProgramDir(), settings, nullptr};
    QLabel statusPanel;
    QPushButton button;  // a command of the window's, which waits while the run goes
    WindowAtWork work{&statusPanel};
    // The journal as the window reads it: the marks it shows anew are asked of the window.
    JournalReading journal{documents, work, &statusPanel, [this] { asked.push_back("marks"); }};
    DocumentSelection selection{3};
    bool fileIsCurrent = true;
    std::vector<std::string> asked;  // what the controller asked of the window, in order
    std::unique_ptr<ExportController> controller;
};

TEST_F(ExportControllerTest, ARunAsksTheWindowInTurnAndShowsItsDocumentsAfterwards) {
    controller->Export(false);
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Записано 3 документа на сумму 600,50: «" + BankPath() + "»"));
    EXPECT_EQ(BankRecords(), 3);
    // The last document the run came to while its message is up, then the
    // former one; the journal the run wrote marks its orders.
    EXPECT_THAT(asked, ElementsAre("current: повторите экспорт", "document 2 while waiting", "document 1", "marks"));
    EXPECT_NE(documents.Sent().SentAt(0), nullptr);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_FALSE(controller->Running());
}

TEST_F(ExportControllerTest, NothingIsWrittenWhereTheFileIsNotCurrentOrNothingIsSelected) {
    fileIsCurrent = false;
    controller->Export(true);
    EXPECT_THAT(asked, ElementsAre("current, keeping the selection: повторите экспорт"));
    EXPECT_THAT(seams.messages, IsEmpty());

    fileIsCurrent = true;
    asked.clear();
    controller->Export(true);
    EXPECT_THAT(asked, ElementsAre("current, keeping the selection: повторите экспорт", "selection"));
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(StartsWith("Не выделено ни одного документа")));
    EXPECT_FALSE(std::filesystem::exists(BankPath()));

    // The selection is taken once, as the run begins.
    selection.Select(0, 0);
    selection.Select(2, 2);
    seams.messages.clear();
    controller->Export(true);
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Записано 2 документа на сумму 400,00: «" + BankPath() + "»"));
}

TEST_F(ExportControllerTest, TheWindowWaitsForTheRunAndAClosePutOffClosesItAtTheEnd) {
    EXPECT_FALSE(controller->PutsOffClose());  // no run: the window closes at once
    seams.holdBackgroundWork = true;
    controller->Export(false);
    ASSERT_EQ(seams.heldWork.size(), 1u);
    EXPECT_TRUE(controller->Running());
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_TRUE(controller->PutsOffClose());
    EXPECT_EQ(statusPanel.text().toStdString(), "Экспорт… — программа закроется, когда экспорт закончится");
    seams.AdvanceClock(200);
    EXPECT_EQ(statusPanel.text().toStdString(), "Экспорт: 0 из 3 — программа закроется, когда экспорт закончится");

    seams.FinishBackgroundWork();
    // The window closes once the run's result is told; the journal the run wrote is read meanwhile, off its thread.
    EXPECT_THAT(asked, ElementsAre("current: повторите экспорт", "document 2 while waiting", "document 1", "close",
                                   "marks"));
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(statusPanel.text(), QString());
    seams.AdvanceClock(1000);  // the progress is gone with its run
    EXPECT_EQ(statusPanel.text(), QString());
}

// An export chosen while the window still reads the journal (just after a
// load) waits for the read, and then asks about the orders it found sent
// before: it never goes on as if nothing had been sent.
TEST_F(ExportControllerTest, AnExportWaitsForTheJournalStillBeingReadAndThenKnowsWhatWasSent) {
    JournalHolds(0);
    seams.holdBackgroundWork = true;
    journal.Run(documents.LoadLookingUpLater(settings.ImportFile, {2026, 12, 20}));
    ASSERT_EQ(seams.heldWork.size(), 1u);
    seams.choices = {2};  // "Отмена"
    controller->Export(false);
    EXPECT_THAT(asked, ElementsAre("current: повторите экспорт"));
    EXPECT_THAT(seams.choiceQuestions, IsEmpty());
    EXPECT_FALSE(controller->Running());
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(statusPanel.text().toStdString(), "Чтение журнала экспортированных поручений…");

    seams.FinishBackgroundWork();
    EXPECT_THAT(asked, ElementsAre("current: повторите экспорт", "marks"));
    ASSERT_EQ(seams.choiceQuestions.size(), 1u);
    EXPECT_THAT(seams.ChoiceQuestionsUtf8()[0], HasSubstr("Уже экспортирован раньше 1 документ из 3"));
    EXPECT_FALSE(std::filesystem::exists(BankPath()));  // cancelled
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(statusPanel.text(), QString());
}

}  // namespace
