#pragma once
// The settings dialog: the exchange file to read, the bank import file to
// write and the log size above which archiving is advised. It is given the
// settings to show and hands back what the user chose and, when they
// confirmed, the settings as edited; the caller saves, logs and applies them.
#include "core/settings/Settings.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class CalcEdit;
class FileNameEdit;

class TfmProperty : public QDialog {
    Q_OBJECT
public:
    enum class Choice {
        Cancelled,   // "Отменить", the close box, or nothing chosen yet
        Confirmed,   // "OK": EditedSettings() holds the fields
        HelpWanted,  // "Справка": the caller shows the settings' help topic
    };

    explicit TfmProperty(QWidget* parent = nullptr);

    // The settings the fields show each time the dialog is shown.
    void SetSettings(const TSettings& settings);

    // The import field gets the focus when the dialog is next shown; any
    // other showing begins on "Справка", the first control in the tab order.
    void MakeImportFieldActive();

    // What the user chose when the dialog last closed, and the settings the
    // fields held if they confirmed.
    Choice UserChoice() const { return choice_; }
    const TSettings& EditedSettings() const { return edited_; }

    // Each time the dialog is shown: the fields show the settings.
    void FormActivate();

    // OK: takes the fields as the edited settings and closes with Accepted. A
    // log size that is not a whole number raises ConvertError (the button
    // shows it) and the dialog stays open.
    void bOKClick();
    // "Справка": closes with Rejected, asking for the help topic.
    void bHelpCreateClick();
    // "Отменить": closes with Rejected; nothing changes.
    void bExitCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildWindow();
    void Close(Choice choice);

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

    TSettings shown_;
    TSettings edited_;
    Choice choice_ = Choice::Cancelled;
    bool importFieldActive_ = false;
};
