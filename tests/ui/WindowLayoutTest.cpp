// The main window as an accountant sees it on the screens they use and at its
// smallest: every strip inside its panel, no text cut through, every tooltip
// readable, every help topic tab in view, the status panels whole and still.
#include "core/base/Cp1251.h"
#include "support/ExchangeFileBuilder.h"
#include "support/MainWindowFixture.h"
#include "ui/mainwindow/MainForm.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const char* const kLongPurpose =
    "Оплата по счету N 45 от 28.01.2026 за канцелярские товары, бумагу для офисной техники и картриджи "
    "согласно договору поставки N 17/2025 от 15.12.2025, в том числе НДС 20% - 2566.67 рублей";
const char* const kLongPayee = "Общество с ограниченной ответственностью \"Канцелярские товары и офисная техника\"";
const char* const kLongPayeeBank = "Публичное акционерное общество \"Северный кредитный банк\", г. Санкт-Петербург";

struct WindowSize {
    const char* name;
    QSize size;  // empty: the smallest the window allows
};

std::ostream& operator<<(std::ostream& out, const WindowSize& size) { return out << size.name; }

// The contrast ratio of two colours as WCAG defines it: 1 for equal colours,
// 21 for black on white; text needs at least 3 to be read at all.
double Luminance(QRgb rgb) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast between the tooltip's background (the colour of most
// of its pixels) and anything drawn on it.
double TextContrast(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), background = it.key();
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) best = std::max(best, Contrast(background, it.key()));
    return best;
}

QWidget* ShownTooltip() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible()) return widget;
    return nullptr;
}

// The text of the tooltip that a pointer resting at pos over widget brings up,
// its lines joined again, or an empty text.
QString TooltipAt(QWidget* widget, QPoint pos) {
    QToolTip::hideText();  // gone after a short delay
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return QStringLiteral("an old tooltip stays");
    QHelpEvent event(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
    return QToolTip::isVisible() ? QToolTip::text().replace(QLatin1Char('\n'), QLatin1Char(' ')) : QString();
}

class WindowLayout : public ::testing::TestWithParam<WindowSize>, public MainWindowFixture {
protected:
    void SetUp() override {
        PaymentOrderValues order;
        order.purpose = Win1251(kLongPurpose);
        order.payee = Win1251(kLongPayee);
        order.payeeBank = Win1251(kLongPayeeBank);
        WriteExchangeFile(ExchangeFileOf({order, PaymentOrderValues{}}));
        WriteSettings(ExchangePath());
        Start();
        // The longest kind of encoding text, that of a file converted on loading.
        HeaderValue(3)->setText(QString::fromUtf8("UTF-8 (преобразовано)"));
        seams.AdvanceClock(1000);  // the clock shows
        fmMain->showNormal();
        const QSize size = GetParam().size;
        fmMain->resize(size.isEmpty() ? QSize(1, 1) : size);  // a window is never smaller than it allows
        QCoreApplication::processEvents();
    }
    void TearDown() override { QToolTip::hideText(); }

    QWidget* HeaderPanel() const { return Control("HeaderPanel"); }
    QSplitter* Splitter() const { return Control<QSplitter>("Splitter1"); }
    QTableWidget* Grid() const { return Control<QTableWidget>("sg"); }
    void DragSplitterTo(int leftWidth) {
        Splitter()->setSizes({leftWidth, 10000});
        QCoreApplication::processEvents();
    }
    QRect InWindow(const QWidget* widget) const {
        return QRect(widget->mapTo(fmMain.get(), QPoint(0, 0)), widget->size());
    }
    // The strips of the header panel, with their caption and value labels.
    QList<QFrame*> Strips() const {
        return HeaderPanel()->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
    }

    void ExpectStripsInsideTheirPanel(const char* when) const {
        const QList<QFrame*> strips = Strips();
        ASSERT_GE(strips.size(), 10) << when;
        for (QFrame* strip : strips) {
            const std::string caption = strip->findChild<QLabel*>()->text().toStdString();
            EXPECT_TRUE(HeaderPanel()->contentsRect().contains(strip->geometry()))
                << when << ": strip" << caption << " at " << strip->x() << "+" << strip->width() << " in "
                << HeaderPanel()->contentsRect().width();
            for (QFrame* other : strips)
                EXPECT_FALSE(other != strip && other->geometry().intersects(strip->geometry())) << when << caption;
            for (QLabel* label : strip->findChildren<QLabel*>())
                EXPECT_TRUE(strip->contentsRect().contains(label->geometry())) << when << caption;
            QLabel* captionLabel = strip->findChild<QLabel*>();
            EXPECT_GE(captionLabel->width(), captionLabel->sizeHint().width()) << when << ": caption cut" << caption;
        }
        const QRect column = InWindow(Control("LeftColumn"));
        // The panel shows in its scroll area, as wide as the area: only its height gives way.
        QWidget* scroll = Control("HeaderScroll");
        EXPECT_TRUE(column.contains(InWindow(scroll))) << when;
        EXPECT_LE(HeaderPanel()->width(), scroll->width()) << when;
        QPushButton* buttons[] = {Button("ksoBalloonButton1"), Button("ksoBalloonButton2"),
                                  Button("ksoBalloonButton3")};
        for (QPushButton* button : buttons) {
            EXPECT_TRUE(column.contains(InWindow(button))) << when << button->objectName().toStdString();
            EXPECT_GE(button->width(), button->sizeHint().width()) << when << button->objectName().toStdString();
            for (QPushButton* other : buttons)
                EXPECT_FALSE(other != button && InWindow(other).intersects(InWindow(button))) << when;
        }
    }
};

TEST_P(WindowLayout, HeaderStripsAndButtonsStayInsideTheirPanels) {
    ExpectStripsInsideTheirPanel("as laid out");
    const int versionWidth = HeaderValue(1)->parentWidget()->width();
    DragSplitterTo(200);
    ExpectStripsInsideTheirPanel("splitter dragged to 200");
    DragSplitterTo(fmMain->width() / 2);
    ExpectStripsInsideTheirPanel("splitter dragged to the middle");
    EXPECT_EQ(HeaderValue(1)->parentWidget()->width(), versionWidth) << "the version strip keeps its width";
}

TEST_P(WindowLayout, EveryLabelIsAsTallAsItsFontNeeds) {
    QList<QLabel*> labels = fmMain->centralWidget()->findChildren<QLabel*>();
    labels += fmMain->statusBar()->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        if (label->text().isEmpty() && !label->objectName().startsWith(QLatin1String("StatusPanel"))) continue;
        EXPECT_GE(label->contentsRect().height(), label->fontMetrics().height())
            << label->objectName().toStdString() << " " << label->text().toStdString();
    }
}

