// The main window driven as a user drives it: menu items, buttons, the payee
// list, the grid, the viewer and archiving, with scripted seams.
#include "core/base/Cp1251.h"
#include "core/base/NumberAgreement.h"
#include "core/base/NumberText.h"
#include "core/logging/LogFile.h"
#include "support/MainWindowFixture.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"
#include "ui/viewer/LogForm.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gmock/gmock.h>
#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class MainWindow : public ::testing::Test, public MainWindowFixture {
protected:
    std::vector<std::string> BankLines() const {
        std::vector<std::string> lines;
        const std::string bank = Bank();
        for (std::size_t pos = 0; pos < bank.size();) {
            const auto end = bank.find("\r\n", pos);
            lines.push_back(bank.substr(pos, end - pos));
            pos = end + 2;
        }
        return lines;
    }
    std::string Grid(int row) const { return GridCell(row, 1).toStdString(); }
};

TEST_F(MainWindow, StartUpLoadsTheFileAndShowsDocumentZero) {
    StartWithFourOrders();
    EXPECT_EQ(Pages()->currentWidget(), ExportTab());
    EXPECT_EQ(List()->count(), 4);
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_TRUE(List()->SelectedRows().empty());
    EXPECT_EQ(EntryText(1), "ООО \"Бета\"");
    EXPECT_EQ(Grid(1), "100.00");
    EXPECT_EQ(Grid(3), "01.12.2026");
    EXPECT_EQ(Grid(6), "... служебное поле банка ...");
    EXPECT_EQ(GridCell(0, 0).toStdString(), "Наименование реквизита");
    EXPECT_EQ(HeaderValue(9)->text().toStdString(), "4");
    EXPECT_EQ(HeaderValue(10)->text().toStdString(), "11");
    EXPECT_EQ(HeaderValue(2)->text().toStdString(), "ВерсияФормата=1.02");
    EXPECT_THAT(Log(), HasSubstr("20.12.2026 10:15:02 - загружено 4 платежных документа\r\n"));
}

TEST_F(MainWindow, MenuItemsAndButtonsGiveTheSameResult) {
    StartWithFourOrders();
    const std::pair<QPushButton*, const char*> pairs[] = {
        {Button("ksoBalloonButton1"), "N17"}, {Button("ksoBalloonButton3"), "N18"}, {Button("ksoBalloonButton2"), "N20"}};
    for (const auto& [button, item] : pairs) {
        List()->clearSelection();
        ClickEntry(2, Qt::ControlModifier);
        QTest::mouseClick(button, Qt::LeftButton);
        const std::string byButton = std::filesystem::exists(BankPath()) ? Bank() : "";
        const auto afterButton = seams.messages;
        const std::string gridAfterButton = Grid(1);
        // Nor is the button's run taken for a sending of the same orders before the menu's.
        std::filesystem::remove(BankPath());
        std::filesystem::remove(dir.Path() / "sent-orders.txt");
        seams.messages.clear();

        List()->clearSelection();
        ClickEntry(2, Qt::ControlModifier);
        Choose(item);
        EXPECT_EQ(std::filesystem::exists(BankPath()) ? Bank() : "", byButton) << item;
        EXPECT_EQ(seams.messages, afterButton) << item;
        EXPECT_EQ(Grid(1), gridAfterButton) << item;
        std::filesystem::remove(BankPath());
        std::filesystem::remove(dir.Path() / "sent-orders.txt");
        seams.messages.clear();
    }
}

TEST_F(MainWindow, CtrlClickShowsTheDocumentAndSelectsItForExport) {
    StartWithFourOrders();
    ClickEntry(3, Qt::ControlModifier);
    EXPECT_EQ(fmMain->DocIndex(), 3);
    EXPECT_EQ(Grid(1), "4000.75");
    EXPECT_EQ(Grid(20), "АО \"Дельта\"");
    QTest::mouseClick(Button("ksoBalloonButton3"), Qt::LeftButton);
    const auto lines = BankLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::StartsWith("4000.75;14;04122026;0;"));
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Записан 1 документ на сумму 4\u00A0000,75: «" + BankPath() + "»"));
}

