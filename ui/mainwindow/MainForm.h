#pragma once
// The main window: the program's one non-modal window and the home of every
// command. The state it works on lives in the core (the settings, the loaded
// exchange file with its current document); the window shows it and runs the
// commands on it. Its controls are private: tests find them by objectName.
#include "core/checks/CheckTexts.h"
#include "core/checks/DocumentChecks.h"
#include "core/checks/LoadAhead.h"
#include "core/exchange/DocumentSelection.h"
#include "core/exchange/LoadedFile.h"
#include "core/sentorders/SentOrdersLookup.h"
#include "core/settings/Settings.h"
#include "ui/base/ProgramTimer.h"

#include <QIcon>
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ExportJob;
class QAction;
class QLabel;
class PayeeListBox;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableWidget;
class TfmProperty;
class TAboutBox;
class TfmLog;
class HelpBrowser;
class ClickableLabel;
class FittingTabBar;
class ScrollingText;

class TfmMain : public QMainWindow {
    Q_OBJECT

public:
    // executablePath is the program's full path; its folder is ProgramDir.
    explicit TfmMain(const std::string& executablePath, QWidget* parent = nullptr);
    ~TfmMain() override;

    // The other windows, created after this one.
    void AttachWindows(TfmProperty* property, TAboutBox* about, TfmLog* log);
    // The exchange file begun loading as the program started: the first load
    // takes it where it is still the file as it is now (LoadAhead.h).
    void UseLoadAhead(LoadAhead ahead) { loadAhead_ = std::move(ahead); }

    // ---- Program state ----
    const std::string& ProgramDir() const { return programDir_; }
    const TSettings& Settings() const { return settings_; }
    int DocCount() const { return file_->DocCount(); }
    int DocIndex() const { return file_->DocIndex; }
    const TPaymentOrder& CurrentOrder() const { return file_->CurrentOrder(); }
    int LeftBannerNo() const { return leftBannerNo_; }
    int RightBannerNo() const { return rightBannerNo_; }

    // The first activation; runs once, however often it is called.
    void FormActivate();
    // The activation has run to its end, or stopped at a failure or a close.
    bool ActivationEnded() const { return activationEnded_; }

signals:
    // Emitted once, when the activation ends (ActivationEnded() becomes true).
    void activationEnded();

public:

    // ---- Operations other windows and commands use ----
    void LoadImportFile();
    void ParseDocument();
    void FillGrid();
    void UpdateLogStatus();
    void ShowHelpTopic(int n);
    void NavigateHelpPage(int n);
    void OpenSite();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- Start and end ----
    void FormCreate(const std::string& executablePath);
    void FormClose();
    // Step 5 of the activation (the load) once the window is painted, then the rest.
    void LoadAfterFirstPaint();
    // Steps 6 to 8 of the activation: the banners, maximised, the log status.
    void FinishActivation();
    void EndActivation();
    // Ends the activation when the step it guards is left, however that
    // happens, unless the step has handed the rest on.
    class ActivationStep;

    // ---- Work that holds the loaded file (a load, an export run) ----
    // The wait cursor, what is being done in the last status panel, and the
    // commands that would change the loaded file (the exports, the register, the refresh,
    // the settings, archiving the log, the payee list) disabled. Work may
    // nest; the window is itself again when the outermost ends. An empty
    // what leaves the status bar as it is.
    void BeginWork(const std::string& what);
    void ShowWorkText(const std::string& what);
    void EndWork();
    void EnableFileCommands(bool enabled);
    // BeginWork for the length of a scope, or the end of work begun earlier.
    class WorkScope;

    // ---- Commands: menu items, buttons, the list and the timers ----
    void ksoBalloonButton1Click();  // export all
    void ksoBalloonButton2Click();  // refresh
    void ksoBalloonButton3Click();  // export selected
    void PaymentRegisterClick();    // the register of the selected documents, or of all (MainFormRegister.cpp)
    void ListBox2Click();
    void NextDocumentWithProblemsClick();  // the next document the checks found fault with
    void SelectAllDocumentsClick();
    void N4Click();                 // exit
    void mPropertyClick();          // settings
    void N10Click();                // show the bank file
    void log1Click();               // show the log
    void log2Click();               // archive the log
    void mAboutClick();
    void Timer1Timer();             // the clock
    void PageControl2Change();
    void WebNavigateComplete2(const QString& url);
    void mHelpClick();
    void N12Click();
    void N13Click();
    void N14Click();
    void N15Click();
    void log3Click();
    void Timer2Timer();
    void Timer3Timer();
    void Label15Click();
    void Label16Click();
    void N3Click();
    void Soft1Click();
    void N6Click();

