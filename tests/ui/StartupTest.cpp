// Start-up and shutdown of the main window, with scripted seams.
#include "core/base/Cp1251.h"
#include "core/base/FileSystem.h"
#include "core/base/NumberAgreement.h"
#include "core/base/NumberText.h"
#include "core/checks/LoadAhead.h"
#include "support/MainWindowFixture.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/PayeeListBox.h"
#include "ui/settings/FileNameEdit.h"
#include "ui/settings/PropertyForm.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Startup : public ::testing::Test, public MainWindowFixture {
protected:
    // What the window looked like when the load gave the payee list its entries.
    struct DuringTheLoad {
        bool seen = false;
        QString status;
        bool waitCursor = false;
        bool refreshEnabled = true;
        bool listEnabled = true;
        bool loadingPainted = false;  // "Загрузка…" had been painted in the status bar by then
    };

    // Watches the next load; the windows must have been created.
    void WatchTheLoad(DuringTheLoad& during) {
        QLabel* panel = StatusPanel(2);
        auto* painted = new PaintRecorder(panel, [&during, panel] {
            if (panel->text() == QString::fromUtf8("Загрузка…")) during.loadingPainted = true;
        });
        QObject::connect(List()->model(), &QAbstractItemModel::modelReset, painted, [this, &during, painted] {
            if (List()->count() == 0) return;  // emptied before the load; the entries come with its end
            during.seen = true;
            during.status = StatusPanel(2)->text();
            const QCursor* cursor = QGuiApplication::overrideCursor();
            during.waitCursor = cursor && cursor->shape() == Qt::WaitCursor;
            during.refreshEnabled = Button("ksoBalloonButton2")->isEnabled();
            during.listEnabled = List()->isEnabled();
            painted->deleteLater();
        });
    }

    // The window is itself again: no wait cursor, no work in the status bar, every command there.
    void ExpectIdle() {
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_NE(StatusPanel(2)->text(), QString::fromUtf8("Загрузка…"));
        EXPECT_TRUE(Button("ksoBalloonButton1")->isEnabled());
        EXPECT_TRUE(Button("ksoBalloonButton2")->isEnabled());
        EXPECT_TRUE(List()->isEnabled());
        EXPECT_TRUE(MenuItem("mProperty")->isEnabled());
    }

    // Runs onPaint as widget paints, every time.
    static void WhenPainted(QWidget* widget, std::function<void()> onPaint) { new PaintRecorder(widget, std::move(onPaint)); }

    void RunEventLoopFor(int milliseconds) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

private:
    class PaintRecorder : public QObject {
    public:
        PaintRecorder(QWidget* widget, std::function<void()> onPaint) : QObject(widget), onPaint_(std::move(onPaint)) {
            widget->installEventFilter(this);
        }
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) onPaint_();
            return false;
        }

    private:
        std::function<void()> onPaint_;
    };
};

TEST_F(Startup, MissingSettingsEndWithTheMessageAndLeaveStartAndStopLines) {
    Start();
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Не найден файл настроек «" + Cp1251ToUtf8(dir.ProgramDir()) +
                                                  "system.ini». Программа будет закрыта. Восстановите этот файл (он "
                                                  "входит в установку программы) и запустите программу снова."));
    EXPECT_FALSE(fmMain->isVisible());
    EXPECT_THAT(Log(), ::testing::EndsWith("\r\n \r\n20.12.2026 10:15:02 - старт программы\r\n"
                                           "20.12.2026 10:15:02 - завершение работы программы\r\n"));
}

TEST_F(Startup, BannerOnFirstStartOnly) {
    WriteSettings("", "bank.txt");
    Start();
    fmMain->close();
    Start();
    const std::string banner = std::string(47, '#') + "\r\n#  Лог-файл программы Kestrin-Export (v 1.0)  #\r\n";
    EXPECT_EQ(Log().find(banner), 0u);
    EXPECT_EQ(Log().find(banner, 1), std::string::npos);
    EXPECT_EQ(Log().find(" - старт программы", Log().find(" - старт программы") + 1) != std::string::npos, true);
}

TEST_F(Startup, BlankExportFileBecomesTheDefaultAndIsSaved) {
    for (const char* blank : {"", "   ", " \t "}) {
        SCOPED_TRACE(std::string("[") + blank + "]");
        WriteExchangeFile(ExchangeFileWith(FourOrders()));
        WriteSettings(ExchangePath(), blank);
        Start();
        EXPECT_EQ(fmMain->Settings().ExportFile, BankPath());
        EXPECT_EQ(ReadBytes(dir.Path() / "system.ini"),
                  "[Main]\r\nImportFile=" + ExchangePath() + "\r\nExportFile=" + BankPath() + "\r\nLogSize=500\r\n");
        fmMain->close();
    }
}

