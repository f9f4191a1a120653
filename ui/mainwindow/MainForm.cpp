#include "ui/mainwindow/MainForm.h"

#include "core/base/Cp1251.h"
#include "core/base/FileSystem.h"
#include "core/exchange/DocumentLayout.h"
#include "core/exporting/FileOnScreen.h"
#include "core/sentorders/SentJournal.h"
#include "ui/about/AboutForm.h"
#include "ui/base/AfterNextPaint.h"
#include "ui/base/GivingWayColumn.h"
#include "ui/base/GuardedHandler.h"
#include "ui/base/ImageList.h"
#include "ui/base/ScreenFit.h"
#include "ui/base/Seams.h"
#include "ui/mainwindow/BannerStrip.h"
#include "ui/mainwindow/BrokenOffRuns.h"
#include "ui/mainwindow/DocumentPanel.h"
#include "ui/mainwindow/ExportController.h"
#include "ui/mainwindow/HelpPanel.h"
#include "ui/mainwindow/HistoryCommand.h"
#include "ui/mainwindow/JournalReading.h"
#include "ui/mainwindow/MainStatusBar.h"
#include "ui/mainwindow/MakerLinks.h"
#include "ui/mainwindow/MenuBuilder.h"
#include "ui/mainwindow/PaymentRegisterCommand.h"
#include "ui/mainwindow/ProgramLog.h"
#include "ui/mainwindow/SettingsEditor.h"
#include "ui/mainwindow/Today.h"
#include "ui/mainwindow/WindowAtWork.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>
#include <utility>

namespace {

// How long the load at start-up waits for the window's first paint: a window
// that is not on screen (minimised by the desktop, say) is never painted.
constexpr int kFirstPaintWaitMilliseconds = 1000;
// A file loaded ahead of no more documents than this is shown in the window's
// first paint: it takes the window a few milliseconds.
constexpr int kShownInTheFirstPaint = 20000;

// A timer of the window whose tick runs guarded, as every handler does.
std::unique_ptr<ProgramTimer> StartTimer(TfmMain* window, int intervalMilliseconds, void (TfmMain::*tick)()) {
    return AppSeams().startTimer(window, intervalMilliseconds, Guarded(window, tick));
}

}  // namespace

TfmMain::TfmMain(const std::string& executablePath, QWidget* parent)
    : QMainWindow(parent),
      programDir_(DirectoryWithSeparator(executablePath)),
      documents_(SentJournalPath(programDir_)),
      activation_([this] { emit activationEnded(); }) {
    setObjectName(QStringLiteral("fmMain"));
    BuildWindow();
    FormCreate();
}

TfmMain::~TfmMain() {
    // The panels show the documents this window keeps: they go while the documents are still there.
    delete centralWidget();
}

void TfmMain::AttachWindows(TfmProperty* property, TAboutBox* about, TfmLog* log) {
    settingsEditor_->UseDialog(property);
    AboutBox_ = about;
    log_->UseViewer(log);
}

void TfmMain::UseLoadAhead(LoadAhead ahead) { documents_.UseLoadAhead(std::move(ahead)); }

// ---------------------------------------------------------------- the window and its parts

