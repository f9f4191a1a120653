// Turning a drawn picture into an 8-bit picture with a palette.
#pragma once

#include <QImage>

namespace indexed {

// Reduces an opaque picture to at most 256 colours. The most frequent
// colours (flat fills, text) are kept exactly; the rest (gradients and
// antialiased edges) share median-cut entries. Every pixel takes its
// nearest entry, without dithering, so text stays clean. The colour table
// is padded to 256 entries so the file is always written with 8 bits.
QImage toIndexed8(const QImage &picture);

// Saves a picture made by toIndexed8 as an 8-bit BMP; false on failure.
bool saveBmp(const QImage &picture, const QString &path);

} // namespace indexed
