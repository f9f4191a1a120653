// The requisite checks in the real window: the marks of the payee list, the
// summary and the totals as the selection changes, the coloured rows of the
// grid, and the one question before an export that would send errors.
#include "core/base/Cp1251.h"
#include "support/ExchangeFileBuilder.h"
#include "support/MainWindowFixture.h"
#include "ui/base/ImageList.h"
#include "ui/mainwindow/CheckColours.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QTableWidget>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

const char kWrongAccount[] =
    "Р/с получателя: не сходится с БИК по контрольному ключу: ошибка в цифрах счета или БИК";
const char kOldDate[] = "Дата документа: раньше, чем за 10 дней до сегодняшнего: банк может не принять поручение";

PaymentOrderValues Order(const char* number, const char* payee, const char* amount) {
    PaymentOrderValues order;
    order.number = number;
    order.payee = Win1251(payee);
    order.amount = amount;
    return order;
}

class RequisiteChecks : public ::testing::Test, public MainWindowFixture {
protected:
    // Four orders dated the tests' today: the second with a mistyped digit in
    // the payee's account, the third from three weeks ago.
    void StartWithCheckedOrders() {
        PaymentOrderValues mistyped = Order("2", "ООО \"Бета\"", "200.50");
        mistyped.payeeAccount = "40702810300000005578";
        PaymentOrderValues old = Order("3", "ИП Гамма", "300");
        old.date = "01.12.2026";
        WriteExchangeFile(ExchangeFileOf(
            {Order("1", "ООО \"Альфа\"", "100.00"), mistyped, old, Order("4", "АО \"Дельта\"", "4000.75")}));
        WriteSettings(ExchangePath());
        Start();
    }
    std::string Text(const char* label) const { return Control<QLabel>(label)->text().toStdString(); }
    QTableWidgetItem* Cell(int row, int column) const { return Control<QTableWidget>("sg")->item(row - 1, column); }
    static bool SameIcon(const QIcon& a, const QIcon& b) {
        return !a.isNull() && a.pixmap(16, 16).toImage() == b.pixmap(16, 16).toImage();
    }
};

TEST_F(RequisiteChecks, TheListMarksEachDocumentWithItsProblemsInPictureAndInText) {
    StartWithCheckedOrders();
    EXPECT_TRUE(EntryIcon(0).isNull());
    EXPECT_TRUE(EntryToolTip(0).isEmpty());

    EXPECT_TRUE(SameIcon(EntryIcon(1), ErrorMarkIcon()));
    EXPECT_EQ(EntryToolTip(1).toStdString(), std::string("Ошибка: ") + kWrongAccount);
    EXPECT_EQ(List()->EntryData(1, Qt::AccessibleDescriptionRole).toString(), EntryToolTip(1));

    EXPECT_TRUE(SameIcon(EntryIcon(2), WarningMarkIcon()));
    EXPECT_EQ(EntryToolTip(2).toStdString(), std::string("Предупреждение: ") + kOldDate);
    EXPECT_EQ(List()->EntryData(2, Qt::AccessibleDescriptionRole).toString(), EntryToolTip(2));
}

