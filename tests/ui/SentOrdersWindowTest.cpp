// The orders already sent, in the real window: the marks of the payee list
// and the count of the summary after a run, the question before sending any
// again with its three answers, and a journal the window cannot read or
// write.
#include "core/base/Cp1251.h"
#include "core/base/WriteFaults.h"
#include "core/sentorders/PendingRun.h"
#include "support/ExchangeFileBuilder.h"
#include "support/MainWindowFixture.h"
#include "ui/base/ImageList.h"
#include "ui/base/Seams.h"
#include "ui/base/WorkerThread.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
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

const char kOldDate[] = "Дата документа: раньше, чем за 10 дней до сегодняшнего: банк может не принять поручение";
const char kSentMark[] = "Уже экспортирован в файл для банка 20.12.2026 в 10:15";
const char kStartLine[] = " - начало подготовки платежных документов для банка";
// A journal in which another run sent № 14, АО "Дельта".
const std::string kJournalOfDelta = Win1251(
    "Kestrin Export: журнал выгруженных для банка поручений, версия 1\r\n"
    "Выгружено;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя\r\n"
    "19.12.2026 18:30:00;14;20122026;4000.75;40702810000000001234;40702810300000005678;7702000004\r\n");

PaymentOrderValues Order(const char* number, const char* payee, const char* amount) {
    PaymentOrderValues order;
    order.number = number;
    order.payee = Win1251(payee);
    order.amount = amount;
    return order;
}

