#pragma once
// The export tab of the main window, where the user works on the loaded file:
// on the left the header panel, the command buttons, the summary of the
// checks with the totals, and the payee list (entry k is document k, with the
// marks of its checks and of its sending before); on the right the details
// grid with the current document and the problems list under it. It shows the
// documents a window keeps (LoadedDocuments), makes the entry the user
// chooses the current document, and tells what a load found. The buttons and
// the list's choice go to the window as signals.
#include "core/checks/Amounts.h"
#include "core/checks/CheckTexts.h"
#include "core/exchange/DocumentSelection.h"
#include "ui/mainwindow/PayeeMarks.h"

#include <QWidget>
#include <vector>

class DetailsGrid;
class HeaderPanel;
class LoadedDocuments;
class PayeeListBox;
class ProblemsList;
class QAction;
class QLabel;
class QPushButton;
class QSplitter;

class DocumentPanel : public QWidget {
    Q_OBJECT
public:
    explicit DocumentPanel(LoadedDocuments& documents, QWidget* parent = nullptr);

    // The controls of the commands on the loaded file, which wait while the window works on it.
    std::vector<QWidget*> FileControls() const;
    std::vector<QAction*> FileActions() const;

    // Before a load: the list lets go of the summaries the load replaces.
    void ForgetFile();
    // The file as loaded, or as a failed load left it: the header panel, the
    // payee list with its marks (one repaint, however many documents), the
    // summary and the totals.
    void ShowFile();
    // The current document in the grid, with the marks of its rows and its problems.
    void ShowCurrentOrder();
    // The marks, the summary and the grid's marks anew, for the checks and
    // the journal as they are now; the entries and the selection stay.
    void ShowMarksAnew();
    // Entry k the current one, with the focus (the export tab brought to the
    // front first, where the help tab is); the selection stays as it is.
    void MakeEntryCurrent(int k);
    // Once a load's work is over: entry 0 current, then what the load found
    // and what is wrong with the journal told.
    void AfterLoad();

    // The document of the entry the user made current.
    void ShowChosenEntry();
    // The next document that the checks found fault with, after the current
    // one, from the first again after the last; the selection stays.
    void ShowNextWithProblems();

    // The entries the user has selected.
    DocumentSelection Selection() const;
    std::vector<int> SelectedRows() const;

signals:
    void exportAllClicked();
    void refreshClicked();
    void exportSelectedClicked();
    void registerClicked();
    // The user made another entry current, by a click or a key.
    void entryChosen();

private:
    QWidget* BuildLeftColumn();
    QWidget* BuildHeader();
    QWidget* BuildButtonPanel();
    QWidget* BuildCheckSummary();
    QWidget* BuildRightColumn();
    void ShowCheckSummary();
    void ShowTotals();
    // The marks of the grid and the problems under it, of the current document.
    void ShowCurrentProblems();

    LoadedDocuments& documents_;
    PayeeMarks marks_;
    AmountTotal fileTotal_;  // what all of the file's documents come to
    bool settingCurrentEntry_ = false;

    HeaderPanel* header_ = nullptr;
    QPushButton* ksoBalloonButton1 = nullptr;  // export all
    QPushButton* ksoBalloonButton2 = nullptr;  // refresh
    QPushButton* ksoBalloonButton3 = nullptr;  // export selected
    QPushButton* RegisterButton = nullptr;     // the register of payments
    QLabel* CheckSummaryLabel = nullptr;       // "Проверка: …"
    QLabel* TotalsLabel = nullptr;             // "Всего: … · выделено: …"
    PayeeListBox* ListBox2 = nullptr;
    QAction* SelectAllDocuments = nullptr;     // Ctrl+A in the left column
    DetailsGrid* sg = nullptr;
    ProblemsList* problems_ = nullptr;
};
