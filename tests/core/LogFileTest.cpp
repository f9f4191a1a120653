#include "core/logging/LogFile.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/base/ProgramFiles.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace {

std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const FileError& error) {
        return error.what();
    }
    return "<no error>";
}

TEST(Log, BannerOnceThenOneSpaceAndStartLineOnEveryStart) {
    TempDir dir;
    dir.MakeDir("log");
    const std::string log = LogFilePath(dir.ProgramDir());
    StartLog(log, Win1251("20.12.2026 10:00:00 - старт программы"));
    StartLog(log, Win1251("20.12.2026 11:00:00 - старт программы"));
    const std::string rule(47, '#');
    EXPECT_EQ(ReadBytes(log), rule + "\r\n" + Win1251("#  Лог-файл программы Kestrin-Export (v 1.0)  #") + "\r\n" + rule +
                                  "\r\n \r\n" + Win1251("20.12.2026 10:00:00 - старт программы") + "\r\n \r\n" +
                                  Win1251("20.12.2026 11:00:00 - старт программы") + "\r\n");
    EXPECT_EQ(Win1251("#  Лог-файл программы Kestrin-Export (v 1.0)  #").size(), 47u);
}

TEST(Log, AppendNeverCreatesTheLog) {
    TempDir dir;
    dir.MakeDir("log");
    const std::string log = LogFilePath(dir.ProgramDir());
    EXPECT_EQ(ErrorOf([&] { WriteLogLine(log, "x"); }), "File not found");
    EXPECT_FALSE(std::filesystem::exists(log));
}

TEST(Log, MissingFolderIsAnInvalidFilename) {
    TempDir dir;
    const std::string log = LogFilePath(dir.ProgramDir());
    EXPECT_EQ(ErrorOf([&] { StartLog(log, "x"); }), "Invalid filename");
    EXPECT_EQ(ErrorOf([&] { WriteLogLine(log, "x"); }), "Invalid filename");
}

TEST(Log, WriterKeepsEveryLineInOrder) {
    TempDir dir;
    const auto log = dir.Write("log/log.txt", "");
    LogWriter writer(log.string());
    writer.WriteLine("one");
    writer.WriteLine(Win1251("два"));
    writer.Close();
    EXPECT_EQ(ReadBytes(log), "one\r\n" + Win1251("два") + "\r\n");
}

// Two writers append to one log at once, as two programs on one folder
// would, with lines long enough that each writer's buffer fills many times:
// each line is found whole, with its line end.
TEST(Log, LinesOfTwoWritersAtOnceStayWhole) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows opens the log for one writer at a time: a second is refused as in use, and cuts into no line";
#endif
    TempDir dir;
    dir.MakeDir("log");
    const std::string log = LogFilePath(dir.ProgramDir());
    StartLog(log, "start");
    constexpr int kLines = 20000;
    const auto writeLines = [&](char mark) {
        LogWriter writer(log);
        for (int i = 0; i < kLines; ++i) writer.WriteLine(std::string(1, mark) + std::to_string(i) + std::string(90 + i % 17, mark));
        writer.Close();
    };
    std::thread a(writeLines, 'a'), b(writeLines, 'b');
    a.join();
    b.join();
    const std::string text = ReadBytes(log);
    int whole = 0;
    for (std::size_t at = text.find("start\r\n") + 7; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "the log ends inside a line";
        const std::string line = text.substr(at, end - at);
        const char mark = line[0];
        const std::size_t digits = line.find_first_not_of("0123456789", 1);
        ASSERT_TRUE(mark == 'a' || mark == 'b') << line;
        const int i = std::stoi(line.substr(1, digits - 1));
        ASSERT_EQ(line, std::string(1, mark) + std::to_string(i) + std::string(90 + i % 17, mark)) << "a line cut into";
        ++whole;
        at = end + 2;
    }
    EXPECT_EQ(whole, 2 * kLines);
}

TEST(Log, ReadOnlyLogIsAccessDenied) {
    if (!PermissionsAreEnforced()) GTEST_SKIP() << "file permissions do not bind this user";
    TempDir dir;
    const auto log = dir.Write("log/log.txt", "");
    std::filesystem::permissions(log, std::filesystem::perms::owner_read);
    EXPECT_EQ(ErrorOf([&] { WriteLogLine(log.string(), "x"); }), "File access denied");
}

TEST(Log, FullDiskIsReported) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    EXPECT_EQ(ErrorOf([] { WriteLogLine("/dev/full", "x"); }), "Disk full");
}

TEST(Log, DirectoryInPlaceOfTheLogIsAccessDenied) {
    TempDir dir;
    dir.MakeDir("log/log.txt");
    EXPECT_EQ(ErrorOf([&] { WriteLogLine(LogFilePath(dir.ProgramDir()), "x"); }), "File access denied");
}

}  // namespace
