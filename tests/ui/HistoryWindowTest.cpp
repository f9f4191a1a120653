// The history of exports, driven through its controls from the main
// window's menu: the runs newest first with their orders, the search and the
// range of days, the journal read off the window's thread, a mark «не дошло
// до банка» of chosen orders or of a whole run after one question, the run's
// register, and a journal the history cannot read.
#include "core/base/Cp1251.h"
#include "core/base/WriteFaults.h"
#include "core/sentorders/SentJournal.h"
#include "support/MainWindowFixture.h"
#include "ui/history/HistoryWindow.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"
#include "ui/register/RegisterPreview.h"

#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// What a table shows: each row's cells, joined by " | ".
std::vector<std::string> Rows(const QTableView& table) {
    std::vector<std::string> rows;
    const QAbstractItemModel& model = *table.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        std::string text;
        // The separator goes before every cell but the first, so an empty last cell still leaves "
        // | " at the end. The expected rows below end that way where there is no mark.
        for (int column = 0; column < model.columnCount(); ++column)
            text += (column ? " | " : "") + model.index(row, column).data().toString().toStdString();
        rows.push_back(text);
    }
    return rows;
}

// Each test exports through the main window's menu, which writes the journal, then opens the
// history and works its controls while the dialog is open. Answers, choices, file names and dialog
// steps are queued in seams before the action that uses them; questions, messages and shown
// dialogs are read from there afterwards. Checks on the dialog belong inside the step given to
// WithHistory, since the dialog is closed when that returns; the journal, the log and the main
// window can be checked after it.
class HistoryWindow : public ::testing::Test, public MainWindowFixture {
protected:
    // Two runs from the window: all four orders at 10:15:02, then № 12 again at 11:00:00 ("Все").
    void StartWithTwoRuns() {
        StartWithFourOrders();
        Choose("N17");
        // The clock moves on before the second export, so that the two runs differ in day and time
        // and their order in the table can be checked.
        seams.now = LocalDateTime{2026, 12, 21, 11, 0, 0, 0};
        ClickEntry(1);
        // № 12 is already in the journal, so this export asks what to do. The answer has to be
        // queued before the menu item is chosen.
        seams.choices.push_back(1);  // "Все"
        Choose("N18");
        // Drops what the two exports reported, so a test sees only the messages of its own steps.
        seams.messages.clear();
    }
    // Opens the history from the menu and does step with it while it is open.
    void WithHistory(std::function<void(TfmHistory&)> step) {
        // The step is queued first because choosing the menu item opens the dialog and runs it. It
        // is held by value, and the cast to a reference throws if some other dialog opens instead.
        seams.dialogSteps.push_back([step](QDialog& dialog) {
            step(dynamic_cast<TfmHistory&>(dialog));
            return int(QDialog::Rejected);
        });
        Choose("mHistory");
    }
    template <class T>
    static T* In(QDialog& dialog, const char* name) {
        // A missing control is reported by its name, which tells more than the failure that
        // follows from using the null pointer.
        T* found = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void Search(QDialog& dialog, const char* text) {
        // As typed (Qt's key events take no Cyrillic letters), then Enter.
        QLineEdit* search = In<QLineEdit>(dialog, "SearchEdit");
        search->setText(QString::fromUtf8(text));
        QTest::keyClick(search, Qt::Key_Return);
    }
    static void ChooseRow(QTableView* table, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // visualRect gives the cell in the viewport's coordinates, so the click has to go to the
        // viewport and not to the table itself.
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    // The journal is stored in Windows-1251; it is converted so that it compares with the UTF-8
    // literals here.
    std::string Journal() const { return Cp1251ToUtf8(ReadBytes(dir.Path() / kSentJournalFileName)); }
};

TEST_F(HistoryWindow, ItShowsTheRunsNewestFirstWithTheOrdersOfTheRunChosen) {
    StartWithTwoRuns();
    WithHistory([&](TfmHistory& history) {
        EXPECT_EQ(history.windowTitle().toStdString(), "История экспорта");
        // Orders are counted per run, 1 + 4 = 5, so № 12 counts twice.
        EXPECT_EQ(In<QLabel>(history, "ShownLabel")->text().toStdString(), "Экспортов: 2, поручений: 5");
        QTableView* runs = In<QTableView>(history, "RunsTable");
        // The second sum is 100,00 + 200,50 + 300,00 + 4000,75 = 4601,25, shown with a no-break
        // space between the thousands. The empty last column is for the mark.
        EXPECT_THAT(Rows(*runs), ElementsAre("21.12.2026 11:00:00 | 1 | 200,50 | " + BankPath() + " | ",
                                             "20.12.2026 10:15:02 | 4 | 4\u00A0601,25 | " + BankPath() + " | "));
        QTableView* orders = In<QTableView>(history, "OrdersTable");
        // Nothing has been clicked yet: the newest run is chosen when the history opens, and its
        // single order is listed.
        EXPECT_THAT(Rows(*orders),
                    ElementsAre("12 | 02.12.2026 | ООО \"Бета\" | 7702000004 | 40702810300000005678 | 200,50 | "));
        ChooseRow(runs, 1);
        EXPECT_EQ(Rows(*orders).size(), 4u);
        EXPECT_EQ(Rows(*orders)[3], "14 | 04.12.2026 | АО \"Дельта\" | 7702000004 | 40702810300000005678 | 4\u00A0000,75 | ");
        // The buttons and fields have their accelerators.
        EXPECT_EQ(In<QPushButton>(history, "NotReachedButton")->text().toStdString(), "Не &дошло до банка…");
        EXPECT_EQ(In<QPushButton>(history, "RunRegisterButton")->text().toStdString(), "&Реестр экспорта…");
        EXPECT_TRUE(history.isSizeGripEnabled());
        EXPECT_LE(history.minimumWidth(), 910);
        EXPECT_LE(history.minimumHeight(), 512);
    });
    EXPECT_THAT(seams.dialogsShown, ElementsAre("fmHistory"));
}

TEST_F(HistoryWindow, TheSearchFindsOrdersAcrossRunsAndTheRangeOfDaysNarrowsThem) {
    StartWithTwoRuns();
    WithHistory([&](TfmHistory& history) {
        QTableView* runs = In<QTableView>(history, "RunsTable");
        QTableView* orders = In<QTableView>(history, "OrdersTable");
        // Typed in lower case, it still finds "Бета". The count column then shows the orders found
        // out of the run's total, such as 1 of 4.
        Search(history, "бета");
        EXPECT_EQ(In<QLabel>(history, "ShownLabel")->text().toStdString(), "Найдено 2 поручения в 2 экспортах");
        EXPECT_THAT(Rows(*runs), ElementsAre(StartsWith("21.12.2026 11:00:00 | 1 из 1 |"),
                                             StartsWith("20.12.2026 10:15:02 | 1 из 4 |")));
        ChooseRow(runs, 1);
        // Of the four orders in this run only the one found is listed; the search narrows both
        // tables.
        EXPECT_THAT(Rows(*orders), ElementsAre(StartsWith("12 | 02.12.2026 | ООО \"Бета\"")));
        // A sum can be searched for as it is written. Only the first run holds № 14, so the other
        // run disappears and the order shows without a click on the remaining one.
        Search(history, "4 000,75");
        EXPECT_THAT(Rows(*runs), ElementsAre(StartsWith("20.12.2026 10:15:02 | 1 из 4 |")));
        EXPECT_THAT(Rows(*orders), ElementsAre(StartsWith("14 |")));
        Search(history, "Омега");
        EXPECT_EQ(In<QLabel>(history, "ShownLabel")->text().toStdString(), "Ничего не найдено.");
        EXPECT_FALSE(In<QPushButton>(history, "NotReachedButton")->isEnabled());

        // The search is emptied first; otherwise "Омега" would still hide every run and the dates
        // could not be seen to work.
        Search(history, "");
        In<QDateEdit>(history, "FromDate")->setDate(QDate(2026, 12, 21));
        EXPECT_THAT(Rows(*runs), ElementsAre(StartsWith("21.12.2026 11:00:00")));
        // The first day goes back before the last day is set, so the range never runs backwards.
        // Both ends are then the 20th, and the run of 10:15:02 that day stays: the last day counts
        // in full.
        In<QDateEdit>(history, "FromDate")->setDate(QDate(2026, 12, 20));
        In<QDateEdit>(history, "ToDate")->setDate(QDate(2026, 12, 20));
        EXPECT_THAT(Rows(*runs), ElementsAre(StartsWith("20.12.2026 10:15:02")));
    });
}

TEST_F(HistoryWindow, TheJournalIsReadOffTheWindowsThreadWhileTheWindowSaysSo) {
    StartWithTwoRuns();
    // Set after the two exports, which need their own work finished, and before the history opens,
    // so that its reading is what gets held.
    seams.holdBackgroundWork = true;
    WithHistory([&](TfmHistory& history) {
        EXPECT_EQ(In<QLabel>(history, "ShownLabel")->text().toStdString(), "Чтение журнала экспортированных поручений…");
        // Until the reading is finished there is no history at all, not an empty one, so code that
        // uses History() has to allow for null.
        EXPECT_EQ(history.History(), nullptr);
        EXPECT_FALSE(In<QPushButton>(history, "RunRegisterButton")->isEnabled());
        EXPECT_EQ(In<QTableView>(history, "RunsTable")->model()->rowCount(), 0);
        // Finishing the held work fills the tables of the dialog that is already open and enables
        // its buttons.
        seams.FinishBackgroundWork();
        EXPECT_EQ(In<QTableView>(history, "RunsTable")->model()->rowCount(), 2);
        EXPECT_TRUE(In<QPushButton>(history, "RunRegisterButton")->isEnabled());
    });
}

// Orders chosen in a run are marked after one question that names their
// count and sum: the journal keeps them with the mark, the log says so, the
// history shows it, and once the history is closed the main window no
// longer marks them as sent; the next export does not ask about them.
TEST_F(HistoryWindow, ChosenOrdersOfARunAreMarkedAsNotReachingTheBankAfterOneQuestion) {
    StartWithFourOrders();
    Choose("N17");
    seams.messages.clear();
    // A later time than the export's, so that the time of marking, 09:00, cannot be confused with
    // the run's own, 10:15:02.
    seams.now = LocalDateTime{2026, 12, 21, 9, 0, 0, 0};
    WithHistory([&](TfmHistory& history) {
        QTableView* orders = In<QTableView>(history, "OrdersTable");
        ChooseRow(orders, 0);
        // Ctrl adds to the selection, leaving rows 0 and 2: № 11 for 100,00 and № 13 for 300,00,
        // the 400,00 named in the question.
        ChooseRow(orders, 2, Qt::ControlModifier);
        // Queued before the click, because the question is asked and answered while the click is
        // being handled.
        seams.answers.push_back(true);
        QTest::mouseClick(In<QPushButton>(history, "NotReachedButton"), Qt::LeftButton);
        // Asserted because the next check reads the first question. A failure leaves only this
        // step; the checks after WithHistory still run.
        ASSERT_EQ(seams.questions.size(), 1u);
        EXPECT_THAT(seams.QuestionsUtf8()[0],
                    StartsWith("Отметить в экспорте 20.12.2026 в 10:15:02: 2 поручения на сумму 400,00 — как не "
                               "дошедшие до банка?"));
        EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(StartsWith("Отмечены как не дошедшие до банка 2 поручения на "
                                                                 "сумму 400,00 экспорта 20.12.2026 в 10:15:02.")));
        // Read again, the run shows its mark and the orders theirs.
        QTableView* runs = In<QTableView>(history, "RunsTable");
        EXPECT_THAT(Rows(*runs), ElementsAre(::testing::EndsWith("| не дошли до банка 2 из 4")));
        EXPECT_EQ(runs->model()->index(0, 4).data(Qt::ToolTipRole).toString().toStdString(),
                  "не дошли до банка 2 из 4 (отмечено 21.12.2026 09:00)");
        EXPECT_THAT(Rows(*orders)[0], ::testing::EndsWith("| не дошло до банка"));
        EXPECT_EQ(orders->model()->index(0, 6).data(Qt::ToolTipRole).toString().toStdString(),
                  "не дошло до банка (отмечено 21.12.2026 09:00)");
        // The order between the two chosen ones was not selected and keeps an empty mark.
        EXPECT_THAT(Rows(*orders)[1], ::testing::EndsWith("| "));
    });
    // A marked order has a line of its own: the mark, when it was made, the time of the run it
    // refers to, then the order's number, date and sum. The run's time is what ties the mark to
    // one export, as the same order may be in several.
    EXPECT_THAT(Journal(), HasSubstr("Не дошло до банка;21.12.2026 09:00:00;20.12.2026 10:15:02;11;01122026;100.00;"));
    EXPECT_THAT(Log(), HasSubstr("21.12.2026 09:00:00 - отмечены как не дошедшие до банка поручения экспорта 20.12.2026 "
                                 "10:15:02: 2 поручения на сумму 400,00\r\n"));
    // The main window: № 11 and № 13 are new again, the others sent before.
    EXPECT_EQ(Control<QLabel>("CheckSummaryLabel")->text().toStdString(),
              "Проверка: 4 документа с предупреждениями; 2 уже экспортированы");
    EXPECT_THAT(EntryToolTip(0).toStdString(), Not(HasSubstr("Уже экспортирован")));
    EXPECT_THAT(EntryToolTip(1).toStdString(), HasSubstr("Уже экспортирован"));
    // Exactly the two marked orders are selected. With № 12 or № 14 among them the export would
    // ask its question about orders already sent, and the check for no questions would fail.
    List()->clearSelection();
    ClickEntry(0);
    ClickEntry(2, Qt::ControlModifier);
    seams.messages.clear();
    Choose("N18");
    EXPECT_THAT(seams.choiceQuestions, IsEmpty());
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(StartsWith("Записано 2 документа на сумму 400,00")));
}

