// One running program per program folder: the folder's lock, a second start
// that brings the first copy's window forward, what is told when another
// user or computer runs it or the lock cannot be had, a lock left by a killed
// program, and what killed runs left removed at the start.
#include "app/ProgramFolderLock.h"
#include "app/ProgramIdentity.h"

#include "core/base/Cp1251.h"
#include "core/settings/Settings.h"
#include "support/FakeSeams.h"
#include "support/TempDir.h"

#include <QWidget>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using Outcome = ProgramFolderStart::Outcome;
using ::testing::HasSubstr;

TEST(SecondStart, TheSameUserStartingItAgainBringsTheFirstWindowForward) {
    FakeSeams seams;
    TempDir dir;
    const std::string folder = dir.ProgramDir();
    dir.Write(kRaiseRequestName, "");  // left for a program that has ended since
    // `first` is kept in a local because its lock holds the folder until it is released. The
    // computer, user and process number are passed in, so one test process can play both copies.
    ProgramFolderStart first = TakeProgramFolder(folder, "BUH1", "ivanova", 111);
    ASSERT_EQ(first.outcome, Outcome::Taken);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / kRaiseRequestName));
    QWidget window;
    int raised = 0;
    const auto requests = AnswerRaiseRequests(&window, folder, [&] { ++raised; });

    const ProgramFolderStart second = TakeProgramFolder(folder, "BUH1", "ivanova", 222);
    EXPECT_EQ(second.outcome, Outcome::RunsHere);
    // The second start learns the first copy's process number, 111, not its own 222. The same
    // holder is then handed on with the request to come forward.
    EXPECT_EQ(second.holder.process, 111);
    AskToComeForward(folder, second.holder);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / kRaiseRequestName));
    // The request is a file in the program folder, and the window's side looks for it by the
    // clock. Moving the fake clock by 250 is enough for it to be found, answered once and removed.
    seams.AdvanceClock(250);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / kRaiseRequestName));
    seams.AdvanceClock(1000);
    EXPECT_EQ(raised, 1);  // one request, one answer

    first.lock.Release();  // the first copy ends
    EXPECT_EQ(TakeProgramFolder(folder, "BUH1", "ivanova", 333).outcome, Outcome::Taken);
}

TEST(SecondStart, AnotherUserOrComputerIsToldWhoRunsTheProgramThere) {
    FakeSeams seams;
    TempDir dir;
    const std::string folder = dir.ProgramDir();
    // The starter below is sidorova on this computer. The first holder differs in the computer, so
    // the message names computer and user; the second shares the computer, so the message names
    // the user alone.
    const struct {
        std::string computer, user;
        std::string told;
    } holders[] = {
        {"BUH2", "ivanova", " на компьютере «BUH2» пользователем «ivanova»."},
        {ComputerName(), "petrova", " пользователем «petrova»."},  // a terminal server: one computer, two users
    };
    for (const auto& holder : holders) {
        SCOPED_TRACE(holder.user);
        // Declared inside the loop so that its lock goes at the end of the pass. The next holder
        // takes the same folder and must get Taken again.
        ProgramFolderStart first = TakeProgramFolder(folder, holder.computer, holder.user, 111);
        ASSERT_EQ(first.outcome, Outcome::Taken);
        const ProgramFolderStart second = TakeProgramFolder(folder, ComputerName(), "sidorova", 222);
        EXPECT_EQ(second.outcome, Outcome::RunsElsewhere);
        // ProgramDir() ends with a separator, which the message leaves out, so the last character
        // is cut before comparing.
        const std::string named = dir.ProgramDir().substr(0, dir.ProgramDir().size() - 1);
        EXPECT_EQ(Cp1251ToUtf8(SecondStartMessage(folder, second)),
                  "Программа уже запущена из папки «" + named + "»" + holder.told +
                      " Две копии программы не могут работать с одной папкой: они записали бы файл для банка и журнал "
                      "экспортированных поручений одна поверх другой. Эта копия будет закрыта; работайте в уже "
                      "запущенной или закройте ее и запустите программу снова.");
    }
}

