#include "emblem.h"
#include "paint.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>

namespace emblem {
namespace {

// All coordinates below are in the 235 × 200 design.
const QColor kSilver(0xc0, 0xc0, 0xc0);
const QColor kSteelEdge(0x26, 0x2a, 0x30);
const QColor kRibbon(0x1e, 0x44, 0x9c);
const QColor kRibbonDark(0x0e, 0x24, 0x5c);
const QColor kRibbonEdge(0x08, 0x14, 0x38);
const QColor kGold(0xff, 0xe0, 0x70);

// A heading shield: flat top with small points at the corners, straight
// sides, curving in to a point at the bottom. `inset` shrinks it evenly.
QPainterPath shield(double inset)
{
    const double l = 54 + inset, r = 181 - inset, t = 10 + inset;
    const double mid = 117.5, bottom = 186 - inset * 1.4, shoulder = 100;
    QPainterPath path;
    path.moveTo(l, t);
    path.quadTo(mid, t + 14, r, t);
    path.lineTo(r, shoulder);
    path.cubicTo(r, 145 - inset * 0.5, mid + 30, 168 - inset, mid, bottom);
    path.cubicTo(mid - 30, 168 - inset, l, 145 - inset * 0.5, l, shoulder);
    path.closeSubpath();
    return path;
}

void steelShield(QPainter &p)
{
    // shadow on the ground
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(shield(0).translated(4, 4));

    // rim: lit at the top left, dark at the bottom right
    QLinearGradient rim(54, 10, 181, 186);
    rim.setColorAt(0.0, QColor(0xf4, 0xf6, 0xf8));
    rim.setColorAt(0.5, QColor(0x9a, 0xa2, 0xac));
    rim.setColorAt(1.0, QColor(0x4a, 0x50, 0x58));
    p.setPen(QPen(kSteelEdge, 2.0));
    p.setBrush(rim);
    p.drawPath(shield(0));

    // field: brushed steel, bright band left of the centre
    QLinearGradient field(62, 0, 173, 0);
    field.setColorAt(0.00, QColor(0x6c, 0x74, 0x7e));
    field.setColorAt(0.28, QColor(0xe2, 0xe6, 0xea));
    field.setColorAt(0.45, QColor(0xb0, 0xb8, 0xc0));
    field.setColorAt(0.75, QColor(0x88, 0x90, 0x9a));
    field.setColorAt(1.00, QColor(0x5a, 0x62, 0x6c));
    p.setPen(QPen(QColor(0x3a, 0x40, 0x48), 1.5));
    p.setBrush(field);
    p.drawPath(shield(8));

    // a soft gleam across the upper field
    p.save();
    p.setClipPath(shield(8));
    QRadialGradient gleam(92, 40, 70);
    gleam.setColorAt(0, QColor(255, 255, 255, 150));
    gleam.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gleam);
    p.drawEllipse(QPointF(92, 40), 70, 50);
    p.restore();
}

// The brand's initial, struck into the steel: dark below right, light
// above left, the face a little darker than the field.
void initial(QPainter &p)
{
    QPainterPath letter;
    const QFont f = paint::font(QStringLiteral("DejaVu Serif"), 92, true);
    letter.addText(0, 0, f, QStringLiteral("К"));
    const QRectF b = letter.boundingRect();
    letter.translate(117.5 - b.center().x(), 68 - b.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xff, 0xff, 200));
    p.drawPath(letter.translated(-1.5, -1.5));
    p.setBrush(QColor(0x22, 0x26, 0x2c, 220));
    p.drawPath(letter.translated(1.5, 1.5));
    QLinearGradient face(0, b.top() + 68 - b.center().y(), 0, b.bottom() + 68 - b.center().y());
    face.setColorAt(0, QColor(0x8a, 0x92, 0x9c));
    face.setColorAt(1, QColor(0x5e, 0x66, 0x70));
    p.setBrush(face);
    p.drawPath(letter);
}