TEST_F(MainWindow, KeyboardMoveReparses) {
    StartWithFourOrders();
    List()->setFocus();
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(fmMain->DocIndex(), 1);
    EXPECT_EQ(Grid(1), "200.50");
}

TEST_F(MainWindow, RefreshReturnsToDocumentZeroWithNothingSelected) {
    StartWithFourOrders();
    ClickEntry(1);
    ClickEntry(3, Qt::ShiftModifier);
    ASSERT_EQ(List()->SelectedRows().size(), 3);
    Pages()->setCurrentWidget(HelpTab());
    Choose("N20");
    EXPECT_EQ(fmMain->DocIndex(), 0);
    EXPECT_EQ(Grid(1), "100.00");
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_TRUE(List()->SelectedRows().empty());
    EXPECT_EQ(Pages()->currentWidget(), ExportTab());
}

TEST_F(MainWindow, AfterAnyExportTheGridShowsTheFormerDocument) {
    StartWithFourOrders();
    ClickEntry(1);
    for (QPushButton* button : {Button("ksoBalloonButton1"), Button("ksoBalloonButton3")}) {
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(fmMain->DocIndex(), 1);
        EXPECT_EQ(Grid(1), "200.50");
    }
    // A failed run brings the former document back as well.
    ChangeSettings(ExchangePath(), dir.ProgramDir() + "missing/bank.txt", 500);
    QTest::mouseClick(Button("ksoBalloonButton1"), Qt::LeftButton);
    EXPECT_EQ(Grid(1), "200.50");
}

TEST_F(MainWindow, FailedExportNamesItsCauseAndFileAndLogsThem) {
    StartWithFourOrders();
    const std::string bank = Cp1251ToUtf8(dir.ProgramDir()) + "missing/bank.txt";
    ChangeSettings(ExchangePath(), dir.ProgramDir() + "missing/bank.txt", 500);
    Choose("N17");
    const std::string why = "файл для банка «" + bank + "»: нет папки, в которой он должен быть (Invalid filename)";
    // No bank file could be begun: the run never started, and is told as one that was not done.
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Экспорт не выполнен: не удалось записать " + why +
                                                  ". Создайте папку или укажите другой файл для банка (Сервис > "
                                                  "Настройки) и повторите экспорт; файл для банка не создан."));
    EXPECT_THAT(seams.messageKinds, ElementsAre(MessageKind::Failure));
    EXPECT_THAT(Log(), HasSubstr("10:15:02 - ошибки при подготовке платежных документов для банка\r\n"
                                 "20.12.2026 10:15:02 - причина: не удалось записать " + why + "\r\n"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
}

TEST_F(MainWindow, ExportOntoTheExchangeFileIsRefused) {
    StartWithFourOrders();
    const std::string exchange = ReadBytes(ExchangePath());
    ChangeSettings(ExchangePath(), dir.ProgramDir() + "export/../1c_to_kl.txt", 500);
    const std::string log = Log();
    Choose("N17");
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Экспорт не выполнен: файл для банка «" +
                                                  Cp1251ToUtf8(dir.ProgramDir()) + "export/../1c_to_kl.txt» "
                                                  "совпадает с файлом обмена с 1С. Укажите другой файл для банка "
                                                  "(Сервис > Настройки) и повторите экспорт; прежний файл для банка "
                                                  "не изменен."));
    EXPECT_EQ(ReadBytes(ExchangePath()), exchange);
    EXPECT_EQ(Log(), log);
    EXPECT_EQ(Grid(1), "100.00");
}

TEST_F(MainWindow, ExportAllWritesEveryOrderAndItsLogLines) {
    StartWithFourOrders();
    QTest::mouseClick(Button("ksoBalloonButton1"), Qt::LeftButton);
    const auto lines = BankLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1],
              "200.50;12;02122026;0;Платежное поручение;;5;02122026;Оплата по счету 12;;э;7701000001;"
              "40702810000000001234;ООО \"Ромашка\";044599901;30101810000000000901;АКБ \"Талва\";7702000004;"
              "40702810300000005678;ООО \"Бета\";044599902;30101810300000000902;ПАО Банк;02122026;770101001;770201001;"
              "0;0;0;0;0;0;0;0;");
    EXPECT_THAT(Log(), HasSubstr("10:15:02 - начало подготовки платежных документов для банка\r\n"
                                 "20.12.2026 10:15:02    [ООО \"Альфа\"] на сумму [100.00]\r\n"));
    EXPECT_THAT(Log(), HasSubstr("[АО \"Дельта\"] на сумму [4000.75]\r\n"
                                 "20.12.2026 10:15:02 - конец подготовки платежных документов для банка\r\n"));
}