TEST(SecondStart, ALockThatCannotBeHadIsToldWithWhy) {
    FakeSeams seams;
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / kProgramLockName);  // a folder where the lock file goes
    const ProgramFolderStart start = TakeProgramFolder(dir.ProgramDir(), "BUH1", "ivanova", 111);
    EXPECT_EQ(start.outcome, Outcome::Failed);
    EXPECT_THAT(Cp1251ToUtf8(SecondStartMessage(dir.ProgramDir(), start)),
                ::testing::AllOf(::testing::StartsWith("Программа не может проверить, не запущена ли она уже из папки «"),
                                 HasSubstr("Export.lock»: это не обычный файл, а папка или устройство (File access denied)"),
                                 HasSubstr("Программа будет закрыта.")));
}

#ifndef _WIN32
// The system lets go of a killed program's lock: the next start takes the folder.
TEST(SecondStart, ALockLeftByAKilledProgramDoesNotBlock) {
    TempDir dir;
    int taken[2];
    // The pipe lets the child report that it has tried the lock. Without it the parent could test
    // the folder before the child holds it.
    ASSERT_EQ(pipe(taken), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(taken[0]);
        ProgramFolderStart start = TakeProgramFolder(dir.ProgramDir(), "BUH1", "ivanova", getpid());
        const char result = start.outcome == Outcome::Taken ? 't' : 'f';
        (void)!write(taken[1], &result, 1);
        // The child must not return from here, or it would go on running the tests as a second
        // copy of the test program. Waiting also keeps `start` alive, so the lock is held until
        // the kill, and no destructor gets to release it.
        for (;;) pause();
    }
    // With the parent's own write end closed, a child that dies before reporting makes the read
    // below return 0 instead of blocking forever.
    close(taken[1]);
    char result = 0;
    ASSERT_EQ(read(taken[0], &result, 1), 1);
    close(taken[0]);
    ASSERT_EQ(result, 't');
    EXPECT_EQ(TakeProgramFolder(dir.ProgramDir(), "BUH1", "ivanova", 1).outcome, Outcome::RunsHere);
    kill(child, SIGKILL);
    int status = 0;
    // The kill takes effect at its own pace. Waiting until the child has ended makes sure the
    // system has dropped its lock before the folder is taken again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(TakeProgramFolder(dir.ProgramDir(), "BUH1", "ivanova", 1).outcome, Outcome::Taken);
}
#endif

TEST(SecondStart, WhatKilledRunsLeftGoesAtTheStartAndTheRunsToAskAboutStay) {
    TempDir dir;
    const std::string bankFolder = dir.ProgramDir() + "bank";
    std::filesystem::create_directory(bankFolder);
    const std::string bank = (std::filesystem::path(bankFolder) / "to-bank.txt").string();
    // The bank file lies in a subfolder, so its leftovers can be found only through the ExportFile
    // setting, not by looking through the program folder.
    dir.Write(kSettingsFileName, "[Main]\r\nImportFile=\r\nExportFile=" + bank + "\r\nLogSize=500\r\n");
    // Leftover copies are named after the file they were to replace, then ".~", eight hexadecimal
    // digits and ".tmp": one each for the journal, the settings and the bank file.
    const std::vector<std::filesystem::path> left = {
        dir.Write("sent-orders.txt.~0123abcd.tmp", "copy"), dir.Write("system.ini.~89abcdef.tmp", "copy"),
        dir.Write("bank/to-bank.txt.~00ff00ff.tmp", "copy")};
    // The last of these has the form of a leftover but belongs to other.txt, which is not the bank
    // file in the settings. Matching on the ending alone would delete a stranger's file.
    const std::vector<std::filesystem::path> kept = {dir.Write("sent-orders.txt.pending-0123abcd", "a run to ask about"),
                                                     dir.Write("bank/to-bank.txt", "the bank file"),
                                                     dir.Write("bank/other.txt.~00ff00ff.tmp", "not ours")};
    RemoveWhatKilledRunsLeft(dir.ProgramDir());
    for (const auto& path : left) EXPECT_FALSE(std::filesystem::exists(path)) << path;
    for (const auto& path : kept) EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

}  // namespace