void TfmMain::BuildWindow() {
    setWindowTitle(QString::fromUtf8(" Экспорт платежных поручений в систему Банк-клиент АКБ \"Талва\" (версия 1.0)"));
    setWindowIcon(ProgramIcon());
    resize(779, 544);

    StatusBar1 = new MainStatusBar(this);
    log_ = std::make_unique<ProgramLog>(programDir_, settings_, StatusBar1);
    work_ = std::make_unique<WindowAtWork>(StatusBar1->LastPanel());
    settingsEditor_ = std::make_unique<SettingsEditor>(settings_, programDir_, *log_, [this] { ShowHelpTopic(3); });

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);  // flat tab buttons
    PageControl1->setIconSize(QSize(16, 16));
    helpPanel_ = new HelpPanel(programDir_);
    documentPanel_ = new DocumentPanel(documents_);
    PageControl1->addTab(helpPanel_, ImageListIcon(9), QString::fromUtf8("Справочная система"));
    PageControl1->addTab(documentPanel_, ImageListIcon(7), QString::fromUtf8("Экспорт платежных поручений"));
    // The window opens on the documents, as the activation turns it to them:
    // the help page is laid out only when it is first shown.
    PageControl1->setCurrentWidget(documentPanel_);
    BannerStrip* banners = helpPanel_->Banners();
    Timer2 = StartTimer(this, 20000, &TfmMain::Timer2Timer);
    Timer3 = StartTimer(this, 15000, &TfmMain::Timer3Timer);

    // On a short screen (125 % and 150 % make a screen shorter in Qt's
    // pixels) the banner strip gives way first, so that the tabs keep their room.
    auto* central = new QWidget(this);
    auto* column = new GivingWayColumn(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->AddWidget(PageControl1, GivingWayColumn::Way::KeepsRoom, 1);
    column->AddWidget(banners, GivingWayColumn::Way::Hides);
    setCentralWidget(central);

    connect(documentPanel_, &DocumentPanel::exportAllClicked, this, Guarded(this, &TfmMain::ksoBalloonButton1Click));
    connect(documentPanel_, &DocumentPanel::refreshClicked, this, Guarded(this, &TfmMain::ksoBalloonButton2Click));
    connect(documentPanel_, &DocumentPanel::exportSelectedClicked, this,
            Guarded(this, &TfmMain::ksoBalloonButton3Click));
    connect(documentPanel_, &DocumentPanel::registerClicked, this, Guarded(this, &TfmMain::PaymentRegisterClick));
    connect(documentPanel_, &DocumentPanel::entryChosen, this, Guarded(this, &TfmMain::ListBox2Click));
    connect(helpPanel_, &HelpPanel::topicTabChosen, this, Guarded(this, &TfmMain::PageControl2Change));
    connect(helpPanel_, &HelpPanel::navigationCompleted, this, Guarded(this, &TfmMain::WebNavigateComplete2));
    connect(helpPanel_, &HelpPanel::siteLinkClicked, this, Guarded(this, &TfmMain::Label15Click));
    connect(helpPanel_, &HelpPanel::mailLinkClicked, this, Guarded(this, &TfmMain::Label16Click));
    connect(banners, &BannerStrip::bannerClicked, this, Guarded(this, &TfmMain::OpenSite));

    journal_ = std::make_unique<JournalReading>(documents_, *work_, StatusBar1->LastPanel(),
                                                [this] { documentPanel_->ShowMarksAnew(); });
    brokenOffRuns_ = std::make_unique<BrokenOffRuns>(documents_.SentOrders().JournalPath(), *log_, *work_);

    // What an export and the register ask of this window.
    DocumentsWindow window;
    window.keepFileCurrent = [this](bool keepsSelection, const std::string& retry) {
        return EnsureCurrentFile(keepsSelection, retry);
    };
    window.whenSentKnown = [this](std::function<void()> then) { journal_->WhenCurrent(std::move(then)); };
    window.selection = [this] { return documentPanel_->Selection(); };
    window.showMarksAnew = [this] { documentPanel_->ShowMarksAnew(); };
    window.showDocument = [this](int k) {
        documents_.File().DocIndex = k;
        ParseDocument();
    };
    window.close = [this] { close(); };
    exportController_ = std::make_unique<ExportController>(documents_, settings_, *log_, *work_, window);
    registerCommand_ = std::make_unique<PaymentRegisterCommand>(documents_, *log_, *work_, window, this);
    historyCommand_ = std::make_unique<HistoryCommand>(documents_, *log_, window, this);

    BuildMenu();
    work_->AddCommands(documentPanel_->FileControls(), documentPanel_->FileActions());
    setStatusBar(StatusBar1);

    Timer1 = StartTimer(this, 1000, &TfmMain::Timer1Timer);
}

