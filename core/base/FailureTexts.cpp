#include "core/base/FailureTexts.h"

#include "core/base/Cp1251.h"
#include "core/base/FileSystem.h"

#include <cstring>

namespace {

constexpr const char* kSupport =
    "Сообщите о ней в техническую поддержку: меню «?», «Кестрин-Zize в Internet», «Техническая поддержка»";

std::string Quoted(const std::string& path) { return Win1251("«") + path + Win1251("»"); }

bool IsCannotOpen(const FileError& error) { return std::strncmp(error.what(), "Cannot open file ", 17) == 0; }

// The run-time's text of a file error, to keep after the Russian sentence:
// the run-time speaks English ("Disk full"). The texts of the program's own
// file errors ("Файл с таким именем уже есть: …") are Russian, and the
// sentence has said all they say.
std::string RunTimeText(const FileError& error) {
    const auto first = static_cast<unsigned char>(error.what()[0]);
    return first != 0 && first < 0x80 ? std::string(error.what()) : std::string();
}

// "Не удалось открыть файл обмена с 1С": what failed, before the file's name.
std::string WhatFailed(ProgramFile file, FileUse use, const FileError& error) {
    const bool opening = IsCannotOpen(error);
    switch (use) {
        case FileUse::Reading:
            switch (file) {
                case ProgramFile::ExchangeFile:
                    return opening ? "Не удалось открыть файл обмена с 1С" : "Не удалось прочитать файл обмена с 1С";
                case ProgramFile::BankFile: return "Не удалось открыть файл для банка";
                case ProgramFile::Log: return "Не удалось прочитать log-файл";
                case ProgramFile::LogArchive: return "Не удалось прочитать архив log-файла";
                case ProgramFile::Settings: return "Не удалось прочитать файл настроек";
                case ProgramFile::SentJournal: return "Не удалось прочитать журнал экспортированных поручений";
            }
            break;
        case FileUse::Writing:
            switch (file) {
                case ProgramFile::ExchangeFile: return "Не удалось записать файл обмена с 1С";
                case ProgramFile::BankFile: return "Не удалось записать файл для банка";
                case ProgramFile::Log: return "Не удалось записать строку в log-файл";
                case ProgramFile::LogArchive: return "Не удалось создать архив log-файла";
                case ProgramFile::Settings: return "Не удалось сохранить настройки в файл";
                case ProgramFile::SentJournal: return "Не удалось записать журнал экспортированных поручений";
            }
            break;
        case FileUse::Removing:
            switch (file) {
                case ProgramFile::Log: return "Не удалось удалить log-файл";
                default: return "Не удалось удалить файл";
            }
    }
    return "Не удалось обработать файл";
}

// The file as a message names it: "файл обмена с 1С".
const char* FileName(ProgramFile file) {
    switch (file) {
        case ProgramFile::ExchangeFile: return "файл обмена с 1С";
        case ProgramFile::BankFile: return "файл для банка";
        case ProgramFile::Log: return "log-файл";
        case ProgramFile::LogArchive: return "архив log-файла";
        case ProgramFile::Settings: return "файл настроек";
        case ProgramFile::SentJournal: return "журнал экспортированных поручений";
    }
    return "файл";
}

// Why, in a few words.
const char* Reason(FileFault fault, FileUse use) {
    switch (fault) {
        case FileFault::Missing: return "файла нет";
        case FileFault::FolderMissing: return "нет папки, в которой он должен быть";
        case FileFault::BadName: return "недопустимое имя файла";
        case FileFault::AccessDenied:
            switch (use) {
                case FileUse::Reading: return "нет прав на его чтение";
                case FileUse::Writing: return "файл только для чтения или нет прав на запись в него";
                case FileUse::Removing: return "нет прав на изменение папки, в которой он лежит";
            }
            break;
        case FileFault::InUse: return "файл занят другой программой";
        case FileFault::DiskFull: return "на диске нет места";
        case FileFault::Exists: return "файл с таким именем уже есть";
        case FileFault::NotRegularFile: return "это не обычный файл, а папка или устройство";
        case FileFault::TooLarge: return "файл слишком велик";
        case FileFault::Other: break;
    }
    return "ошибка диска или системы";
}

// "Укажите другой файл для банка (Сервис > Настройки)".
std::string WithSettingsCommand(const char* before) { return std::string(before) + " (" + kSettingsCommand + ")"; }

// Saving the settings: from the settings dialog, which comes back at once
// with what the user typed, the step ends in pressing OK again; elsewhere it
// names the command that opens the dialog.
std::string SettingsNextStep(FileUse use, FileFault fault, bool dialogOpen) {
    if (use == FileUse::Reading)
        return fault == FileFault::AccessDenied ? "Проверьте права на файл настроек и перезапустите программу"
                                                : "Проверьте диск и перезапустите программу";
    const auto again = [dialogOpen](const char* first) {
        return dialogOpen ? std::string(first) + " и нажмите OK снова"
                          : WithSettingsCommand((std::string(first) + " и сохраните настройки снова").c_str());
    };
    switch (fault) {
        case FileFault::Missing:
        case FileFault::FolderMissing: return again("Восстановите файл настроек (он входит в установку программы)");
        case FileFault::AccessDenied: return again("Снимите с файла отметку «только чтение»");
        case FileFault::DiskFull: return again("Освободите место на диске");
        default: return dialogOpen ? "Нажмите OK снова" : WithSettingsCommand("Сохраните настройки снова");
    }
}

// What to do about a file whose part the message cannot name.
const char* UnnamedFileNextStep(FileFault fault) {
    switch (fault) {
        case FileFault::Missing:
        case FileFault::FolderMissing:
        case FileFault::BadName: return "Проверьте путь к файлу и повторите";
        case FileFault::AccessDenied: return "Проверьте права на файл и на его папку и повторите";
        case FileFault::InUse: return "Закройте программу, в которой открыт файл, и повторите";
        case FileFault::DiskFull: return "Освободите место на диске и повторите";
        case FileFault::Exists: return "Повторите через секунду";
        case FileFault::NotRegularFile: return "Укажите обычный файл и повторите";
        case FileFault::TooLarge: return "Проверьте, тот ли это файл";
        case FileFault::Other: break;
    }
    return "Проверьте диск и повторите";
}

// What the user can do about it, for each file and what was done with it.
std::string NextStep(ProgramFile file, FileUse use, FileFault fault) {
    using F = FileFault;
    switch (file) {
        case ProgramFile::ExchangeFile:
            switch (fault) {
                case F::Missing:
                case F::FolderMissing:
                case F::BadName:
                    return WithSettingsCommand("Выгрузите платежные поручения из 1С или исправьте путь") + " и нажмите «Обновить»";
                case F::AccessDenied:
                case F::NotRegularFile:
                    return WithSettingsCommand("Проверьте права на файл или выберите другой") + " и нажмите «Обновить»";
                case F::InUse: return "Дождитесь, пока 1С закончит выгрузку, и нажмите «Обновить»";
                default: return "Выгрузите платежные поручения из 1С заново и нажмите «Обновить»";
            }
        case ProgramFile::BankFile:
            if (use == FileUse::Reading) {
                switch (fault) {
                    case F::Missing: return "Сначала выполните экспорт";
                    case F::FolderMissing:
                    case F::BadName: return WithSettingsCommand("Проверьте путь к файлу для банка") + " и выполните экспорт";
                    case F::AccessDenied: return "Проверьте права на файл";
                    case F::InUse: return "Закройте программу, в которой он открыт, и повторите";
                    default: return "Выполните экспорт заново";
                }
            }
            switch (fault) {
                case F::Missing:
                case F::FolderMissing:
                    return WithSettingsCommand("Создайте папку или укажите другой файл для банка") + " и повторите экспорт";
                case F::AccessDenied:
                    return WithSettingsCommand("Снимите с файла отметку «только чтение» или укажите другой файл для банка") +
                           " и повторите экспорт";
                case F::InUse:
                    return "Закройте программу, в которой он открыт (например, «Банк-клиент»), и повторите экспорт";
                case F::DiskFull: return "Освободите место и повторите экспорт";
                case F::BadName:
                case F::NotRegularFile:
                    return WithSettingsCommand("Укажите другой файл для банка") + " и повторите экспорт";
                default: return "Проверьте диск и повторите экспорт";
            }
        case ProgramFile::Log:
            switch (fault) {
                case F::Missing: return "Перезапустите программу: при запуске она создает новый log-файл";
                case F::FolderMissing: return "Создайте папку log в папке программы и перезапустите программу";
                case F::AccessDenied:
                    return use == FileUse::Writing
                               ? "Снимите с log-файла отметку «только чтение» или проверьте права на папку log"
                               : "Проверьте права на папку log";
                case F::InUse: return "Закройте программу, в которой открыт log-файл";
                case F::DiskFull: return "Освободите место на диске";
                default: return "Проверьте диск";
            }
        case ProgramFile::LogArchive:
            switch (fault) {
                case F::Exists: return "Повторите архивацию через секунду";
                case F::DiskFull: return "Освободите место на диске и повторите архивацию";
                case F::AccessDenied: return "Проверьте права на папку log и повторите архивацию";
                default: return "Проверьте диск и повторите архивацию";
            }
        case ProgramFile::Settings: return SettingsNextStep(use, fault, false);
        case ProgramFile::SentJournal:
            switch (fault) {
                case F::AccessDenied:
                    return "Снимите с файла журнала отметку «только чтение» или проверьте права на папку программы";
                case F::InUse: return "Закройте программу, в которой открыт журнал (например, Excel)";
                case F::DiskFull: return "Освободите место на диске";
                case F::NotRegularFile:
                case F::TooLarge: return "Переименуйте этот файл: тогда программа начнет новый журнал";
                default: return "Проверьте диск";
            }
    }
    return {};
}

std::string WithRunTimeText(std::string statement, const std::string& runTime) {
    if (!runTime.empty()) statement += " (" + runTime + ")";
    return statement;
}

}  // namespace

