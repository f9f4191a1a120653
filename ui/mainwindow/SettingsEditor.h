#pragma once
// The program's settings as the main window keeps them: read from
// "system.ini" as the window first activates, the default bank file filled
// in where none is set, and edited in the settings dialog, where what the
// user confirms is saved first and only then put in force, noted in the log
// and the log's status shown for its new size.
#include "core/settings/Settings.h"

#include <functional>
#include <string>

class ProgramLog;
class TfmProperty;

class SettingsEditor {
public:
    // settings: the window's, which this edits. helpWanted: the user asked
    // the dialog for its help page (the dialog has closed).
    SettingsEditor(TSettings& settings, const std::string& programDir, ProgramLog& log,
                   std::function<void()> helpWanted);
    void UseDialog(TfmProperty* dialog) { dialog_ = dialog; }

    // Reads the settings; false where the file is missing, once the user has
    // been told that the program closes and what to do.
    bool Load();
    // The default bank file, "export/bank.txt", where none is set; saved.
    void EnsureExportFile();
    // Asks for an exchange file where none is set; false when there is still none.
    bool EnsureImportFile();
    // Shows the dialog (its import field active where asked) until the user
    // cancels, asks for help, or confirms settings that could be saved; a
    // failed save (a settings file gone since the start among them) is shown
    // and the dialog comes back with what the user typed, nothing changed or
    // logged. True where another exchange file is in force afterwards.
    bool Edit(bool importFieldActive);

private:
    void Apply(const TSettings& edited);
    std::string File() const { return programDir_ + kSettingsFileName; }

    TSettings& settings_;
    std::string programDir_;
    ProgramLog& log_;
    std::function<void()> helpWanted_;
    TfmProperty* dialog_ = nullptr;
};
