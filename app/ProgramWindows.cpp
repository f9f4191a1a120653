#include "app/ProgramWindows.h"

#include "core/base/FileSystem.h"
#include "core/logging/TimeStamp.h"
#include "core/settings/Settings.h"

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
    // The window places itself as it is first shown: within the screen and
    // centred on it (FitToScreen); the first activation maximises it.
    fmMain.show();
}
