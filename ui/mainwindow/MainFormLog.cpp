// The main window's commands on the log and the bank file: viewing them and
// archiving the log.
#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/base/FailureTexts.h"
#include "core/base/FileSystem.h"
#include "core/base/ProgramFiles.h"
#include "core/base/Trim.h"
#include "core/logging/LogArchive.h"
#include "core/logging/LogFile.h"
#include "ui/about/AboutForm.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/viewer/LogForm.h"

#include <optional>

void TfmMain::ShowFileInViewer(const std::string& caption, const std::string& path) {
    fmLog_->Clear();
    fmLog_->setWindowTitle(FromCp1251(caption));
    fmLog_->LoadFile(path);
    fmLog_->setWindowState(Qt::WindowMaximized);
    AppSeams().execDialog(*fmLog_);
}

void TfmMain::log1Click() {
    TellingFileFailures(ProgramFile::Log, FileUse::Reading, LogPath(),
                        [&] { ShowFileInViewer(Win1251(" Просмотр log-файла"), LogPath()); });
}

void TfmMain::N10Click() {
    if (TrimControls(settings_.ExportFile).empty()) {
        ShowMessage(Win1251("Файл для банка не указан в настройках. Укажите его (") + Win1251(kSettingsCommand) +
                    Win1251(") и выполните экспорт."));
        return;
    }
    TellingFileFailures(ProgramFile::BankFile, FileUse::Reading, settings_.ExportFile, [&] {
        ShowFileInViewer(Win1251(" Просмотр данных для системы Банк-клиент АКБ \"Талва\""), settings_.ExportFile);
    });
}

void TfmMain::log2Click() {
    const std::string log = LogPath();
    const std::string archive = ProgramFile(programDir_, {"log"}) + kPathSeparator + ArchiveFileName(AppSeams().now());
    // The log is only removed once a complete copy of it exists.
    try {
        CopyFileNoOverwrite(log, archive);
    } catch (const FileError& error) {
        const FailureText why = error.Path() == archive
                                    ? FileFailureText(ProgramFile::LogArchive, FileUse::Writing, error)
                                    : FileFailureText(ProgramFile::Log, FileUse::Reading, error);
        ShowMessage(Win1251("Архивация не выполнена: ") + LowerFirstLetter(why.statement) + ". " + why.nextStep +
                    Win1251(". Log-файл оставлен без изменений."));
        return;
    }
    std::optional<FailureText> notRemoved;
    try {
        RemoveFile(log);
    } catch (const FileError& error) {
        notRemoved = FileFailureText(ProgramFile::Log, FileUse::Removing, error);
    }
    // Where the old log stays, the lines go on at its end, and the log says so rather than that a new one began.
    const std::string line =
        notRemoved ? Win1251(" - создан архив log-файла [прежний log-файл удалить не удалось, записи продолжаются в нем]")
                   : Win1251(" - создан новый log-файл [выполнена архивация предыдущего log-файла]");
    TellingFileFailures(ProgramFile::Log, FileUse::Writing, log, [&] { StartLog(log, TimeStamp() + line); });
    UpdateLogStatus();
    if (notRemoved)
        ShowMessage(Win1251("Архив log-файла создан: «") + archive + Win1251("», но ") +
                    LowerFirstLetter(notRemoved->statement) +
                    Win1251(". Новые записи продолжают дописываться в прежний log-файл. ") +
                    AndThen(notRemoved->nextStep, Win1251("повторите архивацию")) + ".");
    else
        ShowMessage(Win1251("Архивация успешно завершена! Создан новый log-файл."));
}

void TfmMain::mAboutClick() { AppSeams().execDialog(*AboutBox_); }
