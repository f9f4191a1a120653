// The program's log as a window keeps it, on its own: its time stamped
// lines, a failure told as the log's, its status in the status bar, and
// archiving it.
#include "ui/mainwindow/ProgramLog.h"

#include "core/base/Cp1251.h"
#include "support/FakeSeams.h"
#include "support/TempDir.h"
#include "ui/mainwindow/MainStatusBar.h"

#include <QLabel>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Drives a ProgramLog built directly on a temporary program folder, its settings and a real status
// bar, then checks the bytes of log/log.txt and the text of the bar's panels. The log works with
// the fixture's own settings and bar, so a test changes a setting or writes the file first and
// calls the log afterwards. The expected stamps and the archive's name come from the tests' clock,
// 20.12.2026 10:15:02.
class ProgramLogTest : public ::testing::Test {
protected:
    std::string Log() const { return Cp1251ToUtf8(ReadBytes(dir.Path() / "log" / "log.txt")); }
    QString Panel(int index) const {
        return bar.findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(index))->text();
    }

    FakeSeams seams;
    TempDir dir;
    TSettings settings;
    MainStatusBar bar;
    // Declared last because it is built from dir, settings and the bar's address; members are
    // destroyed in reverse, so the log goes before what it uses.
    ProgramLog log{dir.ProgramDir(), settings, &bar};
};

TEST_F(ProgramLogTest, LinesBeginWithTheTimeStampAndAFailureIsToldAsTheLogs) {
    try {
        log.Append(Win1251(" - строка"));
        FAIL() << "a missing log folder was written";
    } catch (const std::exception& error) {
        EXPECT_THAT(Cp1251ToUtf8(error.what()), HasSubstr("log-файл"));
    }
    dir.MakeDir("log");
    log.Start(Win1251(" - старт программы"));
    log.Append(Win1251(" - строка"));
    EXPECT_THAT(Log(), ::testing::EndsWith("\r\n \r\n20.12.2026 10:15:02 - старт программы\r\n"
                                           "20.12.2026 10:15:02 - строка\r\n"));
    EXPECT_EQ(log.TimeStamp(), "20.12.2026 10:15:02");
}

TEST_F(ProgramLogTest, TheStatusBarShowsTheSizeAndTheAdviceOnceTheLogHasGrownPastItsSetting) {
    dir.Write("log/log.txt", std::string(2048, 'x'));
    // The setting counts kilobytes: 2048 bytes is exactly 2 × 1024, not yet past the limit, so
    // there is no advice. With 1 the same file is over.
    settings.LogSize = 2;
    log.ShowStatus();
    EXPECT_EQ(Panel(1).toStdString(), "  Размер log-файла 2\u00A0048 байт");
    EXPECT_TRUE(Panel(2).isEmpty());
    settings.LogSize = 1;  // the settings in force are read each time
    log.ShowStatus();
    EXPECT_EQ(Panel(2).toStdString(), "  Рекомендуется заархивировать log-файл!");
}

TEST_F(ProgramLogTest, ArchivingCopiesTheLogBeginsANewOneAndSaysHowItWent) {
    dir.Write("log/log.txt", "old lines\r\n");
    log.Archive();
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Архивация успешно завершена! Создан новый log-файл."));
    // The name is the clock's year, month, day, hour, minute and second, two digits each: 26 12 20
    // 10 15 02.
    EXPECT_EQ(ReadBytes(dir.Path() / "log" / "261220101502.tmp"), "old lines\r\n");
    EXPECT_THAT(Log(), HasSubstr(" - создан новый log-файл [выполнена архивация предыдущего log-файла]"));
    EXPECT_THAT(Log(), ::testing::Not(HasSubstr("old lines")));

    log.Archive();  // in the same second: the archive's name is taken
    EXPECT_THAT(seams.MessagesUtf8().back(), StartsWith("Архивация не выполнена: "));
}

}  // namespace
