#pragma once
// What the user reads when something fails: a Russian sentence that says what
// happened and to which file, with the run-time's own text in brackets after
// it ("Cannot open file …", "Disk full": the log and the help quote them), and
// then what to do. The texts are 1251.
#include "core/base/Errors.h"

#include <exception>
#include <new>
#include <string>
#include <utility>

// The settings command as the texts name it: the menu, ">", the item. (The
// arrow of the help pages, "→", is not a character of 1251.)
inline constexpr const char* kSettingsCommand = "Сервис > Настройки";

// The files of the program, as its messages name them.
enum class ProgramFile { ExchangeFile, BankFile, Log, LogArchive, Settings, SentJournal };

// What the program was doing with the file when it failed.
enum class FileUse { Reading, Writing, Removing };

struct FailureText {
    // What happened, to which file, and the run-time's text in brackets, without a full stop:
    // "Не удалось открыть файл обмена с 1С «/p/1c_to_kl.txt»: файла нет (Cannot open file /p/1c_to_kl.txt)".
    std::string statement;
    // What to do, without a full stop ("Освободите место и повторите экспорт"); empty when nothing helps.
    std::string nextStep;
    // Both as sentences, each ended by a full stop.
    std::string Sentences() const;
};

// A next step with what to do after it: "Освободите место на диске" and
// "повторите экспорт" make "Освободите место на диске и повторите экспорт";
// a step that ends in a clause gets its comma ("…, в которой открыт log-файл,
// и повторите экспорт"). Texts in 1251.
std::string AndThen(const std::string& nextStep, const std::string& then);

// A failure of one of the program's files.
FailureText FileFailureText(ProgramFile file, FileUse use, const FileError& error);

// A save of the settings dialog that failed: the dialog comes back at once
// with what the user typed, so the next step ends in pressing OK again
// ("Снимите с файла отметку «только чтение» и нажмите OK снова").
FailureText SettingsDialogSaveFailureText(const FileError& error);

// Why alone, with the run-time's text, for a sentence that names the file
// itself: "нет прав на его чтение (Cannot open file …)".
std::string FailureReason(const FileError& error, FileUse use);

// Any failure: a file error without its file's part (told by its path alone,
// with what to do about its kind of fault),
// a line the loaded exchange file lacks, a text that is no whole number, want
// of memory, a failure already in the user's words, or anything else.
FailureText FailureTextOf(const std::exception& error);
// What is thrown that is not a std::exception.
FailureText UnknownFailureText();

// Runs work, and raises a file error or want of memory that comes out of it
// as a UserFacingError in the words of FileFailureText; path names the file
// where want of memory is told.
template <class Work>
decltype(auto) TellingFileFailures(ProgramFile file, FileUse use, const std::string& path, Work&& work);

// The errors TellingFileFailures raises.
UserFacingError FileFailureError(ProgramFile file, FileUse use, const FileError& error);
UserFacingError OutOfMemoryError(ProgramFile file, FileUse use, const std::string& path);

template <class Work>
decltype(auto) TellingFileFailures(ProgramFile file, FileUse use, const std::string& path, Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (const FileError& error) {
        throw FileFailureError(file, use, error);
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryError(file, use, path);
    }
}
