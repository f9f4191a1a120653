#include "ui/mainwindow/DetailsGrid.h"

#include "core/checks/CheckTexts.h"
#include "core/exchange/OrderFields.h"
#include "core/exchange/PaymentOrder.h"
#include "ui/base/TextCodec.h"
#include "ui/mainwindow/CheckColours.h"
#include "ui/mainwindow/ElidedCellTooltip.h"

#include <QBrush>
#include <QHeaderView>
#include <algorithm>

DetailsGrid::DetailsGrid(QWidget* parent) : QTableWidget(kGridRows, 2, parent) {
    setObjectName(QStringLiteral("sg"));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setHorizontalHeaderLabels({QString::fromUtf8("Наименование реквизита"), QString::fromUtf8("Данные")});
    horizontalHeader()->setFont(bold);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The data column takes whatever width the captions leave; long values end
    // in "…" there and show whole in the cell's tooltip.
    horizontalHeader()->setStretchLastSection(true);
    setItemDelegate(new ElidedCellTooltip(this));
    setTextElideMode(Qt::ElideRight);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setColumnWidth(0, 202);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(std::max(16, QFontMetrics(bold).height() + 2));
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrows move within the grid; Tab goes on to the problems under it
    // rather than through all of its cells one by one.
    setTabKeyNavigation(false);
    setWordWrap(false);
    for (int row = 1; row <= kGridRows; ++row)
        for (int column = 0; column < 2; ++column) {
            auto* cell = new QTableWidgetItem;
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(row - 1, column, cell);
        }
    for (const OrderField& field : kOrderFields)
        if (field.gridRow > 0) item(field.gridRow - 1, 0)->setText(QString::fromUtf8(field.caption));
    // The captions are never cut: the first column is at least as wide as they need.
    resizeColumnToContents(0);
    setColumnWidth(0, std::max(202, columnWidth(0)));
}

void DetailsGrid::ShowOrder(const TPaymentOrder& order) {
    for (const OrderField& field : kOrderFields) {
        if (field.gridRow == 0) continue;
        QString text;
        if (field.gridValue)
            text = QString::fromUtf8(field.gridValue);
        else if (field.cut == ValueCut::Date)
            text = FromCp1251(ShownDate(order.*field.member));
        else
            text = FromCp1251(order.*field.member);
        item(field.gridRow - 1, 1)->setText(text);
    }
}

void DetailsGrid::MarkRows(const DocumentProblems& problems) {
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column) {
            QTableWidgetItem* cell = item(row, column);
            cell->setBackground(QBrush());
            cell->setToolTip(QString());
            cell->setData(Qt::AccessibleDescriptionRole, QVariant());
        }
    for (const GridMark& mark : GridMarks(problems)) {
        const QString reason = FromCp1251(mark.text);
        for (int column = 0; column < columnCount(); ++column) {
            QTableWidgetItem* cell = item(mark.gridRow - 1, column);
            cell->setBackground(mark.level == CheckLevel::Error ? kErrorColour : kWarningColour);
            cell->setToolTip(reason);
            cell->setData(Qt::AccessibleDescriptionRole, reason);
        }
    }
}
