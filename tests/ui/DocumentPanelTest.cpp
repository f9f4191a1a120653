// The export tab on its own, over the documents a window keeps: the file and
// its marks shown, the entry the user chooses made the current document, the
// next document with problems, the marks anew once the journal has changed,
// and what a load found told once.
#include "ui/mainwindow/DocumentPanel.h"

#include "core/base/Cp1251.h"
#include "core/exporting/LoadedDocuments.h"
#include "core/sentorders/SentJournal.h"
#include "core/sentorders/SentOrderKey.h"
#include "support/ExchangeFileBuilder.h"
#include "support/FakeSeams.h"
#include "support/TempDir.h"
#include "ui/base/ImageList.h"
#include "ui/mainwindow/PayeeListBox.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

const CalendarDate kToday{2026, 12, 20};

PaymentOrderValues Order(const char* number, const char* payee) {
    PaymentOrderValues order;
    order.number = number;
    order.payee = Win1251(payee);
    return order;
}

class DocumentPanelTest : public ::testing::Test {
protected:
    // Four orders: the second with a mistyped digit in the payee's account, the fourth a month old.
    DocumentPanelTest() {
        PaymentOrderValues mistyped = Order("2", "ООО \"Бета\"");
        mistyped.payeeAccount = "40702810300000005578";
        PaymentOrderValues old = Order("4", "АО \"Дельта\"");
        old.date = "20.11.2026";
        path = dir.Write("1c_to_kl.txt", ExchangeFileOf({Order("1", "ООО \"Альфа\""), mistyped,
                                                          Order("3", "ИП Гамма"), old}))
                   .string();
        tabs.addTab(new QWidget, QStringLiteral("help"));
        tabs.addTab(panel, QStringLiteral("export"));
        tabs.setCurrentIndex(0);
        tabs.show();
        // The window's part of a choice: the panel shows the entry chosen.
        QObject::connect(panel, &DocumentPanel::entryChosen, panel, [this] { panel->ShowChosenEntry(); });
    }
    void Load() {
        panel->ForgetFile();
        documents.Load(path, kToday);
        panel->ShowFile();
        documents.File().DocIndex = 0;
        documents.File().ParseDocument();
        panel->ShowCurrentOrder();
        panel->MakeEntryCurrent(0);  // as after the window's load: the list has its current entry
    }
    template <class T>
    T* Find(const char* name) const {
        T* found = panel->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    PayeeListBox* List() const { return Find<PayeeListBox>("ListBox2"); }
    std::string Text(const char* label) const { return Find<QLabel>(label)->text().toStdString(); }
    std::string Grid(int row) const { return Find<QTableWidget>("sg")->item(row - 1, 1)->text().toStdString(); }
    // The current entry moved, by a key with Ctrl held: the selection stays.
    void Choose(int k) {
        List()->selectionModel()->setCurrentIndex(List()->model()->index(k, 0), QItemSelectionModel::NoUpdate);
    }

    FakeSeams seams;
    TempDir dir;
    std::string path;
    LoadedDocuments documents{dir.ProgramDir() + kSentJournalFileName};
    QTabWidget tabs;
    DocumentPanel* panel = new DocumentPanel(documents);
};

TEST_F(DocumentPanelTest, ItShowsTheFileItsMarksAndTheEntryTheUserChooses) {
    Load();
    EXPECT_EQ(Find<QLabel>("Label2")->text().toStdString(), "ВерсияФормата=1.02");  // the file's second line, whole
    EXPECT_EQ(Find<QLabel>("Label9")->text().toStdString(), "4");
    EXPECT_EQ(List()->count(), 4);
    EXPECT_EQ(List()->EntryData(2, Qt::DisplayRole).toString().toStdString(), "ИП Гамма");
    EXPECT_TRUE(List()->EntryData(0, Qt::DecorationRole).isNull());
    EXPECT_THAT(List()->EntryData(1, Qt::ToolTipRole).toString().toStdString(), StartsWith("Ошибка: Р/с получателя"));
    EXPECT_EQ(Text("CheckSummaryLabel"), "Проверка: 1 документ с ошибками, 1 с предупреждениями");
    EXPECT_EQ(Text("TotalsLabel"), "Всего: 4 на сумму 400,00 · выделено: 0 на сумму 0,00");
    EXPECT_EQ(Grid(2), "1");
    EXPECT_FALSE(Find<QLabel>("ProblemsList")->isVisibleTo(panel));

    Choose(1);
    EXPECT_EQ(documents.File().DocIndex, 1);
    EXPECT_EQ(Grid(2), "2");
    EXPECT_TRUE(Find<QLabel>("ProblemsList")->isVisibleTo(panel));
    EXPECT_THAT(Text("ProblemsList"), StartsWith("Ошибка — Р/с получателя"));

    // The program's own choice of the current entry shows no other document, and brings the tab forward.
    panel->MakeEntryCurrent(3);
    EXPECT_EQ(List()->currentRow(), 3);
    EXPECT_EQ(documents.File().DocIndex, 1);
    EXPECT_EQ(tabs.currentWidget(), panel);

    List()->selectionModel()->select(List()->model()->index(2, 0), QItemSelectionModel::Select);
    EXPECT_EQ(Text("TotalsLabel"), "Всего: 4 на сумму 400,00 · выделено: 1 на сумму 100,00");
    const DocumentSelection selection = panel->Selection();
    EXPECT_EQ(selection.EntryCount(), 4);
    EXPECT_TRUE(selection.IsSelected(2));
    EXPECT_FALSE(selection.IsSelected(1));
    EXPECT_EQ(panel->SelectedRows(), (std::vector<int>{2}));
}

TEST_F(DocumentPanelTest, TheNextDocumentWithProblemsGoesRoundAndSaysWhenThereIsNone) {
    Load();
    panel->ShowNextWithProblems();
    EXPECT_EQ(documents.File().DocIndex, 1);
    EXPECT_EQ(List()->currentRow(), 1);
    panel->ShowNextWithProblems();
    EXPECT_EQ(documents.File().DocIndex, 3);
    panel->ShowNextWithProblems();
    EXPECT_EQ(documents.File().DocIndex, 1);
    EXPECT_THAT(seams.messages, IsEmpty());

    path = dir.Write("1c_to_kl.txt", ExchangeFileOf({Order("1", "ООО \"Альфа\"")})).string();
    Load();
    panel->ShowNextWithProblems();
    EXPECT_EQ(documents.File().DocIndex, 0);
    EXPECT_THAT(seams.MessagesUtf8(),
                ElementsAre("Проверка не нашла ни ошибок, ни предупреждений ни в одном документе."));

    // Nothing loaded: the check has found nothing because there is nothing, and says that.
    seams.messages.clear();
    path = dir.Write("1c_to_kl.txt", ExchangeFileOf({})).string();
    Load();
    panel->ShowNextWithProblems();
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Документы не загружены: показывать нечего. Выгрузите платежные "
                                                  "поручения из 1С и нажмите «Обновить»."));
}

