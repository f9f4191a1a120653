/*
 * Shows the runs picked by a HistoryView, one per row, taking their details from the history. The
 * view's runs list maps a row to an index into the history's runs, and its found list goes by row
 * beside it. Neither object is owned, so both must live until Show is called with others. A change
 * inside the view also needs a new Show, whose reset makes the tables read again.
 */
#include "ui/history/RunsModel.h"

#include "core/base/Cp1251.h"
#include "core/base/NumberText.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"
#include "ui/history/HistoryTexts.h"

#include <QColor>
#include <algorithm>

void RunsModel::Show(const SentHistory* history, const HistoryView* view, bool searched) {
    beginResetModel();
    history_ = history;
    view_ = view;
    searched_ = searched;
    endResetModel();
}

// The -1 for a row outside the view also covers an invalid index, whose row is -1, so data needs
// no check of its own.
int RunsModel::RunOf(int row) const {
    if (!view_ || row < 0 || static_cast<std::size_t>(row) >= view_->runs.size()) return -1;
    return view_->runs[static_cast<std::size_t>(row)];
}

// The reverse of RunOf, by a linear search: with runs {7, 4, 2}, run 4 is at row 1 and run 5 gives
// -1.
int RunsModel::RowOf(int run) const {
    if (!view_) return -1;
    const auto at = std::find(view_->runs.begin(), view_->runs.end(), run);
    return at == view_->runs.end() ? -1 : static_cast<int>(at - view_->runs.begin());
}

int RunsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !view_ ? 0 : static_cast<int>(view_->runs.size());
}

int RunsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant RunsModel::data(const QModelIndex& index, int role) const {
    const int runIndex = RunOf(index.row());
    if (runIndex < 0) return QVariant();
    const SentHistory::Run& run = history_->Runs()[static_cast<std::size_t>(runIndex)];
    if (role == Qt::TextAlignmentRole && (index.column() == Orders || index.column() == Sum))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // A run is greyed when none of its orders reached the bank: 3 marked of 3 is grey, 2 of 3 is
    // not. The test for more than 0 keeps an empty run, where 0 equals 0, from being greyed.
    if (role == Qt::ForegroundRole && run.notReached == run.orders && run.orders > 0)
        return QVariant::fromValue(QColor(Qt::darkGray));
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return QVariant();
    const DateTimeFormatter& formats = *AppSeams().formats;
    switch (index.column()) {
        case When: return FromCp1251(RunTimeText(run.when, formats));
        case Orders: {
            // Taken by row, not by runIndex: found follows the order of the view's runs. A search
            // that finds 2 of a run's 5 orders shows «2 из 5».
            const int found = view_->found[static_cast<std::size_t>(index.row())];
            if (!searched_) return run.orders;
            return FromCp1251(CountText(found) + Win1251(" из ") + CountText(run.orders));
        }
        case Sum: {
            std::string sum = run.sum.Text();
            if (run.unreadAmounts > 0) sum += Win1251(" (без ") + CountText(run.unreadAmounts) + ")";
            return FromCp1251(sum);
        }
        case BankFile: return run.bankFile.empty() ? QString::fromUtf8("—") : FromCp1251(run.bankFile);
        case Mark: return FromCp1251(RunMarkText(run, formats, role == Qt::ToolTipRole));
        default: return QVariant();
    }
}

QVariant RunsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const captions[ColumnCount] = {"Дата и время", "Поручений", "Сумма", "Файл для банка",
                                                      "Отметка"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(captions[section]) : QVariant();
}
