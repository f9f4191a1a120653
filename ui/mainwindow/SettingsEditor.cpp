#include "ui/mainwindow/SettingsEditor.h"

#include "core/base/Cp1251.h"
#include "core/base/FailureTexts.h"
#include "core/base/ProgramFiles.h"
#include "core/base/Trim.h"
#include "ui/base/GuardedHandler.h"
#include "ui/base/Seams.h"
#include "ui/mainwindow/ProgramLog.h"
#include "ui/settings/PropertyForm.h"

#include <utility>

SettingsEditor::SettingsEditor(TSettings& settings, const std::string& programDir, ProgramLog& log,
                               std::function<void()> helpWanted)
    : settings_(settings), programDir_(programDir), log_(log), helpWanted_(std::move(helpWanted)) {}

bool SettingsEditor::Load() {
    if (TellingFileFailures(ProgramFile::Settings, FileUse::Reading, File(),
                            [&] { return LoadSettings(programDir_, kSettingsFileName, settings_); }))
        return true;
    ShowMessage(Win1251("Не найден файл настроек «") + File() +
                Win1251("». Программа будет закрыта. Восстановите этот файл (он входит в установку программы) и "
                        "запустите программу снова."));
    return false;
}

void SettingsEditor::EnsureExportFile() {
    if (!TrimControls(settings_.ExportFile).empty()) return;
    settings_.ExportFile = DefaultExportFilePath(programDir_);
    TellingFileFailures(ProgramFile::Settings, FileUse::Writing, File(),
                        [&] { SaveSettings(programDir_, kSettingsFileName, settings_); });
}

bool SettingsEditor::EnsureImportFile() {
    if (!settings_.ImportFile.empty()) return true;
    ShowMessage(Win1251("Не указан файл обмена с 1С. Выберите его в окне настроек, в поле «Файл импорта платежных "
                        "поручений из программы 1С», и нажмите OK."));
    Edit(true);
    return !settings_.ImportFile.empty();
}

bool SettingsEditor::Edit(bool importFieldActive) {
    const std::string before = settings_.ImportFile;
    TSettings shown = settings_;
    for (;;) {
        dialog_->SetSettings(shown);
        if (importFieldActive) dialog_->MakeImportFieldActive();
        AppSeams().execDialog(*dialog_);
        switch (dialog_->UserChoice()) {
            case TfmProperty::Choice::Cancelled: return false;
            case TfmProperty::Choice::HelpWanted: helpWanted_(); return false;
            case TfmProperty::Choice::Confirmed: break;
        }
        try {
            Apply(dialog_->EditedSettings());
            return !settings_.ImportFile.empty() && settings_.ImportFile != before;
        } catch (const std::exception& error) {
            // Not saved, so not applied: the dialog comes back with what the user typed.
            ShowException(error);
            shown = dialog_->EditedSettings();
        }
    }
}

void SettingsEditor::Apply(const TSettings& edited) {
    // Writes nothing, and raises nothing, where the file has gone.
    TellingFileFailures(ProgramFile::Settings, FileUse::Writing, File(),
                        [&] { SaveSettings(programDir_, kSettingsFileName, edited); });
    settings_ = edited;
    // The settings are saved: a failure from here on is shown, and the caller goes on.
    RunShowingErrors([this] { log_.Append(Win1251(" - изменены настройки программы")); });
    RunShowingErrors([this] { log_.ShowStatus(); });
}