TEST_F(HistoryWindow, AWholeRunIsMarkedInOneLineAndNoLeavesEverythingAsItWas) {
    StartWithFourOrders();
    Choose("N17");
    // Taken before the history opens, to show that declining leaves the journal unchanged to the
    // byte.
    const std::string before = Journal();
    WithHistory([&](TfmHistory& history) {
        // No row of the orders is selected, so the button means the whole run. No answer is queued
        // either, and the question then counts as declined.
        QTest::mouseClick(In<QPushButton>(history, "NotReachedButton"), Qt::LeftButton);  // "Нет", the default
        EXPECT_THAT(seams.QuestionsUtf8(), ElementsAre(StartsWith("Отметить весь экспорт 20.12.2026 в 10:15:02: 4 "
                                                                  "поручения на сумму 4\u00A0601,25 — как не дошедшие")));
        EXPECT_EQ(Journal(), before);
        seams.answers.push_back(true);
        QTest::mouseClick(In<QPushButton>(history, "NotReachedButton"), Qt::LeftButton);
        EXPECT_THAT(Rows(*In<QTableView>(history, "RunsTable")), ElementsAre(::testing::EndsWith("| не дошло до банка")));
        // Nothing is left to mark.
        seams.messages.clear();
        // With every order marked there is nothing to confirm: a message appears in place of the
        // question.
        QTest::mouseClick(In<QPushButton>(history, "NotReachedButton"), Qt::LeftButton);
        EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(HasSubstr("уже отмечены как не дошедшие до банка: отмечать нечего")));
    });
    // The whole run takes one line with no order fields, directly below the headings. Both its
    // times are the same because the clock has not moved since the export: the first is the
    // marking's, the second the run's.
    EXPECT_THAT(Journal(), StartsWith("Kestrin Export: журнал выгруженных для банка поручений, версия 2\r\n"
                                      "Выгружено;Получатель;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН "
                                      "получателя\r\nНе дошло до банка;20.12.2026 10:15:02;20.12.2026 10:15:02\r\n"));
    // The part about documents already exported is gone: all four count as new again.
    EXPECT_EQ(Control<QLabel>("CheckSummaryLabel")->text().toStdString(), "Проверка: 4 документа с предупреждениями");
}

