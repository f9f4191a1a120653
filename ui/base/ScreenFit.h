#pragma once
// Windows that fit the screen they open on. At 125 % and 150 % (120 and 144
// DPI) Qt lays windows out in its own pixels, of which the screen has fewer
// than of its own: 1366 x 768 at 150 % is 910 x 512 of them, and less the
// taskbar. So every window of the program opens no larger than the part of
// the screen it may take, its frame and title bar included, and within it:
// the main window when it is first shown, and every dialog in its showEvent
// (a new dialog does the same: FitToScreen(this) in its showEvent). What is
// inside a window is the window's own matter (the main window's strips give
// way, GivingWayColumn.h); its minimum size must fit as well.
#include <QMargins>
#include <QMessageBox>
#include <QRect>
#include <QSize>

class QWidget;

// The part of the screen window may take (Seams.h), in Qt's pixels.
QRect AvailableScreenArea(const QWidget* window);

// The frame the system draws around window, title bar and borders: as it is
// drawn, but never taken as less than Windows 10 draws it (a title bar of 31
// and borders of 8 of Qt's pixels), since before a window is first shown the
// system may not have told it yet.
QMargins WindowFrame(const QWidget* window);

// The largest window may be, its frame left out, to fit the area.
QSize LargestFittingSize(const QWidget* window);

// The message box of the program. Qt makes a box with a long text half as
// wide as the screen and as tall as the text then needs, which at 150 % can be
// taller than the screen, its buttons below the edge (a question that names
// the documents of several points). Such a box is made wider, as far as the
// screen allows, until it fits; and every box opens centred within the screen.
class FittingMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override;
};

// Before window is shown: made no larger than the area allows with the frame
// Windows 10 draws at the least (never smaller than its minimum size), and
// centred in the area by its frame as drawn; where it is larger still, its
// title bar is placed at the area's top, where the user can reach it. A
// window to be shown maximised stays so; the size it is restored to fits.
void FitToScreen(QWidget* window);
