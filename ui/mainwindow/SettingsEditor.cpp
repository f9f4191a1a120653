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
    ShowFailure(Win1251("Не найден файл настроек «") + File() +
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
    ShowWarning(Win1251("Не указан файл обмена с 1С. Выберите его в окне настроек (") + Win1251(kSettingsCommand) +
                Win1251("), в поле «Файл импорта платежных поручений из программы 1С», и нажмите OK."));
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
    // A settings file gone since the start is not made anew (the installation
    // holds it): the save has failed like any other, and nothing changes.
    try {
        if (!SaveSettings(programDir_, kSettingsFileName, edited))
            throw FileError("File not found", File(), FileFault::Missing);
    } catch (const FileError& error) {
        throw UserFacingError(SettingsDialogSaveFailureText(error).Sentences());
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryError(ProgramFile::Settings, FileUse::Writing, File());
    }
    settings_ = edited;
    // The settings are saved: a failure from here on is shown, and the caller goes on.
    RunShowingErrors([this] { log_.Append(Win1251(" - изменены настройки программы")); });
    RunShowingErrors([this] { log_.ShowStatus(); });
}