TEST_F(RequisiteChecks, TheSummaryAndTheTotalsFollowTheLoadAndTheSelection) {
    StartWithCheckedOrders();
    EXPECT_EQ(Text("CheckSummaryLabel"), "Проверка: 1 документ с ошибками, 1 с предупреждениями");
    EXPECT_EQ(Text("TotalsLabel"), "Всего: 4 на сумму 4\u00A0601,25 · выделено: 0 на сумму 0,00");
    ClickEntry(1);
    EXPECT_EQ(Text("TotalsLabel"), "Всего: 4 на сумму 4\u00A0601,25 · выделено: 1 на сумму 200,50");
    ClickEntry(3, Qt::ControlModifier);
    EXPECT_EQ(Text("TotalsLabel"), "Всего: 4 на сумму 4\u00A0601,25 · выделено: 2 на сумму 4\u00A0201,25");
    ClickEntry(0, Qt::ShiftModifier);
    EXPECT_EQ(Text("TotalsLabel"), "Всего: 4 на сумму 4\u00A0601,25 · выделено: 4 на сумму 4\u00A0601,25");

    // A refresh on a file without errors starts afresh: nothing selected, nothing marked.
    WriteExchangeFile(ExchangeFileOf({Order("9", "ООО \"Омега\"", "0.10"), Order("10", "ООО \"Сигма\"", "0.20")}));
    Choose("N20");
    EXPECT_EQ(Text("CheckSummaryLabel"), "Проверка: ошибок не найдено");
    EXPECT_EQ(Text("TotalsLabel"), "Всего: 2 на сумму 0,30 · выделено: 0 на сумму 0,00");
    EXPECT_TRUE(EntryIcon(1).isNull());
}

TEST_F(RequisiteChecks, TheGridColoursTheFailingRowsOfTheDocumentShownWithTheReason) {
    StartWithCheckedOrders();
    const QBrush plain = Cell(1, 1)->background();
    ClickEntry(1);
    for (int row : {24, 25})  // the payee's account and the BIC it does not agree with
        for (int column : {0, 1}) {
            EXPECT_NE(Cell(row, column)->background(), plain) << row;
            EXPECT_EQ(Cell(row, column)->toolTip().toStdString(), kWrongAccount) << row;
        }
    EXPECT_EQ(Cell(3, 1)->background(), plain);
    EXPECT_TRUE(Cell(3, 1)->toolTip().isEmpty());
    const QBrush error = Cell(24, 1)->background();

    ClickEntry(2);
    EXPECT_NE(Cell(3, 1)->background(), plain);
    EXPECT_NE(Cell(3, 1)->background(), error);  // a warning's colour is not an error's
    EXPECT_EQ(Cell(3, 0)->toolTip().toStdString(), kOldDate);
    EXPECT_EQ(Cell(24, 1)->background(), plain);
    EXPECT_TRUE(Cell(24, 1)->toolTip().isEmpty());
}

TEST_F(RequisiteChecks, TheProblemsOfTheDocumentShownAreListedInWordsUnderTheGrid) {
    StartWithCheckedOrders();
    auto* problems = Control<QLabel>("ProblemsList");
    QWidget* grid = Control("sg");
    QWidget* column = Control("RightColumn");
    // Document 0 has none: the list is not there, and the grid takes the whole height.
    EXPECT_TRUE(problems->isHidden());
    EXPECT_EQ(grid->height(), column->height());

    ClickEntry(1);
    EXPECT_FALSE(problems->isHidden());
    EXPECT_EQ(problems->text().toStdString(), std::string("Ошибка — ") + kWrongAccount);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->geometry().bottom() + 1, problems->geometry().top());
    EXPECT_GE(problems->height(), problems->heightForWidth(problems->width())) << "every line in view";

    ClickEntry(2);
    EXPECT_EQ(problems->text().toStdString(), std::string("Предупреждение — ") + kOldDate);
    ClickEntry(3);
    EXPECT_TRUE(problems->isHidden());
}

TEST_F(RequisiteChecks, TheKeyboardAndAScreenReaderReachTheProblems) {
    StartWithCheckedOrders();
    fmMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fmMain.get()));
    auto* problems = Control<QLabel>("ProblemsList");
    QWidget* grid = Control("sg");
    ClickEntry(1);
    ASSERT_TRUE(List()->hasFocus());
    QTest::keyClick(List(), Qt::Key_Tab);
    EXPECT_TRUE(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_TRUE(problems->hasFocus());
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(problems);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name).toStdString(), std::string("Ошибка — ") + kWrongAccount);
    // With the problems hidden, Tab goes past them.
    QTest::keyClick(problems, Qt::Key_Backtab);
    QTest::keyClick(grid, Qt::Key_Backtab);
    QTest::keyClick(List(), Qt::Key_End);  // document 3: no problems
    ASSERT_TRUE(problems->isHidden());
    QTest::keyClick(List(), Qt::Key_Tab);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_FALSE(problems->hasFocus());
    EXPECT_FALSE(grid->hasFocus());
}

