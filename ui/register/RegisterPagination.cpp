#include "ui/register/RegisterPagination.h"

#include "ui/base/TextCodec.h"
#include "ui/register/TextFitting.h"

#include <algorithm>
#include <utility>

int Cell::LineCount() const {
    int n = 0;
    for (const Paragraph& p : paragraphs) n += p.lines.size();
    return n;
}

namespace {

class Pagination {
public:
    Pagination(const PaymentRegister& reg, const RegisterTypes& types, QSizeF area, std::vector<qreal> widths)
        : reg_(reg), types_(types) {
        paged_.area = area;
        paged_.widths = std::move(widths);
    }
    PagedRegister Take();

private:
    qreal Mm(qreal mm) const { return types_.Mm(mm); }
    // The bottom of the table's room on a page: above the page's foot.
    qreal Bottom() const { return paged_.area.height() - types_.foot.Line() - Mm(2); }
    Cell MakeCell(const RegisterRow* row, std::size_t c, int lineBudget) const;
    TableRow MakeRow(const RegisterRow* row) const;  // nullptr: the header row
    qreal RowHeight(const TableRow& row) const;
    std::vector<Paragraph> Block(const std::vector<std::pair<const Type*, QString>>& texts, int maxLines) const;
    static qreal BlockHeight(const std::vector<Paragraph>& block);
    void CutIntoPages();

    const PaymentRegister& reg_;
    const RegisterTypes& types_;
    PagedRegister paged_;
};

Cell Pagination::MakeCell(const RegisterRow* row, std::size_t c, int lineBudget) const {
    const RegisterColumn& column = kRegisterColumns[c];
    const qreal width = paged_.widths[c] - 2 * types_.Padding();
    Cell cell;
    cell.alignRight = column.alignRight && row;
    auto add = [&](const Type& type, const QString& text, int maxLines) {
        if (lineBudget <= 0) return;
        QStringList lines = FitLines(text, width, std::min(maxLines, lineBudget), type.Measure());
        lineBudget -= lines.size();
        cell.paragraphs.push_back({&type, lines});
    };
    if (!row) {
        add(types_.tableBold, QString::fromUtf8(column.caption), kCaptionLines);
        return cell;
    }
    QString shown;  // the last paragraph's text
    for (const CellParagraph& paragraph : CellParagraphs(column, *row)) {
        const QString text = FromCp1251(paragraph.text);
        if (lineBudget <= 0 && IsNotesColumn(column)) {
            // No room for the other notes: the last one shown ends in "…".
            Paragraph& last = cell.paragraphs.back();
            last.lines = FitLines(shown + QLatin1Char(' ') + text, width, last.lines.size(), last.type->Measure());
            break;
        }
        add(types_.OfCell(paragraph.type), text, paragraph.lines);
        shown = text;
    }
    return cell;
}

qreal Pagination::RowHeight(const TableRow& row) const {
    int lines = 1;
    for (const Cell& cell : row.cells) lines = std::max(lines, cell.LineCount());
    return lines * types_.table.Line() + 2 * types_.Padding();
}

TableRow Pagination::MakeRow(const RegisterRow* row) const {
    // No row is taller than a page can hold below the header row: a cell
    // with more lines is cut.
    const qreal room = Bottom() - RowHeight(paged_.headerRow) - 2 * types_.Padding();
    const int lineBudget = std::max(1, static_cast<int>(room / types_.table.Line()));
    TableRow made;
    for (std::size_t c = 0; c < kRegisterColumnCount; ++c) made.cells.push_back(MakeCell(row, c, lineBudget));
    made.height = RowHeight(made);
    return made;
}

std::vector<Paragraph> Pagination::Block(const std::vector<std::pair<const Type*, QString>>& texts,
                                         int maxLines) const {
    std::vector<Paragraph> block;
    for (const auto& [type, text] : texts)
        if (!text.isEmpty()) block.push_back({type, FitLines(text, paged_.area.width(), maxLines, type->Measure())});
    return block;
}

qreal Pagination::BlockHeight(const std::vector<Paragraph>& block) {
    qreal height = 0;
    for (const Paragraph& p : block) height += p.lines.size() * p.type->Line();
    return height;
}

PagedRegister Pagination::Take() {
    std::vector<std::pair<const Type*, QString>> heading{{&types_.title, FromCp1251(reg_.title)}};
    for (const std::string& line : reg_.heading) heading.emplace_back(&types_.heading, FromCp1251(line));
    paged_.headingBlock = Block(heading, 3);
    paged_.closingBlock = Block({{&types_.totalsBold, FromCp1251(reg_.totalText)},
                                 {&types_.totals, FromCp1251(reg_.totalInWords)},
                                 {&types_.totals, FromCp1251(reg_.leftOutText)}},
                                4);
    // The header row is made while there is none yet: its own room is a page below a line's row.
    paged_.headerRow = MakeRow(nullptr);
    paged_.rows.reserve(reg_.rows.size());
    for (const RegisterRow& row : reg_.rows) paged_.rows.push_back(MakeRow(&row));
    CutIntoPages();
    return std::move(paged_);
}

void Pagination::CutIntoPages() {
    const qreal bottom = Bottom();
    const qreal headingHeight = BlockHeight(paged_.headingBlock) + Mm(4);
    const qreal closingHeight = Mm(4) + BlockHeight(paged_.closingBlock) + SignaturesHeight(types_);
    const qreal header = paged_.headerRow.height;
    const std::vector<TableRow>& rows = paged_.rows;
    std::vector<Page>& pages = paged_.pages;
    Page page;
    page.heading = true;
    qreal y = headingHeight;
    const auto next = [&](int first) {
        pages.push_back(page);
        page = Page();
        page.first = page.end = first;
        y = 0;
    };
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const bool empty = page.end == page.first;
        qreal needed = (empty ? header : 0) + rows[r].height;
        if (y + needed > bottom && (!empty || page.heading)) {
            next(r);
            needed = header + rows[r].height;
        }
        y += needed;
        page.end = r + 1;
    }
    if (y + closingHeight > bottom) {
        // The totals keep the last row of the table with them where they must go over.
        if (page.end - page.first > 1) {
            const int last = page.end - 1;
            page.end = last;
            next(last);
            page.end = last + 1;
            y = header + rows[last].height;
        }
        if (y + closingHeight > bottom) next(page.end);
    }
    page.closing = true;
    pages.push_back(page);
}

}  // namespace

PagedRegister PaginateRegister(const PaymentRegister& reg, const RegisterTypes& types, QSizeF area,
                               std::vector<qreal> widths) {
    return Pagination(reg, types, area, std::move(widths)).Take();
}