TEST_F(Startup, EmptyImportFileAsksThroughTheSettingsDialog) {
    WriteSettings("");
    Start();
    EXPECT_THAT(seams.MessagesUtf8(), ElementsAre("Не указан файл обмена с 1С. Выберите его в окне настроек (Сервис > "
                                                  "Настройки), в поле «Файл импорта платежных поручений из программы 1С», и нажмите OK."));
    EXPECT_THAT(seams.dialogsShown, ElementsAre(QStringLiteral("fmProperty")));
    // Cancelled: nothing is loaded, the default export path is still saved.
    EXPECT_EQ(fmMain->Settings().ExportFile, BankPath());
    EXPECT_THAT(ReadBytes(dir.Path() / "system.ini"), HasSubstr("ExportFile=" + BankPath()));
    EXPECT_TRUE(fmMain->isMaximized());
}

TEST_F(Startup, AnImportFileChosenInTheDialogIsLoadedAtOnce) {
    WriteExchangeFile(ExchangeFileWith(FourOrders()));
    WriteSettings("");
    seams.dialogSteps.push_back([this](QDialog& dialog) {
        SetDialogFileField(dialog, "feImportFile", ExchangePath());
        ClickDialogButton(dialog, "bOK");
        return int(QDialog::Accepted);
    });
    Start();
    EXPECT_TRUE(seams.errors.empty()) << seams.errors.front();
    EXPECT_EQ(List()->count(), 4);
    EXPECT_EQ(ReadBytes(dir.Path() / "system.ini"),
              "[Main]\r\nImportFile=" + ExchangePath() + "\r\nExportFile=" + BankPath() + "\r\nLogSize=500\r\n");
    EXPECT_THAT(Log(), HasSubstr(" - изменены настройки программы\r\n20.12.2026 10:15:02 - загружено 4 платежных документа"));
}

