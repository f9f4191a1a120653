#pragma once
// A program folder with settings, log, export folder and a small exchange
// file, and the four windows created on it as the program creates them.
#include "support/FakeSeams.h"
#include "support/TempDir.h"

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QDialog;
class QLabel;
class PayeeListBox;
class QPushButton;
class QTabBar;
class QTabWidget;
class HelpBrowser;
class TfmMain;
class TfmProperty;
class TAboutBox;
class TfmLog;

struct FixtureOrder {
    const char* payee;
    const char* amount;
    const char* number;
    const char* date;
};

// An exchange file (1251 bytes, CR LF) with one payment order per entry.
std::string ExchangeFileWith(const std::vector<FixtureOrder>& orders);

class MainWindowFixture {
public:
    MainWindowFixture();
    ~MainWindowFixture();

    // Writes system.ini naming the exchange file (ImportFile may be left empty).
    void WriteSettings(const std::string& importFile, const std::string& exportFile = "", int logSize = 500);
    void WriteExchangeFile(const std::string& bytes);
    // Creates the windows and runs the first activation.
    void Start();
    // The windows created, the main window not yet shown.
    void CreateWindows();
    // Runs the event loop until the main window's activation has ended (it
    // waits for the window's first paint before it loads the file).
    void WaitForActivation();
    // The main window's activation has run to its end, or stopped at a failure or a close.
    bool ActivationEnded() const { return activationEnded_; }

    std::string ExchangePath() const { return dir.ProgramDir() + "1c_to_kl.txt"; }
    std::string BankPath() const;
    std::string Log() const;
    std::string Bank() const;

    // The main window's controls, found by their objectNames as a user's
    // tools find them: in the window's central area, its status bar and menus
    // (never in the dialogs, whose controls may share a name).
    QWidget* Control(const char* name) const;
    template <class T>
    T* Control(const char* name) const {
        return qobject_cast<T*>(Control(name));
    }
    PayeeListBox* List() const;                // the payee list
    // An entry of the payee list: its text, its mark, its tooltip.
    std::string EntryText(int row) const;
    QIcon EntryIcon(int row) const;
    QString EntryToolTip(int row) const;
    QTabWidget* Pages() const;                 // the export and help tabs
    QWidget* HelpTab() const;
    QWidget* ExportTab() const;
    QTabBar* TopicTabs() const;                // the help topics
    HelpBrowser* Web() const;
    QPushButton* Button(const char* name) const;
    QLabel* HeaderValue(int number) const;     // Label1 … Label11 of the header panel
    QLabel* StatusPanel(int index) const;
    QLabel* Image(int number) const;           // Image1 … Image6
    QAction* MenuItem(const char* name) const;
    // Text of a cell of the details grid; row 0 is its header row.
    QString GridCell(int row, int column) const;

    // The four orders of FourOrders() in the exchange file the settings name, and the windows started on it.
    void StartWithFourOrders();
    // Chooses a menu item as a click does: QAction::trigger from the event
    // loop, so that an error leaving the handler takes the way a click's does.
    void Choose(const char* item);
    // A click on entry row of the payee list, with the given keys held.
    void ClickEntry(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Changes the settings as a user does: "Настройки", the three fields
    // filled in, OK.
    void ChangeSettings(const std::string& importFile, const std::string& exportFile, int logSize);

    FakeSeams seams;
    TempDir dir;
    std::unique_ptr<TfmMain> fmMain;
    std::unique_ptr<TfmProperty> fmProperty;
    std::unique_ptr<TAboutBox> aboutBox;
    std::unique_ptr<TfmLog> fmLog;

private:
    bool activationEnded_ = false;  // told by the main window, once
};

// The settings dialog's controls, for dialog steps: a click on a button, a
// path put into a file field (feImportFile, feExportFile), the log size.
void ClickDialogButton(QDialog& dialog, const char* button);
void SetDialogFileField(QDialog& dialog, const char* field, const std::string& path);
void SetDialogLogSize(QDialog& dialog, int logSize);

// The four documents most window tests use.
std::vector<FixtureOrder> FourOrders();
