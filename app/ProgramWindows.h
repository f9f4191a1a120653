#pragma once
// The program's four windows, created in their order on the program's
// executable, and the main window shown as the program shows it: centred on
// the screen, its first activation to follow from the event loop. main runs
// this; the window benchmark starts the program the same way.
#include "core/checks/LoadAhead.h"
#include "ui/about/AboutForm.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/settings/PropertyForm.h"
#include "ui/viewer/LogForm.h"

#include <string>

// Begins loading the exchange file that the settings beside the executable
// at executablePath name, so that it is read and checked while the
// application object and the windows are made (LoadAhead.h): the first thing
// the program does. Nothing is loaded ahead where executablePath is empty or
// the settings cannot be read or name no file.
LoadAhead BeginLoadAheadOfProgram(const std::string& executablePath);

struct ProgramWindows {
    // ahead goes to the main window, for its first load.
    explicit ProgramWindows(const std::string& executablePath, LoadAhead ahead = LoadAhead());
    void Show();

    TfmMain fmMain;
    TfmProperty fmProperty;
    TAboutBox AboutBox;
    TfmLog fmLog;
};
