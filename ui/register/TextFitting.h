#pragma once
// Text broken into the lines of a table cell or a heading on the page: at
// spaces; a word wider than the line between its letters, but never inside a
// number; and where the lines allowed are too few, cut after a whole word
// with "…", so that no amount, account or date is ever shown in part.
#include <QString>
#include <QStringList>
#include <functional>

// How wide a text is on the page, in the page's units.
using TextWidth = std::function<qreal(const QString&)>;

// The lines of text no wider than width, at most maxLines of them; when text
// is left over, the last line ends in "…". A number (a run of digits, with
// the points and commas between them: "30833.33", "28.01.2026") is broken
// only when it is wider than a line on its own.
QStringList FitLines(const QString& text, qreal width, int maxLines, const TextWidth& widthOf);