// The main menu: every item with its caption, icon and handler. Every menu
// and item has its accelerator (the letter after "&", none alike within one
// menu); a few items have the shortcut keys a user expects: F1 for the help,
// F5 to refresh, F8 for the next document with problems. None of them is a
// key that the payee list or the details grid uses. The items that would
// change the loaded file wait while the window works on it.
void TfmMain::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    MenuBuilder b(bar);
    const auto handler = [this](void (TfmMain::*member)()) { return Guarded(this, member); };

    QMenu* file = b.Menu("N1", "&Файл");
    b.Item(file, "N4", "&Выход", 1, handler(&TfmMain::N4Click));

    QMenu* exporting = b.Menu("N16", "&Экспорт");
    QAction* N17 = b.Item(exporting, "N17", "&Все документы", 6, handler(&TfmMain::ksoBalloonButton1Click));
    QAction* N18 = b.Item(exporting, "N18", "Вы&деленные документы", 6, handler(&TfmMain::ksoBalloonButton3Click));
    QAction* mPaymentRegister =
        b.Item(exporting, "mPaymentRegister", "&Реестр платежей…", 8, handler(&TfmMain::PaymentRegisterClick));
    b.Separator(exporting, "N19");
    QAction* N20 = b.Item(exporting, "N20", "&Обновить", 19, handler(&TfmMain::ksoBalloonButton2Click),
                          QKeySequence(Qt::Key_F5));
    QAction* NextDocumentWithProblems =
        b.Item(exporting, "NextDocumentWithProblems", "&Следующий документ с замечаниями", ErrorMarkIcon(),
               handler(&TfmMain::NextDocumentWithProblemsClick), QKeySequence(Qt::Key_F8));

    QMenu* service = b.Menu("N5", "&Сервис");
    QAction* mProperty = b.Item(service, "mProperty", "&Настройки", 2, handler(&TfmMain::mPropertyClick));
    b.Separator(service, "N2");
    b.Item(service, "N10", "&Показать данные для банка", 12, handler(&TfmMain::N10Click));
    QAction* mHistory = b.Item(service, "mHistory", "&История экспорта…", 17, handler(&TfmMain::mHistoryClick));
    b.Separator(service, "N9");
    b.Item(service, "log1", "Показать log-&файл", 12, handler(&TfmMain::log1Click));
    QAction* log2 = b.Item(service, "log2", "&Архивация log-файла", 18, handler(&TfmMain::log2Click));

    QMenu* help = b.Menu("N131", "&?");
    b.Item(help, "mHelp", "&Справочная система", 9, handler(&TfmMain::mHelpClick), QKeySequence(Qt::Key_F1));
    QMenu* topics = b.Submenu(help, "N11", "&Разделы справки", 3);
    b.Item(topics, "N12", "&Общие сведения о программе", 4, handler(&TfmMain::N12Click));
    b.Item(topics, "N13", "&Выгрузка платежных поручений из 1С", 4, handler(&TfmMain::N13Click));
    b.Item(topics, "N14", "&Загрузка платежных поручений в Банк-клиент", 4, handler(&TfmMain::N14Click));
    b.Item(topics, "N15", "&Настройка программы", 4, handler(&TfmMain::N15Click));
    b.Item(topics, "log3", "&Управление log-файлом", 4, handler(&TfmMain::log3Click));
    QMenu* internet = b.Submenu(help, "Internet1", "&Кестрин-Zize в Internet", 15);
    b.Item(internet, "N3", "&Сайт ООО \"Кестрин-Ортава\"", 15, handler(&TfmMain::N3Click));
    b.Item(internet, "Soft1", "&Программы Кестрин-Zize", 15, handler(&TfmMain::Soft1Click));
    b.Separator(internet, "N7");
    b.Item(internet, "N6", "&Техническая поддержка", 16, handler(&TfmMain::N6Click));
    b.Separator(help, "N8");
    b.Item(help, "mAbout", "&О программе...", 4, handler(&TfmMain::mAboutClick));

    work_->AddCommands({}, {N17, N18, mPaymentRegister, N20, NextDocumentWithProblems, mProperty, mHistory, log2});
}

// ---------------------------------------------------------------- start and end