TEST_F(Startup, ActivationRunsOnceAndShowsTheLogSize) {
    WriteSettings("", "bank.txt", 0);
    Start();
    EXPECT_TRUE(fmMain->isMaximized());
    const auto size = std::filesystem::file_size(dir.Path() / "log" / "log.txt");
    EXPECT_EQ(StatusPanel(1)->text().toStdString(), "  Размер log-файла " + Cp1251ToUtf8(Counted(size, nouns::kByte)));
    EXPECT_EQ(StatusPanel(2)->text().toStdString(), "  Рекомендуется заархивировать log-файл!");
    seams.messages.clear();
    dir.Write("system.ini", "");
    fmMain->FormActivate();  // a second activation would now ask again
    fmMain->hide();
    fmMain->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(Startup, MissingLogFolderShowsTheErrorAndStartUpGoesOn) {
    std::filesystem::remove_all(dir.Path() / "log");
    WriteSettings("", "bank.txt");
    Start();
    const std::string error = "Не удалось записать строку в log-файл «" + Cp1251ToUtf8(dir.ProgramDir()) + "log" +
                              kPathSeparator + "log.txt»: нет папки, в которой он должен быть (Invalid filename). "
                              "Создайте папку log в папке программы и перезапустите программу.";
    EXPECT_THAT(seams.ErrorsUtf8(), ElementsAre(error));
    EXPECT_TRUE(fmMain->isMaximized());
    fmMain->close();  // the stop line cannot be written either: shown, and the window closes
    EXPECT_THAT(seams.ErrorsUtf8(), ElementsAre(error, error));
    EXPECT_FALSE(fmMain->isVisible());
}

TEST_F(Startup, ErrorInTheActivationReachesTheErrorBoxAndStopsIt) {
    WriteSettings("", "");
    std::filesystem::permissions(dir.Path() / "system.ini", std::filesystem::perms::owner_read);
    Start();
    EXPECT_THAT(seams.ErrorsUtf8(),
                ElementsAre("Не удалось сохранить настройки в файл «" + dir.ProgramDir() +
                            "system.ini»: файл только для чтения или нет прав на запись в него (File access denied). "
                            "Снимите с файла отметку «только чтение» и сохраните настройки снова (Сервис > Настройки)."));
    EXPECT_FALSE(fmMain->isMaximized());
    // The activation stopped; the log's size follows the lines written all the same.
    EXPECT_EQ(StatusPanel(1)->text().toStdString(),
              "  Размер log-файла " + Cp1251ToUtf8(CountText(static_cast<long long>(
                                          std::filesystem::file_size(dir.Path() / "log" / "log.txt")))) +
                  " байт");
}

TEST_F(Startup, TheLoadWaitsUntilTheWindowHasBeenPainted) {
    WriteExchangeFile(ExchangeFileWith(FourOrders()));
    WriteSettings(ExchangePath());
    CreateWindows();
    fmMain->setUpdatesEnabled(false);  // as a window that is not on screen yet: nothing is painted
    fmMain->show();
    RunEventLoopFor(300);
    EXPECT_EQ(List()->count(), 0);
    EXPECT_THAT(Log(), ::testing::Not(HasSubstr(" - загружен")));
    EXPECT_EQ(StatusPanel(2)->text().toStdString(), "Загрузка…");
    EXPECT_FALSE(Button("ksoBalloonButton2")->isEnabled());
    EXPECT_FALSE(ActivationEnded());

    fmMain->setUpdatesEnabled(true);
    WaitForActivation();
    EXPECT_EQ(List()->count(), 4);
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_THAT(Log(), HasSubstr(" - загружено 4 платежных документа"));
    EXPECT_TRUE(fmMain->isMaximized());
    ExpectIdle();
}

TEST_F(Startup, WhileTheFileLoadsTheStatusBarSaysSoAndTheCommandsWait) {
    WriteExchangeFile(ExchangeFileWith(FourOrders()));
    WriteSettings(ExchangePath());
    CreateWindows();
    DuringTheLoad during;
    WatchTheLoad(during);
    fmMain->show();
    WaitForActivation();
    ASSERT_TRUE(during.seen);
    EXPECT_TRUE(during.loadingPainted) << "the load began before the window showed that it loads";
    EXPECT_EQ(during.status.toStdString(), "Загрузка…");
    EXPECT_TRUE(during.waitCursor);
    EXPECT_FALSE(during.refreshEnabled);
    EXPECT_FALSE(during.listEnabled);
    ExpectIdle();
}

TEST_F(Startup, TheRefreshSaysItLoadsAndGivesTheStatusBarBack) {
    WriteExchangeFile(ExchangeFileWith(FourOrders()));
    WriteSettings(ExchangePath(), "", 0);  // the log is over its size: the advice is shown
    Start();
    const QString advice = StatusPanel(2)->text();
    ASSERT_FALSE(advice.isEmpty());
    DuringTheLoad during;
    WatchTheLoad(during);
    Choose("N20");
    ASSERT_TRUE(during.seen);
    EXPECT_EQ(during.status.toStdString(), "Загрузка…");
    EXPECT_TRUE(during.loadingPainted);
    EXPECT_TRUE(during.waitCursor);
    EXPECT_EQ(StatusPanel(2)->text(), advice);
    ExpectIdle();
}

// The file as the program found it when it started, loaded ahead on its own
// thread: the first load takes it when the file is still that, and loads the
// file again when it has been written since.
TEST_F(Startup, TheFirstLoadShowsTheFileAsItIsWhateverWasLoadedAhead) {
    const CalendarDate today{seams.now.year, seams.now.month, seams.now.day};
    WriteSettings(ExchangePath());
    for (const bool writtenSince : {false, true}) {
        WriteExchangeFile(ExchangeFileWith({{"ООО Заранее", "1.00", "1", "05.02.2026"}}));
        LoadAhead ahead(ExchangePath(), today);
        ahead.Wait();
        if (writtenSince) WriteExchangeFile(ExchangeFileWith(FourOrders()));
        CreateWindows();
        fmMain->UseLoadAhead(std::move(ahead));
        fmMain->show();
        WaitForActivation();
        ASSERT_EQ(List()->count(), writtenSince ? 4 : 1) << writtenSince;
        EXPECT_EQ(EntryText(0), writtenSince ? FourOrders()[0].payee : "ООО Заранее");
        EXPECT_THAT(Log(), HasSubstr(writtenSince ? " - загружено 4 платежных документа"
                                                  : " - загружен 1 платежный документ"));
        ExpectIdle();
    }
}

// A small file loaded ahead has nothing to wait for: the window's first
// paint shows its documents rather than that it loads.
TEST_F(Startup, ASmallFileLoadedAheadIsInTheWindowsFirstPaint) {
    WriteExchangeFile(ExchangeFileWith(FourOrders()));
    WriteSettings(ExchangePath());
    LoadAhead ahead(ExchangePath(), CalendarDate{seams.now.year, seams.now.month, seams.now.day});
    ahead.Wait();
    CreateWindows();
    fmMain->UseLoadAhead(std::move(ahead));
    int entriesAtFirstPaint = -1;
    QString statusAtFirstPaint;
    QLabel* panel = StatusPanel(2);
    WhenPainted(panel, [&] {
        if (entriesAtFirstPaint >= 0) return;
        entriesAtFirstPaint = List()->count();
        statusAtFirstPaint = panel->text();
    });
    fmMain->show();
    WaitForActivation();
    EXPECT_EQ(entriesAtFirstPaint, 4);
    EXPECT_NE(statusAtFirstPaint, QString::fromUtf8("Загрузка…"));
    EXPECT_THAT(Log(), HasSubstr(" - загружено 4 платежных документа"));
    ExpectIdle();
}

TEST_F(Startup, AFailedLoadAtStartLeavesTheWindowUsable) {
    WriteSettings(ExchangePath());  // the exchange file is missing
    Start();
    EXPECT_THAT(seams.ErrorsUtf8(),
                ElementsAre("Не удалось открыть файл обмена с 1С «" + ExchangePath() + "»: файла нет (Cannot open file " +
                            ExchangePath() + "). Выгрузите платежные поручения из 1С или исправьте путь (Сервис > "
                            "Настройки) и нажмите «Обновить»."));
    EXPECT_FALSE(fmMain->isMaximized());  // the rest of the activation does not run
    ExpectIdle();
}

}  // namespace
