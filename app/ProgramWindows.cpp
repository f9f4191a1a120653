#include "app/ProgramWindows.h"

#include <QGuiApplication>
#include <QScreen>

ProgramWindows::ProgramWindows(const std::string& executablePath)
    : fmMain(executablePath), fmProperty(&fmMain), AboutBox(&fmMain), fmLog(&fmMain) {
    fmMain.AttachWindows(&fmProperty, &AboutBox, &fmLog);
}

void ProgramWindows::Show() {
    // Centred on the screen when first shown; the first activation maximises it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = fmMain.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        fmMain.move(frame.topLeft());
    }
    fmMain.show();
}