    // ---- Exchange file and export ----
    void ExportDocuments(bool selectedOnly);
    // The run on a worker thread (the window keeps painting, its clock
    // running), the progress in the status bar meanwhile, and on the window's
    // thread again what follows the run: its message, the former document.
    // startNotes: the log's lines after the start line (what was asked and answered before the run).
    void StartExportRun(std::optional<DocumentSelection> selection, const std::vector<std::string>& startNotes);
    void ShowExportProgress();
    // The status bar's text while a run goes: how far it has got, and that the
    // program closes when it ends where the window has been closed meanwhile.
    std::string ExportStatusText() const;
    void FinishExportRun(ExportJob& job);
    // Shows the settings dialog (its import field active where asked) and
    // applies what the user confirmed: saved, logged, the log status refreshed.
    void EditSettings(bool importFieldActive);
    void ApplySettings(const TSettings& edited);
    // Asks for an exchange file when none is set; false when there is still none.
    bool EnsureImportFile();
    // Load, document 0, list entry 0 current, and what the load found told
    // (the refresh without its question).
    void ReloadImportFile();
    // The load and document 0 parsed and shown.
    void LoadDocumentZero();
    // What the load found wrong with the file, told once document 0 is on screen.
    void TellLoadFindings();
    // Once a load's work is over: list entry 0 current, and what the load found told.
    void AfterLoad();
    // Before an export run (or a register): the documents on screen are those
    // of the file the settings name, as it is now. Export all loads it (again)
    // where they are not; export selected refuses, since the selection was
    // made on the old contents, and tells the user to refresh, select again
    // and then retry (1251: what to do again). False when the run must not go on.
    bool EnsureCurrentFile(bool selectedOnly, const std::string& retry);
    // Refuses a damaged file, before anything is asked; true when it did.
    bool RefusesDamagedFile(const std::function<bool(int)>& exported);
    // Asks one question with everything the user should know of the documents
    // to be exported (sent before, what the load found, dates gone stale,
    // errors, payments to the budget), where there is anything: "Да" and "Нет",
    // or "Только новые", "Все" and "Отмена" where some were sent before, and
    // "Только новые" narrows selection (narrowed: it is the run's) to the
    // others. False when the run must not go on. notes gets the log's notes
    // of what was asked and answered.
    bool AskBeforeExport(const std::function<bool(int)>& exported, DocumentSelection& selection, bool& narrowed,
                         std::vector<std::string>& notes);
    // Makes entry k of the payee list the current one, with the focus (its
    // document is the one on screen already); the selection stays as it is.
    void MakeEntryCurrent(int k);

    // ---- The requisite checks (MainFormChecks.cpp) ----
    // The day of the checks, from the clock.
    CalendarDate Today() const;
    // The payee list with its marks, the summary line and the totals, for the checks of the file loaded.
    void ShowCheckMarks();
    // What entry k of the payee list shows of its document's checks in role (its mark, the problems in words).
    QVariant CheckMark(int k, int role) const;
    // "Проверка: …" for the checks made and the documents sent before.
    void ShowCheckSummary();
    // The totals of the list and of its selection.
    void ShowTotals();
    // Where the day is no longer the one the dates were judged against (the
    // program was left open past midnight), judges them against today and
    // shows the marks, the summary and the grid's marks anew.
    void JudgeDatesOnToday();
    // Colours the rows of the details grid that the current document's problems concern, with their reasons.
    void MarkGridRows();
    // Lists the current document's problems under the grid, one a line; hides the list when there are none.
    void ShowProblemsList();
    // ---- Orders sent before (MainFormSentOrders.cpp) ----
    // Looks the documents of the loaded file up again when the journal has been written since it was read.
    void FindSentDocumentsIfJournalChanged();
    // The payee list's marks and the summary again, for what the journal says now.
    void ShowSentMarks();
    // Tells a journal that could not be read, or had damaged lines, once for each state of the file.
    void TellJournalProblem();
    // The list entry's mark for the problems found and whether it was sent before.
    QIcon MarkIcon(bool errors, bool warnings, bool sent) const;

    void ShowHeaderValues();
    void ShowLayoutAndPayees();
    void SetHeaderValue(int label, const std::string& value);
    void ShowFileInViewer(const std::string& caption, const std::string& path);
    // The time stamp that begins every log line, from the clock and formats in force.
    std::string TimeStamp() const;
    // Appends a line to the log; a failure is told as the log's (FailureTexts.h).
    void AppendToLog(const std::string& line);
    std::string LogPath() const;

    // ---- Building the window ----
    void BuildWindow();
    // A timer of this window whose tick runs guarded, as every handler does.
    std::unique_ptr<ProgramTimer> StartTimer(int intervalMilliseconds, void (TfmMain::*tick)());
    void BuildMenu();
    void BuildStatusBar();
    QWidget* BuildDocumentPanel();
    QWidget* BuildHeaderPanel();
    QWidget* BuildButtonPanel();
    QWidget* BuildCheckSummary();
    void BuildGrid();
    QLabel* BuildProblemsList();
    QWidget* BuildHelpTab();
    void SelectTopicTab(int n);
    void BuildBannerStrip();
    void BuildHelpColumn();
    void LoadBanners();
    void RotateBanner(int& own, int other, QLabel* image);

