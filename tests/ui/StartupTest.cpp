// Start-up and shutdown of the main window, with scripted seams.
#include "app/Cp1251.h"
#include "app/FileSystem.h"
#include "support/FakeSeams.h"
#include "support/TempDir.h"
#include "ui/MainForm.h"

#include <QCoreApplication>
#include <QLabel>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

class Startup : public ::testing::Test {
protected:
    std::string Executable() const { return dir.ProgramDir() + "Export"; }
    std::string Log() const { return ReadBytes(dir.Path() / "log" / "log.txt"); }
    FakeSeams seams;
    TempDir dir;
};

TEST_F(Startup, MissingSettingsEndWithTheMessageAndLeaveStartAndStopLines) {
    dir.MakeDir("log");
    TfmMain fmMain(Executable());
    fmMain.show();
    fmMain.FormActivate();
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Не найден файл настроек. Программа будет закрыта."));
    EXPECT_FALSE(fmMain.isVisible());
    const std::string log = Log();
    EXPECT_NE(log.find(Win1251("20.12.2026 10:15:02 - старт программы\r\n")), std::string::npos);
    EXPECT_TRUE(log.size() >= 2 && log.substr(log.size() - 2) == "\r\n");
    EXPECT_NE(log.find(Win1251("20.12.2026 10:15:02 - завершение работа программы\r\n")), std::string::npos);
}

TEST_F(Startup, BlankExportFileBecomesTheDefaultAndIsSaved) {
    for (const char* blank : {"", "   ", " \t "}) {
        TempDir program;
        program.MakeDir("log");
        program.Write("system.ini", std::string("[Main]\r\nImportFile=\r\nExportFile=") + blank + "\r\nLogSize=500\r\n");
        TfmMain fmMain(program.ProgramDir() + "Export");
        fmMain.FormActivate();
        const std::string expected = program.ProgramDir() + "export" + kPathSeparator + "bank.txt";
        EXPECT_EQ(fmMain.Settings.ExportFile, expected);
        EXPECT_EQ(ReadBytes(program.Path() / "system.ini"),
                  "[Main]\r\nImportFile=\r\nExportFile=" + expected + "\r\nLogSize=500\r\n");
        fmMain.close();
    }
}

TEST_F(Startup, ActivationRunsOnceAndShowsTheLogSize) {
    dir.MakeDir("log");
    dir.Write("system.ini", "[Main]\r\nImportFile=\r\nExportFile=bank.txt\r\nLogSize=0\r\n");
    TfmMain fmMain(Executable());
    fmMain.FormActivate();
    EXPECT_TRUE(fmMain.isMaximized());
    const auto size = std::filesystem::file_size(dir.Path() / "log" / "log.txt");
    EXPECT_EQ(fmMain.StatusPanels[1]->text().toStdString(), "  Размер log-файла " + std::to_string(size) + " байт");
    EXPECT_EQ(fmMain.StatusPanels[2]->text().toStdString(), "  Рекомендуется заархивировать log-файл!");
    dir.Write("system.ini", "");  // a second activation would now stop at the settings
    fmMain.FormActivate();
    EXPECT_TRUE(seams.messages.empty());
    fmMain.close();
}

TEST_F(Startup, MissingLogFolderShowsTheErrorAndStartUpGoesOn) {
    dir.Write("system.ini", "[Main]\r\nExportFile=bank.txt\r\n");
    TfmMain fmMain(Executable());
    EXPECT_THAT(seams.ErrorsUtf8(), ElementsAre("Invalid filename."));
    fmMain.FormActivate();
    EXPECT_TRUE(fmMain.isMaximized());
    fmMain.close();  // the stop line cannot be written either: shown, and the window closes
    EXPECT_THAT(seams.ErrorsUtf8(), ElementsAre("Invalid filename.", "Invalid filename."));
    EXPECT_FALSE(fmMain.isVisible());
}

TEST_F(Startup, ErrorInTheActivationReachesTheErrorBoxAndStopsIt) {
    dir.MakeDir("log");
    const auto ini = dir.Write("system.ini", "[Main]\r\nExportFile=\r\n");
    std::filesystem::permissions(ini, std::filesystem::perms::owner_read);
    TfmMain fmMain(Executable());
    fmMain.show();
    QCoreApplication::processEvents();  // the queued activation runs from the event loop
    EXPECT_THAT(seams.ErrorsUtf8(), ElementsAre("Unable to write to " + dir.ProgramDir() + "system.ini."));
    EXPECT_FALSE(fmMain.isMaximized());
    EXPECT_EQ(fmMain.StatusPanels[1]->text(), QString());
    fmMain.close();
}

}  // namespace
