// The marks of the payee list, 16 × 16 like the menu icons: a document with
// errors in its requisites (a red disc with a white cross), one with warnings
// only (a yellow triangle with a dark exclamation mark), and one sent to the
// bank before (a closed blue envelope).
#pragma once

#include <QImage>
#include <QStringList>

namespace marks {

// "error", "warning", "sent": the names under resources/marks/ and in the resource file.
QStringList names();

// The mark of that name, `scale` times 16 × 16.
QImage mark(const QString &name, int scale = 1);

} // namespace marks