// One tail of the ribbon, behind the shield, with a forked end.
QPainterPath tail(bool left)
{
    QPainterPath path;
    const double s = left ? 1 : -1, x0 = left ? 0 : 235;
    path.moveTo(x0 + s * 46, 128);
    path.lineTo(x0 + s * 6, 134);
    path.lineTo(x0 + s * 20, 149);
    path.lineTo(x0 + s * 6, 164);
    path.lineTo(x0 + s * 46, 160);
    path.closeSubpath();
    return path;
}

// The front band of the ribbon, bowed down a little in the middle.
QPainterPath band()
{
    QPainterPath path;
    path.moveTo(30, 118);
    path.quadTo(117.5, 138, 205, 118);
    path.lineTo(205, 148);
    path.quadTo(117.5, 168, 30, 148);
    path.closeSubpath();
    return path;
}

void ribbon(QPainter &p, bool lettering)
{
    p.setPen(QPen(kRibbonEdge, 1.5));
    for (bool left : {true, false}) {
        QLinearGradient g(0, 128, 0, 164);
        g.setColorAt(0, kRibbon);
        g.setColorAt(1, kRibbonDark);
        p.setBrush(g);
        p.drawPath(tail(left));
        // the fold where the band turns back to the tail
        QPainterPath fold;
        const double s = left ? 1 : -1, x0 = left ? 30 : 205;
        fold.moveTo(x0, 148);
        fold.lineTo(x0 + s * 16, 160);
        fold.lineTo(x0 + s * 16, 132);
        fold.closeSubpath();
        p.setBrush(kRibbonEdge);
        p.drawPath(fold);
    }
    QLinearGradient g(0, 118, 0, 160);
    g.setColorAt(0.0, QColor(0x4a, 0x72, 0xcc));
    g.setColorAt(0.35, kRibbon);
    g.setColorAt(1.0, kRibbonDark);
    p.setBrush(g);
    p.drawPath(band());

    if (!lettering)
        return;
    // The name follows the bow of the band: each letter is set on the
    // band's centre line at its own x.
    const QString name = QStringLiteral("KESTRIN");
    const QFont f = paint::font(QStringLiteral("DejaVu Serif"), 21, true);
    QFontMetricsF fm(f);
    const double spacing = 4;
    double width = -spacing;
    for (QChar c : name)
        width += fm.horizontalAdvance(c) + spacing;
    double x = 117.5 - width / 2;
    for (QChar c : name) {
        const double w = fm.horizontalAdvance(c);
        const double cx = x + w / 2;
        const double t = (cx - 30) / 175.0;              // 0..1 along the band
        const double centre = 133 + 40 * t * (1 - t);  // bow of the band
        const double slope = 40 * (1 - 2 * t) / 175.0;
        QPainterPath glyph;
        glyph.addText(-w / 2, fm.capHeight() / 2, f, QString(c));
        QTransform turn;
        turn.translate(cx, centre);
        turn.rotateRadians(std::atan(slope));
        glyph = turn.map(glyph);
        p.setPen(Qt::NoPen);
        p.setBrush(kRibbonEdge);
        p.drawPath(glyph.translated(1, 1));
        p.setBrush(kGold);
        p.drawPath(glyph);
        x += w + spacing;
    }
}

} // namespace

void draw(QPainter &p, const QRectF &target, bool lettering)
{
    const double scale = std::min(target.width() / kWidth, target.height() / kHeight);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(target.center());
    p.scale(scale, scale);
    p.translate(-kWidth / 2.0, -kHeight / 2.0);
    steelShield(p);
    initial(p);
    ribbon(p, lettering);
    p.restore();
}

QImage picture(int scale)
{
    QImage img = paint::filled(kWidth * scale, kHeight * scale, kSilver);
    QPainter p(&img);
    p.scale(scale, scale);
    draw(p, QRectF(0, 0, kWidth, kHeight), true);
    return img;
}

} // namespace emblem
