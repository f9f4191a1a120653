#include "ui/register/RegisterPainting.h"

#include "ui/base/TextCodec.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace {

class Painting {
public:
    Painting(const PaymentRegister& reg, const PagedRegister& paged, const RegisterTypes& types, QPainter& painter)
        : reg_(reg), paged_(paged), types_(types), painter_(painter) {}
    void PaintPage(const Page& page, int number);

private:
    qreal Mm(qreal mm) const { return types_.Mm(mm); }
    qreal PaintBlock(const std::vector<Paragraph>& block, qreal y, bool centredFirst);
    void PaintRow(const TableRow& row, qreal y, bool header);
    void PaintLines(const Paragraph& p, qreal x, qreal y, qreal width, bool right);
    qreal PaintSignatures(qreal y);
    void PaintFoot(int number);

    const PaymentRegister& reg_;
    const PagedRegister& paged_;
    const RegisterTypes& types_;
    QPainter& painter_;
};

void Painting::PaintLines(const Paragraph& p, qreal x, qreal y, qreal width, bool right) {
    painter_.setFont(p.type->font);
    for (const QString& line : p.lines) {
        const qreal left = right ? x + width - p.type->Width(line) : x;
        painter_.drawText(QPointF(left, y + p.type->metrics.ascent()), line);
        y += p.type->Line();
    }
}

qreal Painting::PaintBlock(const std::vector<Paragraph>& block, qreal y, bool centredFirst) {
    const qreal width = paged_.area.width();
    for (std::size_t i = 0; i < block.size(); ++i) {
        const Paragraph& p = block[i];
        if (i == 0 && centredFirst) {
            painter_.setFont(p.type->font);
            for (const QString& line : p.lines) {
                painter_.drawText(QPointF((width - p.type->Width(line)) / 2, y + p.type->metrics.ascent()), line);
                y += p.type->Line();
            }
            continue;
        }
        PaintLines(p, 0, y, width, false);
        y += p.lines.size() * p.type->Line();
    }
    return y;
}

void Painting::PaintRow(const TableRow& row, qreal y, bool header) {
    const qreal padding = types_.Padding();
    qreal x = 0;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const qreal width = paged_.widths[c];
        const QRectF box(x, y, width, row.height);
        if (header) painter_.fillRect(box, QColor(0xe6, 0xe6, 0xe6));
        painter_.drawRect(box);
        qreal top = y + padding;
        const Cell& cell = row.cells[c];
        for (const Paragraph& p : cell.paragraphs) {
            PaintLines(p, x + padding, top, width - 2 * padding, cell.alignRight);
            top += p.lines.size() * p.type->Line();
        }
        x += width;
    }
}

qreal Painting::PaintSignatures(qreal y) {
    const Type& totals = types_.totals;
    const Type& caption = types_.caption;
    y += Mm(kSignaturesGapMm);
    const qreal captionEnd = Mm(45);
    const qreal signFrom = captionEnd, signTo = Mm(95);
    const qreal nameFrom = Mm(100), nameTo = Mm(165);
    for (const char* who : kSigners) {
        const qreal baseline = y + totals.metrics.ascent();
        painter_.setFont(totals.font);
        painter_.drawText(QPointF(0, baseline), QString::fromUtf8(who));
        const qreal lineY = baseline + totals.metrics.descent() / 2;
        painter_.drawLine(QPointF(signFrom, lineY), QPointF(signTo, lineY));
        painter_.drawLine(QPointF(nameFrom, lineY), QPointF(nameTo, lineY));
        painter_.drawText(QPointF(signTo + Mm(1.5), baseline), QStringLiteral("/"));
        painter_.drawText(QPointF(nameTo + Mm(1.5), baseline), QStringLiteral("/"));
        painter_.setFont(caption.font);
        const qreal captionBaseline = y + totals.Line() + caption.metrics.ascent();
        const QString sign = QString::fromUtf8("(подпись)");
        const QString name = QString::fromUtf8("(расшифровка подписи)");
        painter_.drawText(QPointF((signFrom + signTo - caption.Width(sign)) / 2, captionBaseline), sign);
        painter_.drawText(QPointF((nameFrom + nameTo - caption.Width(name)) / 2, captionBaseline), name);
        y += totals.Line() + caption.Line() + Mm(kAfterSignerMm);
    }
    return y;
}

void Painting::PaintFoot(int number) {
    const Type& foot = types_.foot;
    painter_.setFont(foot.font);
    const qreal baseline = paged_.area.height() - foot.metrics.descent();
    const QString sheet =
        QString::fromUtf8("Лист %1 из %2").arg(number + 1).arg(static_cast<int>(paged_.pages.size()));
    painter_.drawText(QPointF(0, baseline), FromCp1251(reg_.footer));
    painter_.drawText(QPointF(paged_.area.width() - foot.Width(sheet), baseline), sheet);
}

void Painting::PaintPage(const Page& page, int number) {
    qreal y = 0;
    if (page.heading) y = PaintBlock(paged_.headingBlock, 0, true) + Mm(4);
    if (page.end > page.first) {
        PaintRow(paged_.headerRow, y, true);
        y += paged_.headerRow.height;
        for (int r = page.first; r < page.end; ++r) {
            PaintRow(paged_.rows[static_cast<std::size_t>(r)], y, false);
            y += paged_.rows[static_cast<std::size_t>(r)].height;
        }
    }
    if (page.closing) PaintSignatures(PaintBlock(paged_.closingBlock, y + Mm(4), false));
    PaintFoot(number);
}

}  // namespace

void PaintRegisterPages(const PaymentRegister& reg, const PagedRegister& paged, const RegisterTypes& types,
                        QPainter& painter, QPagedPaintDevice& device, const QPageRanges& wanted) {
    QPen pen(Qt::black);
    pen.setWidthF(types.Mm(kBorderMm));
    Painting painting(reg, paged, types, painter);
    bool first = true;
    for (std::size_t p = 0; p < paged.pages.size(); ++p) {
        if (!wanted.isEmpty() && !wanted.contains(static_cast<int>(p) + 1)) continue;
        if (!first) device.newPage();
        first = false;
        painter.setPen(pen);
        painting.PaintPage(paged.pages[p], static_cast<int>(p));
    }
}
