// Small drawing helpers shared by the icon, banner and emblem painters.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

namespace paint {

// A transparent 32-bit canvas of the given size.
QImage transparent(int w, int h);

// An opaque 32-bit canvas filled with one colour.
QImage filled(int w, int h, const QColor &c);

// Pixel-grid primitives: every call covers whole pixels, no antialiasing.
void px(QPainter &p, int x, int y, const QColor &c);
void hline(QPainter &p, int x1, int x2, int y, const QColor &c);
void vline(QPainter &p, int x, int y1, int y2, const QColor &c);
void box(QPainter &p, int x, int y, int w, int h, const QColor &c);
void frame(QPainter &p, int x, int y, int w, int h, const QColor &c);

// Pixel art: each row is a string; characters found in `keys` take the
// colour at the same position in `colours`, any other character is skipped.
void pixmap(QPainter &p, int x, int y, std::initializer_list<const char *> rows,
            const char *keys, std::initializer_list<QColor> colours);

// Font of the DejaVu family at an exact pixel size.
QFont font(const QString &family, int pixelSize, bool bold);

// Largest pixel size from maxPx down to minPx at which `text` fits `width`.
QFont fitFont(const QString &family, bool bold, const QString &text,
              int width, int maxPx, int minPx);

} // namespace paint