TEST_F(RequisiteChecks, AnExportWithErrorsAsksOnceAndNoWritesNothing) {
    StartWithCheckedOrders();
    Choose("N17");  // "Нет", the default
    ASSERT_EQ(seams.questions.size(), 1u);
    EXPECT_EQ(seams.QuestionsUtf8()[0], "• Ошибки в реквизитах у 1 документа, банк может не принять такое поручение: "
                                        "№\u00A02 (ООО \"Бета\").\nЭкспортировать все равно?");
    EXPECT_THAT(seams.messages, IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(BankPath()));
    EXPECT_THAT(Log(), Not(HasSubstr("начало подготовки")));

    seams.answers = {true};
    Choose("N17");
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Записано 4 документа на сумму 4\u00A0601,25: «" + BankPath() + "»"));
    EXPECT_THAT(Bank(), HasSubstr("200.50;2;"));
    EXPECT_THAT(Log(), HasSubstr("10:15:02 - начало подготовки платежных документов для банка\r\n"
                                 "20.12.2026 10:15:02 - записываются документы с ошибками в реквизитах: 1 (экспорт "
                                 "подтвержден)\r\n20.12.2026 10:15:02    [ООО \"Альфа\"]"));
}

TEST_F(RequisiteChecks, OnlyTheDocumentsExportedCountAndWarningsAloneAskNothing) {
    StartWithCheckedOrders();
    ClickEntry(0);
    ClickEntry(2, Qt::ControlModifier);  // a good one and one with a warning
    Choose("N18");
    EXPECT_THAT(seams.questions, IsEmpty());
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Записано 2 документа на сумму 400,00: «" + BankPath() + "»"));
    EXPECT_THAT(Log(), Not(HasSubstr("с ошибками в реквизитах")));

    std::filesystem::remove(dir.Path() / "sent-orders.txt");  // the sent documents are another test's
    ClickEntry(1, Qt::ControlModifier);
    Choose("N18");
    ASSERT_EQ(seams.questions.size(), 1u);
    EXPECT_THAT(seams.QuestionsUtf8()[0], StartsWith("• Ошибки в реквизитах у 1 документа, "));
    EXPECT_THAT(seams.QuestionsUtf8()[0], EndsWith(": №\u00A02 (ООО \"Бета\").\nЭкспортировать все равно?"));
}

