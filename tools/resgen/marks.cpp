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
const QColor kBlue(0x2f, 0x6d, 0xc0);
const QColor kBlueDark(0x12, 0x35, 0x6e);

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

// An envelope, closed: the document has gone to the bank before. Blue, and
// square-cornered, so that it is never taken for one of the check marks.
void sent(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    box(p, 1, 3, 14, 10, kBlue);
    frame(p, 0, 2, 16, 12, kBlueDark);
    // The flap: two white strokes that meet in the middle.
    for (int k = 0; k < 7; ++k) {
        px(p, 1 + k, 3 + k * 5 / 7 + 1, Qt::white);
        px(p, 14 - k, 3 + k * 5 / 7 + 1, Qt::white);
    }
    hline(p, 1, 14, 3, Qt::white);
}

} // namespace

QStringList names() { return {QStringLiteral("error"), QStringLiteral("warning"), QStringLiteral("sent")}; }

QImage mark(const QString &name, int scale)
{
    QImage img = transparent(16 * scale, 16 * scale);
    QPainter p(&img);
    p.scale(scale, scale);
    if (name == QLatin1String("error"))
        error(p);
    else if (name == QLatin1String("sent"))
        sent(p);
    else
        warning(p);
    return img;
}

} // namespace marks