void TfmMain::FormCreate() {
    // The window is still being made, so no event handler is around to show a
    // failure: show it here, and start-up goes on without the first help page.
    try {
        log_->Start(Win1251(" - старт программы"));
    } catch (const std::exception& error) {
        ShowException(error);
        return;
    }
    NavigateHelpPage(0);
}

void TfmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!activation_.Queue()) return;
    // Within the screen from the first moment, and so under the messages that
    // may come before the activation maximises it.
    FitToScreen(this);
    // Activation runs once the window is on screen, from the event loop, so that
    // it may close the window; its errors are shown as a command's are.
    QTimer::singleShot(0, this, Guarded(this, &TfmMain::FormActivate));
}

void TfmMain::FormActivate() {
    if (!activation_.Begin()) return;
    FirstActivation::Step step(activation_);
    PageControl1->setCurrentWidget(documentPanel_);
    // The runs broken off come first, so that whatever becomes of the rest of
    // the activation, nothing is exported before they have been answered.
    step.HandOn();
    brokenOffRuns_->AskAbout(Guarded(this, &TfmMain::ContinueActivation));
}

void TfmMain::ContinueActivation() {
    FirstActivation::Step step(activation_);
    if (!isVisible()) return;  // closed meanwhile: the activation goes no further
    if (!settingsEditor_->Load()) {
        close();
        return;
    }
    settingsEditor_->EnsureImportFile();
    settingsEditor_->EnsureExportFile();
    if (settings_.ImportFile.empty()) {
        FinishActivation();
        return;
    }
    // A file of many documents holds the window while it loads: the user is
    // to see the window, painted and saying what it does, not a black square.
    // So the load waits until the window has been painted once, unless the
    // file loaded ahead has few documents already, which the window shows at
    // once, in its first paint.
    work_->Begin(Win1251("Загрузка…"));
    step.HandOn();
    const int loadedAhead = documents_.DocumentsLoadedAhead();
    if (loadedAhead >= 0 && loadedAhead <= kShownInTheFirstPaint) {
        LoadAtStart();
        return;
    }
    AfterNextPaint(StatusBar1->LastPanel(), Guarded(this, &TfmMain::LoadAtStart), kFirstPaintWaitMilliseconds);
}

void TfmMain::LoadAtStart() {
    FirstActivation::Step step(activation_);
    {
        const WindowAtWork::Scope loading = WindowAtWork::Scope::Ending(*work_);
        if (!isVisible()) return;  // closed before it was ever painted: the activation goes no further
        LoadImportFile();
        documents_.File().DocIndex = 0;
        ParseDocument();
    }
    documentPanel_->AfterLoad();
    FinishActivation();
}

void TfmMain::FinishActivation() {
    helpPanel_->Banners()->LoadBanners();
    showMaximized();
    UpdateLogStatus();
}

