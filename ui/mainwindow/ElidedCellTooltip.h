#pragma once
#include <QStyledItemDelegate>

// Draws cells as usual; a cell whose text does not fit and ends in "…" shows
// its whole text as its tooltip, in lines of a readable width, after the
// cell's own tooltip if it has one. Cells that fit show their own tooltip or
// none.
class ElidedCellTooltip : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    // Whether the text of the cell drawn with this option is cut short.
    bool IsElided(const QStyleOptionViewItem& option, const QModelIndex& index, const QWidget* view) const;
};
