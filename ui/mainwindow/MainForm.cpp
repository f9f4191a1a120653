#include "ui/mainwindow/MainForm.h"

#include "core/base/Cp1251.h"
#include "core/base/FailureTexts.h"
#include "core/base/FileSystem.h"
#include "core/base/ProgramFiles.h"
#include "core/base/Trim.h"
#include "core/logging/LogFile.h"
#include "core/logging/LogStatus.h"
#include "core/sentorders/SentJournal.h"
#include "ui/base/AfterNextPaint.h"
#include "ui/base/GuardedHandler.h"
#include "ui/base/ImageList.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"
#include "ui/mainwindow/MainFormWork.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// How long the load at start-up waits for the window's first paint: a window
// that is not on screen (minimised by the desktop, say) is never painted.
constexpr int kFirstPaintWaitMilliseconds = 1000;

}  // namespace

TfmMain::TfmMain(const std::string& executablePath, QWidget* parent)
    : QMainWindow(parent),
      programDir_(DirectoryWithSeparator(executablePath)),
      sentOrders_(SentJournalPath(programDir_)) {
    setObjectName(QStringLiteral("fmMain"));
    BuildWindow();
    FormCreate(executablePath);
}

TfmMain::~TfmMain() = default;

void TfmMain::AttachWindows(TfmProperty* property, TAboutBox* about, TfmLog* log) {
    fmProperty_ = property;
    AboutBox_ = about;
    fmLog_ = log;
}

void TfmMain::BuildWindow() {
    setWindowTitle(QString::fromUtf8(" Экспорт платежных поручений в систему Банк-клиент АКБ \"Талва\" (версия 1.0)"));
    setWindowIcon(ProgramIcon());
    resize(779, 544);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);  // flat tab buttons
    PageControl1->setIconSize(QSize(16, 16));
    Tab1 = BuildHelpTab();
    Tab1->setObjectName(QStringLiteral("Tab1"));
    Tab2 = BuildDocumentPanel();
    Tab2->setObjectName(QStringLiteral("Tab2"));
    PageControl1->addTab(Tab1, ImageListIcon(9), QString::fromUtf8("Справочная система"));
    PageControl1->addTab(Tab2, ImageListIcon(7), QString::fromUtf8("Экспорт платежных поручений"));
    // The window opens on the documents, as the activation turns it to them:
    // the help page is laid out only when it is first shown.
    PageControl1->setCurrentWidget(Tab2);

    BuildBannerStrip();

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(PageControl1, 1);
    column->addWidget(Panel16);
    setCentralWidget(central);

    BuildMenu();
    BuildStatusBar();

    Timer1 = StartTimer(1000, &TfmMain::Timer1Timer);
}

std::unique_ptr<ProgramTimer> TfmMain::StartTimer(int intervalMilliseconds, void (TfmMain::*tick)()) {
    return AppSeams().startTimer(this, intervalMilliseconds, Guarded(this, tick));
}

namespace {

// The clock's text from the date and the time, each already formatted.
std::string ClockText(const std::string& date, const std::string& time) {
    return Win1251(" Дата: ") + date + Win1251("  Время: ") + time;
}

// The width a status panel needs to show text whole.
int WidthShowing(QLabel* panel, const QString& text) {
    const QString kept = panel->text();
    panel->setText(text);
    const int width = panel->sizeHint().width();
    panel->setText(kept);
    return width;
}

}  // namespace

void TfmMain::BuildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        StatusPanels[i] = new QLabel(bar);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanels[i]->setFrameShape(QFrame::Panel);
        StatusPanels[i]->setFrameShadow(QFrame::Sunken);
    }
    // The clock and the log size keep one width whatever they show, wide enough
    // for their longest text, so that the panels after them never move and the
    // window cannot be made so narrow that they are cut.
    const Seams& seams = AppSeams();
    const LocalDateTime lateInTheYear{2026, 12, 28, 23, 58, 58, 0};
    const std::string widestClock =
        ClockText(seams.formats->ShortDate(lateInTheYear), seams.formats->LongTime(lateInTheYear));
    const int widths[2] = {WidthShowing(StatusPanels[0], FromCp1251(widestClock)),
                           WidthShowing(StatusPanels[1], FromCp1251(LogSizeText(9999999992ULL)))};  // "… байта"
    for (int i = 0; i < 2; ++i) {
        StatusPanels[i]->setFixedWidth(std::max(180, widths[i]));
        bar->addWidget(StatusPanels[i]);
    }
    bar->addWidget(StatusPanels[2], 1);  // the last panel reaches the bar's right edge
    // The window gives its status bar the bar's minimum height: the designed 19
    // pixels, or more where the panels' font needs more (descenders included).
    bar->setMinimumHeight(std::max(19, bar->sizeHint().height()));
    setStatusBar(bar);
}