QImage Picture(const QIcon& icon, int width) {
    return icon.pixmap(width, 16).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

class SentOrdersWindow : public ::testing::Test, public MainWindowFixture {
protected:
    // Four orders of today, but № 13 of three weeks ago (a warning).
    void StartWithOrders() {
        PaymentOrderValues old = Order("13", "ИП Гамма", "300");
        old.date = "01.12.2026";
        WriteExchangeFile(ExchangeFileOf({Order("11", "ООО \"Альфа\"", "100.00"), Order("12", "ООО \"Бета\"", "200.50"),
                                          old, Order("14", "АО \"Дельта\"", "4000.75")}));
        WriteSettings(ExchangePath());
        Start();
    }
    // Export selected of these entries, as a user does it.
    void ExportSelected(std::initializer_list<int> rows) {
        List()->clearSelection();
        for (int row : rows) ClickEntry(row, Qt::ControlModifier);
        Choose("N18");
    }
    std::filesystem::path JournalPath() const { return dir.Path() / "sent-orders.txt"; }
    std::string Journal() const { return Cp1251ToUtf8(ReadBytes(JournalPath())); }
    std::string Summary() const { return Control<QLabel>("CheckSummaryLabel")->text().toStdString(); }
    std::string Description(int row) const {
        return List()->EntryData(row, Qt::AccessibleDescriptionRole).toString().toStdString();
    }
    static int Count(const std::string& text, const std::string& part) {
        int count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }
};

TEST_F(SentOrdersWindow, AfterARunItsOrdersAreMarkedAsSentAndCounted) {
    StartWithOrders();
    EXPECT_EQ(Summary(), "Проверка: 1 документ с предупреждениями");
    ExportSelected({1, 2});
    ASSERT_THAT(seams.MessagesUtf8(), ElementsAre("Записано 2 документа на сумму 500,50: «" + BankPath() + "»"));
    EXPECT_EQ(Journal(),
              "Kestrin Export: журнал выгруженных для банка поручений, версия 2\r\n"
              "Выгружено;Получатель;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя\r\n"
              "Экспорт;20.12.2026 10:15:02;" + BankPath() + "\r\n"
              "20.12.2026 10:15:02;ООО \"Бета\";12;20122026;200.50;40702810000000001234;40702810300000005678;7702000004\r\n"
              "20.12.2026 10:15:02;ИП Гамма;13;01122026;300;40702810000000001234;40702810300000005678;7702000004\r\n");

    // The marks follow at once, the selection kept.
    EXPECT_EQ(List()->SelectedRows(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Summary(), "Проверка: 1 документ с предупреждениями; 2 уже экспортированы");
    EXPECT_TRUE(EntryIcon(0).isNull());
    EXPECT_EQ(Picture(EntryIcon(1), 16), Picture(SentMarkIcon(), 16));
    EXPECT_EQ(EntryToolTip(1).toStdString(), kSentMark);
    EXPECT_EQ(Description(1), kSentMark);
    // A document with a warning shows both marks, the check's first, and both texts.
    const QImage both = Picture(EntryIcon(2), 34);
    EXPECT_EQ(both.copy(0, 0, 16, 16), Picture(WarningMarkIcon(), 16));
    EXPECT_EQ(both.copy(18, 0, 16, 16), Picture(SentMarkIcon(), 16));
    EXPECT_EQ(EntryToolTip(2).toStdString(), std::string("Предупреждение: ") + kOldDate + "\n" + kSentMark);
    EXPECT_EQ(Description(2), EntryToolTip(2).toStdString());
    EXPECT_NE(Picture(EntryIcon(1), 16), Picture(WarningMarkIcon(), 16));
    EXPECT_NE(Picture(SentMarkIcon(), 16), Picture(ErrorMarkIcon(), 16));

    // The journal keeps them for the next load.
    Choose("N20");
    EXPECT_EQ(Summary(), "Проверка: 1 документ с предупреждениями; 2 уже экспортированы");
    EXPECT_EQ(EntryToolTip(1).toStdString(), kSentMark);
    EXPECT_TRUE(EntryIcon(3).isNull());
}

// A run is recorded as pending from before its bank file is replaced until
// its orders are in the journal: nothing of it is left after a run that
// ends either way, but a bank file that may be the run's, with the journal
// not written, leaves the run to be asked about at the next start.
TEST_F(SentOrdersWindow, ARunIsPendingOnlyWhileItsBankFileMayHoldOrdersTheJournalLacks) {
    StartWithOrders();
    const struct {
        const char* what;
        WriteFault fault;
        int row;  // a document not sent before, so that nothing is asked
        bool leftPending;
    } cases[] = {
        {"a run that succeeds", {"no such file", WriteStep::Write, 0}, 0, false},
        {"a bank file that cannot be put in place", {"bank.txt", WriteStep::Rename, 0}, 1, false},
        {"a bank file in place whose folder cannot keep it", {"bank.txt", WriteStep::FolderSync, 0}, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            const ScopedWriteFault fault(c.fault);
            ExportSelected({c.row});
        }
        const std::vector<PendingRun> pending = FindPendingRuns(JournalPath().string());
        ASSERT_EQ(pending.size(), c.leftPending ? 1u : 0u);
        if (c.leftPending) {
            EXPECT_EQ(pending[0].entries.size(), 1u);
            EXPECT_TRUE(BankFileIsTheRuns(pending[0]));
            DropPendingRun(pending[0]);
        }
    }
}

TEST_F(SentOrdersWindow, BeforeSendingAnyAgainItAsksFirstAndEachAnswerDoesWhatItSays) {
    struct Case {
        const char* what;
        std::vector<int> choices;  // none: the default
        std::vector<std::string> bankNumbers;  // the orders in the bank file afterwards
        const char* logNote;                   // after the start line, or "" for no run
    };
    const Case cases[] = {
        {"only the new ones", {0}, {"13", "14"}, " - пропущены как уже экспортированные раньше: 2"},
        {"the default: only the new ones", {}, {"13", "14"}, " - пропущены как уже экспортированные раньше: 2"},
        {"all", {1}, {"11", "12", "13", "14"},
         " - повторно экспортируются документы, уже экспортированные раньше: 2 (экспорт подтвержден)"},
        {"cancel", {2}, {"11", "12"}, ""},
    };
    StartWithOrders();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(JournalPath());
        ExportSelected({0, 1});
        const std::string bankBefore = Bank();
        const std::string logBefore = Log();
        seams.messages.clear();
        seams.choiceQuestions.clear();
        seams.choiceAnswers.clear();
        seams.choices.assign(c.choices.begin(), c.choices.end());
        bool untouchedWhileAsked = false;
        seams.whileAsking = [&] { untouchedWhileAsked = Bank() == bankBefore && Log() == logBefore; };

        Choose("N17");
        seams.whileAsking = nullptr;
        ASSERT_EQ(seams.choiceQuestions.size(), 1u);
        EXPECT_TRUE(untouchedWhileAsked);
        EXPECT_EQ(seams.ChoiceQuestionsUtf8()[0],
                  "• Уже экспортированы раньше 2 документа из 4 — если они уже загружены в «Банк-клиент», банк "
                  "получит их второй раз: №\u00A011 (ООО \"Альфа\", на сумму 100,00, экспортирован 20.12.2026 в 10:15), "
                  "№\u00A012 (ООО \"Бета\", на сумму 200,50, экспортирован 20.12.2026 в 10:15).\n"
                  "Экспортировать только новые документы (без экспортированных раньше) или все?");
        EXPECT_THAT(seams.questions, IsEmpty());  // one box, no other question
        std::vector<std::string> offered;
        for (const std::string& answer : seams.choiceAnswers[0]) offered.push_back(Cp1251ToUtf8(answer));
        EXPECT_THAT(offered, ElementsAre("Только новые", "Все", "Отмена"));

        std::vector<std::string> numbers;
        std::istringstream records(Bank());
        for (std::string record; std::getline(records, record);) numbers.push_back(record.substr(record.find(';') + 1, 2));
        EXPECT_EQ(numbers, c.bankNumbers);
        if (*c.logNote) {
            EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(StartsWith("Записано ")));
            EXPECT_THAT(Log().substr(logBefore.size()),
                        HasSubstr(std::string(kStartLine) + "\r\n20.12.2026 10:15:02" + c.logNote + "\r\n"));
        } else {
            EXPECT_THAT(seams.messages, IsEmpty());
            EXPECT_EQ(Log(), logBefore);
        }
    }
}

