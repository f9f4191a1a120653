// Menu and tab icons, drawn on the 16 × 16 pixel grid.
//
// Most shapes are given as a test per pixel: a shape names the colour of
// each pixel it covers, and gets a 1-pixel outline on every side it touches
// an uncovered pixel. Round things (rings, arcs, cables) are drawn with
// antialiasing at pixel centres instead.

#include "icons.h"
#include "paint.h"

#include <QPainterPath>
#include <cmath>
#include <functional>
#include <vector>

namespace icons {
namespace {

using namespace paint;

// Colours used across the set.
const QColor kInk(0x40, 0x40, 0x40);
const QColor kPaperEdge(0x6a, 0x6a, 0x6a);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kFold(0xd4, 0xd4, 0xd4);
const QColor kText(0x70, 0x78, 0x88);
const QColor kBlue(0x1f, 0x5f, 0xd0);
const QColor kBlueLight(0x7f, 0xb2, 0xff);
const QColor kBlueDark(0x0c, 0x2f, 0x7a);
const QColor kGreen(0x2c, 0xa8, 0x2c);
const QColor kGreenLight(0x8c, 0xe0, 0x7c);
const QColor kGreenDark(0x14, 0x5e, 0x14);
const QColor kRed(0xe0, 0x26, 0x1e);
const QColor kRedLight(0xff, 0x7a, 0x68);
const QColor kRedDark(0x7a, 0x0a, 0x06);
const QColor kYellow(0xff, 0xcc, 0x10);
const QColor kYellowLight(0xff, 0xec, 0x8a);
const QColor kYellowDark(0x80, 0x60, 0x00);
const QColor kSteel(0xb4, 0xba, 0xc2);
const QColor kSteelLight(0xe6, 0xea, 0xee);
const QColor kSteelDark(0x6a, 0x70, 0x78);
const QColor kPurple(0x8a, 0x2b, 0xc8);

// A shape: for pixel (x, y) the number of its colour in the layer's list,
// counted from 1, or 0 where the shape does not cover the pixel.
using Shape = std::function<int(int x, int y)>;

void layer(QPainter &p, const Shape &shape, const std::vector<QColor> &fills,
           const QColor &outline)
{
    auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < 16 && y < 16 ? shape(x, y) : 0;
    };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int k = at(x, y);
            if (k > 0)
                px(p, x, y, fills[k - 1]);
            else if (at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1))
                px(p, x, y, outline);
        }
}

