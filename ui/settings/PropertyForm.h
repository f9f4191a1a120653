#pragma once
// The settings dialog: the exchange file to read, the bank import file to
// write and the log size above which archiving is advised. The main window
// owns the settings; the dialog edits them through PropertyOwner, saves them
// to "system.ini" and logs the change.
#include "core/settings/Settings.h"

#include <QDialog>
#include <functional>
#include <string>

class QGroupBox;
class QLabel;
class QPushButton;
class CalcEdit;
class FileNameEdit;

// What the dialog needs of the main window.
struct PropertyOwner {
    TSettings* settings = nullptr;
    std::string programDir;                      // ends in a separator
    std::string logPath;
    std::function<std::string()> timeStamp;      // begins every log line
    std::function<void()> updateLogStatus;
    std::function<void(int)> showHelpTopic;
};

class TfmProperty : public QDialog {
    Q_OBJECT
public:
    explicit TfmProperty(QWidget* parent = nullptr);

    void Attach(const PropertyOwner& owner);

    // The import field gets the focus when the dialog is next shown; any
    // other showing begins on "Справка", the first control in the tab order.
    void MakeImportFieldActive();

    // Each time the dialog is shown: the fields show the settings.
    void FormActivate();

    // OK: applies and saves the fields, logs the change and closes with
    // Accepted. A log size that is not a whole number raises ConvertError and
    // a failed save raises its error; either way nothing is applied and the
    // dialog stays open. (The button shows these errors.) A failure to log
    // the change or to refresh the log status is shown, and the dialog closes
    // all the same, the settings being saved.
    void bOKClick();
    // "Справка": help topic 3, then closes with Rejected.
    void bHelpCreateClick();
    // "Отменить": closes with Rejected; nothing changes.
    void bExitCancelClick();

    // The controls, also found through their objectNames.
    QGroupBox* GroupBox1 = nullptr;
    FileNameEdit* feImportFile = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    FileNameEdit* feExportFile = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label1 = nullptr;
    CalcEdit* RxCalcEdit1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* bHelpCreate = nullptr;
    QPushButton* bOK = nullptr;
    QPushButton* bExitCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildWindow();

    PropertyOwner owner_;
    bool importFieldActive_ = false;
};