// A header value wider than its strip ends in "…"; its tooltip is the value whole.
TEST_F(DocumentPanelTest, AHeaderValueCutAtItsStripsEdgeIsReadWholeInItsTooltip) {
    ExchangeHeaderValues header;
    header.sender = Win1251("Бухгалтерия предприятия 1С:Бухгалтерия 8.3 (редакция 3.0.150.25), ООО «Ромашка и "
                            "партнеры», основное подразделение, Москва");
    ExchangeFileBuilder file;
    file.Header(header).Order(Order("1", "ООО \"Альфа\"")).FileEnd();
    path = dir.Write("1c_to_kl.txt", file.Take()).string();
    Load();
    tabs.setCurrentWidget(panel);
    tabs.resize(900, 600);
    QCoreApplication::processEvents();
    QLabel* sender = Find<QLabel>("Label4");
    const QString whole = QString::fromStdString(Cp1251ToUtf8(header.sender));
    EXPECT_EQ(sender->text(), whole);
    EXPECT_GT(sender->fontMetrics().horizontalAdvance(whole), sender->contentsRect().width());  // cut on screen
    EXPECT_EQ(sender->toolTip(), whole);
    EXPECT_EQ(Find<QLabel>("Label9")->toolTip().toStdString(), "1");
}

TEST_F(DocumentPanelTest, TheMarksFollowTheJournalAndTheSelectionStays) {
    Load();
    List()->selectionModel()->select(List()->model()->index(0, 0), QItemSelectionModel::Select);
    SentJournal journal;
    journal.Add(LocalDateTime{2026, 12, 19, 9, 30, 0, 0},
                SentOrderEntries(documents.File().Lines(), documents.File().Layout(), [](int k) { return k == 0; }));
    dir.Write(kSentJournalFileName, journal.Text());
    ASSERT_TRUE(documents.LookUpSentAgain());
    panel->ShowMarksAnew();
    EXPECT_EQ(List()->EntryData(0, Qt::ToolTipRole).toString().toStdString(),
              "Уже экспортирован в файл для банка 19.12.2026 в 09:30");
    EXPECT_EQ(Text("CheckSummaryLabel"), "Проверка: 1 документ с ошибками, 1 с предупреждениями; 1 уже экспортирован");
    EXPECT_EQ(panel->SelectedRows(), (std::vector<int>{0}));
}