TEST_F(MainWindow, ExportWithNothingLoadedLoadsFirst) {
    // The exchange file is missing at start-up: the load fails and nothing is read.
    WriteSettings(ExchangePath());
    Start();
    ASSERT_EQ(seams.errors.size(), 1u);
    WriteExchangeFile(ExchangeFileWith(FourOrders()));
    Choose("N17");
    EXPECT_EQ(BankLines().size(), 4u);
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Записано 4 документа на сумму 4\u00A0601,25: «" + BankPath() + "»"));
}

TEST_F(MainWindow, AFailedRefreshLeavesNothingToExportOrToSee) {
    StartWithFourOrders();
    Choose("N17");
    const std::string bank = Bank();
    ASSERT_FALSE(HeaderValue(2)->text().isEmpty());
    ASSERT_FALSE(HeaderValue(4)->text().isEmpty());
    WriteExchangeFile("");
    Choose("N20");
    const std::string refused = "Файл «" + ExchangePath() + "» не является файлом обмена с 1С: файл пуст. Выберите в "
                                "настройках (Сервис > Настройки) файл, который 1С выгружает для банка.";
    ASSERT_THAT(seams.ErrorsUtf8(), ElementsAre(refused));
    EXPECT_EQ(List()->count(), 0);
    EXPECT_EQ(HeaderValue(9)->text().toStdString(), "0");
    // Nothing of the former file stays beside the count of none: no sender, date, account or encoding.
    for (int label = 1; label <= 8; ++label) EXPECT_EQ(HeaderValue(label)->text(), QString()) << "Label" << label;
    Choose("N17");  // export all reads the file again, and is refused again
    EXPECT_THAT(seams.ErrorsUtf8(), ElementsAre(refused, refused));
    Choose("N18");  // export selected: nothing was selected from this file
    EXPECT_THAT(seams.MessagesUtf8().back(), HasSubstr("последняя загрузка файла обмена с 1С не удалась"));
    EXPECT_EQ(Bank(), bank);
}

TEST_F(MainWindow, AHeaderValueTheNewFileLacksIsShownEmpty) {
    StartWithFourOrders();
    ASSERT_FALSE(HeaderValue(4)->text().isEmpty());  // "Отправитель="
    std::string withoutSender = ExchangeFileWith(FourOrders());
    const std::string key = Win1251("Отправитель=");
    const std::size_t at = withoutSender.find(key);
    ASSERT_NE(at, std::string::npos);
    withoutSender.erase(at, withoutSender.find("\r\n", at) + 2 - at);
    WriteExchangeFile(withoutSender);
    Choose("N20");
    EXPECT_TRUE(seams.errors.empty());
    EXPECT_EQ(HeaderValue(4)->text(), QString());
    EXPECT_FALSE(HeaderValue(2)->text().isEmpty());
}

TEST_F(MainWindow, NoExportWritesOrSucceedsWithoutADocumentToWrite) {
    StartWithFourOrders();
    // Export selected with nothing selected.
    ASSERT_TRUE(List()->SelectedRows().empty());
    const std::string log = Log();
    Choose("N18");
    EXPECT_THAT(seams.MessagesUtf8(),
                ElementsAre("Не выделено ни одного документа: экспортировать нечего. Файл для банка не изменен. "
                            "Выделите документы в списке (щелчком с Ctrl или Shift, все — Ctrl+A) и повторите экспорт "
                            "или выберите «Экспорт всех документов»."));
    EXPECT_FALSE(std::filesystem::exists(BankPath()));
    EXPECT_EQ(Log(), log);

    // A file without documents, by either export.
    Choose("N17");
    const std::string bank = Bank();
    ClickEntry(2);
    WriteExchangeFile(ExchangeFileWith({}));
    Choose("N20");
    EXPECT_TRUE(seams.errors.empty());
    EXPECT_EQ(List()->count(), 0);
    EXPECT_EQ(Grid(1), "");  // nothing of the former file is shown
    seams.messages.clear();
    for (const char* item : {"N17", "N18"}) {
        Choose(item);
        EXPECT_EQ(Bank(), bank) << item;
    }
    const std::string none = "В файле обмена с 1С «" + ExchangePath() + "» нет документов: экспортировать нечего. "
                             "Файл для банка не изменен. Выгрузите платежные поручения из 1С и нажмите «Обновить».";
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre(none, none));
    for (const std::string& message : seams.MessagesUtf8()) EXPECT_THAT(message, ::testing::Not(HasSubstr("успешно")));
    EXPECT_TRUE(seams.errors.empty());
}

