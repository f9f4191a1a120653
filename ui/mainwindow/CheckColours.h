#pragma once
// The colours of what the checks found, as the details grid's rows and the
// problems list under it show them: light enough for black bold text to stay
// readable on them.
#include <QColor>

inline const QColor kErrorColour(0xff, 0xd2, 0xd2);
inline const QColor kWarningColour(0xff, 0xf0, 0xb0);