// Everything a run should tell before it writes is one box: the documents
// sent before, what the load found, the errors, the payments to the budget;
// each point names at most five documents, and with documents sent before the
// box keeps its three answers. Enter is "Отмена" there: "Только новые" would
// send the errors and the payment to the budget on without a look.
TEST_F(SentOrdersWindow, EverythingTheRunShouldTellIsOneQuestionWithTheThreeAnswers) {
    ExchangeFileBuilder file;
    file.Header();
    std::vector<PaymentOrderValues> orders;
    for (int n = 1; n <= 10; ++n) orders.push_back(Order(std::to_string(n).c_str(), "ООО \"Альфа\"", "10.00"));
    for (const int k : {1, 4, 5, 6, 7, 8, 9}) orders[static_cast<std::size_t>(k)].payeeAccount = "40702810300000005578";
    orders[2].payeeAccount = kTreasuryAccount;     // a tax payment
    orders[3].kind = Win1251("Банковский ордер");  // an entry of a bank statement
    orders[3].creditedOn = "19.12.2026";
    for (const PaymentOrderValues& order : orders) file.Order(order);
    WriteExchangeFile(file.Take());  // and no "КонецФайла"
    WriteSettings(ExchangePath());
    Start();
    seams.answers = {true};
    ExportSelected({0});
    ASSERT_EQ(seams.questions.size(), 1u);  // the file's own points, asked "Да" or "Нет"
    ASSERT_THAT(seams.MessagesUtf8().back(), StartsWith("Записан 1 документ "));
    seams.questions.clear();
    seams.messages.clear();

    const std::string bankBefore = Bank();
    const std::string logBefore = Log();
    Choose("N17");  // Enter: the default
    EXPECT_THAT(seams.questions, IsEmpty());
    ASSERT_EQ(seams.choiceQuestions.size(), 1u);
    EXPECT_EQ(seams.ChoiceQuestionsUtf8()[0],
              "• Уже экспортирован раньше 1 документ из 10 — если он уже загружен в «Банк-клиент», банк получит его "
              "второй раз: №\u00A01 (ООО \"Альфа\", на сумму 10,00, экспортирован 20.12.2026 в 10:15).\n"
              "• В конце файла нет строки «КонецФайла»: возможно, файл записан не полностью.\n"
              "• В файле есть признаки выписки банка, а не платежных поручений для отправки: у 1 документа — даты "
              "поступления или списания денег.\n"
              "• Ошибки в реквизитах у 7 документов, банк может не принять такие поручения: №\u00A02 (ООО \"Альфа\"), №\u00A05 "
              "(ООО \"Альфа\"), №\u00A06 (ООО \"Альфа\"), №\u00A07 (ООО \"Альфа\"), №\u00A08 (ООО \"Альфа\") и еще 2 документа.\n"
              "• Платеж в бюджет: его бюджетные реквизиты (статус составителя, КБК, ОКТМО, основание платежа, "
              "налоговый период, номер и дата документа-основания, УИН) в файл для банка не попадут — дополните их в "
              "«Банк-клиенте» после загрузки, иначе платеж может быть не зачтен: №\u00A03 (ООО \"Альфа\").\n"
              "Экспортировать только новые документы (без экспортированных раньше) или все?");
    ASSERT_EQ(seams.choiceAnswers.size(), 1u);
    EXPECT_EQ(seams.choiceAnswers[0].size(), 3u);
    EXPECT_THAT(seams.choiceDefaults, ElementsAre(2));  // "Отмена"
    EXPECT_THAT(seams.messages, IsEmpty());
    EXPECT_EQ(Bank(), bankBefore);
    EXPECT_EQ(Log(), logBefore);

    seams.choices = {0};  // "Только новые", chosen
    Choose("N17");
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Записано 9 документов на сумму 90,00: «" + BankPath() + "»"));
    EXPECT_EQ(Count(Bank(), "\r\n"), 9);
    EXPECT_THAT(Log(), HasSubstr(std::string(kStartLine) +
                                 "\r\n20.12.2026 10:15:02 - пропущены как уже экспортированные раньше: 1"
                                 "\r\n20.12.2026 10:15:02 - записываются документы с ошибками в реквизитах: 7 (экспорт "
                                 "подтвержден)\r\n20.12.2026 10:15:02 - записываются платежи в бюджет: 1 (бюджетные "
                                 "реквизиты нужно дополнить в «Банк-клиенте», экспорт подтвержден)\r\n"));
}