TEST_F(MainWindow, ClockShowsDateAndTimeInTheUsersFormats) {
    StartWithFourOrders();
    seams.now = LocalDateTime{2003, 9, 8, 14, 5, 9};
    seams.AdvanceClock(999);
    EXPECT_EQ(StatusPanel(0)->text(), QString());  // empty during the first second
    seams.AdvanceClock(1);
    EXPECT_EQ(StatusPanel(0)->text().toStdString(), " Дата: 08.09.2003  Время: 14:05:09");
    seams.now = LocalDateTime{2003, 9, 8, 0, 0, 0};
    seams.AdvanceClock(1000);
    EXPECT_EQ(StatusPanel(0)->text().toStdString(), " Дата: 08.09.2003  Время: 00:00:00");
}

TEST_F(MainWindow, LogSizeAdviceAtTheThreshold) {
    StartWithFourOrders();
    struct Case {
        int logSize;
        std::uintmax_t bytes;
        bool advice;
    };
    const Case cases[] = {{500, 500 * 1024, false}, {500, 500 * 1024 + 1, true}, {0, 1, true},
                          {0, 0, false},           {-1, 0, true},              {2097152, 3000, false}};
    for (const Case& c : cases) {
        ChangeSettings(ExchangePath(), BankPath(), c.logSize);
        dir.Write("log/log.txt", std::string(c.bytes, 'x'));
        fmMain->UpdateLogStatus();
        EXPECT_EQ(StatusPanel(1)->text().toStdString(),
                  "  Размер log-файла " + Cp1251ToUtf8(CountText(static_cast<long long>(c.bytes))) + " байт");
        EXPECT_EQ(StatusPanel(2)->text().isEmpty(), !c.advice) << c.logSize << " " << c.bytes;
    }
}

// The status bar shows the log's size as it is after every line the program
// writes: a refresh's load line, a register saved, the stop of an export.
TEST_F(MainWindow, TheLogsSizeFollowsEveryLineWritten) {
    StartWithFourOrders();
    const auto shown = [this] { return StatusPanel(1)->text().toStdString(); };
    const auto size = [this] {
        const auto bytes = static_cast<long long>(std::filesystem::file_size(dir.Path() / "log" / "log.txt"));
        return "  Размер log-файла " + Cp1251ToUtf8(Counted(bytes, nouns::kByte));
    };
    EXPECT_EQ(shown(), size());
    const std::string before = shown();
    Choose("N20");  // F5: the load adds its line
    EXPECT_NE(shown(), before);
    EXPECT_EQ(shown(), size());
    Choose("N17");
    EXPECT_EQ(shown(), size());
}

TEST_F(MainWindow, ArchivingMakesACopyAndANewLog) {
    StartWithFourOrders();
    const std::string before = ReadBytes(dir.Path() / "log" / "log.txt");
    Choose("log2");
    EXPECT_EQ(ReadBytes(dir.Path() / "log" / "261220101502.tmp"), before);
    EXPECT_EQ(Log(), std::string(47, '#') + "\r\n#  Лог-файл программы Kestrin-Export (v 1.0)  #\r\n" + std::string(47, '#') +
                         "\r\n \r\n20.12.2026 10:15:02 - создан новый log-файл [выполнена архивация предыдущего log-файла]\r\n");
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Архивация успешно завершена! Создан новый log-файл."));
    EXPECT_THAT(StatusPanel(1)->text().toStdString(),
                HasSubstr(std::to_string(std::filesystem::file_size(dir.Path() / "log" / "log.txt"))));
}

