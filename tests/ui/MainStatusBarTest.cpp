// The main window's status bar on its own: three panels, the clock in the
// user's formats, and the log's status.
#include "ui/mainwindow/MainStatusBar.h"

#include "support/FakeSeams.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

QString Panel(const MainStatusBar& bar, int index) {
    return bar.findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(index))->text();
}

TEST(MainStatusBar, TheClockAndTheLogStatusEachInTheirPanel) {
    FakeSeams seams;
    MainStatusBar bar;
    EXPECT_EQ(bar.objectName(), QStringLiteral("StatusBar1"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Panel(bar, i).isEmpty()) << i;
    seams.now = LocalDateTime{2003, 9, 8, 14, 5, 9, 0};
    bar.ShowClock();
    EXPECT_EQ(Panel(bar, 0).toStdString(), " Дата: 08.09.2003  Время: 14:05:09");

    bar.ShowLogStatus({std::string("size"), std::string("advice")});
    EXPECT_EQ(Panel(bar, 1), QStringLiteral("size"));
    EXPECT_EQ(bar.LastPanel()->text(), QStringLiteral("advice"));
    bar.ShowLogStatus({std::nullopt, std::string()});  // no log: its size stays, the advice goes
    EXPECT_EQ(Panel(bar, 1), QStringLiteral("size"));
    EXPECT_TRUE(bar.LastPanel()->text().isEmpty());
}

}  // namespace
