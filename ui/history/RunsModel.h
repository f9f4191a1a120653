#pragma once
// The runs the history window shows, newest first, a row each: the day and
// time, how many orders (of those found, where the user searches), what
// they come to, the bank file, and the mark of those that did not reach
// the bank. It reads the history it is given and keeps nothing else.
#include "core/sentorders/HistorySearch.h"
#include "core/sentorders/SentHistory.h"

#include <QAbstractTableModel>


class RunsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { When, Orders, Sum, BankFile, Mark, ColumnCount };

    explicit RunsModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The runs of view, of history (both stay as they are until the next Show).
    void Show(const SentHistory* history, const HistoryView* view, bool searched);
    // The run of a row: an index into the history's runs.
    int RunOf(int row) const;
    // The row of a run, or -1 where it is not shown.
    int RowOf(int run) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const SentHistory* history_ = nullptr;
    const HistoryView* view_ = nullptr;
    bool searched_ = false;
};