bool inRect(int x, int y, int x0, int y0, int x1, int y1)
{
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

double dist(int x, int y, double cx, double cy)
{
    return std::hypot(x + 0.5 - cx, y + 0.5 - cy);
}

// A sheet of paper with its top-right corner folded down.
void page(QPainter &p, int x, int y, int w, int h, int fold)
{
    const int r = x + w - 1, b = y + h - 1;
    box(p, x + 1, y + fold, w - 2, h - fold - 1, kPaper);
    for (int k = 1; k < fold; ++k) {
        hline(p, x + 1, r - fold - 1, y + k, kPaper);
        if (k > 1)
            hline(p, r - fold + 1, r - fold + k - 1, y + k, kFold);
    }
    hline(p, x, r - fold, y, kPaperEdge);
    for (int k = 0; k <= fold; ++k)
        px(p, r - fold + k, y + k, kPaperEdge);
    vline(p, r, y + fold, b, kPaperEdge);
    hline(p, x, r, b, kPaperEdge);
    vline(p, x, y, b, kPaperEdge);
    vline(p, r - fold, y, y + fold, kPaperEdge);
    hline(p, r - fold, r, y + fold, kPaperEdge);
}

// A solid triangle pointing right (dir = 1) or left (dir = -1), with its
// tip at (tipX, cy); half-height `half`, two columns per step.
void triangle(QPainter &p, int tipX, int cy, int dir, int half)
{
    const int width = 2 * half + 1;
    const int baseX = tipX - dir * (width - 1);
    layer(p, [=](int x, int y) {
        const int k = (x - baseX) * dir;          // 0 at the base
        if (k < 0 || k >= width - 1)
            return 0;
        const int hh = half - (k + 1) / 2;
        if (std::abs(y - cy) > hh - 1)
            return 0;
        return (k == 1 || y == cy - hh + 1) ? 2 : 1;
    }, {kGreen, kGreenLight}, kGreenDark);
}

void questionMark(QPainter &p, int x, int y, const QColor &c)
{
    pixmap(p, x, y, {
        ".####.",
        "##..##",
        "##..##",
        "...##.",
        "..##..",
        "..##..",
        "......",
        "..##..",
        "..##..",
    }, "#", {c});
}

QPainter &smooth(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    return p;
}

void strokeTwice(QPainter &p, const QPainterPath &path, const QColor &outer,
                 double outerWidth, const QColor &inner, double innerWidth)
{
    smooth(p);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(outer, outerWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(inner, innerWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setRenderHint(QPainter::Antialiasing, false);
}

// A small globe: blue sea, two green lands, a highlight.
void globe(QPainter &p, double cx, double cy, double r)
{
    layer(p, [=](int x, int y) {
        const double d = dist(x, y, cx, cy);
        if (d > r)
            return 0;
        const double X = x + 0.5 - cx, Y = y + 0.5 - cy;
        if (std::hypot(X + r * 0.45, Y + r * 0.15) < r * 0.42
            || std::hypot(X - r * 0.35, Y - r * 0.45) < r * 0.38)
            return 2;
        if (std::hypot(X + r * 0.35, Y + r * 0.55) < r * 0.22)
            return 3;
        return 1;
    }, {QColor(0x2f, 0x86, 0xe8), kGreen, kBlueLight}, kBlueDark);
}

// 0: an open folder.
void openFolder(QPainter &p)
{
    const QColor back(0xe0, 0xa8, 0x20), front(0xff, 0xd8, 0x60), edge(0x7a, 0x56, 0x08);
    layer(p, [](int x, int y) {
        return inRect(x, y, 1, 2, 5, 3) || inRect(x, y, 1, 3, 13, 13) ? 1 : 0;
    }, {back}, edge);
    box(p, 3, 5, 9, 3, kPaper);
    layer(p, [](int x, int y) {
        if (y < 7 || y > 13)
            return 0;
        const int left = 1 + (13 - y) / 2, right = 12 + (13 - y) / 2;
        return x >= left && x <= right ? (y == 7 ? 2 : 1) : 0;
    }, {front, kYellowLight}, edge);
}

// 1: a red cross.
void redCross(QPainter &p)
{
    layer(p, [](int x, int y) {
        if (!inRect(x, y, 3, 3, 12, 12))
            return 0;
        const int a = x - y, b = x + y - 15;
        if (std::abs(a) <= 1 || std::abs(b) <= 1)
            return (a == -1 || b == -1) ? 2 : 1;
        return 0;
    }, {kRed, kRedLight}, kRedDark);
}

// 2: a screwdriver crossed with a spanner.
void tools(QPainter &p)
{
    // Screwdriver from the top left: orange handle, steel shaft.
    layer(p, [](int x, int y) {
        const double t = (x + y + 1) / 2.0, d = x - y;
        if (t >= 1 && t <= 6 && std::abs(d) <= 1)
            return d == -1 ? 2 : 1;
        return 0;
    }, {QColor(0xe8, 0x6a, 0x10), QColor(0xff, 0xb0, 0x60)}, kRedDark);
    layer(p, [](int x, int y) {
        const double t = (x + y + 1) / 2.0;
        return x == y && t > 6 && t <= 13.5 ? 1 : 0;
    }, {kSteelLight}, kSteelDark);

    // Spanner from the bottom left, open jaw at the top right.
    const double cx = 11.5, cy = 4.5;
    layer(p, [=](int x, int y) {
        const double X = x + 0.5 - cx, Y = y + 0.5 - cy;
        const double u = (X - Y) / std::sqrt(2.0), v = (X + Y) / std::sqrt(2.0);
        if (std::hypot(X, Y) <= 3.3)
            return (u > -0.2 && std::abs(v) < 1.2) ? 0 : 1;
        if (u < -2 && u > -12.2 && std::abs(v) <= 0.75)
            return 1;
        return 0;
    }, {kSteel}, kInk);
}

// 3: a help book with a question mark.
void helpBook(QPainter &p)
{
    const QColor cover(0x2a, 0x5c, 0xc8), spine(0x17, 0x3c, 0x8e);
    box(p, 2, 0, 12, 16, kBlueDark);
    box(p, 3, 1, 10, 12, cover);
    vline(p, 4, 1, 14, spine);
    vline(p, 3, 1, 14, cover);
    box(p, 5, 13, 8, 2, kPaper);
    hline(p, 5, 12, 13, QColor(0xc8, 0xc8, 0xc8));
    px(p, 13, 13, kBlueDark);
    questionMark(p, 6, 3, kYellow);
}

// 4: a page with a question mark.
void helpPage(QPainter &p)
{
    page(p, 2, 0, 12, 16, 4);
    questionMark(p, 5, 5, kBlue);
}

// 5: a floppy disk.
void floppy(QPainter &p)
{
    const QColor body(0x2a, 0x4a, 0xa0);
    layer(p, [](int x, int y) {
        if (!inRect(x, y, 1, 1, 14, 14) || (x == 14 && y == 1))
            return 0;
        if (inRect(x, y, 4, 1, 10, 5))
            return 2;
        if (inRect(x, y, 3, 8, 12, 14))
            return 3;
        return 1;
    }, {body, kSteel, kPaper}, QColor(0x0e, 0x1c, 0x44));
    box(p, 8, 2, 2, 3, body);
    hline(p, 4, 11, 10, kText);
    hline(p, 4, 9, 12, kText);
}

// 6: a green triangle pointing right.
void playRight(QPainter &p)
{
    triangle(p, 13, 8, 1, 6);
}

// 7: a page with blue lines and a purple ring, a green triangle at its left.
void exportPage(QPainter &p)
{
    page(p, 6, 0, 10, 16, 3);
    hline(p, 8, 11, 4, kBlue);
    hline(p, 8, 13, 6, kBlue);
    hline(p, 8, 13, 8, kBlue);
    smooth(p);
    p.setPen(QPen(kPurple, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(11, 11.5), 2.0, 2.0);
    p.setRenderHint(QPainter::Antialiasing, false);
    triangle(p, 0, 8, -1, 3);
}

// 8: a printer.
void printer(QPainter &p)
{
    layer(p, [](int x, int y) { return inRect(x, y, 4, 1, 11, 5) ? 1 : 0; }, {kPaper}, kPaperEdge);
    layer(p, [](int x, int y) {
        if (!inRect(x, y, 1, 6, 14, 11))
            return 0;
        return y == 6 ? 2 : 1;
    }, {kSteel, kSteelLight}, kInk);
    px(p, 12, 8, kGreen);
    hline(p, 3, 12, 10, kInk);
    layer(p, [](int x, int y) { return inRect(x, y, 4, 12, 11, 14) ? 1 : 0; }, {kPaper}, kPaperEdge);
    hline(p, 5, 9, 13, kText);
}

// 9: a blue letter i.
void letterI(QPainter &p)
{
    layer(p, [](int x, int y) {
        const bool dot = inRect(x, y, 6, 1, 9, 4) && !((x == 6 || x == 9) && (y == 1 || y == 4));
        const bool body = inRect(x, y, 6, 7, 9, 12) || inRect(x, y, 4, 7, 5, 8)
                          || inRect(x, y, 4, 13, 11, 14);
        if (!dot && !body)
            return 0;
        return (x == 6 && y >= 2 && y <= 12 && y != 4 && y != 5 && y != 6) ? 2 : 1;
    }, {kBlue, kBlueLight}, kBlueDark);
}

// 10: a magnifier.
void magnifier(QPainter &p)
{
    smooth(p);
    p.setPen(QPen(QColor(0x7a, 0x46, 0x14), 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.3, 10.3), QPointF(14, 14));
    p.setPen(QPen(QColor(0x2e, 0x36, 0x44), 1.6));
    p.setBrush(QColor(0xc4, 0xe4, 0xff));
    p.drawEllipse(QPointF(6.5, 6.5), 4.4, 4.4);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(5.2, 5.2), 1.3, 1.3);
    p.setRenderHint(QPainter::Antialiasing, false);
}

// 11: a calendar sheet.
void calendar(QPainter &p)
{
    layer(p, [](int x, int y) {
        if (!inRect(x, y, 1, 2, 14, 14))
            return 0;
        return y <= 5 ? 2 : 1;
    }, {kPaper, kRed}, kInk);
    vline(p, 4, 0, 3, kInk);
    vline(p, 11, 0, 3, kInk);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            box(p, 3 + 3 * col, 7 + 2 * row + row, 2, 2,
                row == 1 && col == 2 ? kRed : QColor(0x90, 0x90, 0x90));
}

// 12: a page of text.
void textPage(QPainter &p)
{
    page(p, 2, 0, 12, 16, 4);
    const int ends[] = {8, 11, 11, 10, 11, 9};
    for (int i = 0; i < 6; ++i)
        hline(p, 4, ends[i], 3 + 2 * i, kText);
}

// 13: a calculator.
void calculator(QPainter &p)
{
    layer(p, [](int x, int y) { return inRect(x, y, 2, 0, 13, 15) ? 1 : 0; },
          {QColor(0x5c, 0x64, 0x72)}, QColor(0x20, 0x24, 0x2a));
    box(p, 4, 2, 8, 3, QColor(0xc8, 0xe6, 0xb0));
    hline(p, 8, 10, 3, QColor(0x30, 0x40, 0x30));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            box(p, 4 + 3 * col, 7 + 3 * row, 2, 2,
                row == 2 && col == 2 ? QColor(0xff, 0x90, 0x20) : kSteelLight);
}

// 14: a key.
void key(QPainter &p)
{
    layer(p, [](int x, int y) {
        const double d = dist(x, y, 4.5, 7.5);
        if (d <= 3.7)
            return d < 1.4 ? 0 : (d > 2.8 && y < 7 ? 2 : 1);
        if (inRect(x, y, 8, 7, 14, 8) || inRect(x, y, 11, 9, 11, 10) || inRect(x, y, 13, 9, 14, 11))
            return y == 7 ? 2 : 1;
        return 0;
    }, {QColor(0xe0, 0xb0, 0x20), kYellowLight}, kYellowDark);
}

// 15: a globe joined to a computer.
void globeComputer(QPainter &p)
{
    vline(p, 3, 9, 14, kInk);
    hline(p, 3, 7, 14, kInk);
    layer(p, [](int x, int y) {
        if (inRect(x, y, 8, 7, 13, 10))
            return 2;
        if (inRect(x, y, 7, 6, 14, 11))
            return 1;
        if (inRect(x, y, 10, 13, 11, 13) || inRect(x, y, 8, 14, 13, 14))
            return 1;
        return 0;
    }, {kSteel, QColor(0x3c, 0xa0, 0xe0)}, kInk);
    px(p, 9, 8, kSteelLight);
    globe(p, 4.5, 4.5, 4.2);
}

// 16: a telephone in front of a globe.
void phoneGlobe(QPainter &p)
{
    globe(p, 10.5, 5.0, 5.0);
    const QColor phone(0xc8, 0x24, 0x1a);
    layer(p, [](int x, int y) {
        // handset: a bar with two cups hanging from its ends
        if (inRect(x, y, 1, 7, 11, 8) || inRect(x, y, 1, 9, 3, 10) || inRect(x, y, 9, 9, 11, 10))
            return y == 7 ? 2 : 1;
        // body: wider at the foot
        if (y >= 11 && y <= 14) {
            const int grow = (y - 11) / 2;
            return x >= 3 - grow && x <= 9 + grow ? 1 : 0;
        }
        return 0;
    }, {phone, kRedLight}, kRedDark);
    box(p, 5, 12, 3, 2, kPaper);
    px(p, 6, 12, kInk);
}

// 17: an archive box held in a clamp.
void archiveClamp(QPainter &p)
{
    layer(p, [](int x, int y) {
        if (!inRect(x, y, 2, 5, 11, 13))
            return 0;
        if (inRect(x, y, 5, 8, 8, 10))
            return 3;
        return y <= 6 ? 2 : 1;
    }, {QColor(0xd8, 0xa8, 0x5c), QColor(0xb4, 0x82, 0x36), kPaper}, QColor(0x5c, 0x3c, 0x10));
    hline(p, 5, 8, 9, kText);
    layer(p, [](int x, int y) {
        if (inRect(x, y, 6, 1, 14, 1) || inRect(x, y, 14, 1, 14, 14) || inRect(x, y, 1, 14, 14, 14))
            return 1;
        if (inRect(x, y, 7, 0, 7, 3) || inRect(x, y, 5, 3, 9, 3))
            return 2;
        return 0;
    }, {kSteel, kSteelLight}, kInk);
}

// 18: a yellow plug on a grey cable.
void plug(QPainter &p)
{
    QPainterPath cable;
    cable.moveTo(7.5, 11.5);
    cable.cubicTo(7.5, 15.0, 3.0, 12.0, 1.0, 15.5);
    strokeTwice(p, cable, kInk, 3.4, QColor(0x98, 0x98, 0x98), 1.6);
    layer(p, [](int x, int y) {
        if (inRect(x, y, 5, 0, 5, 2) || inRect(x, y, 9, 0, 9, 2))
            return 3;
        if (inRect(x, y, 3, 4, 12, 8) || inRect(x, y, 5, 9, 10, 10))
            return y == 4 ? 2 : 1;
        return 0;
    }, {kYellow, kYellowLight, kSteelLight}, kYellowDark);
}

// An arrow head at `tip` pointing along `dir` (unit vector).
void arrowHead(QPainter &p, QPointF tip, QPointF dir, double size, const QColor &c)
{
    const QPointF n(-dir.y(), dir.x());
    const QPointF base = tip - dir * size;
    QPolygonF tri{tip, base + n * size * 0.8, base - n * size * 0.8};
    smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(tri);
    p.setRenderHint(QPainter::Antialiasing, false);
}

// 19: a page with green circular arrows.
void refreshPage(QPainter &p)
{
    page(p, 2, 0, 12, 16, 4);
    const QPointF c(8.0, 9.0);
    const double r = 3.6;
    for (int half = 0; half < 2; ++half) {
        const double start = half * 180.0 + 200.0;    // degrees, counter-clockwise
        const double span = 120.0;
        QPainterPath arc;
        const QRectF circle(c.x() - r, c.y() - r, 2 * r, 2 * r);
        arc.arcMoveTo(circle, start);
        arc.arcTo(circle, start, span);
        strokeTwice(p, arc, kGreenDark, 2.8, kGreen, 1.4);
        const double end = (start + span) * M_PI / 180.0;
        const QPointF tip(c.x() + r * std::cos(end), c.y() - r * std::sin(end));
        const QPointF dir(-std::sin(end), -std::cos(end));
        arrowHead(p, tip + dir * 1.6, dir, 2.6, kGreenDark);
    }
}

} // namespace

QImage icon(int index, int scale)
{
    using Draw = void (*)(QPainter &);
    static const Draw draw[kCount] = {
        openFolder, redCross, tools, helpBook, helpPage,
        floppy, playRight, exportPage, printer, letterI,
        magnifier, calendar, textPage, calculator, key,
        globeComputer, phoneGlobe, archiveClamp, plug, refreshPage,
    };
    QImage img = transparent(16 * scale, 16 * scale);
    QPainter p(&img);
    p.scale(scale, scale);
    draw[index](p);
    return img;
}

} // namespace icons
