#include "ui/register/RegisterPages.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "ui/base/TextCodec.h"
#include "ui/register/TextFitting.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// ---- The page. Lengths in millimetres, type in points.
constexpr qreal kLeftMarginMm = 20;  // room to file the sheets
constexpr qreal kMarginMm = 10;
constexpr qreal kCellPaddingMm = 1;
constexpr qreal kBorderMm = 0.15;
constexpr qreal kTitlePt = 12, kHeadingPt = 8.5, kTablePt = 7.5, kTotalsPt = 9, kFootPt = 7, kCaptionPt = 6.5;

// Lines a value may take in its cell before it is cut with "…".
constexpr int kNameLines = 4;
constexpr int kPurposeLines = 5;
constexpr int kValueLines = 2;  // a number, a date, an account: one line, two for a value that is none
constexpr int kManyLines = 1000;

enum class Col { Number, Date, Payee, PayeeInn, Account, BankAndBic, Amount, Purpose, Verdict };

// The table's columns in their order. A fixed column is as wide as its
// widest value, up to its cap; the flexible ones share what is left by their
// weights, none narrower than its minimum.
struct TableColumn {
    Col col;
    const char* caption;
    bool flexible;
    qreal capOrWeight;  // mm for a fixed column, a share for a flexible one
    qreal minimumMm;
    bool alignRight;
};
constexpr TableColumn kColumns[] = {
    {Col::Number, "№", false, 18, 7, false},
    {Col::Date, "Дата", false, 20, 12, false},
    {Col::Payee, "Получатель", true, 22, 26, false},
    {Col::PayeeInn, "ИНН получателя", false, 26, 14, false},
    {Col::Account, "Счет получателя", false, 40, 16, false},
    {Col::BankAndBic, "Банк получателя, БИК", true, 20, 26, false},
    {Col::Amount, "Сумма, руб.", false, 38, 14, true},
    {Col::Purpose, "Назначение платежа", true, 33, 36, false},
    {Col::Verdict, "Результат проверки", true, 25, 28, false},
};
constexpr std::size_t kColumnCount = std::size(kColumns);

