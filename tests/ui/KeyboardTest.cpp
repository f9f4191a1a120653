// The main window without a mouse: every menu's accelerators, the menu
// opened by Alt and its letter, the shortcut keys (F1 help, F5 refresh, F8 the
// next document with problems, Ctrl+A every document), the keys the payee
// list and the grid keep for themselves, and no shortcut while the window is
// at work on the file.
#include "core/base/Cp1251.h"
#include "support/ExchangeFileBuilder.h"
#include "support/MainWindowFixture.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The letter after the single "&" of a caption (upper case), or 0 where the
// caption has no accelerator or more than one mark.
QChar Accelerator(const QString& caption) {
    QChar letter;
    int marks = 0;
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] == QLatin1Char('&')) {  // "&&" is an ampersand of the text
            ++i;
            continue;
        }
        ++marks;
        letter = caption[i + 1].toUpper();
    }
    return marks == 1 ? letter : QChar();
}

// Every menu of the bar and of its submenus, the bar itself first, as
// (where it is, its items).
void CollectMenus(const QString& where, const QList<QAction*>& items,
                  std::vector<std::pair<QString, QList<QAction*>>>& menus) {
    menus.emplace_back(where, items);
    for (QAction* item : items)
        if (item->menu()) CollectMenus(where + QStringLiteral(" > ") + item->text(), item->menu()->actions(), menus);
}

PaymentOrderValues Order(const char* number, const char* payee) {
    PaymentOrderValues order;
    order.number = number;
    order.payee = Win1251(payee);
    return order;
}

class Keyboard : public ::testing::Test, public MainWindowFixture {
protected:
    // Five orders dated the tests' today: the second with a mistyped digit in
    // the payee's account, the fourth from three weeks ago.
    void StartWithProblemsAtOneAndThree() {
        PaymentOrderValues mistyped = Order("2", "ООО \"Бета\"");
        mistyped.payeeAccount = "40702810300000005578";
        PaymentOrderValues old = Order("4", "АО \"Дельта\"");
        old.date = "01.12.2026";
        WriteExchangeFile(ExchangeFileOf(
            {Order("1", "ООО \"Альфа\""), mistyped, Order("3", "ИП Гамма"), old, Order("5", "ООО \"Эпсилон\"")}));
        WriteSettings(ExchangePath());
        StartActive();
    }
    // Keys reach the window only where it is the active one.
    void StartActive() {
        Start();
        fmMain->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fmMain.get()));
    }
    // A key pressed where the focus is, as the user presses it.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::sendKeyEvent(QTest::Click, focus, key, text, modifiers);
    }
    std::string Grid(int row) const { return GridCell(row, 1).toStdString(); }
    int Loads() const {
        const std::string log = Log();
        int loads = 0;
        for (auto at = log.find(" - загружен"); at != std::string::npos; at = log.find(" - загружен", at + 1)) ++loads;
        return loads;
    }
};

TEST_F(Keyboard, EveryMenuHasAnAcceleratorForEachItemNoneAlike) {
    StartWithFourOrders();
    std::vector<std::pair<QString, QList<QAction*>>> menus;
    CollectMenus(QStringLiteral("the menu bar"), fmMain->menuBar()->actions(), menus);
    ASSERT_GE(menus.size(), 7u);  // the bar, its four menus and the two submenus
    for (const auto& [where, items] : menus) {
        std::map<QChar, QString> taken;
        for (QAction* item : items) {
            if (item->isSeparator()) continue;
            const QChar letter = Accelerator(item->text());
            EXPECT_FALSE(letter.isNull()) << where.toStdString() << ": " << item->text().toStdString();
            if (letter.isNull()) continue;
            const auto [other, added] = taken.emplace(letter, item->text());
            EXPECT_TRUE(added) << where.toStdString() << ": " << item->text().toStdString() << " and "
                               << other->second.toStdString() << " share " << QString(letter).toStdString();
        }
    }
}

TEST_F(Keyboard, AltAndTheMenusLetterOpenItAndTheItemsLetterChoosesIt) {
    StartWithFourOrders();
    fmMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fmMain.get()));
    ASSERT_EQ(Loads(), 1);
    Press(Qt::Key(0x042D), Qt::AltModifier);  // Alt+Э
    auto* exporting = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(exporting, nullptr) << "no menu opened";
    EXPECT_EQ(exporting->objectName().toStdString(), "N16");
    QTest::sendKeyEvent(QTest::Click, exporting, Qt::Key(0x041E), QString::fromUtf8("о"), Qt::NoModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(Loads(), 2) << "\"Обновить\" reloads the file";
}

