// An export run from the main window: it runs off the window's thread, the
// window waits meanwhile (wait cursor, the file's commands disabled, how far
// the run has got in the status bar) and is itself again after the run's
// message, whatever the outcome.
#include "core/base/Cp1251.h"
#include "support/GeneratedExchangeFile.h"
#include "support/MainWindowFixture.h"
#include "ui/base/WorkerThread.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;


class ExportRunWindow : public ::testing::Test, public MainWindowFixture {
protected:
    // The file's commands, as the user finds them.
    std::vector<bool> FileCommandsEnabled() {
        return {Button("ksoBalloonButton1")->isEnabled(), Button("ksoBalloonButton2")->isEnabled(),
                Button("ksoBalloonButton3")->isEnabled(), Button("RegisterButton")->isEnabled(),
                List()->isEnabled(),                     MenuItem("N17")->isEnabled(),
                MenuItem("N18")->isEnabled(),            MenuItem("mPaymentRegister")->isEnabled(),
                MenuItem("N20")->isEnabled(),            MenuItem("mProperty")->isEnabled(),
                MenuItem("log2")->isEnabled()};
    }
    static bool WaitCursor() {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor && cursor->shape() == Qt::WaitCursor;
    }
    std::size_t BankRecords() const {
        const std::string bank = ReadBytes(BankPath());
        return static_cast<std::size_t>(std::count(bank.begin(), bank.end(), '\n'));
    }
    std::string Grid(int row) const { return GridCell(row, 1).toStdString(); }

    const std::vector<bool> allEnabled = std::vector<bool>(11, true);
    const std::vector<bool> allDisabled = std::vector<bool>(11, false);
};

TEST_F(ExportRunWindow, WhileTheRunGoesTheWindowWaitsAndShowsHowFarItHasGot) {
    WriteSettings(ExchangePath(), "", 0);  // the log is over its size: the status bar shows the advice
    WriteExchangeFile(ExchangeFileWith(FourOrders()));
    Start();
    const QString advice = StatusPanel(2)->text();
    ClickEntry(1);
    seams.holdBackgroundWork = true;
    Choose("N17");

    ASSERT_EQ(seams.heldWork.size(), 1u);
    EXPECT_EQ(FileCommandsEnabled(), allDisabled);
    EXPECT_TRUE(MenuItem("mHelp")->isEnabled());
    EXPECT_TRUE(WaitCursor());
    EXPECT_EQ(StatusPanel(2)->text(), advice);  // a short run never shows its progress
    EXPECT_FALSE(std::filesystem::exists(BankPath()));
    auto [work, done] = std::move(seams.heldWork.front());
    seams.heldWork.clear();
    work();
    EXPECT_TRUE(seams.messages.empty());  // the run is over, but the window has not heard yet
    seams.AdvanceClock(100);
    EXPECT_EQ(StatusPanel(2)->text(), advice);
    seams.AdvanceClock(100);
    EXPECT_EQ(StatusPanel(2)->text().toStdString(), "Экспорт: 4 из 4");
    EXPECT_EQ(Grid(1), "200.50");  // the grid is the window's: the run never touched it

    done();
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Записано 4 документа на сумму 4\u00A0601,25: «" + BankPath() + "»"));
    EXPECT_EQ(BankRecords(), 4u);
    EXPECT_EQ(FileCommandsEnabled(), allEnabled);
    EXPECT_FALSE(WaitCursor());
    EXPECT_EQ(StatusPanel(2)->text(), advice);
    EXPECT_EQ(fmMain->DocIndex(), 1);
    EXPECT_EQ(Grid(1), "200.50");
    seams.AdvanceClock(1000);  // the progress is gone with its run
    EXPECT_EQ(StatusPanel(2)->text(), advice);
}

