#include "appicon.h"
#include "paint.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>

namespace appicon {
namespace {

using namespace paint;

const QColor kEdge(0x3a, 0x3a, 0x3a);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kFold(0xd0, 0xd0, 0xd0);
const QColor kLine(0x3a, 0x6a, 0xc0);
const QColor kStone(0xd8, 0xd4, 0xc8);
const QColor kStoneDark(0x9c, 0x96, 0x88);
const QColor kRoof(0x8a, 0x2a, 0x1e);
const QColor kGreen(0x22, 0xa2, 0x2a);
const QColor kGreenDark(0x10, 0x5a, 0x14);

// 16 × 16, pixel by pixel: page at the top left, bank at the bottom right,
// the arrow below the page pointing at the bank.
QImage icon16()
{
    QImage img = transparent(16, 16);
    QPainter p(&img);
    pixmap(p, 1, 0, {
        "oooooo..",
        "owwwwoo.",
        "owwwwooo",
        "owlllwwo",
        "owwwwwwo",
        "owllllwo",
        "owwwwwwo",
        "owllllwo",
        "oooooooo",
    }, "owl", {kEdge, kPaper, kLine});
    pixmap(p, 7, 5, {
        "....o....",
        "..ooRoo..",
        "ooRRRRRoo",
        "ossssssso",
        ".cdcdcdc.",
        ".cdcdcdc.",
        ".cdcdcdc.",
        ".cdcdcdc.",
        "ossssssso",
        "ooooooooo",
    }, "oRscd", {kEdge, kRoof, kStone, QColor(0xf4, 0xf2, 0xea), kStoneDark});
    pixmap(p, 0, 9, {
        "....o...",
        "ooooGo..",
        "ggggggo.",
        "gggggggo",
        "ggggggo.",
        "oooogo..",
        "....o...",
    }, "ogG", {kGreenDark, kGreen, QColor(0x7c, 0xdc, 0x6c)});
    return img;
}

// Larger sizes: drawn in a 0..1 square, edges rounded to whole pixels.
class Snap {
public:
    explicit Snap(int size) : s(size) {}
    double v(double u) const { return std::round(u * s); }
    QRectF rect(double x0, double y0, double x1, double y1) const
    {
        return QRectF(QPointF(v(x0), v(y0)), QPointF(v(x1), v(y1)));
    }
    QPointF pt(double x, double y) const { return QPointF(v(x), v(y)); }
    int line() const { return std::max(1, int(std::lround(s / 40.0))); }

private:
    int s;
};

void drawPage(QPainter &p, const Snap &g, int size)
{
    const double lw = g.line();
    const double off = lw / 2.0;    // keep odd-width outlines on pixel centres
    const QRectF r = g.rect(0.06, 0.03, 0.56, 0.66).adjusted(off, off, -off, -off);
    const double fold = g.v(0.13);
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.setPen(QPen(kEdge, lw, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    QLinearGradient shade(r.topLeft(), r.bottomRight());
    shade.setColorAt(0, kPaper);
    shade.setColorAt(1, QColor(0xe8, 0xec, 0xf2));
    p.setBrush(shade);
    p.drawPath(sheet);
    QPainterPath flap;
    flap.moveTo(r.right() - fold, r.top());
    flap.lineTo(r.right() - fold, r.top() + fold);
    flap.lineTo(r.right(), r.top() + fold);
    flap.closeSubpath();
    p.setBrush(kFold);
    p.drawPath(flap);

    // heading and text lines of the order; the last line shows the sum
    const double step = std::max(2.0, g.v(0.075));
    const double thick = std::max(1.0, std::round(size / 32.0));
    double y = r.top() + fold + step * 0.5;
    const double left = r.left() + g.v(0.07);
    const double widths[] = {0.22, 0.34, 0.34, 0.28, 0.34};
    for (int i = 0; i < 5 && y + thick < r.bottom() - step * 0.6; ++i) {
        p.fillRect(QRectF(left, std::round(y), g.v(widths[i]), thick),
                   i == 0 ? kEdge : kLine);
        y += step;
    }
}

void drawBank(QPainter &p, const Snap &g)
{
    const double lw = g.line();
    const double off = lw / 2.0;
    p.setPen(QPen(kEdge, lw, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));

    // pediment
    QPolygonF roof{g.pt(0.47, 0.54), g.pt(0.725, 0.36), g.pt(0.98, 0.54)};
    roof.translate(off, off);
    p.setBrush(kRoof);
    p.drawPolygon(roof);
    // frieze and base
    p.setBrush(kStone);
    p.drawRect(g.rect(0.49, 0.54, 0.96, 0.60).adjusted(off, off, -off, -off));
    p.drawRect(g.rect(0.45, 0.88, 1.0, 0.97).adjusted(off, off, -off, -off));
    // four columns with a lit left side
    for (int i = 0; i < 4; ++i) {
        const double x0 = 0.52 + i * 0.115;
        const QRectF col = g.rect(x0, 0.60, x0 + 0.065, 0.88).adjusted(off, 0, -off, 0);
        QLinearGradient lit(col.topLeft(), col.topRight());
        lit.setColorAt(0, QColor(0xf4, 0xf2, 0xea));
        lit.setColorAt(1, kStoneDark);
        p.setBrush(lit);
        p.drawRect(col);
    }
}

void drawArrow(QPainter &p, const Snap &g)
{
    QPainterPath arrow;
    arrow.moveTo(g.pt(0.02, 0.74));
    arrow.lineTo(g.pt(0.26, 0.74));
    arrow.lineTo(g.pt(0.26, 0.67));
    arrow.lineTo(g.pt(0.44, 0.815));
    arrow.lineTo(g.pt(0.26, 0.96));
    arrow.lineTo(g.pt(0.26, 0.89));
    arrow.lineTo(g.pt(0.02, 0.89));
    arrow.closeSubpath();
    QLinearGradient fill(g.pt(0, 0.67), g.pt(0, 0.96));
    fill.setColorAt(0, QColor(0x7c, 0xdc, 0x6c));
    fill.setColorAt(1, kGreen);
    p.setPen(QPen(kGreenDark, g.line(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill);
    p.drawPath(arrow.translated(g.line() / 2.0, g.line() / 2.0));
}

QImage iconLarge(int size)
{
    QImage img = transparent(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const Snap g(size);
    drawPage(p, g, size);
    drawBank(p, g);
    drawArrow(p, g);
    return img;
}

} // namespace

const QList<int> &sizes()
{
    static const QList<int> list{16, 32, 48, 256};
    return list;
}

QImage icon(int size)
{
    return size == 16 ? icon16() : iconLarge(size);
}

} // namespace appicon
