// The windows on the screen most accountants have, a laptop's 1366 x 768, at
// 100, 125 and 150 % (96, 120 and 144 DPI), in Qt's pixels and less the
// taskbar Windows 10 draws there: the main window, its minimum size and every
// dialog fit it and open within it, before the first message is closed as
// well; maximised, the banner strip and then the header strips give way, and
// the payee list and the details grid keep their room.
#include "core/base/Cp1251.h"
#include "support/ExchangeFileBuilder.h"
#include "support/MainWindowFixture.h"
#include "ui/base/ScreenFit.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

struct Screen {
    const char* name;
    QRect area;        // in Qt's pixels, without the taskbar
    bool hasBanners;   // room for the banner strip when maximised
};

std::ostream& operator<<(std::ostream& out, const Screen& screen) { return out << screen.name; }

// 1366 x 768 less a taskbar of 40, 50 and 60 pixels, divided by 1, 1.25 and 1.5.
const Screen kScreens[] = {
    {"At100Percent", QRect(0, 0, 1366, 728), true},
    {"At125Percent", QRect(0, 0, 1092, 574), false},
    {"At150Percent", QRect(0, 0, 910, 472), false},
};

std::string Described(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
           std::to_string(r.y());
}

// A window fits the area: as drawn, and as large as it is with the frame Windows 10 draws.
void ExpectFits(const QWidget& window, const QRect& area, const std::string& what) {
    EXPECT_TRUE(area.contains(window.frameGeometry())) << what << " at " << Described(window.frameGeometry());
    const QSize outer = window.size().grownBy(WindowFrame(&window));
    EXPECT_LE(outer.width(), area.width()) << what;
    EXPECT_LE(outer.height(), area.height()) << what;
}

class ScreenFit : public ::testing::TestWithParam<Screen>, public MainWindowFixture {
protected:
    void SetUp() override { seams.screenArea = GetParam().area; }

    const QRect& Area() const { return GetParam().area; }

    // Five orders of today, the last a payment to the budget, which the load tells of in a message.
    void WriteFiveOrders() {
        std::vector<PaymentOrderValues> orders(4);
        for (std::size_t k = 0; k < orders.size(); ++k) orders[k].number = std::to_string(k + 1);
        PaymentOrderValues tax = SingleTaxPayment();
        tax.number = "5";
        orders.push_back(tax);
        WriteExchangeFile(ExchangeFileOf(orders));
        WriteSettings(ExchangePath());
    }

    // The window as the system maximises it: the whole area, less its frame.
    void Maximise() {
        fmMain->showNormal();
        fmMain->setGeometry(Area().marginsRemoved(WindowFrame(fmMain.get())));
        QCoreApplication::processEvents();
    }

    QRect InWindow(const QWidget* widget) const {
        return QRect(widget->mapTo(fmMain.get(), QPoint(0, 0)), widget->size());
    }
};

TEST_P(ScreenFit, TheWindowAndItsMinimumFitAndItOpensWithinBeforeTheFirstMessageIsClosed) {
    WriteFiveOrders();
    std::vector<QRect> underMessages;
    const auto fake = AppSeams().showMessage;
    AppSeams().showMessage = [&](const std::string& text, MessageKind kind) {
        underMessages.push_back(fmMain->frameGeometry());
        ExpectFits(*fmMain, Area(), "under the message");
        fake(text, kind);
    };
    Start();
    ASSERT_EQ(underMessages.size(), 1u) << "the message of the payment to the budget";
    const QSize least = fmMain->minimumSize().grownBy(WindowFrame(fmMain.get()));
    EXPECT_LE(least.width(), Area().width());
    EXPECT_LE(least.height(), Area().height());
}

