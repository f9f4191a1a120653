#pragma once
// The main window: the program's one non-modal window and the home of every
// command. It is where the menu, the buttons and the timers meet the parts
// that own the work: the documents it shows (LoadedDocuments, in the core),
// the export tab (DocumentPanel), the help tab with the banner strip
// (HelpPanel), the journal of the orders sent read off the window's thread
// (JournalReading) and the runs broken off asked about at the start
// (BrokenOffRuns), an export (ExportController) and the register
// (PaymentRegisterCommand), the settings (SettingsEditor), the log
// (ProgramLog) and the status bar (MainStatusBar). Each handler is one call
// into a part. Its controls are the parts' and private: tests find them by
// objectName.
#include "core/checks/LoadAhead.h"
#include "core/exporting/LoadedDocuments.h"
#include "core/settings/Settings.h"
#include "ui/base/ProgramTimer.h"
#include "ui/mainwindow/FirstActivation.h"

#include <QMainWindow>
#include <memory>
#include <string>

class BrokenOffRuns;
class DocumentPanel;
class ExportController;
class HelpPanel;
class HistoryCommand;
class JournalReading;
class MainStatusBar;
class PaymentRegisterCommand;
class ProgramLog;
class QTabWidget;
class SettingsEditor;
class TAboutBox;
class TfmLog;
class TfmProperty;
class WindowAtWork;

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
    void UseLoadAhead(LoadAhead ahead);

    // ---- Program state ----
    const TSettings& Settings() const { return settings_; }
    int DocIndex() const { return documents_.File().DocIndex; }

    // The first activation; runs once, however often it is called.
    void FormActivate();

signals:
    // Emitted once, when the activation has run to its end, or stopped at a failure or a close.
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

private:
    // ---- Start and end ----
    void FormCreate();
    void FormClose();
    // Steps 2 to 5 of the activation, once the runs broken off have been asked about.
    void ContinueActivation();
    // Step 5 of the activation (the load), then the rest: once the window has
    // been painted, or at once where the file loaded ahead is small.
    void LoadAtStart();
    // Steps 6 to 8 of the activation: the banners, maximised, the log status.
    void FinishActivation();

    // ---- The file on screen ----
    // Load, document 0, list entry 0 current, and what the load found told.
    void ReloadImportFile();
    // Before a command on the documents: they are the file's as it is now,
    // loaded first or again where they may be (FileOnScreen.h).
    bool EnsureCurrentFile(bool keepsSelection, const std::string& retry);

    // ---- Commands: menu items, buttons, the list and the timers ----
    void ksoBalloonButton1Click();  // export all
    void ksoBalloonButton2Click();  // refresh
    void ksoBalloonButton3Click();  // export selected
    void PaymentRegisterClick();    // the register of the selected documents, or of all
    void ListBox2Click();
    void NextDocumentWithProblemsClick();  // the next document the checks found fault with
    void N4Click();                 // exit
    void mPropertyClick();          // settings
    void N10Click();                // show the bank file
    void mHistoryClick();           // the history of exports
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
    void Timer2Timer();             // the left maker's banner
    void Timer3Timer();             // the right maker's banner
    void Label15Click();            // the site's address
    void Label16Click();            // the mail address
    void N3Click();
    void Soft1Click();
    void N6Click();

    // ---- Building the window ----
    void BuildWindow();
    void BuildMenu();

    // ---- State and parts ----
    std::string programDir_;
    TSettings settings_;
    LoadedDocuments documents_;
    FirstActivation activation_;
    TAboutBox* AboutBox_ = nullptr;
    MainStatusBar* StatusBar1 = nullptr;
    std::unique_ptr<ProgramLog> log_;
    std::unique_ptr<WindowAtWork> work_;
    std::unique_ptr<SettingsEditor> settingsEditor_;
    QTabWidget* PageControl1 = nullptr;
    HelpPanel* helpPanel_ = nullptr;          // Tab1
    DocumentPanel* documentPanel_ = nullptr;  // Tab2
    std::unique_ptr<JournalReading> journal_;       // the journal of the orders sent, read off the window's thread
    std::unique_ptr<BrokenOffRuns> brokenOffRuns_;  // asked about as the window is first activated
    std::unique_ptr<ExportController> exportController_;
    std::unique_ptr<PaymentRegisterCommand> registerCommand_;
    std::unique_ptr<HistoryCommand> historyCommand_;
    std::unique_ptr<ProgramTimer> Timer1;  // the clock, every second
    std::unique_ptr<ProgramTimer> Timer2;  // the left maker's banner, every 20 seconds
    std::unique_ptr<ProgramTimer> Timer3;  // the right maker's banner, every 15 seconds
};