TEST_F(ExportRunWindow, AFailedRunGivesTheWindowBackAsWell) {
    StartWithFourOrders();
    ChangeSettings(ExchangePath(), dir.ProgramDir() + "missing/bank.txt", 500);
    Choose("N17");
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(StartsWith("Экспорт не выполнен: не удалось записать файл для банка")));
    EXPECT_THAT(seams.messageKinds, ElementsAre(MessageKind::Failure));
    EXPECT_EQ(FileCommandsEnabled(), allEnabled);
    EXPECT_FALSE(WaitCursor());
}

TEST_F(ExportRunWindow, ClosingTheWindowDuringARunClosesItOnceTheRunHasEnded) {
    StartWithFourOrders();
    seams.holdBackgroundWork = true;
    Choose("N17");
    fmMain->close();
    EXPECT_TRUE(fmMain->isVisible());
    // The status bar says why the window stays, and keeps saying it with the progress.
    EXPECT_EQ(StatusPanel(2)->text().toStdString(), "Экспорт… — программа закроется, когда экспорт закончится");
    seams.AdvanceClock(200);
    EXPECT_EQ(StatusPanel(2)->text().toStdString(), "Экспорт: 0 из 4 — программа закроется, когда экспорт закончится");
    EXPECT_THAT(Log(), ::testing::Not(HasSubstr("завершение работы программы")));
    seams.FinishBackgroundWork();
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(StartsWith("Записано 4 документа ")));
    EXPECT_FALSE(fmMain->isVisible());
    EXPECT_THAT(Log(), ::testing::EndsWith(" - конец подготовки платежных документов для банка\r\n"
                                           "20.12.2026 10:15:02 - завершение работы программы\r\n"));
}

// The real thing: the run on a thread of its own while the window's event loop goes on.
TEST_F(ExportRunWindow, OnItsOwnThreadTheRunLeavesTheEventLoopFreeAndWritesWhatItWouldHaveWritten) {
    constexpr int kDocuments = 3000;
    GeneratedFileOptions options;
    options.documents = kDocuments;
    WriteExchangeFile(GenerateExchangeFile(options));
    WriteSettings(ExchangePath());
    Start();
    ClickEntry(2);
    const std::string formerPayee = Grid(20);
    AppSeams().runInBackground = RunOnWorkerThread;
    seams.messages.clear();  // the load named the file's payments to the budget
    // The generated file has a document with errors in every fifty, and a tax payment in every five: "Да" to both.
    seams.answers = {true, true};

    QTest::mouseClick(Button("ksoBalloonButton1"), Qt::LeftButton);
    // The click has returned and the run goes on: its end can only reach the window through the event loop.
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_EQ(FileCommandsEnabled(), allDisabled);
    std::vector<std::string> progress;
    QElapsedTimer waited;
    waited.start();
    while (seams.messages.empty() && waited.elapsed() < 30000) {
        seams.AdvanceClock(250);  // two progress ticks: the text is there before the end can be taken
        if (StatusPanel(2)->text().startsWith(QString::fromUtf8("Экспорт: ")))
            progress.push_back(StatusPanel(2)->text().toStdString());
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_THAT(seams.MessagesUtf8(), ElementsAre(StartsWith("Записано 3\u00A0000 документов на сумму ")));
    ASSERT_FALSE(progress.empty());
    EXPECT_THAT(progress.back(), ::testing::EndsWith(" из 3\u00A0000"));
    EXPECT_EQ(BankRecords(), static_cast<std::size_t>(kDocuments));
    const std::string log = Log();
    int documentLines = 0;
    for (std::size_t at = log.find("] на сумму ["); at != std::string::npos; at = log.find("] на сумму [", at + 1))
        ++documentLines;
    EXPECT_EQ(documentLines, kDocuments);
    EXPECT_THAT(log, HasSubstr(" - конец подготовки платежных документов для банка\r\n"));
    EXPECT_EQ(FileCommandsEnabled(), allEnabled);
    EXPECT_FALSE(WaitCursor());
    EXPECT_EQ(fmMain->DocIndex(), 2);
    EXPECT_EQ(Grid(20), formerPayee);
}

}  // namespace
