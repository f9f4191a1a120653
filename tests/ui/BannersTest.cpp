// The maker's banners, links and about box.
#include "support/MainWindowFixture.h"
#include "ui/about/AboutForm.h"
#include "ui/mainwindow/BannerStrip.h"
#include "ui/mainwindow/ClickableLabel.h"
#include "ui/mainwindow/MainForm.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <set>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

class Banners : public ::testing::Test, public MainWindowFixture {
protected:
    // The banner an image shows, by its resource name; empty for none.
    static std::string Shown(const QLabel* image) {
        if (image->pixmap().isNull()) return "";
        return image->property("banner").toString().toStdString();
    }
    // The maker's banners shown, by their numbers.
    int Left() const { return Control<BannerStrip>("Panel16")->LeftBannerNo(); }
    int Right() const { return Control<BannerStrip>("Panel16")->RightBannerNo(); }
};

TEST_F(Banners, ActivationShowsTheFourBanners) {
    WriteExchangeFile(ExchangeFileWith(FourOrders()));
    WriteSettings(ExchangePath());
    Start();
    EXPECT_EQ(Shown(Image(2)), "RAVOROZA01");
    EXPECT_EQ(Shown(Image(3)), "RAVOROZA02");
    EXPECT_EQ(Shown(Image(4)), "KESTRIN1");
    EXPECT_EQ(Shown(Image(5)), "KESTRIN2");
    EXPECT_EQ(Image(4)->pixmap().size(), QSize(150, 70));
    EXPECT_EQ(Left(), 1);
    EXPECT_EQ(Right(), 2);
}

// A screen reader names each banner for what a click on it does: all four open the maker's site.
TEST_F(Banners, EachBannerIsNamedForWhatItDoes) {
    Start();
    for (const int n : {4, 5})
        EXPECT_EQ(Image(n)->accessibleName().toStdString(), "Открыть сайт ООО «КЕСТРИН-ОРТАВА» (баннер фирмы)");
    for (const int n : {2, 3})
        EXPECT_EQ(Image(n)->accessibleName().toStdString(), "Открыть сайт ООО «КЕСТРИН-ОРТАВА» (баннер АКБ «Талва»)");
}

TEST_F(Banners, AnActivationStoppedEarlyLeavesThemEmptyForGood) {
    WriteSettings(ExchangePath());  // the exchange file is missing: the load fails
    Start();
    ASSERT_EQ(seams.errors.size(), 1u);
    seams.AdvanceClock(10 * 60 * 1000);  // ten minutes of ticks
    EXPECT_EQ(Left(), 0);
    EXPECT_EQ(Right(), 0);
    for (QLabel* image : {(QLabel*)Image(2), (QLabel*)Image(3), (QLabel*)Image(4),
                          (QLabel*)Image(5)})
        EXPECT_EQ(Shown(image), "") << image->objectName().toStdString();
}

TEST_F(Banners, RotationNeverShowsOneNumberTwiceNorLeavesOneToTen) {
    WriteSettings("", "bank.txt");
    Start();
    std::set<int> seen;
    for (int step = 0; step < 3000; ++step) {
        seams.AdvanceClock(5000 + step % 7);  // every tick of both timers comes on the way
        ASSERT_NE(Left(), Right());
        for (int number : {Left(), Right()}) {
            ASSERT_GE(number, 1);
            ASSERT_LE(number, 10);
            seen.insert(number);
        }
        ASSERT_EQ(Shown(Image(4)), "KESTRIN" + std::to_string(Left()));
        ASSERT_EQ(Shown(Image(5)), "KESTRIN" + std::to_string(Right()));
    }
    EXPECT_EQ(seen.size(), 10u);
}

TEST_F(Banners, FirstDrawsComeAtFifteenAndTwentySeconds) {
    WriteSettings("", "bank.txt");
    Start();
    std::vector<int> intervals;
    for (const FakeTimer* timer : seams.timers) intervals.push_back(timer->Interval());
    EXPECT_THAT(intervals, ::testing::UnorderedElementsAre(1000, 20000, 15000));
    auto draws = [](const QLabel* image) { return image->property("draws").toInt(); };
    ASSERT_EQ(draws(Image(4)), 1);  // the initial banners
    ASSERT_EQ(draws(Image(5)), 1);
    seams.AdvanceClock(14999);
    EXPECT_EQ(draws(Image(5)), 1);
    seams.AdvanceClock(1);
    EXPECT_EQ(draws(Image(5)), 2);  // 15 seconds: the right banner's first draw
    EXPECT_EQ(draws(Image(4)), 1);
    seams.AdvanceClock(4999);
    EXPECT_EQ(draws(Image(4)), 1);
    seams.AdvanceClock(1);
    EXPECT_EQ(draws(Image(4)), 2);  // 20 seconds: the left banner's first draw
    EXPECT_EQ(draws(Image(5)), 2);
    seams.AdvanceClock(10000);
    EXPECT_EQ(draws(Image(5)), 3);  // 30 seconds
}

TEST_F(Banners, EveryLinkOpensItsExactAddress) {
    WriteSettings("", "bank.txt");
    Start();
    const std::string site = "http://www.kestrin-ortava.example";
    for (QLabel* image : {(QLabel*)Image(2), (QLabel*)Image(3), (QLabel*)Image(4),
                          (QLabel*)Image(5), (QLabel*)Control<QLabel>("Label15")})
        QTest::mouseClick(image, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseClick(Control<QLabel>("Label16"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    MenuItem("N3")->trigger();
    MenuItem("Soft1")->trigger();
    MenuItem("N6")->trigger();
    QTest::mouseClick(Image(6), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));  // opens nothing
    EXPECT_THAT(seams.opened, ElementsAre(site, site, site, site, site, "mailto:info@kestrin-ortava.example", site,
                                          site + "/soft", "mailto:support@kestrin-ortava.example"));
}

TEST_F(Banners, AboutBoxShowsModallyAndOkClosesIt) {
    WriteSettings("", "bank.txt");
    Start();
    seams.dialogSteps.push_back([](QDialog& dialog) {
        auto& about = static_cast<TAboutBox&>(dialog);
        EXPECT_EQ(about.ProductName->text().toStdString(), "KESTRIN EXPORT");
        EXPECT_EQ(about.Version->text().toStdString(), "Version 1.0a [08.09.2003]");
        EXPECT_TRUE(about.OKButton->isDefault());
        dialog.show();
        QTest::mouseClick(about.OKButton, Qt::LeftButton);
        return dialog.result();
    });
    MenuItem("mAbout")->trigger();
    ASSERT_FALSE(seams.dialogsShown.empty());
    EXPECT_EQ(seams.dialogsShown.back(), QStringLiteral("AboutBox"));
    EXPECT_EQ(aboutBox->result(), QDialog::Accepted);
    EXPECT_FALSE(aboutBox->isVisible());
}

TEST(AboutBox, NoTextIsClipped) {
    TAboutBox about;
    about.show();
    for (QLabel* label : about.findChildren<QLabel*>()) {
        if (label == about.ProgramIcon) continue;
        const QRect inParent = label->geometry();
        EXPECT_LE(inParent.bottom(), label->parentWidget()->contentsRect().bottom()) << label->text().toStdString();
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        } else {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
    }
    EXPECT_LE(about.OKButton->geometry().bottom(), about.height());
}

}  // namespace