TEST_F(SentOrdersWindow, WithNothingNewNothingIsWrittenAndTheMessageSaysSo) {
    StartWithOrders();
    Choose("N17");
    const std::string bank = Bank();
    const std::string log = Log();
    seams.messages.clear();
    Choose("N17");  // "Только новые", the default
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Все документы этого экспорта уже экспортированы раньше, новых нет. "
                                                  "Файл для банка не изменен. Чтобы записать их снова, повторите "
                                                  "экспорт и выберите «Все»."));
    EXPECT_EQ(Bank(), bank);
    EXPECT_EQ(Log(), log);
    EXPECT_EQ(Count(Journal(), "\r\n20.12.2026 10:15:02;"), 4);
}

TEST_F(SentOrdersWindow, DatesJudgedAgainOnALaterDayKeepTheCountOfTheSent) {
    StartWithOrders();
    ExportSelected({1});
    EXPECT_EQ(Summary(), "Проверка: 1 документ с предупреждениями; 1 уже экспортирован");
    // Past midnight the export judges the dates again before it asks anything.
    seams.now = LocalDateTime{2026, 12, 21, 0, 5, 0, 0};
    seams.choices = {2};  // "Отмена"
    Choose("N17");
    EXPECT_EQ(seams.choiceQuestions.size(), 1u);
    EXPECT_EQ(Summary(), "Проверка: 1 документ с предупреждениями; 1 уже экспортирован");
    EXPECT_EQ(EntryToolTip(1).toStdString(), kSentMark);
}