TEST_F(RequisiteChecks, PastMidnightAnExportAsksAboutTheDatesGoneStaleBeforeWritingAnything) {
    // Loaded on 20.12.2026: № 2 is ten days old, still in time; № 3 was late already.
    PaymentOrderValues tenDays = Order("2", "ООО \"Бета\"", "200.50");
    tenDays.date = "10.12.2026";
    PaymentOrderValues late = Order("3", "ИП Гамма", "300");
    late.date = "01.12.2026";
    WriteExchangeFile(ExchangeFileOf({Order("1", "ООО \"Альфа\"", "100.00"), tenDays, late}));
    WriteSettings(ExchangePath());
    Start();
    ClickEntry(0);
    ClickEntry(1, Qt::ControlModifier);
    EXPECT_TRUE(EntryIcon(1).isNull());
    const std::vector<int> selected{0, 1};

    seams.now = LocalDateTime{2026, 12, 21, 0, 5, 0, 0};
    Choose("N18");  // "Нет", the default
    EXPECT_THAT(seams.QuestionsUtf8(),
                ElementsAre("• Файл проверен 20.12.2026, сегодня 21.12.2026; с тех пор дата стала неподходящей у 1 "
                            "документа: №\u00A02 (ООО \"Бета\").\nЭкспортировать все равно?"));
    EXPECT_FALSE(std::filesystem::exists(BankPath()));
    EXPECT_THAT(Log(), Not(HasSubstr("начало подготовки")));
    // The marks are those of the new day; the selection and the document shown stay.
    EXPECT_TRUE(SameIcon(EntryIcon(1), WarningMarkIcon()));
    EXPECT_EQ(EntryToolTip(1).toStdString(), std::string("Предупреждение: ") + kOldDate);
    EXPECT_EQ(Text("CheckSummaryLabel"), "Проверка: 2 документа с предупреждениями");
    EXPECT_EQ(Text("ProblemsList"), std::string("Предупреждение — ") + kOldDate);
    EXPECT_EQ(Cell(3, 1)->toolTip().toStdString(), kOldDate);
    EXPECT_EQ(List()->SelectedRows(), selected);
    EXPECT_EQ(List()->currentRow(), 1);

    seams.questions.clear();
    seams.answers = {true};
    Choose("N18");
    EXPECT_EQ(seams.questions.size(), 1u) << "asked again: the date is still stale";
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Записано 2 документа на сумму 300,50: «" + BankPath() + "»"));
    EXPECT_THAT(Bank(), HasSubstr("200.50;2;10122026;"));

    // A refresh checks on the new day: nothing is new since that load.
    std::filesystem::remove(dir.Path() / "sent-orders.txt");  // the sent documents are another test's
    Choose("N20");
    seams.questions.clear();
    seams.messages.clear();
    Choose("N17");
    EXPECT_THAT(seams.questions, IsEmpty());
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Записано 3 документа на сумму 600,50: «" + BankPath() + "»"));
}

// A document copied in 1С and not changed: both are marked as warnings that
// name the other, in the list, the grid and under it; the one question
// before an export that writes both names them, and "Нет" writes nothing.
TEST_F(RequisiteChecks, RepeatsInsideTheFileAreMarkedAndAskedAbout) {
    PaymentOrderValues copied = Order("2", "ООО \"Альфа\"", "100.00");
    copied.purpose = Win1251("Оплата по счету 1");
    WriteExchangeFile(ExchangeFileOf({Order("1", "ООО \"Альфа\"", "100.00"), copied, Order("3", "ИП Гамма", "300")}));
    WriteSettings(ExchangePath());
    Start();
    const std::string repeatOfTheSecond =
        "повтор документа №\u00A02 от 20.12.2026? Совпадают счет получателя, сумма и назначение платежа";
    EXPECT_TRUE(SameIcon(EntryIcon(0), WarningMarkIcon()));
    EXPECT_EQ(EntryToolTip(0).toStdString(), "Предупреждение: " + repeatOfTheSecond);
    EXPECT_THAT(EntryToolTip(1).toStdString(), HasSubstr("повтор документа №\u00A01 от 20.12.2026?"));
    EXPECT_TRUE(EntryIcon(2).isNull());
    EXPECT_EQ(Text("CheckSummaryLabel"), "Проверка: 2 документа с предупреждениями");
    EXPECT_EQ(Control<QLabel>("ProblemsList")->text().toStdString(), "Предупреждение — " + repeatOfTheSecond);
    EXPECT_EQ(Cell(24, 0)->background().color(), QColor(kWarningColour));  // the payee's account
    EXPECT_THAT(Cell(1, 1)->toolTip().toStdString(), StartsWith("Повтор документа"));  // the amount

    Choose("N17");
    ASSERT_EQ(seams.questions.size(), 1u);
    EXPECT_THAT(seams.QuestionsUtf8()[0],
                StartsWith("• Похожи на повторы других документов этого экспорта 2 документа (совпадают номер и дата "
                           "или счет получателя, сумма и назначение) — банк может получить один платеж дважды: №\u00A01 (ООО "
                           "\"Альфа\", повтор №\u00A02 от 20.12.2026), №\u00A02 (ООО \"Альфа\", повтор №\u00A01 от 20.12.2026)."));
    EXPECT_FALSE(std::filesystem::exists(BankPath()));  // "Нет", the default
}

}  // namespace
