#pragma once
// The text of a message box made to fit the screen. A message box wraps its
// text at spaces; a run of characters without one (a path, above all one read
// from a damaged settings file) cannot be wrapped and would make the box wider
// than the screen. Such a run is cut in the middle, so that its beginning and
// its end (the file's name) stay readable; the log keeps the whole text.
#include <QString>

class QFontMetrics;
class QScreen;

// Every run of characters without white space that is wider than maxWidth is
// elided in the middle to maxWidth; everything else stays as it is.
QString ElideUnbreakableRuns(const QString& text, const QFontMetrics& metrics, int maxWidth);

// The widest a message box lays out a line on the given screen (none: a
// common screen), the same limit the box itself keeps to.
int MessageLineWidthLimit(const QScreen* screen);
