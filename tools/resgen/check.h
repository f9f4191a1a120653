// Looking at what was written: a size and format check, and a contact sheet.
#pragma once

#include <QString>

namespace check {

// Loads every written file back and checks its size and format.
// Prints each fault; true when there is none.
bool files(const QString &dir);

// One picture with every icon (×4, pixel for pixel), the program icons,
// the banners and the emblem (1:1 and ×2), for looking at by eye.
bool sheet(const QString &dir, const QString &out);

} // namespace check