TEST_P(WindowLayout, StatusPanelsShowTheirWholeText) {
    for (int panel : {0, 1}) {
        QLabel* label = StatusPanel(panel);
        ASSERT_FALSE(label->text().isEmpty());
        EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString();
        EXPECT_TRUE(fmMain->statusBar()->rect().contains(label->geometry())) << panel;
    }
}

TEST_P(WindowLayout, EveryTooltipIsReadable) {
    QList<QWidget*> tipped;
    for (QWidget* widget : fmMain->centralWidget()->findChildren<QWidget*>())
        if (!widget->toolTip().isEmpty()) tipped << widget;
    ASSERT_GE(tipped.size(), 14);  // eleven header values and three buttons at least
    for (QWidget* widget : tipped) {
        QToolTip::showText(widget->mapToGlobal(QPoint(1, 1)), widget->toolTip(), widget);
        QWidget* tip = ShownTooltip();
        ASSERT_NE(tip, nullptr) << widget->objectName().toStdString();
        EXPECT_GE(TextContrast(tip->grab().toImage()), 3.0) << widget->objectName().toStdString();
        QToolTip::hideText();
    }
}

TEST_P(WindowLayout, TheDataColumnTakesTheFreeWidthAndLongValuesShowWhole) {
    QTableWidget* grid = Grid();
    EXPECT_GE(grid->columnWidth(0), 202);
    EXPECT_GE(grid->columnWidth(0) + grid->columnWidth(1), grid->viewport()->width());
    const int purposeRow = 8 - 1, amountRow = 1 - 1;  // grid rows without the header row
    const QRect purpose = grid->visualRect(grid->model()->index(purposeRow, 1));
    EXPECT_EQ(TooltipAt(grid->viewport(), purpose.center()).toStdString(), kLongPurpose);
    const QRect amount = grid->visualRect(grid->model()->index(amountRow, 1));
    EXPECT_EQ(TooltipAt(grid->viewport(), amount.center()), QString()) << "a value that fits needs no tooltip";
}

TEST_P(WindowLayout, EveryHelpTopicTabIsInView) {
    Pages()->setCurrentWidget(HelpTab());
    QCoreApplication::processEvents();
    QTabBar* tabs = TopicTabs();
    const QRect window = fmMain->rect();
    EXPECT_TRUE(window.contains(InWindow(tabs)));
    for (int i = 0; i < tabs->count(); ++i) {
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << i;
        // Each tab shows its whole caption or takes at least an equal share.
        const int whole = tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)) + tabs->iconSize().width();
        EXPECT_GE(tabs->tabRect(i).width(), std::min(whole, tabs->width() / tabs->count() - 2)) << i;
        EXPECT_EQ(tabs->tabToolTip(i).toStdString(), tabs->tabText(i).toStdString()) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowLayout,
                         ::testing::Values(WindowSize{"Screen1280x1024", {1280, 1024}},
                                           WindowSize{"Screen1024x768", {1024, 768}}, WindowSize{"Smallest", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

class StatusBar : public ::testing::Test, public MainWindowFixture {};

TEST_F(StatusBar, TheAdviceStaysPutAsTheLogGrows) {
    WriteExchangeFile(ExchangeFileWith(FourOrders()));
    WriteSettings(ExchangePath(), "", 0);
    Start();
    auto advicePositionAt = [this](std::size_t bytes) {
        dir.Write("log/log.txt", std::string(bytes, 'x'));
        fmMain->UpdateLogStatus();
        QCoreApplication::processEvents();
        return StatusPanel(2)->x();
    };
    const int first = advicePositionAt(999);
    for (std::size_t bytes : {1000u, 123456u, 1234567u}) EXPECT_EQ(advicePositionAt(bytes), first) << bytes;
}

}  // namespace