TEST_F(MainWindow, ArchivingTwiceInOneSecondKeepsTheLogAndSaysSo) {
    StartWithFourOrders();
    Choose("log2");
    WriteLogLine(dir.ProgramDir() + "log/log.txt", "kept");
    const std::string log = ReadBytes(dir.Path() / "log" / "log.txt");
    seams.messages.clear();
    Choose("log2");
    EXPECT_EQ(ReadBytes(dir.Path() / "log" / "log.txt"), log);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_THAT(seams.MessagesUtf8()[0], HasSubstr("Архивация не выполнена"));
    EXPECT_THAT(seams.MessagesUtf8()[0], HasSubstr("261220101502.tmp"));
    EXPECT_EQ(seams.MessagesUtf8()[0],
              "Архивация не выполнена: не удалось создать архив log-файла «" + Cp1251ToUtf8(dir.ProgramDir()) + "log" +
                  kPathSeparator + "261220101502.tmp»: файл с таким именем уже есть. Повторите архивацию через секунду. Log-файл "
                  "оставлен без изменений.");
}

#ifdef __linux__
// Marks a file append-only, which even root cannot delete, where the file
// system allows it; the mark goes with the scope.
class AppendOnly {
public:
    explicit AppendOnly(const std::filesystem::path& file) : file_(file) { set_ = Flag(FS_APPEND_FL); }
    ~AppendOnly() {
        if (set_) Flag(0);
    }
    bool IsSet() const { return set_; }

private:
    bool Flag(int value) const {
        const int fd = open(file_.c_str(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = (flags & ~FS_APPEND_FL) | value;
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }
    std::filesystem::path file_;
    bool set_ = false;
};

TEST_F(MainWindow, ArchivingALogThatCannotBeDeletedSaysSoAndNeverSucceeds) {
    StartWithFourOrders();
    const std::filesystem::path log = dir.Path() / "log" / "log.txt";
    const std::string before = ReadBytes(log);
    const AppendOnly undeletable(log);
    if (!undeletable.IsSet()) GTEST_SKIP() << "no append-only files here";
    Choose("log2");
    EXPECT_EQ(ReadBytes(dir.Path() / "log" / "261220101502.tmp"), before);
    // The lines go on in the old log, which says what happened rather than that a new one began.
    EXPECT_EQ(Log(), Cp1251ToUtf8(before) + " \r\n20.12.2026 10:15:02 - создан архив log-файла [прежний log-файл "
                                            "удалить не удалось, записи продолжаются в нем]\r\n");
    ASSERT_EQ(seams.messages.size(), 1u);
    const std::string folder = Cp1251ToUtf8(dir.ProgramDir()) + "log" + kPathSeparator;
    EXPECT_EQ(seams.MessagesUtf8()[0],
              "Архив log-файла создан: «" + folder + "261220101502.tmp», но не удалось удалить log-файл «" + folder +
                  "log.txt»: нет прав на изменение папки, в которой он лежит (File access denied). Новые записи "
                  "продолжают дописываться в прежний log-файл. Проверьте права на папку log и повторите архивацию.");
    EXPECT_THAT(seams.MessagesUtf8()[0], ::testing::Not(HasSubstr("успешно")));
}
#endif

TEST_F(MainWindow, ViewingTheBankFileBeforeAnyExportNamesIt) {
    StartWithFourOrders();
    Choose("N10");
    EXPECT_THAT(seams.ErrorsUtf8(), ElementsAre("Файл для банка «" + BankPath() + "» еще не создан (Cannot open file " +
                                                BankPath() + "). Сначала выполните экспорт."));
    EXPECT_TRUE(seams.dialogsShown.empty());
    // With no bank file named at all, the message says so rather than name nothing.
    ChangeSettings(ExchangePath(), "", 500);
    seams.dialogsShown.clear();
    Choose("N10");
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Файл для банка не указан в настройках. Укажите его (Сервис > "
                                                  "Настройки) и выполните экспорт."));
    EXPECT_TRUE(seams.dialogsShown.empty());
}

TEST_F(MainWindow, ViewingTheBankFileThenTheLogShowsOnlyTheLog) {
    StartWithFourOrders();
    QTest::mouseClick(Button("ksoBalloonButton1"), Qt::LeftButton);
    QString shownText;
    QString shownCaption;
    auto capture = [&](QDialog& dialog) {
        shownText = fmLog->RichEdit1->toPlainText();
        shownCaption = dialog.windowTitle();
        fmLog->RichEdit1->appendPlainText(QStringLiteral("typed by the user"));
        return int(QDialog::Rejected);
    };
    seams.dialogSteps.push_back(capture);
    Choose("N10");
    EXPECT_EQ(shownCaption.toStdString(), " Просмотр данных для системы Банк-клиент АКБ \"Талва\"");
    EXPECT_THAT(shownText.toStdString(), HasSubstr("100.00;11;01122026;0;"));
    EXPECT_EQ(shownText.count(QLatin1Char('\n')), 3);

    seams.dialogSteps.push_back(capture);
    Choose("log1");
    EXPECT_EQ(shownCaption.toStdString(), " Просмотр log-файла");
    EXPECT_THAT(shownText.toStdString(), HasSubstr("- старт программы"));
    EXPECT_THAT(shownText.toStdString(), ::testing::Not(HasSubstr("100.00;11;")));
    EXPECT_THAT(shownText.toStdString(), ::testing::Not(HasSubstr("typed by the user")));
    EXPECT_THAT(Bank(), ::testing::Not(HasSubstr("typed by the user")));
}

TEST_F(MainWindow, MenuHasEveryItemAndTheShortcutsAUserExpects) {
    StartWithFourOrders();
    // The captions as the user reads them (the accelerators are KeyboardTest's), and their shortcut keys.
    const char* const items[][3] = {
        {"N4", "Выход", ""}, {"N17", "Все документы", ""}, {"N18", "Выделенные документы", ""},
        {"N20", "Обновить", "F5"}, {"NextDocumentWithProblems", "Следующий документ с замечаниями", "F8"},
        {"mProperty", "Настройки", ""}, {"N10", "Показать данные для банка", ""}, {"log1", "Показать log-файл", ""},
        {"log2", "Архивация log-файла", ""}, {"mHelp", "Справочная система", "F1"}, {"N11", "Разделы справки", ""},
        {"N12", "Общие сведения о программе", ""}, {"N13", "Выгрузка платежных поручений из 1С", ""},
        {"N14", "Загрузка платежных поручений в Банк-клиент", ""}, {"N15", "Настройка программы", ""},
        {"log3", "Управление log-файлом", ""}, {"Internet1", "Кестрин-Zize в Internet", ""},
        {"N3", "Сайт ООО \"Кестрин-Ортава\"", ""}, {"Soft1", "Программы Кестрин-Zize", ""},
        {"N6", "Техническая поддержка", ""}, {"mAbout", "О программе...", ""}};
    for (const auto& item : items) {
        QAction* action = MenuItem(item[0]);
        ASSERT_NE(action, nullptr) << item[0];
        EXPECT_EQ(action->text().remove(QLatin1Char('&')).toStdString(), item[1]);
        EXPECT_EQ(action->shortcut().toString().toStdString(), item[2]) << item[0];
    }
    QStringList bar;
    for (QAction* menu : fmMain->menuBar()->actions()) bar << menu->text().remove(QLatin1Char('&'));
    EXPECT_EQ(bar.join(QLatin1Char('|')).toStdString(), "Файл|Экспорт|Сервис|?");
}

TEST_F(MainWindow, ExitWritesTheStopLine) {
    StartWithFourOrders();
    Choose("N4");
    EXPECT_FALSE(fmMain->isVisible());
    EXPECT_THAT(Log(), ::testing::EndsWith("20.12.2026 10:15:02 - завершение работы программы\r\n"));
}

TEST_F(MainWindow, CaptionsAreNotClipped) {
    StartWithFourOrders();
    fmMain->resize(779, 544);
    QCoreApplication::processEvents();
    for (QLabel* label : ExportTab()->findChildren<QLabel*>()) {
        if (label->objectName().startsWith(QLatin1String("Label"))) continue;  // values, cut at the strip's edge
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        EXPECT_GE(label->height(), label->fontMetrics().height()) << label->text().toStdString();
    }
    for (QPushButton* button : {Button("ksoBalloonButton1"), Button("ksoBalloonButton2"), Button("ksoBalloonButton3")})
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
}

}  // namespace
