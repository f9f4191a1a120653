/*
 * Fills the table of one run's orders from a history it doesn't own. Show swaps in the history,
 * the run and the order indices together, and data turns a row into an index and reads that order
 * from the history at the time a view asks. Since only a pointer is kept, the history must outlive
 * its use here, until another Show replaces it.
 */
#include "ui/history/RunOrdersModel.h"

#include "core/exchange/PaymentOrder.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"
#include "ui/history/HistoryTexts.h"

#include <QColor>

void RunOrdersModel::Show(const SentHistory* history, int run, std::vector<int> orders) {
    // All three fields change between the reset calls, so that no view reads new indices against
    // the old history.
    beginResetModel();
    history_ = history;
    run_ = run;
    orders_ = std::move(orders);
    endResetModel();
}

int RunOrdersModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(orders_.size());
}

int RunOrdersModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant RunOrdersModel::data(const QModelIndex& index, int role) const {
    // An invalid index has row -1 and stops here, as does a model with no history yet.
    if (!history_ || index.row() < 0 || index.row() >= rowCount()) return QVariant();
    if (role == Qt::TextAlignmentRole && index.column() == Amount) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // Other roles leave before ReadOrder, so a view asking for fonts or icons costs no read of the
    // order.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::ForegroundRole) return QVariant();
    const SentHistory::Order order = history_->ReadOrder(OrderOf(index.row()), run_);
    // An order that did not reach the bank is no longer sent: it is shown greyed.
    if (role == Qt::ForegroundRole) return order.notReached ? QVariant::fromValue(QColor(Qt::darkGray)) : QVariant();
    switch (index.column()) {
        case Number: return FromCp1251(order.number);
        case Date: return FromCp1251(ShownDate(order.date));
        case Payee: return FromCp1251(order.payee);
        case PayeeInn: return FromCp1251(order.payeeInn);
        case PayeeAccount: return FromCp1251(order.payeeAccount);
        case Amount: {
            // An amount without a kopeck value is shown as its own text; the rest take the
            // KopeckSum form, as run sums do.
            if (!order.kopecks) return FromCp1251(order.amount);
            KopeckSum amount;
            amount.Add(*order.kopecks);
            return FromCp1251(amount.Text());
        }
        case Mark:
            // The column says what; the tooltip says when, too.
            if (role == Qt::DisplayRole) return order.notReached ? QString::fromUtf8("не дошло до банка") : QString();
            return FromCp1251(OrderMarkText(order, *AppSeams().formats));
        default: return QVariant();
    }
}

QVariant RunOrdersModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const captions[ColumnCount] = {"№", "Дата", "Получатель", "ИНН получателя", "Счет получателя",
                                                      "Сумма", "Отметка"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(captions[section]) : QVariant();
}