TEST_F(Keyboard, F5RefreshesAndF1ShowsTheHelp) {
    StartWithFourOrders();
    fmMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fmMain.get()));
    ClickEntry(2);
    Press(Qt::Key_F5);
    EXPECT_EQ(Loads(), 2);
    EXPECT_EQ(fmMain->DocIndex(), 0);
    EXPECT_EQ(List()->currentRow(), 0);

    Press(Qt::Key_F1);
    EXPECT_EQ(Pages()->currentWidget(), HelpTab());
    EXPECT_EQ(TopicTabs()->currentIndex(), 0);
}

TEST_F(Keyboard, F8GoesToTheNextDocumentWithProblemsAndKeepsTheSelection) {
    StartWithProblemsAtOneAndThree();
    ClickEntry(0);
    ClickEntry(2, Qt::ControlModifier);  // selected for an export: 0 and 2; document 2 shown
    const std::vector<int> selected{0, 2};
    Press(Qt::Key_F8);
    EXPECT_EQ(fmMain->DocIndex(), 3);
    EXPECT_EQ(Grid(2), "4");
    EXPECT_EQ(List()->currentRow(), 3);
    EXPECT_TRUE(List()->hasFocus());
    Press(Qt::Key_F8);  // past the last, from the first again
    EXPECT_EQ(fmMain->DocIndex(), 1);
    EXPECT_EQ(Grid(2), "2");
    EXPECT_EQ(List()->SelectedRows(), selected);

    // From the help tab as well: the documents come forward.
    Pages()->setCurrentWidget(HelpTab());
    Choose("NextDocumentWithProblems");
    EXPECT_EQ(Pages()->currentWidget(), ExportTab());
    EXPECT_EQ(fmMain->DocIndex(), 3);
    EXPECT_THAT(seams.messages, IsEmpty());
}

TEST_F(Keyboard, F8SaysSoWhenNoDocumentHasProblems) {
    WriteExchangeFile(ExchangeFileOf({Order("1", "ООО \"Альфа\""), Order("2", "ООО \"Бета\"")}));
    WriteSettings(ExchangePath());
    StartActive();
    Press(Qt::Key_F8);
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Проверка не нашла ни ошибок, ни предупреждений ни в одном документе."));
    EXPECT_EQ(fmMain->DocIndex(), 0);
}

TEST_F(Keyboard, CtrlASelectsEveryDocumentAndTheGridKeepsItsOwn) {
    StartWithProblemsAtOneAndThree();
    const std::vector<int> all{0, 1, 2, 3, 4};
    Button("ksoBalloonButton1")->setFocus();  // anywhere in the list's column
    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(List()->SelectedRows(), all);
    EXPECT_THAT(Control<QLabel>("TotalsLabel")->text().toStdString(), ::testing::HasSubstr("выделено: 5 на сумму"));

    List()->clearSelection();
    auto* grid = Control<QTableWidget>("sg");
    grid->setFocus();
    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_THAT(List()->SelectedRows(), IsEmpty());
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), grid->rowCount());
}

TEST_F(Keyboard, TheListKeepsItsLettersAndArrows) {
    StartWithProblemsAtOneAndThree();
    ASSERT_TRUE(List()->hasFocus());
    Press(Qt::Key(0x0418), Qt::NoModifier, QString::fromUtf8("И"));  // the payee beginning with "И"
    EXPECT_EQ(fmMain->DocIndex(), 2);
    Press(Qt::Key_Down);
    EXPECT_EQ(fmMain->DocIndex(), 3);
    Press(Qt::Key_Home);
    EXPECT_EQ(fmMain->DocIndex(), 0);
}

TEST_F(Keyboard, NoShortcutActsWhileTheWindowIsAtWorkOnTheFile) {
    StartWithProblemsAtOneAndThree();
    seams.holdBackgroundWork = true;
    seams.answers = {true};  // the export of the document with an error is confirmed
    Choose("N17");
    ASSERT_EQ(seams.heldWork.size(), 1u);
    Control("sg")->setFocus();  // the list is disabled meanwhile
    Press(Qt::Key_F5);
    Press(Qt::Key_F8);
    EXPECT_EQ(Loads(), 1);
    EXPECT_EQ(fmMain->DocIndex(), 0);
    EXPECT_FALSE(MenuItem("NextDocumentWithProblems")->isEnabled());
    EXPECT_FALSE(fmMain->findChild<QAction*>(QStringLiteral("SelectAllDocuments"))->isEnabled());
    seams.FinishBackgroundWork();
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Записано 5 документов на сумму 500,00: «" + BankPath() + "»"));
    Press(Qt::Key_F8);
    EXPECT_EQ(fmMain->DocIndex(), 1);
}

}  // namespace
