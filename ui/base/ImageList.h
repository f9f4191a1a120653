#pragma once
#include <QIcon>

// Icon of ImageList1 by index (0 to 19), 16 × 16, for the menu and the tabs.
QIcon ImageListIcon(int index);

// The marks of the payee list (16 × 16): a document whose requisites have
// errors, one with warnings only, and one sent to the bank before.
QIcon ErrorMarkIcon();
QIcon WarningMarkIcon();
QIcon SentMarkIcon();

// The program's icon.
QIcon ProgramIcon();

// Makes the pictures carried in the executable available; the application
// object calls it once.
void InitProgramResources();
