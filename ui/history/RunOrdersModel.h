#pragma once
// The orders of the run chosen in the history window, a row each, in the
// run's order (those the search finds, where the user searches): number,
// date, payee, the payee's INN and account, amount, and the mark of one
// that did not reach the bank, shown greyed.
#include "core/sentorders/SentHistory.h"

#include <QAbstractTableModel>
#include <vector>

class RunOrdersModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Date, Payee, PayeeInn, PayeeAccount, Amount, Mark, ColumnCount };

    explicit RunOrdersModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The orders of run (indices for history.ReadOrder), or none.
    void Show(const SentHistory* history, int run, std::vector<int> orders);
    int Run() const { return run_; }
    // The order of a row: an index for the history's ReadOrder.
    int OrderOf(int row) const { return orders_.at(static_cast<std::size_t>(row)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const SentHistory* history_ = nullptr;
    int run_ = -1;
    std::vector<int> orders_;
};
