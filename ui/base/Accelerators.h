#pragma once
// The answers of a message box reached from the keyboard: each button's
// caption with an accelerator ("&Да", "&Только новые"), so that Alt and the
// underlined letter, or the letter alone in the box, choose it.
#include <QStringList>

// Each caption with "&" before its first letter that no caption before it
// has taken (letter case ignored); a caption that has one already keeps it,
// one whose every letter is taken gets none.
QStringList WithAccelerators(const QStringList& captions);