TEST_F(DocumentPanelTest, WhatALoadFoundIsToldOnceTheFirstEntryIsCurrentAndAFailedLoadLeavesNothing) {
    dir.Write(kSentJournalFileName, "not a journal\r\n");
    ExchangeFileBuilder cut;
    cut.Header().Order(Order("1", "ООО \"Альфа\""));  // no "КонецФайла"
    path = dir.Write("1c_to_kl.txt", cut.Take()).string();
    Load();
    panel->AfterLoad();
    EXPECT_EQ(List()->currentRow(), 0);
    ASSERT_EQ(seams.messages.size(), 2u);
    EXPECT_THAT(seams.MessagesUtf8()[0], ::testing::HasSubstr("нет строки «КонецФайла»"));
    EXPECT_THAT(seams.MessagesUtf8()[1], StartsWith("Журнал экспортированных поручений «"));
    Load();
    panel->AfterLoad();
    EXPECT_EQ(seams.messages.size(), 3u);  // the file's findings again, the journal's problem told already

    panel->ForgetFile();
    EXPECT_ANY_THROW(documents.Load(path + ".missing", kToday));
    panel->ShowFile();
    panel->ShowCurrentOrder();
    EXPECT_EQ(List()->count(), 0);
    EXPECT_EQ(Find<QLabel>("Label2")->text(), QString());
    EXPECT_EQ(Find<QLabel>("Label9")->text().toStdString(), "0");
    EXPECT_EQ(Grid(2), "");
}

TEST_F(DocumentPanelTest, TheButtonsAreTheWindowsToAnswerAndWaitWithTheList) {
    const char* const buttons[] = {"ksoBalloonButton1", "ksoBalloonButton2", "ksoBalloonButton3", "RegisterButton"};
    QSignalSpy exportAll(panel, &DocumentPanel::exportAllClicked);
    QSignalSpy refresh(panel, &DocumentPanel::refreshClicked);
    QSignalSpy exportSelected(panel, &DocumentPanel::exportSelectedClicked);
    QSignalSpy makeRegister(panel, &DocumentPanel::registerClicked);
    for (const char* name : buttons) Find<QPushButton>(name)->click();
    EXPECT_EQ(exportAll.count() + refresh.count() + exportSelected.count() + makeRegister.count(), 4);
    EXPECT_EQ(exportAll.count(), 1);
    EXPECT_EQ(makeRegister.count(), 1);
    std::vector<QWidget*> waiting;
    for (const char* name : buttons) waiting.push_back(Find<QPushButton>(name));
    waiting.push_back(List());
    EXPECT_EQ(panel->FileControls(), waiting);
    ASSERT_EQ(panel->FileActions().size(), 1u);
    EXPECT_EQ(panel->FileActions()[0]->objectName(), QStringLiteral("SelectAllDocuments"));
}

}  // namespace
