// The help tab and the banner strip on their own: a topic shown by the
// program's choice or the user's, the link switch, what the panel tells its
// window, and the banners before and after they are loaded.
#include "ui/mainwindow/HelpPanel.h"

#include "core/base/FileSystem.h"
#include "support/FakeSeams.h"
#include "support/TempDir.h"
#include "ui/mainwindow/BannerStrip.h"
#include "ui/mainwindow/HelpBrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The position is the topic number the whole test relies on: page n belongs to tab n, so
// ShowTopic(2) must end on export2.htm.
const char* const kPages[5] = {"index.htm", "export.htm", "export2.htm", "property.htm", "logfile.htm"};

// Each test gets its own fake seams, temporary program directory and panel. The member order
// matters: panel is built from dir's path, so dir must come first, and both seams and dir outlive
// the panel.
class HelpPanelTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the panel already has its directory when the
    // five pages are written, but none of them is asked for before it is shown.
    HelpPanelTest() {
        for (int n = 0; n < 5; ++n)
            dir.Write(std::string("help/") + kPages[n], "<html><body>topic " + std::to_string(n) + "</body></html>");
        panel.show();
    }
    QTabBar* Topics() const { return panel.findChild<QTabBar*>(QStringLiteral("PageControl2")); }
    HelpBrowser* Web() const { return panel.findChild<HelpBrowser*>(QStringLiteral("Web")); }
    // The URL's path comes with forward slashes; native separators make it comparable with
    // PagePath, which joins with kPathSeparator.
    QString Shown() const { return QDir::toNativeSeparators(Web()->CurrentUrl().toLocalFile()); }
    QString PagePath(int n) const { return QString::fromStdString(dir.ProgramDir() + "help" + kPathSeparator + kPages[n]); }

    FakeSeams seams;
    TempDir dir;
    HelpPanel panel{dir.ProgramDir()};
};

TEST_F(HelpPanelTest, TheProgramsChoiceOfATopicIsNotTheUsersAndTheUsersIsToldOnly) {
    QSignalSpy chosen(&panel, &HelpPanel::topicTabChosen);
    panel.ShowTopic(2);
    EXPECT_EQ(Topics()->currentIndex(), 2);
    EXPECT_EQ(Shown(), PagePath(2));
    EXPECT_EQ(chosen.count(), 0);

    // The user's choice goes to the window, which has the panel show it.
    QTest::mouseClick(Topics(), Qt::LeftButton, Qt::NoModifier, Topics()->tabRect(4).center());
    // The click only raises the signal. The page is still topic 2 although the tab is 4, until
    // ShowSelectedTopic is called, which the test does here in the window's place.
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(Shown(), PagePath(2));
    panel.ShowSelectedTopic();
    EXPECT_EQ(Shown(), PagePath(4));

    panel.ShowPage(0);  // the page alone: the tabs stay
    EXPECT_EQ(Shown(), PagePath(0));
    EXPECT_EQ(Topics()->currentIndex(), 4);
}

TEST_F(HelpPanelTest, ALinkToATopicsTargetSwitchesToItAndTheBrowsersNavigationsAreTold) {
    QSignalSpy completed(&panel, &HelpPanel::navigationCompleted);
    panel.ShowPage(0);
    // Gives queued events a few turns to arrive. The count is then asserted, not just expected,
    // because the next line reads the first signal.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(completed.count(), 1);
    EXPECT_EQ(completed.at(0).at(0).toString(), PagePath(0));

    const std::string help = dir.ProgramDir() + "help" + kPathSeparator;
    // A topic's target is the help directory followed by the bare number: "3" selects tab 3, and
    // with it property.htm.
    panel.FollowTopicLink(QString::fromStdString(help + "3"));
    EXPECT_EQ(Topics()->currentIndex(), 3);
    EXPECT_EQ(Shown(), PagePath(3));
    // Three near misses that must change nothing: a number with an extension, the directory in
    // capitals, and a number past the last topic, 4.
    for (const std::string& other : {help + "3.htm", dir.ProgramDir() + "HELP" + kPathSeparator + "1", help + "9"})
        panel.FollowTopicLink(QString::fromStdString(other));
    EXPECT_EQ(Topics()->currentIndex(), 3);
    EXPECT_EQ(Shown(), PagePath(3));
}

TEST_F(HelpPanelTest, TheContactLinksAndTheBannersAskTheWindowForTheMakersAddresses) {
    QSignalSpy site(&panel, &HelpPanel::siteLinkClicked);
    QSignalSpy mail(&panel, &HelpPanel::mailLinkClicked);
    QTest::mouseClick(panel.findChild<QLabel*>(QStringLiteral("Label15")), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseClick(panel.findChild<QLabel*>(QStringLiteral("Label16")), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(site.count(), 1);
    EXPECT_EQ(mail.count(), 1);
    EXPECT_TRUE(seams.opened.empty());  // the window opens them

    BannerStrip* banners = panel.Banners();
    QSignalSpy clicked(banners, &BannerStrip::bannerClicked);
    for (int n : {2, 3, 4, 5, 6})
        QTest::mouseClick(banners->findChild<QLabel*>(QStringLiteral("Image%1").arg(n)), Qt::LeftButton,
                          Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(clicked.count(), 4);  // the empty stretch between them leads nowhere
}

TEST_F(HelpPanelTest, TheMakersBannersChangeOnlyOnceLoadedAndNeverToTheOthersNumber) {
    BannerStrip* banners = panel.Banners();
    // Before LoadBanners a rotation does nothing: both numbers stay 0, which stands for no banner.
    banners->RotateLeft();
    banners->RotateRight();
    EXPECT_EQ(banners->LeftBannerNo(), 0);
    EXPECT_EQ(banners->RightBannerNo(), 0);
    EXPECT_TRUE(banners->findChild<QLabel*>(QStringLiteral("Image4"))->pixmap().isNull());

    banners->LoadBanners();
    EXPECT_EQ(banners->LeftBannerNo(), 1);
    EXPECT_EQ(banners->RightBannerNo(), 2);
    EXPECT_EQ(banners->findChild<QLabel*>(QStringLiteral("Image2"))->property("banner").toString(),
              QStringLiteral("RAVOROZA01"));
    // The moment is set through the seam, but the checks accept anything from 2 to 10: what they
    // hold is that the right banner never takes the left one's number, 1.
    seams.utcMilliseconds = 15000;
    banners->RotateRight();
    EXPECT_NE(banners->RightBannerNo(), 1);
    EXPECT_GE(banners->RightBannerNo(), 2);
    EXPECT_LE(banners->RightBannerNo(), 10);
    // The picture's name follows from the number, so number 7 would have to give KESTRIN7. This
    // catches a number that changes without its picture.
    EXPECT_EQ(banners->findChild<QLabel*>(QStringLiteral("Image5"))->property("banner").toString(),
              QStringLiteral("KESTRIN%1").arg(banners->RightBannerNo()));
    EXPECT_EQ(banners->LeftBannerNo(), 1);
}

}  // namespace
