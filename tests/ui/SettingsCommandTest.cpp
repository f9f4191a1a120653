// "Настройки" through the main window: what the dialog hands back is saved to
// "system.ini", logged and applied, or, when it cannot be saved, not applied.
#include "core/base/Cp1251.h"
#include "core/base/FileSystem.h"
#include "core/base/WriteFaults.h"
#include "support/MainWindowFixture.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;

class SettingsCommand : public ::testing::Test, public MainWindowFixture {
protected:
    SettingsCommand() {
        WriteExchangeFile(ExchangeFileWith(FourOrders()));
        // The file spells the settings its own way, so that a rewrite shows.
        dir.Write("system.ini", IniBefore());
        Start();
        logBefore = Log();
    }
    std::string IniBefore() const {
        return "[Main]\r\nImportFile = " + ExchangePath() + "\r\nExportFile=" + BankPath() +
               "\r\nLogSize=$12C\r\n[Other]\r\nKey=1\r\n";
    }
    std::string IniWith(const std::string& import, const std::string& exportFile, int logSize) const {
        return "[Main]\r\nImportFile=" + import + "\r\nExportFile=" + exportFile + "\r\nLogSize=" +
               std::to_string(logSize) + "\r\n[Other]\r\nKey=1\r\n";
    }
    std::string Ini() const { return ReadBytes(dir.Path() / "system.ini"); }
    // A dialog step that types other settings and confirms them.
    void ConfirmOtherSettings(const std::string& importFile = "/elsewhere/in.txt") {
        seams.dialogSteps.push_back([importFile](QDialog& dialog) {
            SetDialogFileField(dialog, "feImportFile", importFile);
            SetDialogFileField(dialog, "feExportFile", "/elsewhere/out.txt");
            SetDialogLogSize(dialog, 900);
            ClickDialogButton(dialog, "bOK");
            return dialog.result();
        });
    }
    void ExpectOldSettings() {
        EXPECT_EQ(fmMain->Settings().ImportFile, ExchangePath());
        EXPECT_EQ(fmMain->Settings().ExportFile, BankPath());
        EXPECT_EQ(fmMain->Settings().LogSize, 300);
    }

    std::string logBefore;
};

TEST_F(SettingsCommand, OkRewritesTheSettingsWithOneLogLineAndTheLogStatus) {
    StatusPanel(1)->clear();
    seams.dialogSteps.push_back([](QDialog& dialog) {
        ClickDialogButton(dialog, "bOK");
        return dialog.result();
    });
    MenuItem("mProperty")->trigger();
    EXPECT_TRUE(seams.errors.empty());
    EXPECT_EQ(Ini(), IniWith(ExchangePath(), BankPath(), 300));
    EXPECT_EQ(Log(), logBefore + "20.12.2026 10:15:02 - изменены настройки программы\r\n");
    EXPECT_THAT(StatusPanel(1)->text().toStdString(), ::testing::StartsWith("  Размер log-файла "));
}

TEST_F(SettingsCommand, ConfirmedSettingsAreAppliedAndSaved) {
    ConfirmOtherSettings();
    MenuItem("mProperty")->trigger();
    // Another exchange file is loaded at once; this one does not exist.
    EXPECT_THAT(seams.ErrorsUtf8(),
                ElementsAre("Не удалось открыть файл обмена с 1С «/elsewhere/in.txt»: нет папки, в которой он должен "
                            "быть (Cannot open file /elsewhere/in.txt). Выгрузите платежные поручения из 1С или "
                            "исправьте путь (Сервис > Настройки) и нажмите «Обновить»."));
    EXPECT_EQ(List()->count(), 0);
    EXPECT_EQ(fmMain->Settings().ImportFile, "/elsewhere/in.txt");
    EXPECT_EQ(fmMain->Settings().ExportFile, "/elsewhere/out.txt");
    EXPECT_EQ(fmMain->Settings().LogSize, 900);
    EXPECT_EQ(Ini(), IniWith("/elsewhere/in.txt", "/elsewhere/out.txt", 900));
}

TEST_F(SettingsCommand, CancelChangesNothing) {
    seams.dialogSteps.push_back([](QDialog& dialog) {
        SetDialogFileField(dialog, "feImportFile", "/elsewhere/in.txt");
        ClickDialogButton(dialog, "bExitCancel");
        return dialog.result();
    });
    MenuItem("mProperty")->trigger();
    ExpectOldSettings();
    EXPECT_EQ(Ini(), IniBefore());
    EXPECT_EQ(Log(), logBefore);
}