// The journal is read off the window's thread: the documents come first,
// the marks of those sent before once it is read, and an export chosen
// meanwhile waits for it rather than go on as if nothing had been sent.
TEST_F(SentOrdersWindow, UntilTheJournalIsReadItsMarksWaitAndSoDoesAnExport) {
    dir.Write("sent-orders.txt", kJournalOfDelta);
    seams.holdBackgroundWork = true;
    StartWithOrders();
    EXPECT_EQ(List()->count(), 4);
    EXPECT_EQ(Summary(), "Проверка: 1 документ с предупреждениями; журнал экспортированных поручений читается, "
                         "отметки уже экспортированных появятся после чтения");
    EXPECT_THAT(EntryToolTip(3).toStdString(), Not(HasSubstr("Уже экспортирован")));
    // A refresh meanwhile reads the journal anew for the file as it loads now.
    Choose("N20");
    ASSERT_EQ(seams.heldWork.size(), 2u);

    seams.choices = {2};  // "Отмена"
    Choose("N17");
    EXPECT_THAT(seams.choiceQuestions, IsEmpty());
    EXPECT_EQ(StatusPanel(2)->text().toStdString(), "Чтение журнала экспортированных поручений…");
    EXPECT_FALSE(Button("ksoBalloonButton1")->isEnabled());
    EXPECT_FALSE(List()->isEnabled());

    seams.FinishBackgroundWork();
    ASSERT_EQ(seams.choiceQuestions.size(), 1u);
    EXPECT_THAT(seams.ChoiceQuestionsUtf8()[0], StartsWith("• Уже экспортирован раньше 1 документ из 4 — "));
    EXPECT_EQ(Summary(), "Проверка: 1 документ с предупреждениями; 1 уже экспортирован");
    EXPECT_EQ(EntryToolTip(3).toStdString(), "Уже экспортирован в файл для банка 19.12.2026 в 18:30");
    EXPECT_FALSE(std::filesystem::exists(BankPath()));
    EXPECT_TRUE(Button("ksoBalloonButton1")->isEnabled());
}

// The real thing: a journal read on a thread of its own once the window has
// painted, its end reaching the window through the event loop.
TEST_F(SentOrdersWindow, OnItsOwnThreadTheJournalsMarksComeThroughTheEventLoop) {
    std::string journal = kJournalOfDelta;
    for (int n = 0; n < 20000; ++n)
        journal += "18.12.2026 09:00:00;" + std::to_string(100000 + n) + ";18122026;1.00;40702810000000001234;"
                   "40702810300000005678;7702000004\r\n";
    dir.Write("sent-orders.txt", journal);
    AppSeams().runInBackground = RunOnWorkerThread;
    AppSeams().runInBackgroundAfterPaint = RunOnWorkerThreadAfterPaint;
    StartWithOrders();
    QElapsedTimer waited;
    waited.start();
    while (Summary().find("читается") != std::string::npos && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(Summary(), "Проверка: 1 документ с предупреждениями; 1 уже экспортирован");
    EXPECT_EQ(EntryToolTip(3).toStdString(), "Уже экспортирован в файл для банка 19.12.2026 в 18:30");
}

TEST_F(SentOrdersWindow, AJournalWrittenSinceTheLoadIsLookedUpBeforeTheExport) {
    StartWithOrders();
    EXPECT_EQ(Summary(), "Проверка: 1 документ с предупреждениями");
    // Another window of the program sent № 14 meanwhile.
    dir.Write("sent-orders.txt", Win1251("Kestrin Export: журнал выгруженных для банка поручений, версия 1\r\n"
                                         "19.12.2026 18:30:00;14;20122026;4000.75;40702810000000001234;"
                                         "40702810300000005678;7702000004\r\n"));
    seams.choices = {2};
    Choose("N17");
    ASSERT_EQ(seams.choiceQuestions.size(), 1u);
    EXPECT_THAT(seams.ChoiceQuestionsUtf8()[0], StartsWith("• Уже экспортирован раньше 1 документ из 4 — если он уже "
                                                           "загружен в «Банк-клиент», банк получит его второй раз: "
                                                           "№\u00A014 (АО \"Дельта\", на сумму 4\u00A0000,75, экспортирован "
                                                           "19.12.2026 в 18:30).\n"));
    EXPECT_EQ(Summary(), "Проверка: 1 документ с предупреждениями; 1 уже экспортирован");
    EXPECT_FALSE(std::filesystem::exists(BankPath()));
}

TEST_F(SentOrdersWindow, AJournalItCannotReadIsToldOnceAndNothingIsClaimedOfIt) {
    dir.Write("sent-orders.txt", "Dear diary\r\n");
    StartWithOrders();
    const std::string told = "Журнал экспортированных поручений «" + dir.ProgramDir() +
                             "sent-orders.txt» не прочитан: это не журнал экспортированных поручений: его первая "
                             "строка не «Kestrin Export: журнал выгруженных для банка поручений, версия 2».\nПрограмма "
                             "не может проверить, какие документы уже экспортированы раньше, и не допишет в этот "
                             "журнал новые. Исправьте файл или переименуйте его: тогда программа начнет новый журнал.";
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(told));
    EXPECT_EQ(Summary(), "Проверка: 1 документ с предупреждениями; журнал экспортированных поручений не прочитан");
    seams.messages.clear();
    Choose("N20");
    EXPECT_THAT(seams.messages, IsEmpty());  // told once

    Choose("N17");
    EXPECT_THAT(seams.choiceQuestions, IsEmpty());
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_THAT(seams.MessagesUtf8()[0], StartsWith("Записано 4 документа на сумму 4\u00A0601,25: «" + BankPath() + "»" +
                                                    "\nЖурнал экспортированных поручений «" + dir.ProgramDir() +
                                                    "sent-orders.txt» не дополнен: он не прочитан (это не журнал"));
    EXPECT_EQ(ReadBytes(dir.Path() / "sent-orders.txt"), "Dear diary\r\n");
    EXPECT_EQ(Count(Bank(), "\r\n"), 4);
    EXPECT_THAT(Log(), HasSubstr(std::string(kStartLine) + "\r\n20.12.2026 10:15:02 - журнал экспортированных "
                                                           "поручений не прочитан: повторный экспорт не проверялся\r\n"));
    EXPECT_THAT(Log(), HasSubstr(" - конец подготовки платежных документов для банка\r\n20.12.2026 10:15:02 - "
                                 "журнал экспортированных поручений «" + dir.ProgramDir() +
                                 "sent-orders.txt» не дополнен: он не прочитан ("));
}

