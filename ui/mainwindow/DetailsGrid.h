#pragma once
// The details grid "sg" of the export tab: every field of the current
// payment order in its row, under the captions of the field table
// (OrderFields.h), and the rows a check finds fault with coloured, with the
// reason as their tooltip. Rows that no field takes stay empty, as
// separators. Its cells cannot be edited; a long value ends in "…" and shows
// whole in the cell's tooltip.
#include "core/checks/CheckTexts.h"

#include <QTableWidget>

struct TPaymentOrder;

class DetailsGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit DetailsGrid(QWidget* parent = nullptr);

    // The untrimmed values, the date as dd.mm.yyyy, the bank's own fields as their constant.
    void ShowOrder(const TPaymentOrder& order);
    // The rows the broken rules and the repeats concern, in the colour of the gravest.
    void MarkRows(const DocumentProblems& problems);
};