    // ---- State ----
    std::string programDir_;
    TSettings settings_;
    // Shared with an export run while it goes; nothing changes it meanwhile.
    std::shared_ptr<LoadedFile> file_ = std::make_shared<LoadedFile>();
    DocumentChecks checks_;  // of the documents of file_, made as it loaded
    LoadAhead loadAhead_;    // until the first load has taken it or dropped it
    AmountTotal fileTotal_;  // what all of its documents come to
    // The payee list's text of each set of problems found with the run that sent the document before (-1: none).
    mutable std::map<std::pair<RuleSet, int>, QString> markTexts_;
    QIcon errorMark_, warningMark_, sentMark_;  // the payee list's marks, made once
    mutable std::map<int, QIcon> sentWithCheckMarks_;  // a check mark beside the sent one, made when first drawn
    SentOrdersLookup sentOrders_;      // the documents of file_ the journal holds
    std::shared_ptr<ExportJob> exportRun_;  // the run going on, if any
    std::unique_ptr<ProgramTimer> progressTimer_;
    int progressTicks_ = 0;
    bool closeAfterRun_ = false;  // the window was closed during a run: it closes when the run has ended
    int leftBannerNo_ = 0;
    int rightBannerNo_ = 0;

    TfmProperty* fmProperty_ = nullptr;
    TAboutBox* AboutBox_ = nullptr;
    TfmLog* fmLog_ = nullptr;
    bool settingCurrentEntry_ = false;
    bool selectingTopicTab_ = false;
    bool activationQueued_ = false;
    bool activated_ = false;
    bool activationEnded_ = false;
    int workDepth_ = 0;
    QString textBeforeWork_;  // of the last status panel, shown again when the work ends

    // ---- Controls (objectNames as the member names) ----
    QTabWidget* PageControl1 = nullptr;
    QWidget* Tab1 = nullptr;  // help
    QWidget* Tab2 = nullptr;  // export
    QLabel* StatusPanels[3] = {nullptr, nullptr, nullptr};
    QSplitter* Splitter1 = nullptr;
    QLabel* HeaderLabels[12] = {};  // Label1 … Label11 at their numbers; [0] unused
    QLabel* OtherKindsLabel = nullptr;  // documents of kinds other than payment orders, with their counts
    QPushButton* ksoBalloonButton1 = nullptr;
    QPushButton* ksoBalloonButton2 = nullptr;
    QPushButton* ksoBalloonButton3 = nullptr;
    QPushButton* RegisterButton = nullptr;  // the register of payments
    QAction* N17 = nullptr;        // export all
    QAction* N18 = nullptr;        // export selected
    QAction* mPaymentRegister = nullptr;  // the register of payments
    QAction* N20 = nullptr;        // refresh
    QAction* NextDocumentWithProblems = nullptr;  // F8
    QAction* SelectAllDocuments = nullptr;  // Ctrl+A in the left column of the export tab
    QAction* mProperty = nullptr;  // settings
    QAction* log2 = nullptr;       // archive the log
    QLabel* CheckSummaryLabel = nullptr;  // "Проверка: …"
    QLabel* TotalsLabel = nullptr;        // "Всего: … · выделено: …"
    PayeeListBox* ListBox2 = nullptr;
    QTableWidget* sg = nullptr;
    QLabel* ProblemsList = nullptr;  // the current document's problems in words, under the grid; hidden when none
    QWidget* Panel16 = nullptr;  // the banner strip
    QWidget* Panel19 = nullptr;  // the left column of the help tab
    QWidget* Panel17 = nullptr;  // the help area
    FittingTabBar* PageControl2 = nullptr;
    HelpBrowser* Web = nullptr;
    std::unique_ptr<ProgramTimer> Timer1;  // the clock, every second
    std::unique_ptr<ProgramTimer> Timer2;  // the left maker's banner, every 20 seconds
    std::unique_ptr<ProgramTimer> Timer3;  // the right maker's banner, every 15 seconds
    ClickableLabel* Image2 = nullptr;
    ClickableLabel* Image3 = nullptr;
    ClickableLabel* Image4 = nullptr;
    ClickableLabel* Image5 = nullptr;
    ClickableLabel* Image6 = nullptr;
    QLabel* Image1 = nullptr;  // the emblem
    ClickableLabel* Label15 = nullptr;
    ClickableLabel* Label16 = nullptr;
    ScrollingText* SecretPanel1 = nullptr;
};
