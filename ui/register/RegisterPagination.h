#pragma once
// The register cut into pages: the heading, the table's rows with their cells'
// lines fitted to the columns' widths, the closing block of the totals, and
// which of them each page holds. A row is never split: it goes to the next page
// whole, under the header row again; the totals keep the last row with them.
#include "core/register/PaymentRegister.h"
#include "ui/register/RegisterTypes.h"

#include <QSizeF>
#include <vector>

struct Cell {
    std::vector<Paragraph> paragraphs;
    bool alignRight = false;
    int LineCount() const;
};

struct TableRow {
    std::vector<Cell> cells;
    qreal height = 0;
};

// What one page holds: table rows first to end - 1, after the heading on the
// first page, and the closing block on the last.
struct Page {
    int first = 0;
    int end = 0;
    bool heading = false;
    bool closing = false;
};

struct PagedRegister {
    QSizeF area;                   // of the page, within its margins
    std::vector<qreal> widths;     // of the columns
    std::vector<Paragraph> headingBlock, closingBlock;
    TableRow headerRow;
    std::vector<TableRow> rows;
    std::vector<Page> pages;
};

// The register on pages of area, its columns as wide as widths.
PagedRegister PaginateRegister(const PaymentRegister& reg, const RegisterTypes& types, QSizeF area,
                               std::vector<qreal> widths);
