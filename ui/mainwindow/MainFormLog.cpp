// The main window's commands on the log and the bank file: viewing them and
// archiving the log.
#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/base/FileSystem.h"
#include "core/base/ProgramFiles.h"
#include "core/logging/LogArchive.h"
#include "core/logging/LogFile.h"
#include "ui/about/AboutForm.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/viewer/LogForm.h"

void TfmMain::ShowFileInViewer(const std::string& caption, const std::string& path) {
    fmLog_->Clear();
    fmLog_->setWindowTitle(FromCp1251(caption));
    fmLog_->LoadFile(path);
    fmLog_->setWindowState(Qt::WindowMaximized);
    AppSeams().execDialog(*fmLog_);
}

void TfmMain::log1Click() { ShowFileInViewer(Win1251(" Просмотр log-файла"), LogPath()); }

void TfmMain::N10Click() {
    ShowFileInViewer(Win1251(" Просмотр данных для системы Банк-клиент АКБ \"Талва\""), settings_.ExportFile);
}

void TfmMain::log2Click() {
    const std::string log = LogPath();
    const std::string archive = ProgramFile(programDir_, {"log"}) + kPathSeparator + ArchiveFileName(AppSeams().now());
    // The log is only removed once a complete copy of it exists.
    std::string whyNot;
    try {
        CopyFileNoOverwrite(log, archive);
    } catch (const FileExistsError&) {
        whyNot = Win1251("файл с таким именем уже существует");
    } catch (const ExportError& error) {
        whyNot = error.what();
    }
    if (!whyNot.empty()) {
        ShowMessage(Win1251("Архивация не выполнена: не удалось создать архив ") + archive + " (" + whyNot +
                    Win1251("). Log-файл оставлен без изменений."));
        return;
    }
    try {
        RemoveFile(log);
    } catch (const ExportError&) {
        // The new lines then go on at the end of the old log.
    }
    StartLog(log, TimeStamp() + Win1251(" - создан новый лог файл [выполнена архивация предыдущего log-файла]"));
    UpdateLogStatus();
    ShowMessage(Win1251("Архивация успешно завершена! Создан новый log-файл."));
}

void TfmMain::mAboutClick() { AppSeams().execDialog(*AboutBox_); }