TEST_P(ScreenFit, MaximisedTheStripsGiveWayAndTheListAndTheGridKeepTheirRoom) {
    WriteFiveOrders();
    Start();
    Maximise();
    const QRect window = fmMain->rect();
    EXPECT_TRUE(window.contains(InWindow(fmMain->statusBar()))) << Described(InWindow(fmMain->statusBar()));
    QWidget* banners = Control("Panel16");
    EXPECT_EQ(banners->isVisible(), GetParam().hasBanners);
    if (banners->isVisible()) {
        EXPECT_TRUE(window.contains(InWindow(banners)));
        EXPECT_LE(InWindow(banners).bottom(), InWindow(fmMain->statusBar()).top());
    }
    PayeeListBox* list = List();
    EXPECT_GE(list->viewport()->height() / list->EntryHeight(), PayeeListBox::kRoomRows);
    auto* grid = Control<QTableWidget>("sg");
    const int gridRows = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
    EXPECT_GE(gridRows, 18) << "the grid shows the order through the payer's requisites";
    // The header strips give way after the banners, only as far as the list needs, and never all of them.
    auto* header = Control<QScrollArea>("HeaderScroll");
    EXPECT_GE(header->viewport()->height(), header->minimumHeight());
    const bool headerGaveWay = header->viewport()->height() < Control("HeaderPanel")->height();
    EXPECT_EQ(headerGaveWay, !GetParam().hasBanners);
    if (headerGaveWay) {
        EXPECT_EQ(list->height(), list->sizeHint().height()) << "more than the list's room given";
    }

    // The help tab's column of the maker is whole.
    Pages()->setCurrentWidget(HelpTab());
    QCoreApplication::processEvents();
    for (const char* name : {"Panel15", "Panel22", "SecretPanel1"}) {
        const QWidget* part = Control(name);
        EXPECT_TRUE(HelpTab()->rect().contains(QRect(part->mapTo(HelpTab(), QPoint()), part->size()))) << name;
    }
}

TEST_P(ScreenFit, EveryDialogFitsAndOpensWithin) {
    WriteFiveOrders();
    Start();
    Maximise();
    const auto fitting = [this](const char* what) {
        return [this, what](QDialog& dialog) {
            QCoreApplication::processEvents();
            ExpectFits(dialog, Area(), what);
            const QSize least = dialog.minimumSize().grownBy(WindowFrame(&dialog));
            EXPECT_LE(least.height(), Area().height()) << what;
            EXPECT_LE(least.width(), Area().width()) << what;
            return int(QDialog::Rejected);
        };
    };
    seams.dialogSteps.push_back(fitting("the settings"));
    Choose("mProperty");
    seams.dialogSteps.push_back(fitting("the about box"));
    Choose("mAbout");
    seams.dialogSteps.push_back([this](QDialog& dialog) {
        // Maximised, as the system maximises it; its own size, to restore to, fits as well.
        EXPECT_TRUE(dialog.isMaximized());
        const QSize outer = dialog.normalGeometry().size().grownBy(WindowFrame(&dialog));
        EXPECT_LE(outer.width(), Area().width());
        EXPECT_LE(outer.height(), Area().height());
        EXPECT_LE(dialog.minimumSize().grownBy(WindowFrame(&dialog)).height(), Area().height());
        return int(QDialog::Rejected);
    });
    Choose("log1");
    seams.dialogSteps.push_back(fitting("the register's preview"));
    Choose("mPaymentRegister");
    seams.dialogSteps.push_back(fitting("the history of exports"));
    Choose("mHistory");
    EXPECT_THAT(seams.dialogsShown,
                ::testing::ElementsAre("fmProperty", "AboutBox", "fmLog", "RegisterPreview", "fmHistory"));
    EXPECT_THAT(seams.ErrorsUtf8(), ::testing::IsEmpty());
}

// The tallest question the program asks: before an export again of a file whose
// documents were all sent before, have errors and are payments to the budget,
// each of its points naming five documents and counting the rest.
TEST_P(ScreenFit, TheTallestQuestionFits) {
    std::vector<PaymentOrderValues> orders;
    for (int k = 1; k <= 12; ++k) {
        PaymentOrderValues tax = SingleTaxPayment();
        tax.number = std::to_string(100 + k);
        tax.payeeInn = "7727406021";  // a wrong check digit
        orders.push_back(tax);
    }
    WriteExchangeFile(ExchangeFileOf(orders));
    WriteSettings(ExchangePath());
    Start();
    seams.answers.push_back(true);
    Choose("N17");
    seams.choices.push_back(1);  // "Все"
    Choose("N17");
    ASSERT_EQ(seams.choiceQuestions.size(), 1u);
    // As the program's message box shows it.
    const int answers = static_cast<int>(seams.choiceAnswers[0].size());
    const std::unique_ptr<QMessageBox> box =
        MakeChoiceBox(seams.choiceQuestions[0], seams.choiceAnswers[0], 0, answers - 1);
    box->show();
    QCoreApplication::processEvents();
    ExpectFits(*box, Area(), "the question");
    const QPushButton* answer = box->defaultButton();
    EXPECT_TRUE(box->rect().contains(QRect(answer->mapTo(box.get(), QPoint()), answer->size())));
}

INSTANTIATE_TEST_SUITE_P(Laptop, ScreenFit, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