std::string TfmMain::LogPath() const { return LogFilePath(programDir_); }

std::string TfmMain::TimeStamp() const { return FormatTimeStamp(AppSeams().now(), *AppSeams().formats); }

// ---------------------------------------------------------------- start and end

void TfmMain::FormCreate(const std::string& executablePath) {
    programDir_ = DirectoryWithSeparator(executablePath);
    // The window is still being made, so no event handler is around to show a
    // failure: show it here, and start-up goes on without the first help page.
    try {
        TellingFileFailures(ProgramFile::Log, FileUse::Writing, LogPath(),
                            [&] { StartLog(LogPath(), TimeStamp() + Win1251(" - старт программы")); });
    } catch (const std::exception& error) {
        ShowException(error);
        return;
    }
    NavigateHelpPage(0);
}

void TfmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (activationQueued_) return;
    activationQueued_ = true;
    // Activation runs once the window is on screen, from the event loop, so that
    // it may close the window; its errors are shown as a command's are.
    QTimer::singleShot(0, this, Guarded(this, &TfmMain::FormActivate));
}

void TfmMain::FormActivate() {
    if (activated_) return;
    activated_ = true;
    ActivationStep step(*this);
    PageControl1->setCurrentWidget(Tab2);
    const std::string settingsFile = programDir_ + kSettingsFileName;
    if (!TellingFileFailures(ProgramFile::Settings, FileUse::Reading, settingsFile,
                             [&] { return LoadSettings(programDir_, kSettingsFileName, settings_); })) {
        ShowMessage(Win1251("Не найден файл настроек «") + settingsFile +
                    Win1251("». Программа будет закрыта. Восстановите этот файл (он входит в установку программы) и "
                            "запустите программу снова."));
        close();
        return;
    }
    EnsureImportFile();
    if (TrimControls(settings_.ExportFile).empty()) {
        settings_.ExportFile = DefaultExportFilePath(programDir_);
        TellingFileFailures(ProgramFile::Settings, FileUse::Writing, settingsFile,
                            [&] { SaveSettings(programDir_, kSettingsFileName, settings_); });
    }
    if (settings_.ImportFile.empty()) {
        FinishActivation();
        return;
    }
    // A file of many documents holds the window while it loads: the user is
    // to see the window, painted and saying what it does, not a black square.
    // So the load waits until the window has been painted once.
    BeginWork(Win1251("Загрузка…"));
    step.HandOn();
    AfterNextPaint(StatusPanels[2], Guarded(this, &TfmMain::LoadAfterFirstPaint), kFirstPaintWaitMilliseconds);
}

void TfmMain::LoadAfterFirstPaint() {
    ActivationStep step(*this);
    {
        const WorkScope loading = WorkScope::Ending(*this);
        if (!isVisible()) return;  // closed before it was ever painted: the activation goes no further
        LoadDocumentZero();
    }
    AfterLoad();
    FinishActivation();
}

void TfmMain::FinishActivation() {
    LoadBanners();
    showMaximized();
    UpdateLogStatus();
}

void TfmMain::EndActivation() {
    if (activationEnded_) return;
    activationEnded_ = true;
    emit activationEnded();
}

void TfmMain::closeEvent(QCloseEvent* event) {
    // An export run is not broken off: its result is told first, then the window closes.
    if (exportRun_) {
        closeAfterRun_ = true;
        ShowWorkText(ExportStatusText());
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TfmMain::FormClose() {
    // The program ends even when the stop line cannot be written.
    try {
        AppendToLog(TimeStamp() + Win1251(" - завершение работы программы"));
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

void TfmMain::N4Click() { close(); }

// ---------------------------------------------------------------- status bar

void TfmMain::AppendToLog(const std::string& line) {
    TellingFileFailures(ProgramFile::Log, FileUse::Writing, LogPath(), [&] { WriteLogLine(LogPath(), line); });
}

void TfmMain::UpdateLogStatus() {
    const LogStatusTexts texts = TellingFileFailures(ProgramFile::Log, FileUse::Reading, LogPath(),
                                                     [&] { return ReadLogStatus(LogPath(), settings_.LogSize); });
    if (texts.size) StatusPanels[1]->setText(FromCp1251(*texts.size));
    StatusPanels[2]->setText(FromCp1251(texts.advice));
}

void TfmMain::Timer1Timer() {
    const Seams& seams = AppSeams();
    // Date and time are each read from the clock as they are formatted.
    const std::string date = seams.formats->ShortDate(seams.now());
    const std::string time = seams.formats->LongTime(seams.now());
    StatusPanels[0]->setText(FromCp1251(ClockText(date, time)));
}