QString FontFamily() {
    // A font with Cyrillic letters that the PDF can carry as text: Windows
    // has Arial, Debian DejaVu Sans.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* wanted : {"Arial", "Liberation Sans", "DejaVu Sans"})
            if (installed.contains(QLatin1String(wanted))) return QString::fromLatin1(wanted);
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QFont FontOf(qreal points, bool bold = false, bool italic = false) {
    QFont font(FontFamily());
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setKerning(false);  // widths measured are the widths painted
    // Nor are letters joined into ligatures: a PDF reader would find "ﬀ" where
    // the text has "ff", and a search for the name or path would fail.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// A font with its metrics on the device.
struct Type {
    QFont font;
    QFontMetricsF metrics;
    Type(const QFont& f, const QPaintDevice& device) : font(f), metrics(f, const_cast<QPaintDevice*>(&device)) {}
    qreal Width(const QString& text) const { return metrics.horizontalAdvance(text); }
    qreal Line() const { return metrics.lineSpacing(); }
    TextWidth Measure() const {
        return [this](const QString& text) { return metrics.horizontalAdvance(text); };
    }
};

// Lines of one type, as they stand in a cell or a block.
struct Paragraph {
    const Type* type;
    QStringList lines;
};

struct Cell {
    std::vector<Paragraph> paragraphs;
    bool alignRight = false;
    int LineCount() const {
        int n = 0;
        for (const Paragraph& p : paragraphs) n += p.lines.size();
        return n;
    }
};

struct TableRow {
    std::vector<Cell> cells;
    qreal height = 0;
};

// What one page holds: table rows first to end - 1, after the heading on the first page, and the closing block on the last.
struct Page {
    int first = 0;
    int end = 0;
    bool heading = false;
    bool closing = false;
};

class RegisterLayout {
public:
    RegisterLayout(const PaymentRegister& reg, const QPaintDevice& device, QSizeF area)
        : reg_(reg),
          mm_(device.logicalDpiY() / 25.4),
          title_(FontOf(kTitlePt, true), device),
          heading_(FontOf(kHeadingPt), device),
          table_(FontOf(kTablePt), device),
          tableBold_(FontOf(kTablePt, true), device),
          tableItalic_(FontOf(kTablePt, false, true), device),
          totals_(FontOf(kTotalsPt), device),
          totalsBold_(FontOf(kTotalsPt, true), device),
          foot_(FontOf(kFootPt), device),
          caption_(FontOf(kCaptionPt), device),
          area_(area) {}

    // Column widths for a table as wide as the area; false when the flexible
    // columns do not get their minimums (the widths are then squeezed to fit).
    bool PlanColumns();
    void Plan();
    // How wide a column is wanted, with its padding: as its widest value (a
    // flexible one: as most of its values) on one line.
    qreal NaturalWidth(std::size_t c) const;
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // The pages wanted (from 1), or every page where wanted is empty.
    void Paint(QPainter& painter, QPagedPaintDevice& device, const QPageRanges& wanted) const;

private:
    qreal Mm(qreal mm) const { return mm * mm_; }
    qreal Padding() const { return Mm(kCellPaddingMm); }
    QString CellText(const RegisterRow& row, Col col) const;
    Cell MakeCell(const RegisterRow* row, std::size_t c, int lineBudget) const;
    TableRow MakeRow(const RegisterRow* row) const;  // nullptr: the header row
    qreal RowHeight(const TableRow& row) const;
    std::vector<Paragraph> Block(const std::vector<std::pair<const Type*, QString>>& texts, int maxLines) const;
    qreal BlockHeight(const std::vector<Paragraph>& block) const;
    qreal SignaturesHeight() const;
    void Paginate();

    qreal PaintBlock(QPainter& painter, const std::vector<Paragraph>& block, qreal y, bool centred) const;
    void PaintRow(QPainter& painter, const TableRow& row, qreal y, bool header) const;
    void PaintLines(QPainter& painter, const Paragraph& p, qreal x, qreal y, qreal width, bool right) const;
    qreal PaintSignatures(QPainter& painter, qreal y) const;
    void PaintFoot(QPainter& painter, int page) const;

    const PaymentRegister& reg_;
    qreal mm_;
    Type title_, heading_, table_, tableBold_, tableItalic_, totals_, totalsBold_, foot_, caption_;
    QSizeF area_;
    std::vector<qreal> widths_;
    std::vector<Paragraph> headingBlock_, closingBlock_;
    TableRow headerRow_;
    std::vector<TableRow> rows_;
    std::vector<Page> pages_;
};

QString RegisterLayout::CellText(const RegisterRow& row, Col col) const {
    switch (col) {
        case Col::Number: return FromCp1251(row.number);
        case Col::Date: return FromCp1251(row.date);
        case Col::Payee: return FromCp1251(row.payee);
        case Col::PayeeInn: return FromCp1251(row.payeeInn);
        case Col::Account: return FromCp1251(row.payeeAccount);
        case Col::BankAndBic: return FromCp1251(row.payeeBank);
        case Col::Amount: return FromCp1251(row.amount);
        case Col::Purpose: return FromCp1251(row.purpose);
        case Col::Verdict: break;
    }
    return QString();
}

qreal RegisterLayout::NaturalWidth(std::size_t c) const {
    const TableColumn& column = kColumns[c];
    qreal caption = 0;
    for (const QString& word : QString::fromUtf8(column.caption).split(QLatin1Char(' ')))
        caption = std::max(caption, tableBold_.Width(word));
    std::vector<qreal> widths;
    widths.reserve(reg_.rows.size());
    for (const RegisterRow& row : reg_.rows) {
        qreal width = 0;
        if (column.col == Col::Verdict) {
            for (const RowNote& note : row.notes) width = std::max(width, tableBold_.Width(FromCp1251(note.text)));
        } else {
            width = table_.Width(CellText(row, column.col));
            if (column.col == Col::BankAndBic)
                width = std::max(width, table_.Width(QString::fromUtf8("БИК ") + FromCp1251(row.payeeBic)));
        }
        widths.push_back(width);
    }
    // A fixed column holds its widest value; a flexible one is wanted as wide
    // as nine rows in ten need, so that a few long texts (the verdicts of the
    // one document in fifty with a fault) do not take the room of the rest.
    qreal wanted = 0;
    if (!widths.empty()) {
        const std::size_t at = column.flexible ? widths.size() * 9 / 10 : widths.size() - 1;
        std::nth_element(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(at), widths.end());
        wanted = widths[at];
    }
    // A hair more, so that the widest value measured again fits whatever the rounding.
    return std::max(caption, wanted) + 2 * Padding() + Mm(0.2);
}

bool RegisterLayout::PlanColumns() {
    std::vector<qreal> widths(kColumnCount, 0);
    std::vector<qreal> wanted(kColumnCount, 0);
    qreal fixed = 0, minimums = 0;
    for (std::size_t c = 0; c < kColumnCount; ++c) {
        const TableColumn& column = kColumns[c];
        wanted[c] = std::max(NaturalWidth(c), Mm(column.minimumMm));
        if (column.flexible) {
            widths[c] = Mm(column.minimumMm);
            minimums += widths[c];
        } else {
            widths[c] = std::min(wanted[c], Mm(column.capOrWeight));
            fixed += widths[c];
        }
    }
    const qreal left = area_.width() - fixed;
    const bool fits = left >= minimums;
    if (!fits) {  // squeezed in proportion, so that the table stays on the page
        for (qreal& w : widths) w *= area_.width() / (fixed + minimums);
        widths_ = widths;
        return false;
    }
    // What is left goes to the flexible columns by their shares, none wider
    // than its widest text on one line while another could use the room;
    // what none of them can use is shared out again by the same shares.
    qreal spare = left - minimums;
    for (bool capped = true; spare > Mm(0.1);) {
        qreal shares = 0;
        for (std::size_t c = 0; c < kColumnCount; ++c)
            if (kColumns[c].flexible && (!capped || widths[c] < wanted[c])) shares += kColumns[c].capOrWeight;
        if (shares == 0) {
            if (!capped) break;
            capped = false;
            continue;
        }
        qreal given = 0;
        for (std::size_t c = 0; c < kColumnCount; ++c) {
            if (!kColumns[c].flexible || (capped && widths[c] >= wanted[c])) continue;
            qreal share = spare * kColumns[c].capOrWeight / shares;
            if (capped) share = std::min(share, wanted[c] - widths[c]);
            widths[c] += share;
            given += share;
        }
        spare -= given;
    }
    widths_ = widths;
    return true;
}

Cell RegisterLayout::MakeCell(const RegisterRow* row, std::size_t c, int lineBudget) const {
    const TableColumn& column = kColumns[c];
    const qreal width = widths_[c] - 2 * Padding();
    Cell cell;
    cell.alignRight = column.alignRight && row;
    auto add = [&](const Type& type, const QString& text, int maxLines) {
        if (lineBudget <= 0) return;
        QStringList lines = FitLines(text, width, std::min(maxLines, lineBudget), type.Measure());
        lineBudget -= lines.size();
        cell.paragraphs.push_back({&type, lines});
    };
    if (!row) {
        add(tableBold_, QString::fromUtf8(column.caption), 3);
        return cell;
    }
    switch (column.col) {
        case Col::Payee: add(table_, CellText(*row, column.col), kNameLines); break;
        case Col::Purpose: add(table_, CellText(*row, column.col), kPurposeLines); break;
        case Col::BankAndBic:
            add(table_, CellText(*row, column.col), kNameLines);
            if (!row->payeeBic.empty()) add(table_, QString::fromUtf8("БИК ") + FromCp1251(row->payeeBic), kValueLines);
            break;
        case Col::Verdict: {
            if (row->notes.empty()) add(table_, QString::fromUtf8("—"), 1);
            QString shown;  // the last note's text
            for (const RowNote& note : row->notes) {
                const QString text = FromCp1251(note.text);
                if (lineBudget <= 0) {
                    // No room for the others: the last note shown ends in "…".
                    Paragraph& last = cell.paragraphs.back();
                    last.lines = FitLines(shown + QLatin1Char(' ') + text, width, last.lines.size(), last.type->Measure());
                    break;
                }
                const Type& type = note.kind == RowNote::Kind::Error || note.kind == RowNote::Kind::SentBefore
                                       ? tableBold_
                                   : note.kind == RowNote::Kind::Remark ? tableItalic_
                                                                        : table_;
                add(type, text, kManyLines);
                shown = text;
            }
            break;
        }
        default: add(table_, CellText(*row, column.col), kValueLines); break;
    }
    return cell;
}

qreal RegisterLayout::RowHeight(const TableRow& row) const {
    int lines = 1;
    for (const Cell& cell : row.cells) lines = std::max(lines, cell.LineCount());
    return lines * table_.Line() + 2 * Padding();
}

TableRow RegisterLayout::MakeRow(const RegisterRow* row) const {
    // No row is taller than a page can hold below the header row: a cell
    // with more lines is cut.
    const qreal room = area_.height() - foot_.Line() - Mm(2) - RowHeight(headerRow_) - 2 * Padding();
    const int lineBudget = std::max(1, static_cast<int>(room / table_.Line()));
    TableRow made;
    for (std::size_t c = 0; c < kColumnCount; ++c) made.cells.push_back(MakeCell(row, c, lineBudget));
    made.height = RowHeight(made);
    return made;
}

std::vector<Paragraph> RegisterLayout::Block(const std::vector<std::pair<const Type*, QString>>& texts,
                                             int maxLines) const {
    std::vector<Paragraph> block;
    for (const auto& [type, text] : texts)
        if (!text.isEmpty()) block.push_back({type, FitLines(text, area_.width(), maxLines, type->Measure())});
    return block;
}

qreal RegisterLayout::BlockHeight(const std::vector<Paragraph>& block) const {
    qreal height = 0;
    for (const Paragraph& p : block) height += p.lines.size() * p.type->Line();
    return height;
}

qreal RegisterLayout::SignaturesHeight() const {
    return Mm(12) + 2 * (totals_.Line() + caption_.Line()) + Mm(8);
}

void RegisterLayout::Plan() {
    std::vector<std::pair<const Type*, QString>> heading{{&title_, FromCp1251(reg_.title)}};
    for (const std::string& line : reg_.heading) heading.emplace_back(&heading_, FromCp1251(line));
    headingBlock_ = Block(heading, 3);
    closingBlock_ = Block({{&totalsBold_, FromCp1251(reg_.totalText)},
                           {&totals_, FromCp1251(reg_.totalInWords)},
                           {&totals_, FromCp1251(reg_.leftOutText)}},
                          4);
    headerRow_ = TableRow();
    headerRow_ = MakeRow(nullptr);
    rows_.clear();
    rows_.reserve(reg_.rows.size());
    for (const RegisterRow& row : reg_.rows) rows_.push_back(MakeRow(&row));
    Paginate();
}

void RegisterLayout::Paginate() {
    const qreal bottom = area_.height() - foot_.Line() - Mm(2);
    const qreal headingHeight = BlockHeight(headingBlock_) + Mm(4);
    const qreal closingHeight = Mm(4) + BlockHeight(closingBlock_) + SignaturesHeight();
    const qreal header = headerRow_.height;
    pages_.clear();
    Page page;
    page.heading = true;
    qreal y = headingHeight;
    const auto next = [&](int first) {
        pages_.push_back(page);
        page = Page();
        page.first = page.end = first;
        y = 0;
    };
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const bool empty = page.end == page.first;
        qreal needed = (empty ? header : 0) + rows_[r].height;
        if (y + needed > bottom && (!empty || page.heading)) {
            next(r);
            needed = header + rows_[r].height;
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
            y = header + rows_[last].height;
        }
        if (y + closingHeight > bottom) next(page.end);
    }
    page.closing = true;
    pages_.push_back(page);
}

void RegisterLayout::PaintLines(QPainter& painter, const Paragraph& p, qreal x, qreal y, qreal width,
                                bool right) const {
    painter.setFont(p.type->font);
    for (const QString& line : p.lines) {
        const qreal left = right ? x + width - p.type->Width(line) : x;
        painter.drawText(QPointF(left, y + p.type->metrics.ascent()), line);
        y += p.type->Line();
    }
}

qreal RegisterLayout::PaintBlock(QPainter& painter, const std::vector<Paragraph>& block, qreal y,
                                 bool centredFirst) const {
    for (std::size_t i = 0; i < block.size(); ++i) {
        const Paragraph& p = block[i];
        if (i == 0 && centredFirst) {
            painter.setFont(p.type->font);
            for (const QString& line : p.lines) {
                painter.drawText(QPointF((area_.width() - p.type->Width(line)) / 2, y + p.type->metrics.ascent()), line);
                y += p.type->Line();
            }
            continue;
        }
        PaintLines(painter, p, 0, y, area_.width(), false);
        y += p.lines.size() * p.type->Line();
    }
    return y;
}

void RegisterLayout::PaintRow(QPainter& painter, const TableRow& row, qreal y, bool header) const {
    qreal x = 0;
    for (std::size_t c = 0; c < kColumnCount; ++c) {
        const QRectF box(x, y, widths_[c], row.height);
        if (header) painter.fillRect(box, QColor(0xe6, 0xe6, 0xe6));
        painter.drawRect(box);
        qreal top = y + Padding();
        const Cell& cell = row.cells[c];
        for (const Paragraph& p : cell.paragraphs) {
            PaintLines(painter, p, x + Padding(), top, widths_[c] - 2 * Padding(), cell.alignRight);
            top += p.lines.size() * p.type->Line();
        }
        x += widths_[c];
    }
}

qreal RegisterLayout::PaintSignatures(QPainter& painter, qreal y) const {
    y += Mm(12);
    const qreal captionEnd = Mm(45);
    const qreal signFrom = captionEnd, signTo = Mm(95);
    const qreal nameFrom = Mm(100), nameTo = Mm(165);
    for (const char* who : {"Руководитель", "Главный бухгалтер"}) {
        const qreal baseline = y + totals_.metrics.ascent();
        painter.setFont(totals_.font);
        painter.drawText(QPointF(0, baseline), QString::fromUtf8(who));
        const qreal lineY = baseline + totals_.metrics.descent() / 2;
        painter.drawLine(QPointF(signFrom, lineY), QPointF(signTo, lineY));
        painter.drawLine(QPointF(nameFrom, lineY), QPointF(nameTo, lineY));
        painter.drawText(QPointF(signTo + Mm(1.5), baseline), QStringLiteral("/"));
        painter.drawText(QPointF(nameTo + Mm(1.5), baseline), QStringLiteral("/"));
        painter.setFont(caption_.font);
        const qreal captionBaseline = y + totals_.Line() + caption_.metrics.ascent();
        const QString sign = QString::fromUtf8("(подпись)");
        const QString name = QString::fromUtf8("(расшифровка подписи)");
        painter.drawText(QPointF((signFrom + signTo - caption_.Width(sign)) / 2, captionBaseline), sign);
        painter.drawText(QPointF((nameFrom + nameTo - caption_.Width(name)) / 2, captionBaseline), name);
        y += totals_.Line() + caption_.Line() + Mm(4);
    }
    return y;
}

void RegisterLayout::PaintFoot(QPainter& painter, int page) const {
    painter.setFont(foot_.font);
    const qreal baseline = area_.height() - foot_.metrics.descent();
    const QString number = QString::fromUtf8("Лист %1 из %2").arg(page + 1).arg(PageCount());
    painter.drawText(QPointF(0, baseline), FromCp1251(reg_.footer));
    painter.drawText(QPointF(area_.width() - foot_.Width(number), baseline), number);
}

void RegisterLayout::Paint(QPainter& painter, QPagedPaintDevice& device, const QPageRanges& wanted) const {
    QPen pen(Qt::black);
    pen.setWidthF(Mm(kBorderMm));
    bool first = true;
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        if (!wanted.isEmpty() && !wanted.contains(static_cast<int>(p) + 1)) continue;
        if (!first) device.newPage();
        first = false;
        painter.setPen(pen);
        const Page& page = pages_[p];
        qreal y = 0;
        if (page.heading) y = PaintBlock(painter, headingBlock_, 0, true) + Mm(4);
        if (page.end > page.first) {
            PaintRow(painter, headerRow_, y, true);
            y += headerRow_.height;
            for (int r = page.first; r < page.end; ++r) {
                PaintRow(painter, rows_[r], y, false);
                y += rows_[r].height;
            }
        }
        if (page.closing) PaintSignatures(painter, PaintBlock(painter, closingBlock_, y + Mm(4), false));
        PaintFoot(painter, static_cast<int>(p));
    }
}

QSizeF PaintArea(const QPageLayout& layout, const QPaintDevice& device) {
    return layout.paintRectPixels(device.logicalDpiY()).size();
}

QPageLayout A4(QPageLayout::Orientation orientation) {
    return QPageLayout(QPageSize(QPageSize::A4), orientation,
                       QMarginsF(kLeftMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

}  // namespace

QPageLayout RegisterPageLayout(const PaymentRegister& reg, const QPaintDevice& device) {
    const QPageLayout portrait = A4(QPageLayout::Portrait);
    RegisterLayout layout(reg, device, PaintArea(portrait, device));
    return layout.PlanColumns() ? portrait : A4(QPageLayout::Landscape);
}

int PaintRegister(const PaymentRegister& reg, QPagedPaintDevice& device, const QPageRanges& pages) {
    RegisterLayout layout(reg, device, PaintArea(device.pageLayout(), device));
    layout.PlanColumns();
    layout.Plan();
    QPainter painter;
    if (!painter.begin(&device))
        throw UserFacingError(
            Win1251("Не удалось начать печать реестра. Проверьте, что принтер включен и выбран, и повторите печать."));
    layout.Paint(painter, device, pages);
    painter.end();
    return layout.PageCount();
}
