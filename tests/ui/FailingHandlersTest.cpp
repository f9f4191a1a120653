// Commands that fail as the user starts them: by the menu, a button, the payee
// list, a timer. The error box shows the failure, the command stops at the
// failing step, and the program goes on with the next command.
#include "support/MainWindowFixture.h"
#include "ui/mainwindow/ClickableLabel.h"
#include "ui/mainwindow/MainForm.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FailingHandlers : public ::testing::Test, public MainWindowFixture {
protected:
    void StartWithFourOrders() {
        WriteExchangeFile(ExchangeFileWith(FourOrders()));
        WriteSettings(ExchangePath());
        Start();
        ASSERT_THAT(seams.errors, IsEmpty());
    }
    // Chooses a menu item as a click does: QAction::trigger from the event loop.
    void Choose(const char* item) {
        QMetaObject::invokeMethod(MenuItem(item), &QAction::trigger, Qt::QueuedConnection);
        QCoreApplication::processEvents();
    }
    void ClickEntry(int row) {
        QListWidget* list = List();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
    }
    static int Draws(const QLabel* image) { return image->property("draws").toInt(); }
};

TEST_F(FailingHandlers, AFailingMenuCommandShowsItsErrorAndTheNextCommandWorks) {
    StartWithFourOrders();
    Choose("N10");  // no bank file yet
    EXPECT_THAT(seams.ErrorsUtf8(), ElementsAre("Cannot open file " + BankPath() + "."));
    EXPECT_THAT(seams.dialogsShown, IsEmpty());  // the viewer is never reached

    Choose("N17");
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Файл для системы Банк-Клиент успешно сформирован!"));
    Choose("N10");
    EXPECT_THAT(seams.dialogsShown, ElementsAre("fmLog"));
    EXPECT_EQ(seams.errors.size(), 1u);
}

TEST_F(FailingHandlers, AnExportIntoAMissingFolderStopsAtTheRunAndTheButtonsStillWork) {
    WriteExchangeFile(ExchangeFileWith(FourOrders()));
    WriteSettings(ExchangePath(), dir.ProgramDir() + "missing/bank.txt");
    Start();
    QTest::mouseClick(Button("ksoBalloonButton1"), Qt::LeftButton);
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("При формировании файла возникли ошибки. Экспорт не закончен..."));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));

    // The refresh fails on a vanished exchange file and stops before the list is touched.
    std::filesystem::remove(ExchangePath());
    QTest::mouseClick(Button("ksoBalloonButton2"), Qt::LeftButton);
    EXPECT_THAT(seams.ErrorsUtf8(), ElementsAre("Cannot open file " + ExchangePath() + "."));
    EXPECT_EQ(List()->count(), 4);

    WriteExchangeFile(ExchangeFileWith({FourOrders()[0]}));
    QTest::mouseClick(Button("ksoBalloonButton2"), Qt::LeftButton);
    EXPECT_EQ(List()->count(), 1);
    EXPECT_EQ(seams.errors.size(), 1u);
}

TEST_F(FailingHandlers, AClickOnAnEntryOfAFileThatFailedToReloadShowsTheIndexError) {
    StartWithFourOrders();
    WriteExchangeFile("1CClientBankExchange\r\n");  // too short: the refresh fails, the old list stays
    QTest::mouseClick(Button("ksoBalloonButton2"), Qt::LeftButton);
    ASSERT_EQ(seams.errors.size(), 1u);
    ASSERT_EQ(List()->count(), 4);
    seams.errors.clear();

    // The press makes the entry current and the release clicks it: each reads
    // the document, and each fails.
    ClickEntry(2);
    EXPECT_THAT(seams.ErrorsUtf8(), ElementsAre("List index out of bounds (2).", "List index out of bounds (2)."));

    WriteExchangeFile(ExchangeFileWith(FourOrders()));
    QTest::mouseClick(Button("ksoBalloonButton2"), Qt::LeftButton);
    ClickEntry(3);
    EXPECT_EQ(GridCell(2, 1).toStdString(), "14");
    EXPECT_EQ(seams.errors.size(), 2u);
}

TEST_F(FailingHandlers, AFailingTimerTickIsShownAndTheTimerGoesOn) {
    StartWithFourOrders();
    AppSeams().random = [](int) -> int { throw std::runtime_error("No random numbers"); };
    seams.AdvanceClock(15000);  // the right banner's first draw
    EXPECT_THAT(seams.ErrorsUtf8(), ElementsAre("No random numbers."));
    EXPECT_EQ(Draws(Image(5)), 1);  // still the banner of the activation

    AppSeams().random = [this](int range) { return seams.generator.Next(range); };
    seams.AdvanceClock(15000);
    EXPECT_EQ(Draws(Image(5)), 2);
    EXPECT_EQ(seams.errors.size(), 1u);
}

}  // namespace
