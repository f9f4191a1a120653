#pragma once
// The main window: it holds the program's state and every command.
#include "settings/Settings.h"

#include <QMainWindow>
#include <string>

class QLabel;
class QTabWidget;
class QTimer;
class TfmProperty;
class TAboutBox;
class TfmLog;

class TfmMain : public QMainWindow {
    Q_OBJECT

public:
    // executablePath is the program's full path; its folder is ProgramDir.
    explicit TfmMain(const std::string& executablePath, QWidget* parent = nullptr);
    ~TfmMain() override;

    // The other windows, created after this one.
    void AttachWindows(TfmProperty* property, TAboutBox* about, TfmLog* log);

    // Program state.
    std::string ProgramDir;
    TSettings Settings;
    int LeftBannerNo = 0;
    int RightBannerNo = 0;

    // The first activation; runs once, however often it is called.
    void FormActivate();

    // The time stamp that begins every log line, from the clock and formats in force.
    std::string TimeStamp() const;
    std::string LogPath() const;

    void UpdateLogStatus();

    // Menu "Выход".
    void N4Click();

    // Controls found by tests through objectName as well.
    QTabWidget* PageControl1 = nullptr;
    QWidget* Tab1 = nullptr;  // help
    QWidget* Tab2 = nullptr;  // export
    QLabel* StatusPanels[3] = {nullptr, nullptr, nullptr};

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate(const std::string& executablePath);
    void FormClose();
    void BuildWindow();
    void BuildStatusBar();

    TfmProperty* fmProperty_ = nullptr;
    TAboutBox* AboutBox_ = nullptr;
    TfmLog* fmLog_ = nullptr;
    bool activationQueued_ = false;
    bool activated_ = false;
};