TEST_F(HistoryWindow, ARunsRegisterIsShownAndItsPdfSavedAndLogged) {
    StartWithTwoRuns();
    const std::string pdf = (dir.Path() / "run.pdf").string();
    // The answer to the file dialog, queued before the button that will ask for a name.
    seams.savedFiles.push_back(QString::fromStdString(pdf));
    WithHistory([&](TfmHistory& history) {
        // Queued from inside the history's own step: it runs when the button below opens the
        // preview on top of the history, which is still open.
        seams.dialogSteps.push_back([&](QDialog& dialog) {
            auto& preview = dynamic_cast<RegisterPreview&>(dialog);
            EXPECT_EQ(Cp1251ToUtf8(preview.Register().title), "Реестр платежных поручений экспорта 21.12.2026 11:00:00");
            // The run chosen at opening is the newest, with № 12 alone, so the register has one
            // row.
            EXPECT_EQ(preview.Register().rows.size(), 1u);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("SavePdfButton")), Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(In<QPushButton>(history, "RunRegisterButton"), Qt::LeftButton);
    });
    EXPECT_THAT(seams.dialogsShown, ElementsAre("fmHistory", "RegisterPreview"));
    EXPECT_EQ(seams.suggestedSaves.size(), 1u);
    // The suggested name writes the run's time with hyphens, 11-00-00, since Windows file names
    // cannot contain colons.
    EXPECT_THAT(seams.suggestedSaves[0].toStdString(), HasSubstr("Реестр экспорта 2026-12-21 11-00-00.pdf"));
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_THAT(Log(), HasSubstr(" - реестр платежей экспорта из журнала сохранен в файл " + pdf));
}

TEST_F(HistoryWindow, AJournalItCannotReadIsToldAndNothingIsShown) {
    // A file that is there but is not a journal. It is written before the main window starts, and
    // what the start reports about it is cleared below, so that only the history's own message is
    // checked.
    dir.Write(kSentJournalFileName, "Dear diary\r\n");
    StartWithFourOrders();
    seams.messages.clear();
    WithHistory([&](TfmHistory& history) {
        EXPECT_THAT(In<QLabel>(history, "ShownLabel")->text().toStdString(),
                    HasSubstr("не прочитан: это не журнал экспортированных поручений"));
        EXPECT_EQ(In<QTableView>(history, "RunsTable")->model()->rowCount(), 0);
        EXPECT_FALSE(In<QPushButton>(history, "NotReachedButton")->isEnabled());
        // With no history read there is nothing to search or mark, so the controls are off.
        EXPECT_FALSE(In<QLineEdit>(history, "SearchEdit")->isEnabled());
    });
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(HasSubstr("История экспорта не показана.")));

    // A journal that does not exist is a different case from one that cannot be read: the history
    // opens and says that there are no exports yet.
    std::filesystem::remove(dir.Path() / kSentJournalFileName);
    WithHistory([&](TfmHistory& history) {
        EXPECT_EQ(In<QLabel>(history, "ShownLabel")->text().toStdString(),
                  "В журнале экспортированных поручений нет ни одного экспорта.");
    });
}

}  // namespace
