// Commands that fail as the user starts them: by the menu, a button, the payee
// list, a timer. The error box shows the failure, the command stops at the
// failing step, and the program goes on with the next command.
#include "support/MainWindowFixture.h"
#include "ui/mainwindow/ClickableLabel.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"

#include <QAction>
#include <QLabel>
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
    static int Draws(const QLabel* image) { return image->property("draws").toInt(); }
};

TEST_F(FailingHandlers, AFailingMenuCommandShowsItsErrorAndTheNextCommandWorks) {
    StartWithFourOrders();
    Choose("N10");  // no bank file yet
    ASSERT_EQ(seams.errors.size(), 1u);
    EXPECT_THAT(seams.dialogsShown, IsEmpty());  // the viewer is never reached

    Choose("N17");
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Записано 4 документа на сумму 4\u00A0601,25: «" + BankPath() + "»"));
    Choose("N10");
    EXPECT_THAT(seams.dialogsShown, ElementsAre("fmLog"));
    EXPECT_EQ(seams.errors.size(), 1u);
}

TEST_F(FailingHandlers, AnExportIntoAMissingFolderStopsAtTheRunAndTheButtonsStillWork) {
    WriteExchangeFile(ExchangeFileWith(FourOrders()));
    WriteSettings(ExchangePath(), dir.ProgramDir() + "missing/bank.txt");
    Start();
    QTest::mouseClick(Button("ksoBalloonButton1"), Qt::LeftButton);
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(::testing::StartsWith(
                                          "Экспорт не выполнен: не удалось записать файл для банка «" +
                                          dir.ProgramDir() + "missing/bank.txt»")));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));

    // The refresh fails on a vanished exchange file: nothing of the former file is left to choose.
    std::filesystem::remove(ExchangePath());
    QTest::mouseClick(Button("ksoBalloonButton2"), Qt::LeftButton);
    EXPECT_THAT(seams.ErrorsUtf8(), ElementsAre(::testing::HasSubstr("(Cannot open file " + ExchangePath() + ")")));
    EXPECT_EQ(List()->count(), 0);

    WriteExchangeFile(ExchangeFileWith({FourOrders()[0]}));
    QTest::mouseClick(Button("ksoBalloonButton2"), Qt::LeftButton);
    EXPECT_EQ(List()->count(), 1);
    EXPECT_EQ(seams.errors.size(), 1u);
}

TEST_F(FailingHandlers, AFailingTimerTickIsShownAndTheTimerGoesOn) {
    StartWithFourOrders();
    AppSeams().random = [](int) -> int { throw std::runtime_error("No random numbers"); };
    seams.AdvanceClock(15000);  // the right banner's first draw
    EXPECT_THAT(seams.ErrorsUtf8(), ElementsAre("Внутренняя ошибка программы (No random numbers). Сообщите о ней в "
                                                "техническую поддержку: меню «?», «Кестрин-Zize в Internet», "
                                                "«Техническая поддержка»."));
    EXPECT_EQ(Draws(Image(5)), 1);  // still the banner of the activation

    AppSeams().random = [this](int range) { return seams.generator.Next(range); };
    seams.AdvanceClock(15000);
    EXPECT_EQ(Draws(Image(5)), 2);
    EXPECT_EQ(seams.errors.size(), 1u);
}

}  // namespace
