// The maker's emblem: a steel shield over a blue ribbon.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

namespace emblem {

constexpr int kWidth = 235;
constexpr int kHeight = 200;

// Draws the emblem scaled into `target` (aspect kept, centred). With
// `lettering` the ribbon carries the brand name; leave it off where the
// emblem is too small for the text to be read.
void draw(QPainter &p, const QRectF &target, bool lettering);

// The emblem on its own, 235 × 200 on a silver ground (32-bit), `scale`
// times that size.
QImage picture(int scale = 1);

} // namespace emblem