std::string AndThen(const std::string& nextStep, const std::string& then) {
    if (nextStep.empty()) return then;
    // A step that ends in a clause ("Закройте программу, в которой открыт
    // log-файл") has it closed by a comma before what follows.
    const bool endsInClause = nextStep.find(Win1251(", в которой ")) != std::string::npos;
    return nextStep + (endsInClause ? ", " : " ") + Win1251("и ") + then;
}

std::string FailureText::Sentences() const {
    std::string text = statement;
    if (!text.empty() && text.back() != '.') text += '.';
    if (!nextStep.empty()) text += " " + nextStep + ".";
    return text;
}

FailureText FileFailureText(ProgramFile file, FileUse use, const FileError& error) {
    const FileFault fault = error.Fault();
    const std::string runTime = RunTimeText(error);
    FailureText text;
    if (file == ProgramFile::BankFile && use == FileUse::Reading && fault == FileFault::Missing)
        text.statement = Win1251("Файл для банка ") + Quoted(error.Path()) + Win1251(" еще не создан");
    else
        text.statement = Win1251(WhatFailed(file, use, error)) + " " + Quoted(error.Path()) + ": " +
                         Win1251(Reason(fault, use));
    text.statement = WithRunTimeText(text.statement, runTime);
    text.nextStep = Win1251(NextStep(file, use, fault));
    return text;
}

