#include "ui/mainwindow/PayeeListBox.h"

#include "ui/base/TextCodec.h"

#include <QItemSelectionModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>

void PayeeListModel::Show(const std::vector<DocumentSummary>& summaries, EntryRoles roles) {
    beginResetModel();
    summaries_ = &summaries;
    roles_ = std::move(roles);
    endResetModel();
}

void PayeeListModel::Clear() {
    beginResetModel();
    summaries_ = nullptr;
    roles_ = nullptr;
    endResetModel();
}

void PayeeListModel::RolesChanged() {
    if (rowCount() == 0) return;
    emit dataChanged(index(0), index(rowCount() - 1),
                     {Qt::DecorationRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

int PayeeListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !summaries_ ? 0 : static_cast<int>(summaries_->size());
}

QVariant PayeeListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return QVariant();
    if (role == Qt::DisplayRole) return FromCp1251((*summaries_)[static_cast<std::size_t>(index.row())].payee);
    return roles_ ? roles_(index.row(), role) : QVariant();
}

PayeeListBox::PayeeListBox(QWidget* parent) : QListView(parent), entries_(new PayeeListModel(this)) {
    setModel(entries_);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit currentRowChanged(current.isValid() ? current.row() : -1); });
}

int PayeeListBox::EntryHeight() const {
    // As the delegate measures an entry with its text and marks, also before any entry is there.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.text = QStringLiteral("Ёу");
    option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    option.decorationSize = iconSize();
    const int measured = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
    return count() > 0 ? std::max(measured, sizeHintForRow(0)) : measured;
}

QSize PayeeListBox::HeightOfRows(QSize size, int rows) const {
    size.setHeight(rows * EntryHeight() + 2 * frameWidth());
    return size;
}

QSize PayeeListBox::sizeHint() const { return HeightOfRows(QListView::sizeHint(), kRoomRows); }

QSize PayeeListBox::minimumSizeHint() const { return HeightOfRows(QListView::minimumSizeHint(), kLeastRows); }

int PayeeListBox::currentRow() const {
    const QModelIndex current = selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

std::vector<int> PayeeListBox::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}
