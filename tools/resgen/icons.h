// The twenty 16 × 16 menu and tab icons.
#pragma once

#include <QImage>

namespace icons {

constexpr int kCount = 20;

// Icon number `index` (0 to 19), 16 × 16 with a transparent background,
// `scale` times that size: its pixels on a finer grid, its round parts drawn
// finer.
QImage icon(int index, int scale = 1);

} // namespace icons
