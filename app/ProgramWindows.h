#pragma once
// The program's four windows, created in their order on the program's
// executable, and the main window shown as the program shows it: centred on
// the screen, its first activation to follow from the event loop. main runs
// this; the window benchmark starts the program the same way.
#include "ui/about/AboutForm.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/settings/PropertyForm.h"
#include "ui/viewer/LogForm.h"

#include <string>

struct ProgramWindows {
    explicit ProgramWindows(const std::string& executablePath);
    void Show();

    TfmMain fmMain;
    TfmProperty fmProperty;
    TAboutBox AboutBox;
    TfmLog fmLog;
};