std::string FailureReason(const FileError& error, FileUse use) {
    return WithRunTimeText(Win1251(Reason(error.Fault(), use)), RunTimeText(error));
}

FailureText SettingsDialogSaveFailureText(const FileError& error) {
    FailureText text = FileFailureText(ProgramFile::Settings, FileUse::Writing, error);
    text.nextStep = Win1251(SettingsNextStep(FileUse::Writing, error.Fault(), true));
    return text;
}

UserFacingError FileFailureError(ProgramFile file, FileUse use, const FileError& error) {
    return UserFacingError(FileFailureText(file, use, error).Sentences());
}

UserFacingError OutOfMemoryError(ProgramFile file, FileUse use, const std::string& path) {
    FailureText text;
    text.statement = Win1251(use == FileUse::Reading ? "Не хватает памяти, чтобы прочитать "
                                                     : "Не хватает памяти, чтобы записать ") +
                     Win1251(FileName(file)) + " " + Quoted(path);
    text.nextStep = Win1251("Закройте другие программы и повторите");
    return UserFacingError(text.Sentences());
}

FailureText FailureTextOf(const std::exception& error) {
    FailureText text;
    if (const auto* fileError = dynamic_cast<const FileError*>(&error)) {
        // Neither the file's part nor what was done with it is known here.
        const FileFault fault = fileError->Fault();
        const bool opening = IsCannotOpen(*fileError);
        const char* reason = fault == FileFault::AccessDenied ? "нет доступа к нему" : Reason(fault, FileUse::Reading);
        text.statement = Win1251(opening ? "Не удалось открыть файл" : "Ошибка файла");
        if (!fileError->Path().empty()) text.statement += " " + Quoted(fileError->Path()) + ": " + Win1251(reason);
        text.statement = WithRunTimeText(text.statement, RunTimeText(*fileError));
        text.nextStep = Win1251(UnnamedFileNextStep(fault));
    } else if (const auto* index = dynamic_cast<const IndexError*>(&error)) {
        // The run-time's text counts from 0; the user reads lines counted from 1, and one number.
        text.statement = Win1251("В загруженном файле обмена с 1С нет строки ") + std::to_string(index->Index() + 1);
        text.nextStep = Win1251("Нажмите «Обновить» и повторите");
    } else if (const auto* convert = dynamic_cast<const ConvertError*>(&error)) {
        text.statement = WithRunTimeText(Win1251("«") + convert->Text() + Win1251("» — не целое число"), error.what());
        text.nextStep = Win1251("Введите целое число");
    } else if (dynamic_cast<const ExportError*>(&error)) {
        text.statement = error.what();  // the program's own texts, in Russian already
    } else if (dynamic_cast<const std::bad_alloc*>(&error)) {
        text.statement = Win1251("Не хватает памяти");
        text.nextStep = Win1251("Закройте другие программы и повторите");
    } else {
        text.statement = Win1251("Внутренняя ошибка программы (") + error.what() + ")";
        text.nextStep = Win1251(kSupport);
    }
    return text;
}

FailureText UnknownFailureText() {
    FailureText text;
    text.statement = Win1251("Непредвиденная ошибка программы");
    text.nextStep = Win1251(kSupport);
    return text;
}