TEST_F(SettingsCommand, FailedSaveIsShownKeepsTheOldSettingsAndBringsTheDialogBackWithTheEdits) {
    ScopedWriteFault full({"system.ini", WriteStep::Open});  // the new copy of the file cannot be written
    ConfirmOtherSettings();
    QString importShownAgain;
    seams.dialogSteps.push_back([&](QDialog& dialog) {
        importShownAgain = dialog.findChild<QWidget*>(QStringLiteral("feImportFile"))
                               ->findChild<QLineEdit*>(QStringLiteral("edit"))
                               ->text();
        ClickDialogButton(dialog, "bExitCancel");
        return dialog.result();
    });
    MenuItem("mProperty")->trigger();
    EXPECT_THAT(seams.ErrorsUtf8(), ElementsAre("Не удалось сохранить настройки в файл «" + Cp1251ToUtf8(dir.ProgramDir()) +
                                                "system.ini»: на диске нет места (Disk full). Освободите место на "
                                                "диске и нажмите OK снова."));
    EXPECT_EQ(seams.dialogsShown.size(), 2u);
    EXPECT_EQ(importShownAgain, QStringLiteral("/elsewhere/in.txt"));
    ExpectOldSettings();
    EXPECT_EQ(Ini(), IniBefore());
    EXPECT_EQ(Log(), logBefore);
}

TEST_F(SettingsCommand, AnotherExchangeFileIsLoadedAtOnce) {
    dir.Write("other.txt", ExchangeFileWith({FourOrders()[2]}));
    ConfirmOtherSettings(dir.ProgramDir() + "other.txt");
    MenuItem("mProperty")->trigger();
    EXPECT_TRUE(seams.errors.empty());
    ASSERT_EQ(List()->count(), 1);
    EXPECT_EQ(GridCell(20, 1).toStdString(), "ИП Гамма");
    EXPECT_THAT(Log(), EndsWith(" - изменены настройки программы\r\n20.12.2026 10:15:02 - загружен 1 платежный "
                                "документ\r\n"));
}

// A settings file gone since the start is a save that failed: the user is
// told, nothing is in force, the log notes no change, and the dialog comes
// back with what was typed; the program makes no new file of its own.
TEST_F(SettingsCommand, SettingsFileGoneIsToldAndChangesNothing) {
    std::filesystem::remove(dir.Path() / "system.ini");
    const TSettings before = fmMain->Settings();
    const std::string log = Log();
    ConfirmOtherSettings(ExchangePath());
    MenuItem("mProperty")->trigger();
    EXPECT_THAT(seams.ErrorsUtf8(),
                ElementsAre("Не удалось сохранить настройки в файл «" + Cp1251ToUtf8(dir.ProgramDir()) +
                            "system.ini»: файла нет (File not found). Восстановите файл настроек (он входит в "
                            "установку программы) и нажмите OK снова."));
    EXPECT_EQ(fmMain->Settings().ExportFile, before.ExportFile);
    EXPECT_EQ(fmMain->Settings().LogSize, before.LogSize);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "system.ini"));
    EXPECT_EQ(Log(), log);
    EXPECT_EQ(seams.dialogsShown.size(), 2u);  // shown again with the edits, then cancelled
}

TEST_F(SettingsCommand, LogThatCannotBeWrittenIsShownAfterTheSave) {
    std::filesystem::remove(dir.Path() / "log" / "log.txt");
    ConfirmOtherSettings(ExchangePath());
    MenuItem("mProperty")->trigger();
    EXPECT_THAT(seams.ErrorsUtf8(), ElementsAre("Не удалось записать строку в log-файл «" + Cp1251ToUtf8(dir.ProgramDir()) +
                                                "log" + kPathSeparator + "log.txt»: файла нет (File not found). "
                                                "Перезапустите программу: при запуске она создает новый log-файл."));
    EXPECT_EQ(Ini(), IniWith(ExchangePath(), "/elsewhere/out.txt", 900));
    EXPECT_EQ(fmMain->Settings().LogSize, 900);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "log" / "log.txt"));
}

}  // namespace
