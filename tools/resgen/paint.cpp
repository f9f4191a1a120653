#include "paint.h"

#include <QFontMetrics>
#include <vector>

namespace paint {

QImage transparent(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

QImage filled(int w, int h, const QColor &c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

void px(QPainter &p, int x, int y, const QColor &c)
{
    p.fillRect(QRect(x, y, 1, 1), c);
}

void hline(QPainter &p, int x1, int x2, int y, const QColor &c)
{
    if (x2 < x1)
        std::swap(x1, x2);
    p.fillRect(QRect(x1, y, x2 - x1 + 1, 1), c);
}

void vline(QPainter &p, int x, int y1, int y2, const QColor &c)
{
    if (y2 < y1)
        std::swap(y1, y2);
    p.fillRect(QRect(x, y1, 1, y2 - y1 + 1), c);
}

void box(QPainter &p, int x, int y, int w, int h, const QColor &c)
{
    p.fillRect(QRect(x, y, w, h), c);
}

void frame(QPainter &p, int x, int y, int w, int h, const QColor &c)
{
    hline(p, x, x + w - 1, y, c);
    hline(p, x, x + w - 1, y + h - 1, c);
    vline(p, x, y, y + h - 1, c);
    vline(p, x + w - 1, y, y + h - 1, c);
}

void pixmap(QPainter &p, int x, int y, std::initializer_list<const char *> rows,
            const char *keys, std::initializer_list<QColor> colours)
{
    const std::vector<QColor> cols(colours);
    const QString k = QString::fromLatin1(keys);
    int row = 0;
    for (const char *r : rows) {
        for (int col = 0; r[col]; ++col) {
            const int i = k.indexOf(QLatin1Char(r[col]));
            if (i >= 0 && i < int(cols.size()))
                px(p, x + col, y + row, cols[i]);
        }
        ++row;
    }
}

QFont font(const QString &family, int pixelSize, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont fitFont(const QString &family, bool bold, const QString &text,
              int width, int maxPx, int minPx)
{
    for (int size = maxPx; size > minPx; --size) {
        const QFont f = font(family, size, bold);
        if (QFontMetrics(f).horizontalAdvance(text) <= width)
            return f;
    }
    return font(family, minPx, bold);
}

} // namespace paint