TEST_F(SentOrdersWindow, ADamagedLineIsToldWithTheCountAndTheOthersStillMark) {
    dir.Write("sent-orders.txt", Win1251("Kestrin Export: журнал выгруженных для банка поручений, версия 1\r\n"
                                         "19.12.2026 18:30:00;11;20122026;100.00;40702810000000001234;"
                                         "40702810300000005678;7702000004\r\n"
                                         "19.12.2026 18:3\r\n"));
    StartWithOrders();
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(HasSubstr("sent-orders.txt» 1 строка повреждена и пропущена: ")));
    EXPECT_EQ(EntryToolTip(0).toStdString(), "Уже экспортирован в файл для банка 19.12.2026 в 18:30");
}

TEST_F(SentOrdersWindow, AJournalThatCannotBeWrittenAfterTheRunIsToldAndTheBankFileStays) {
    StartWithOrders();
    {
        const ScopedWriteFault full({"sent-orders.txt", WriteStep::Rename});
        Choose("N17");
    }
    const std::string journal = dir.ProgramDir() + "sent-orders.txt";
    EXPECT_THAT(seams.MessagesUtf8(),
                ElementsAre("Записано 4 документа на сумму 4\u00A0601,25: «" + BankPath() + "»" +
                            "\nНе удалось записать журнал экспортированных поручений «" + journal +
                            "»: на диске нет места (Disk full).\nФайл для банка записан верно, но при следующем "
                            "экспорте программа не узнает эти поручения как уже экспортированные: не экспортируйте их "
                            "повторно.\nОсвободите место на диске."));
    // The bank file is right: a success with something to heed, not a failure.
    EXPECT_THAT(seams.messageKinds, ElementsAre(MessageKind::Warning));
    EXPECT_EQ(Count(Bank(), "\r\n"), 4);
    EXPECT_THAT(Log(), EndsWith(" - конец подготовки платежных документов для банка\r\n20.12.2026 10:15:02 - не "
                                "удалось записать журнал экспортированных поручений «" + journal +
                                "»: на диске нет места (Disk full)\r\n"));
    EXPECT_FALSE(std::filesystem::exists(JournalPath()));
    EXPECT_EQ(Summary(), "Проверка: 1 документ с предупреждениями");
}

}  // namespace
