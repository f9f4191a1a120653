// The help tab: topics from the menu and the topic tabs, and the link switch.
#include "core/base/Cp1251.h"
#include "core/base/FileSystem.h"
#include "support/MainWindowFixture.h"
#include "ui/mainwindow/HelpBrowser.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/settings/PropertyForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

const char* const kPages[5] = {"index.htm", "export.htm", "export2.htm", "property.htm", "logfile.htm"};

class HelpPages : public ::testing::Test, public MainWindowFixture {
protected:
    void SetUp() override {
        for (int n = 0; n < 5; ++n)
            dir.Write(std::string("help/") + kPages[n],
                      "<html><body><p>topic " + std::to_string(n) + "</p><a href=\"1\">next</a></body></html>");
        WriteExchangeFile(ExchangeFileWith(FourOrders()));
        WriteSettings(ExchangePath());
        Start();
        QCoreApplication::processEvents();
    }
    QString PagePath(int n) const {
        return QString::fromStdString(dir.ProgramDir() + "help" + kPathSeparator + kPages[n]);
    }
    // In the platform's own spelling, as the page paths are written.
    QString Shown() const { return QDir::toNativeSeparators(Web()->CurrentUrl().toLocalFile()); }
    // Runs the queued navigations and counts the completions reported.
    int Settle(QSignalSpy& spy) {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        return static_cast<int>(spy.count());
    }
};

TEST_F(HelpPages, StartUpHoldsTheIndexWhileTheExportTabIsInFront) {
    EXPECT_EQ(Pages()->currentWidget(), ExportTab());
    EXPECT_EQ(TopicTabs()->currentIndex(), 0);
    EXPECT_EQ(Shown(), PagePath(0));
    EXPECT_TRUE(Web()->ShownText().contains(QStringLiteral("topic 0")));
    QSignalSpy spy(Web(), &HelpBrowser::NavigateComplete);
    Pages()->setCurrentWidget(HelpTab());
    EXPECT_EQ(Settle(spy), 0);  // shown without loading it again
}

TEST_F(HelpPages, EachMenuItemSelectsItsTabAndShowsItsPageOnce) {
    const std::pair<const char*, int> items[] = {{"mHelp", 0}, {"N12", 0}, {"N13", 1}, {"N14", 2},
                                                 {"N15", 3},   {"log3", 4}, {"log3", 4}};
    for (const auto& [item, topic] : items) {
        Pages()->setCurrentWidget(ExportTab());
        QSignalSpy spy(Web(), &HelpBrowser::NavigateComplete);
        MenuItem(item)->trigger();
        EXPECT_EQ(Settle(spy), 1) << item;
        EXPECT_EQ(Pages()->currentWidget(), HelpTab()) << item;
        EXPECT_EQ(TopicTabs()->currentIndex(), topic) << item;
        EXPECT_EQ(Shown(), PagePath(topic)) << item;
    }
}

TEST_F(HelpPages, ClickingATabNavigatesAndTheSelectedOneDoesNothing) {
    Pages()->setCurrentWidget(HelpTab());
    QTabBar* tabs = TopicTabs();
    QSignalSpy spy(Web(), &HelpBrowser::NavigateComplete);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(3).center());
    EXPECT_EQ(Settle(spy), 1);
    EXPECT_EQ(Shown(), PagePath(3));
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(3).center());
    EXPECT_EQ(Settle(spy), 1);
}

TEST_F(HelpPages, ALinkToATargetSwitchesTabAndPage) {
    MenuItem("mHelp")->trigger();
    QCoreApplication::processEvents();
    QSignalSpy spy(Web(), &HelpBrowser::NavigateComplete);
    emit Web()->View()->anchorClicked(QUrl(QStringLiteral("1")));
    EXPECT_EQ(Settle(spy), 2);  // the target, then the topic's page
    EXPECT_EQ(spy.at(0).at(0).toString(), QString::fromStdString(dir.ProgramDir() + "help" + kPathSeparator + "1"));
    EXPECT_EQ(TopicTabs()->currentIndex(), 1);
    EXPECT_EQ(Shown(), PagePath(1));
}

TEST_F(HelpPages, OnlyTheExactTargetSwitches) {
    const std::string help = dir.ProgramDir() + "help" + kPathSeparator;
    struct Case {
        std::string url;
        int topicAfter;
    };
    const Case cases[] = {
        {help + "2", 2},
        {dir.ProgramDir() + "HELP" + kPathSeparator + "3", 0},
        {"file://" + help + "3", 0},
        {help + "3.htm", 0},
        {help + "7", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        MenuItem("mHelp")->trigger();
        QCoreApplication::processEvents();
        emit Web()->NavigateComplete(QString::fromStdString(c.url));
        QCoreApplication::processEvents();
        EXPECT_EQ(TopicTabs()->currentIndex(), c.topicAfter);
        EXPECT_EQ(Shown(), PagePath(c.topicAfter));
    }
}

// A page that is not there is said to be missing, by its path, with what to
// do; with the whole folder gone the pane names the folder.
TEST_F(HelpPages, AMissingPageSaysWhichAndWhatToDoAndIsStillReported) {
    std::filesystem::remove(dir.Path() / "help" / "logfile.htm");
    QSignalSpy spy(Web(), &HelpBrowser::NavigateComplete);
    MenuItem("log3")->trigger();
    EXPECT_EQ(Settle(spy), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), PagePath(4));
    EXPECT_EQ(Web()->ShownText().toStdString(),
              "Нет страницы справки «" + PagePath(4).toStdString() +
                  "». Справка входит в установку программы: восстановите этот файл в папке help рядом с программой "
                  "или установите программу заново.");

    std::filesystem::remove_all(dir.Path() / "help");
    MenuItem("N12")->trigger();
    EXPECT_EQ(Settle(spy), 2);
    const std::string folder = dir.ProgramDir() + "help";
    EXPECT_EQ(Web()->ShownText().toStdString(),
              "Нет папки справки «" + Cp1251ToUtf8(folder) +
                  "». Справка входит в установку программы: восстановите папку help рядом с программой или "
                  "установите программу заново.");
}

TEST_F(HelpPages, WebAndMailLinksGoToTheSystem) {
    MenuItem("mHelp")->trigger();
    emit Web()->View()->anchorClicked(QUrl(QStringLiteral("mailto:support@kestrin-ortava.example")));
    emit Web()->View()->anchorClicked(QUrl(QStringLiteral("http://www.kestrin-ortava.example")));
    EXPECT_EQ(seams.opened,
              (std::vector<std::string>{"mailto:support@kestrin-ortava.example", "http://www.kestrin-ortava.example"}));
}

TEST_F(HelpPages, HelpButtonOfTheSettingsDialogShowsTopicThreeAndSavesNothing) {
    const std::string ini = ReadBytes(dir.Path() / "system.ini");
    seams.dialogSteps.push_back([](QDialog& dialog) {
        ClickDialogButton(dialog, "bHelpCreate");
        return dialog.result();
    });
    QSignalSpy spy(Web(), &HelpBrowser::NavigateComplete);
    MenuItem("mProperty")->trigger();
    EXPECT_EQ(Settle(spy), 1);
    EXPECT_EQ(fmProperty->result(), QDialog::Rejected);
    EXPECT_FALSE(fmProperty->isVisible());
    EXPECT_EQ(Pages()->currentWidget(), HelpTab());
    EXPECT_EQ(TopicTabs()->currentIndex(), 3);
    EXPECT_EQ(Shown(), PagePath(3));
    EXPECT_EQ(ReadBytes(dir.Path() / "system.ini"), ini);
}

}  // namespace
