// The program icon: a payment order page, a green arrow and a bank.
#pragma once

#include <QImage>
#include <QList>

namespace appicon {

// The sizes written, smallest first.
const QList<int> &sizes();

// The icon at one size; 16 is drawn pixel by pixel, larger sizes from
// shapes whose edges are snapped to the pixel grid.
QImage icon(int size);

} // namespace appicon
