// The two marks of the payee list: a document with errors in its requisites
// (a red disc with a white cross) and one with warnings only (a yellow
// triangle with a dark exclamation mark), 16 × 16 like the menu icons.
#pragma once

#include <QImage>
#include <QStringList>

namespace marks {

// "error", "warning": the names under resources/marks/ and in the resource file.
QStringList names();

QImage mark(const QString &name);

} // namespace marks
