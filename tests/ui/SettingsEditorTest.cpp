// The settings as the main window keeps them, on their own: read, the default
// bank file filled in, and edited in the dialog, saved before they are put in
// force.
#include "ui/mainwindow/SettingsEditor.h"

#include "core/base/Cp1251.h"
#include "core/base/ProgramFiles.h"
#include "support/FakeSeams.h"
#include "support/MainWindowFixture.h"
#include "support/TempDir.h"
#include "ui/mainwindow/ProgramLog.h"
#include "ui/settings/PropertyForm.h"

#include <QDialog>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Drives the settings editor without a main window, using the real dialog while "seams" supplies
// the user's answers and collects the messages. The tests follow the order of a program start:
// Load() fills "settings", the two Ensure methods deal with missing paths, and Edit() shows the
// dialog. The editor works on the fixture's own "settings" object, so results are read from there
// as well as from the file.
class SettingsEditorTest : public ::testing::Test {
protected:
    SettingsEditorTest() {
        // The log has to exist beforehand, because writing a line does not create it. No settings
        // file is made here, so a test starts without one until it calls WriteIni().
        dir.Write("log/log.txt", "");
        editor.UseDialog(&dialog);
    }
    void WriteIni(const std::string& importFile, const std::string& exportFile) {
        dir.Write("system.ini", "[Main]\r\nImportFile=" + importFile + "\r\nExportFile=" + exportFile +
                                    "\r\nLogSize=500\r\n");
    }
    std::string Ini() const { return ReadBytes(dir.Path() / "system.ini"); }
    std::string Log() const { return Cp1251ToUtf8(ReadBytes(dir.Path() / "log" / "log.txt")); }
    // The user types an exchange file into the dialog and confirms it.
    void Confirm(const std::string& importFile) {
        seams.dialogSteps.push_back([importFile](QDialog& shown) {
            SetDialogFileField(shown, "feImportFile", importFile);
            ClickDialogButton(shown, "bOK");
            return shown.result();
        });
    }

    // Members are built in this order and destroyed in reverse: the fakes come first, and "log"
    // and "editor" need "dir" and "settings" ready before them.
    FakeSeams seams;
    TempDir dir;
    TSettings settings;
    ProgramLog log{dir.ProgramDir(), settings, nullptr};
    int helpWanted = 0;
    SettingsEditor editor{settings, dir.ProgramDir(), log, [this] { ++helpWanted; }};
    TfmProperty dialog;
};

TEST_F(SettingsEditorTest, AMissingFileIsToldAndAnEmptyBankFileGetsTheDefaultSaved) {
    EXPECT_FALSE(editor.Load());
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(StartsWith("Не найден файл настроек «" + dir.ProgramDir() + "system.ini»")));

    // Two blanks count as no bank file. Load() still succeeds; filling in the default is left to
    // EnsureExportFile(), which also saves it.
    WriteIni("in.txt", "  ");
    EXPECT_TRUE(editor.Load());
    EXPECT_EQ(settings.ImportFile, "in.txt");
    editor.EnsureExportFile();
    EXPECT_EQ(settings.ExportFile, DefaultExportFilePath(dir.ProgramDir()));
    EXPECT_THAT(Ini(), HasSubstr("ExportFile=" + DefaultExportFilePath(dir.ProgramDir()) + "\r\n"));
    EXPECT_THAT(Log(), IsEmpty());  // filled in, not changed by the user
}

TEST_F(SettingsEditorTest, WhatTheUserConfirmsIsSavedNotedAndSaysWhetherAnotherFileIsInForce) {
    WriteIni("in.txt", "bank.txt");
    ASSERT_TRUE(editor.Load());
    Confirm("other.txt");
    // True means that another exchange file is in force, here "other.txt" after "in.txt", so the
    // caller has something to load.
    EXPECT_TRUE(editor.Edit(false));
    EXPECT_EQ(settings.ImportFile, "other.txt");
    EXPECT_THAT(Ini(), HasSubstr("ImportFile=other.txt\r\n"));
    EXPECT_THAT(Log(), EndsWith(" - изменены настройки программы\r\n"));

    Confirm("other.txt");
    EXPECT_FALSE(editor.Edit(false));  // the same file: nothing to load again
    // With no step queued, the dialog ends as cancelled.
    EXPECT_FALSE(editor.Edit(false));  // cancelled
    EXPECT_EQ(helpWanted, 0);
    seams.dialogSteps.push_back([](QDialog& shown) {
        ClickDialogButton(shown, "bHelpCreate");
        return shown.result();
    });
    // Asking for help goes to the callback given to the editor and, like a cancel, brings no new
    // exchange file.
    EXPECT_FALSE(editor.Edit(false));
    EXPECT_EQ(helpWanted, 1);
}

TEST_F(SettingsEditorTest, WithoutAnExchangeFileTheDialogAsksForOne) {
    WriteIni("", "bank.txt");
    ASSERT_TRUE(editor.Load());
    EXPECT_FALSE(editor.EnsureImportFile());  // the dialog cancelled
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(StartsWith("Не указан файл обмена с 1С.")));
    Confirm("in.txt");
    EXPECT_TRUE(editor.EnsureImportFile());
    EXPECT_EQ(settings.ImportFile, "in.txt");
    // The path is set by now, so this call shows neither message nor dialog: the two messages
    // counted below belong to the first two calls.
    EXPECT_TRUE(editor.EnsureImportFile());
    EXPECT_EQ(seams.messages.size(), 2u);  // asked no more once there is one
}

}  // namespace
