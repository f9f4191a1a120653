#include "marks.h"
#include "paint.h"

#include <QPainterPath>

namespace marks {
namespace {

using namespace paint;

const QColor kRed(0xd8, 0x20, 0x18);
const QColor kRedDark(0x7a, 0x0a, 0x06);
const QColor kYellow(0xff, 0xcc, 0x10);
const QColor kYellowDark(0x80, 0x60, 0x00);
const QColor kInk(0x30, 0x28, 0x00);

// A disc seen from the front; the cross is drawn on the pixel grid, so that
// it stays sharp at 16 pixels.
void error(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kRedDark, 1.0));
    p.setBrush(kRed);
    p.drawEllipse(QRectF(0.5, 0.5, 15.0, 15.0));
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int k = 0; k < 6; ++k) {
        px(p, 5 + k, 5 + k, Qt::white);
        px(p, 5 + k, 10 - k, Qt::white);
        px(p, 6 + k, 5 + k, Qt::white);
        px(p, 6 + k, 10 - k, Qt::white);
    }
}

// A warning triangle with its exclamation mark.
void warning(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath triangle;
    triangle.moveTo(8.0, 0.8);
    triangle.lineTo(15.3, 14.8);
    triangle.lineTo(0.7, 14.8);
    triangle.closeSubpath();
    p.setPen(QPen(kYellowDark, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kYellow);
    p.drawPath(triangle);
    p.setRenderHint(QPainter::Antialiasing, false);
    box(p, 7, 5, 2, 5, kInk);
    box(p, 7, 11, 2, 2, kInk);
}

} // namespace

QStringList names() { return {QStringLiteral("error"), QStringLiteral("warning")}; }

QImage mark(const QString &name)
{
    QImage img = transparent(16, 16);
    QPainter p(&img);
    if (name == QLatin1String("error"))
        error(p);
    else
        warning(p);
    return img;
}

} // namespace marks
