// Start-up and shutdown of the main window, with scripted seams.
#include "core/base/Cp1251.h"
#include "core/base/FileSystem.h"
#include "support/MainWindowFixture.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/settings/FileNameEdit.h"
#include "ui/settings/PropertyForm.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Startup : public ::testing::Test, public MainWindowFixture {};

TEST_F(Startup, MissingSettingsEndWithTheMessageAndLeaveStartAndStopLines) {
    Start();
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Не найден файл настроек. Программа будет закрыта."));
    EXPECT_FALSE(fmMain->isVisible());
    EXPECT_THAT(Log(), ::testing::EndsWith("\r\n \r\n20.12.2026 10:15:02 - старт программы\r\n"
                                           "20.12.2026 10:15:02 - завершение работа программы\r\n"));
}

TEST_F(Startup, BannerOnFirstStartOnly) {
    WriteSettings("", "bank.txt");
    Start();
    fmMain->close();
    Start();
    const std::string banner = std::string(47, '#') + "\r\n#  Лог-файл программы Kestrin-Export (v 1.0)  #\r\n";
    EXPECT_EQ(Log().find(banner), 0u);
    EXPECT_EQ(Log().find(banner, 1), std::string::npos);
    EXPECT_EQ(Log().find(" - старт программы", Log().find(" - старт программы") + 1) != std::string::npos, true);
}

TEST_F(Startup, BlankExportFileBecomesTheDefaultAndIsSaved) {
    for (const char* blank : {"", "   ", " \t "}) {
        SCOPED_TRACE(std::string("[") + blank + "]");
        WriteExchangeFile(ExchangeFileWith(FourOrders()));
        WriteSettings(ExchangePath(), blank);
        Start();
        EXPECT_EQ(fmMain->Settings().ExportFile, BankPath());
        EXPECT_EQ(ReadBytes(dir.Path() / "system.ini"),
                  "[Main]\r\nImportFile=" + ExchangePath() + "\r\nExportFile=" + BankPath() + "\r\nLogSize=500\r\n");
        fmMain->close();
    }
}

TEST_F(Startup, EmptyImportFileAsksThroughTheSettingsDialog) {
    WriteSettings("");
    Start();
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Необходимо указать файл импорта платежных поручений!"));
    EXPECT_THAT(seams.dialogsShown, ElementsAre(QStringLiteral("fmProperty")));
    // Cancelled: nothing is loaded, the default export path is still saved.
    EXPECT_EQ(fmMain->Settings().ExportFile, BankPath());
    EXPECT_THAT(ReadBytes(dir.Path() / "system.ini"), HasSubstr("ExportFile=" + BankPath()));
    EXPECT_TRUE(fmMain->isMaximized());
}

TEST_F(Startup, AnImportFileChosenInTheDialogIsLoadedAtOnce) {
    WriteExchangeFile(ExchangeFileWith(FourOrders()));
    WriteSettings("");
    seams.dialogSteps.push_back([this](QDialog& dialog) {
        SetDialogFileField(dialog, "feImportFile", ExchangePath());
        ClickDialogButton(dialog, "bOK");
        return int(QDialog::Accepted);
    });
    Start();
    EXPECT_TRUE(seams.errors.empty()) << seams.errors.front();
    EXPECT_EQ(List()->count(), 4);
    EXPECT_EQ(ReadBytes(dir.Path() / "system.ini"),
              "[Main]\r\nImportFile=" + ExchangePath() + "\r\nExportFile=" + BankPath() + "\r\nLogSize=500\r\n");
    EXPECT_THAT(Log(), HasSubstr(" - изменены настройки программы\r\n20.12.2026 10:15:02 - загружено 4 платежных документов"));
}

TEST_F(Startup, ActivationRunsOnceAndShowsTheLogSize) {
    WriteSettings("", "bank.txt", 0);
    Start();
    EXPECT_TRUE(fmMain->isMaximized());
    const auto size = std::filesystem::file_size(dir.Path() / "log" / "log.txt");
    EXPECT_EQ(StatusPanel(1)->text().toStdString(), "  Размер log-файла " + std::to_string(size) + " байт");
    EXPECT_EQ(StatusPanel(2)->text().toStdString(), "  Рекомендуется заархивировать log-файл!");
    seams.messages.clear();
    dir.Write("system.ini", "");
    fmMain->FormActivate();  // a second activation would now ask again
    fmMain->hide();
    fmMain->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(Startup, MissingLogFolderShowsTheErrorAndStartUpGoesOn) {
    std::filesystem::remove_all(dir.Path() / "log");
    WriteSettings("", "bank.txt");
    Start();
    const std::string error = "Invalid filename: " + Cp1251ToUtf8(dir.ProgramDir()) + "log/log.txt.";
    EXPECT_THAT(seams.ErrorsUtf8(), ElementsAre(error));
    EXPECT_TRUE(fmMain->isMaximized());
    fmMain->close();  // the stop line cannot be written either: shown, and the window closes
    EXPECT_THAT(seams.ErrorsUtf8(), ElementsAre(error, error));
    EXPECT_FALSE(fmMain->isVisible());
}

TEST_F(Startup, ErrorInTheActivationReachesTheErrorBoxAndStopsIt) {
    WriteSettings("", "");
    std::filesystem::permissions(dir.Path() / "system.ini", std::filesystem::perms::owner_read);
    Start();
    EXPECT_THAT(seams.ErrorsUtf8(), ElementsAre("Unable to write to " + dir.ProgramDir() + "system.ini."));
    EXPECT_FALSE(fmMain->isMaximized());
    EXPECT_EQ(StatusPanel(1)->text(), QString());
}

}  // namespace