void TfmMain::closeEvent(QCloseEvent* event) {
    // An export run is not broken off: its result is told first, then the window closes.
    if (exportController_->PutsOffClose()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TfmMain::FormClose() {
    // The program ends even when the stop line cannot be written.
    try {
        log_->Append(Win1251(" - завершение работы программы"));
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

// ---------------------------------------------------------------- the file on screen

void TfmMain::LoadImportFile() {
    // The list shows the file's summaries, which the load is about to replace.
    documentPanel_->ForgetFile();
    std::shared_ptr<SentOrdersLookup::Reading> lookUp;
    try {
        lookUp = documents_.LoadLookingUpLater(settings_.ImportFile, TodayOnTheClock());
    } catch (...) {
        // Nothing of the former file may be chosen, exported or shown any more.
        documentPanel_->ShowFile();
        FillGrid();
        throw;
    }
    // The documents are shown at once; those sent before are marked once the journal has been read.
    documentPanel_->ShowFile();
    journal_->Run(std::move(lookUp));
    log_->Append(LoadedLogLine(documents_.File().DocCount()));
}

void TfmMain::ParseDocument() {
    documents_.File().ParseDocument();
    FillGrid();
}

void TfmMain::FillGrid() { documentPanel_->ShowCurrentOrder(); }

void TfmMain::ReloadImportFile() {
    {
        const WindowAtWork::Scope loading(*work_, Win1251("Загрузка…"));
        LoadImportFile();
        documents_.File().DocIndex = 0;
        ParseDocument();
    }
    documentPanel_->AfterLoad();
    // The load's line has made the log longer: the advice follows its size.
    UpdateLogStatus();
}

bool TfmMain::EnsureCurrentFile(bool keepsSelection, const std::string& retry) {
    const FileOnScreenVerdict verdict = JudgeFileOnScreen(documents_.File(), settings_.ImportFile, keepsSelection, retry);
    switch (verdict.step) {
        case FileOnScreenVerdict::Step::GoOn: return true;
        case FileOnScreenVerdict::Step::Refuse: ShowFailure(verdict.refusal); return false;
        case FileOnScreenVerdict::Step::LoadFirst:
            if (!settingsEditor_->EnsureImportFile()) return false;
            break;
        case FileOnScreenVerdict::Step::LoadAgain:
            if (!verdict.logNote.empty()) log_->Append(verdict.logNote);
            break;
    }
    ReloadImportFile();
    return true;
}

void TfmMain::UpdateLogStatus() { log_->ShowStatus(); }

void TfmMain::ShowHelpTopic(int n) {
    PageControl1->setCurrentWidget(helpPanel_);
    helpPanel_->ShowTopic(n);
}

void TfmMain::NavigateHelpPage(int n) { helpPanel_->ShowPage(n); }

void TfmMain::OpenSite() { OpenMakerSite(); }

// ---------------------------------------------------------------- commands

void TfmMain::ksoBalloonButton1Click() { exportController_->Export(false); }
void TfmMain::ksoBalloonButton3Click() { exportController_->Export(true); }
void TfmMain::ksoBalloonButton2Click() {
    if (settingsEditor_->EnsureImportFile()) ReloadImportFile();
}
void TfmMain::PaymentRegisterClick() { registerCommand_->Make(); }
void TfmMain::ListBox2Click() { documentPanel_->ShowChosenEntry(); }
void TfmMain::NextDocumentWithProblemsClick() { documentPanel_->ShowNextWithProblems(); }

void TfmMain::N4Click() { close(); }
void TfmMain::mPropertyClick() {
    // Another exchange file takes effect at once: the documents on screen are the file's the settings name.
    if (settingsEditor_->Edit(false)) ReloadImportFile();
}
void TfmMain::N10Click() { log_->ShowBankFile(); }
void TfmMain::mHistoryClick() { historyCommand_->Open(); }
void TfmMain::log1Click() { log_->ShowLog(); }
void TfmMain::log2Click() { log_->Archive(); }
void TfmMain::mAboutClick() { AppSeams().execDialog(*AboutBox_); }
void TfmMain::Timer1Timer() { StatusBar1->ShowClock(); }

void TfmMain::PageControl2Change() { helpPanel_->ShowSelectedTopic(); }
void TfmMain::WebNavigateComplete2(const QString& url) { helpPanel_->FollowTopicLink(url); }
void TfmMain::mHelpClick() { ShowHelpTopic(0); }
void TfmMain::N12Click() { ShowHelpTopic(0); }
void TfmMain::N13Click() { ShowHelpTopic(1); }
void TfmMain::N14Click() { ShowHelpTopic(2); }
void TfmMain::N15Click() { ShowHelpTopic(3); }
void TfmMain::log3Click() { ShowHelpTopic(4); }

void TfmMain::Timer2Timer() { helpPanel_->Banners()->RotateLeft(); }
void TfmMain::Timer3Timer() { helpPanel_->Banners()->RotateRight(); }
void TfmMain::Label15Click() { OpenSite(); }
void TfmMain::Label16Click() { MailMakerInfo(); }
void TfmMain::N3Click() { OpenSite(); }
void TfmMain::Soft1Click() { OpenMakerPrograms(); }
void TfmMain::N6Click() { MailMakerSupport(); }
