#pragma once
// The payee list: entry k is document k's payee, as the loaded file's summary
// of it holds it. The list shows the summaries themselves: an entry's text is
// made when it is drawn and never kept, and so is whatever else it shows (the
// marks of the checks, asked of whoever knows them), so that a file of
// 100,000 documents costs the list no memory a document.
#include "core/exchange/DocumentLayout.h"

#include <QAbstractListModel>
#include <QListView>
#include <functional>
#include <vector>

class PayeeListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // What entry row shows in a role other than its text (Qt::DecorationRole,
    // Qt::ToolTipRole…); an empty QVariant for nothing.
    using EntryRoles = std::function<QVariant(int row, int role)>;

    // The entries of these summaries, which must stay as they are until the
    // next Show or Clear (the window's loaded file keeps them), and what
    // roles says of each.
    void Show(const std::vector<DocumentSummary>& summaries, EntryRoles roles = {});
    // No entries: before the summaries shown are changed or dropped.
    void Clear();
    // What roles says of the entries has changed (the marks of the checks):
    // they are drawn anew, and the current entry and the selection stay.
    void RolesChanged();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const std::vector<DocumentSummary>* summaries_ = nullptr;
    EntryRoles roles_;
};

class PayeeListBox : public QListView {
    Q_OBJECT

public:
    explicit PayeeListBox(QWidget* parent = nullptr);

    PayeeListModel* Entries() const { return entries_; }
    int count() const { return entries_->rowCount(); }
    // The current entry, or -1.
    int currentRow() const;
    // The selected entries, in order.
    std::vector<int> SelectedRows() const;
    QVariant EntryData(int row, int role) const { return entries_->data(entries_->index(row), role); }

    // The room the list keeps while the strips above it give way (GivingWayColumn.h), and the least it shrinks to.
    static constexpr int kRoomRows = 10;
    static constexpr int kLeastRows = 4;
    // The height of an entry, with its marks: the same for every entry.
    int EntryHeight() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void currentRowChanged(int row);

private:
    QSize HeightOfRows(QSize size, int rows) const;

    PayeeListModel* entries_;
};
