#include "ui/base/ScreenFit.h"

#include "ui/base/Seams.h"

#include <QLayout>
#include <QShowEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

QRect AvailableScreenArea(const QWidget* window) { return AppSeams().availableScreenArea(window); }

QMargins WindowFrame(const QWidget* window) {
    constexpr QMargins kWindows10(8, 31, 8, 8);
    const QWindow* handle = window->windowHandle();
    const QMargins drawn = handle ? handle->frameMargins() : QMargins();
    return QMargins(std::max(drawn.left(), kWindows10.left()), std::max(drawn.top(), kWindows10.top()),
                    std::max(drawn.right(), kWindows10.right()), std::max(drawn.bottom(), kWindows10.bottom()));
}

QSize LargestFittingSize(const QWidget* window) {
    return AvailableScreenArea(window).marginsRemoved(WindowFrame(window)).size();
}

void FittingMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);  // where Qt gives the box its size
    const QSize room = LargestFittingSize(this);
    QLayout* column = layout();
    if (height() > room.height() && column && column->hasHeightForWidth()) {
        constexpr int kStep = 40;
        int wider = width();
        while (wider < room.width() && column->totalHeightForWidth(wider) > room.height())
            wider = std::min(room.width(), wider + kStep);
        setFixedSize(wider, column->totalHeightForWidth(wider));
    }
    FitToScreen(this);
}

void FitToScreen(QWidget* window) {
    // A window shown maximised gets the size it is restored to fitted, and stays maximised.
    const Qt::WindowStates state = window->windowState();
    const Qt::WindowStates filling = state & (Qt::WindowMaximized | Qt::WindowFullScreen);
    if (filling) window->setWindowState(state & ~filling);
    const QSize fitting = window->size().boundedTo(LargestFittingSize(window)).expandedTo(window->minimumSize());
    if (fitting != window->size()) window->resize(fitting);
    // Centred by the frame as it is drawn (a window's position is its frame's).
    const QRect area = AvailableScreenArea(window);
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
    if (filling) window->setWindowState(state);
}
