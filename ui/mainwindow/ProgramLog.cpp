#include "ui/mainwindow/ProgramLog.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/base/FailureTexts.h"
#include "core/base/FileSystem.h"
#include "core/base/ProgramFiles.h"
#include "core/base/Trim.h"
#include "core/logging/LogArchive.h"
#include "core/logging/LogFile.h"
#include "core/logging/LogStatus.h"
#include "core/logging/StampCache.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"
#include "ui/mainwindow/MainStatusBar.h"
#include "ui/viewer/LogForm.h"

#include <optional>

ProgramLog::ProgramLog(const std::string& programDir, const TSettings& settings, MainStatusBar* statusBar)
    : programDir_(programDir), path_(LogFilePath(programDir)), settings_(settings), statusBar_(statusBar) {}

std::string ProgramLog::TimeStamp() const { return FormatTimeStamp(AppSeams().now(), *AppSeams().formats); }

std::function<std::string()> ProgramLog::TimeStampOnAnyThread() {
    const Seams& seams = AppSeams();
    auto now = seams.now;
    auto formats = seams.formats;
    return StampOncePerSecond([now, formats] { return FormatTimeStamp(now(), *formats); }, [now] {
        const LocalDateTime t = now();
        return ((((t.year * 13LL + t.month) * 32 + t.day) * 24 + t.hour) * 60 + t.minute) * 60 + t.second;
    });
}

void ProgramLog::Start(const std::string& text) {
    TellingFileFailures(ProgramFile::Log, FileUse::Writing, path_, [&] { StartLog(path_, TimeStamp() + text); });
    FollowSize();
}

void ProgramLog::Append(const std::string& text) {
    TellingFileFailures(ProgramFile::Log, FileUse::Writing, path_, [&] { WriteLogLine(path_, TimeStamp() + text); });
    FollowSize();
}

void ProgramLog::ShowStatus() {
    const LogStatusTexts texts = TellingFileFailures(ProgramFile::Log, FileUse::Reading, path_,
                                                     [&] { return ReadLogStatus(path_, settings_.LogSize); });
    if (statusBar_) statusBar_->ShowLogStatus(texts);
}

void ProgramLog::FollowSize() {
    // The line is written; a size that cannot be read just now leaves the
    // panel as it was, as a log that is not there does. The commands that
    // show the whole status (ShowStatus) tell such a failure, and the advice.
    try {
        const LogStatusTexts texts = ReadLogStatus(path_, settings_.LogSize);
        if (statusBar_) statusBar_->ShowLogSize(texts);
    } catch (const std::exception&) {
    }
}

void ProgramLog::ShowInViewer(const std::string& caption, const std::string& path) {
    viewer_->Clear();
    viewer_->setWindowTitle(FromCp1251(caption));
    viewer_->LoadFile(path);
    viewer_->setWindowState(Qt::WindowMaximized);
    AppSeams().execDialog(*viewer_);
}

void ProgramLog::ShowLog() {
    TellingFileFailures(ProgramFile::Log, FileUse::Reading, path_,
                        [&] { ShowInViewer(Win1251(" Просмотр log-файла"), path_); });
}

void ProgramLog::ShowBankFile() {
    const std::string& bankFile = settings_.ExportFile;
    if (TrimControls(bankFile).empty()) {
        ShowFailure(Win1251("Файл для банка не указан в настройках. Укажите его (") + Win1251(kSettingsCommand) +
                    Win1251(") и выполните экспорт."));
        return;
    }
    TellingFileFailures(ProgramFile::BankFile, FileUse::Reading, bankFile, [&] {
        ShowInViewer(Win1251(" Просмотр данных для системы Банк-клиент АКБ \"Талва\""), bankFile);
    });
}

void ProgramLog::Archive() {
    const std::string archive =
        ProgramFile(programDir_, {"log"}) + kPathSeparator + ArchiveFileName(AppSeams().now());
    // The log is only removed once a complete copy of it exists.
    try {
        CopyFileNoOverwrite(path_, archive);
    } catch (const FileError& error) {
        const FailureText why = error.Path() == archive
                                    ? FileFailureText(ProgramFile::LogArchive, FileUse::Writing, error)
                                    : FileFailureText(ProgramFile::Log, FileUse::Reading, error);
        ShowFailure(Win1251("Архивация не выполнена: ") + LowerFirstLetter(why.statement) + ". " + why.nextStep +
                    Win1251(". Log-файл оставлен без изменений."));
        return;
    }
    std::optional<FailureText> notRemoved;
    try {
        RemoveFile(path_);
    } catch (const FileError& error) {
        notRemoved = FileFailureText(ProgramFile::Log, FileUse::Removing, error);
    }
    // Where the old log stays, the lines go on at its end, and the log says so rather than that a new one began.
    Start(notRemoved ? Win1251(" - создан архив log-файла [прежний log-файл удалить не удалось, записи продолжаются в нем]")
                     : Win1251(" - создан новый log-файл [выполнена архивация предыдущего log-файла]"));
    ShowStatus();
    if (notRemoved)
        ShowWarning(Win1251("Архив log-файла создан: «") + archive + Win1251("», но ") +
                    LowerFirstLetter(notRemoved->statement) +
                    Win1251(". Новые записи продолжают дописываться в прежний log-файл. ") +
                    AndThen(notRemoved->nextStep, Win1251("повторите архивацию")) + ".");
    else
        ShowMessage(Win1251("Архивация успешно завершена! Создан новый log-файл."));
}
