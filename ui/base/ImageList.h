#pragma once
// The pictures carried in the executable. Each is drawn twice (tools/resgen):
// as it is, and at twice its size under its name with "@2x" (Qt's name for
// it), so that screens of 125 % and more show them sharp.
#include <QIcon>
#include <QPixmap>
#include <QString>

class QWidget;

// Icon of ImageList1 by index (0 to 19), 16 × 16, for the menu and the tabs.
QIcon ImageListIcon(int index);

// The marks of the payee list (16 × 16): a document whose requisites have
// errors, one with warnings only, and one sent to the bank before.
QIcon ErrorMarkIcon();
QIcon WarningMarkIcon();
QIcon SentMarkIcon();

// Two marks side by side, size pixels each with gap between them, at both
// sizes the marks have.
QIcon MarksSideBySide(const QIcon& first, const QIcon& second, int size, int gap);

// The program's icon; also the application's, which every window without
// one of its own shows.
QIcon ProgramIcon();

// A picture (":/banners/KESTRIN1") for a screen of that device pixel ratio:
// the picture itself at a ratio of 1; above it, its 2× drawing made to the
// screen's own pixels (smoothly, at 125 % and 150 %), so that it is shown
// pixel for pixel at its usual size.
QPixmap ProgramPicture(const QString& resource, qreal devicePixelRatio);
// The same for the screen the widget is shown on.
QPixmap ProgramPicture(const QString& resource, const QWidget* shownOn);

// Makes the pictures carried in the executable available; the application
// object calls it once.
void InitProgramResources();
