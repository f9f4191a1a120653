#pragma once
// The history of exports, «История экспорта»: the runs of the journal of the
// orders sent, newest first (the day and time, how many orders, their sum,
// the bank file, the mark of those that did not reach the bank), the orders
// of the run chosen, a search across all runs by number, payee, INN,
// account or amount, and a range of days that narrows the runs. A run, or
// the orders chosen of it, can be marked «не дошло до банка» after one
// question, and a run's orders made into the register of payments for the
// archive. The journal is read once as the window opens, on a thread of its
// own while the window says so, and again after a mark.
#include "core/sentorders/HistorySearch.h"
#include "core/sentorders/SentHistory.h"

#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RunOrdersModel;
class RunsModel;

// What the window needs of the program: the journal, the log its marks are
// noted in, and who is told of a register saved as a PDF.
struct HistorySetup {
    std::string journalPath;
    std::string logPath;
    std::function<std::string()> timeStamp;               // that begins each log line
    std::function<void(const QString& path)> pdfSaved;    // a register saved: the log is told
};

class TfmHistory : public QDialog {
    Q_OBJECT
public:
    explicit TfmHistory(HistorySetup setup, QWidget* parent = nullptr);
    ~TfmHistory() override;

    // The history as last read; null while it is read.
    const SentHistory* History() const { return history_.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildWindow();
    // Reads the journal off the window's thread, then shows it, with the run of
    // that moment chosen again where it is there (moment: none, the newest).
    void ReadJournal(std::int64_t chosenMoment);
    void ShowHistory(std::shared_ptr<const SentHistory> history, std::int64_t chosenMoment);
    // The runs of the range and of the search text, the chosen one kept where it is still shown.
    void ApplyFilter();
    void ShowChosenRun();
    int ChosenRun() const;
    std::vector<int> ChosenOrders() const;
    void MarkNotReached();
    void ShowRunRegister();
    void EnableCommands();

    HistorySetup setup_;
    std::shared_ptr<const SentHistory> history_;
    HistoryView view_;
    bool searched_ = false;
    QTimer searchDelay_;  // a search waits for the user to stop typing

    QLineEdit* search_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QLabel* shown_ = nullptr;
    QTableView* runsTable_ = nullptr;
    QTableView* ordersTable_ = nullptr;
    RunsModel* runs_ = nullptr;
    RunOrdersModel* orders_ = nullptr;
    QPushButton* notReached_ = nullptr;
    QPushButton* register_ = nullptr;
};
