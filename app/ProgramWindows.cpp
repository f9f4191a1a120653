#include "app/ProgramWindows.h"

#include "core/base/FileSystem.h"
#include "core/logging/TimeStamp.h"
#include "core/settings/Settings.h"

#include <QGuiApplication>
#include <QScreen>

LoadAhead BeginLoadAheadOfProgram(const std::string& executablePath) {
    if (executablePath.empty()) return LoadAhead();
    TSettings settings;
    try {
        if (!LoadSettings(DirectoryWithSeparator(executablePath), kSettingsFileName, settings)) return LoadAhead();
    } catch (...) {
        return LoadAhead();  // the window reads the settings again and tells what is wrong
    }
    if (settings.ImportFile.empty()) return LoadAhead();
    const LocalDateTime now = CurrentLocalDateTime();
    return LoadAhead(settings.ImportFile, CalendarDate{now.year, now.month, now.day});
}

ProgramWindows::ProgramWindows(const std::string& executablePath, LoadAhead ahead)
    : fmMain(executablePath), fmProperty(&fmMain), AboutBox(&fmMain), fmLog(&fmMain) {
    fmMain.AttachWindows(&fmProperty, &AboutBox, &fmLog);
    fmMain.UseLoadAhead(std::move(ahead));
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
