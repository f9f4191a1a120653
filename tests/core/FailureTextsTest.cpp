// What the user reads of a failure: Russian first, what happened to which
// file and what to do, with the run-time's English text kept in brackets and
// no other English word anywhere.
#include "core/base/FailureTexts.h"

#include "core/base/Cp1251.h"
#include "core/base/FileReplacement.h"
#include "core/base/FileSystem.h"
#include "core/base/WriteFaults.h"
#include "core/logging/LogFile.h"
#include "support/HeldFile.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <new>
#include <regex>
#include <stdexcept>
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::EndsWith;

FileError ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const FileError& error) {
        return error;
    }
    ADD_FAILURE() << "the operation did not fail";
    return FileError("");
}

bool StartsWithACyrillicCapital(const std::string& text1251) {
    const auto c = static_cast<unsigned char>(text1251.empty() ? 0 : text1251[0]);
    return c >= 0xC0 && c <= 0xDF;
}

// The Latin words of a text once the run-time's text in brackets and the
// paths in «» are taken out; the names that stay Latin in Russian texts are
// allowed ("log-файл", "OK", "Windows-1251", "Excel", the maker's menu item).
std::vector<std::string> EnglishWordsLeft(std::string utf8, const std::string& runTime) {
    if (!runTime.empty()) {
        const std::string bracketed = " (" + runTime + ")";
        const auto at = utf8.find(bracketed);
        if (at != std::string::npos) utf8.erase(at, bracketed.size());
    }
    utf8 = std::regex_replace(utf8, std::regex("«[^»]*»"), "«»");
    std::vector<std::string> words;
    const std::regex latin("[A-Za-z]+");
    for (auto it = std::sregex_iterator(utf8.begin(), utf8.end(), latin); it != std::sregex_iterator(); ++it) {
        const std::string word = it->str();
        if (word != "log" && word != "OK" && word != "Windows" && word != "Excel" && word != "Zize" && word != "Internet")
            words.push_back(word);
    }
    return words;
}

struct RealFault {
    const char* name;
    FileFault fault;
    const char* runTime;  // "" where the text is the program's own, Russian already
    FileError error;
};

// Each fault as the file operations meet it on a disk.
std::vector<RealFault> RealFaults(const TempDir& dir) {
    const std::string folder = dir.ProgramDir();
    dir.MakeDir("folder");
    dir.Write("taken.txt", "x");
    std::vector<RealFault> faults = {
        {"a missing file opened", FileFault::Missing, "Cannot open file ",
         ErrorOf([&] { ReadWholeFile(folder + "missing.txt"); })},
        {"a missing file appended to", FileFault::Missing, "File not found",
         ErrorOf([&] { WriteLogLine(folder + "missing.txt", "x"); })},
        {"a missing folder", FileFault::FolderMissing, "Invalid filename",
         ErrorOf([&] { WriteLogLine(folder + "nowhere" + kPathSeparator + "log.txt", "x"); })},
        {"a folder in place of the file", FileFault::NotRegularFile, "File access denied",
         ErrorOf([&] { WriteLogLine(folder + "folder", "x"); })},
        {"a full disk", FileFault::DiskFull, "Disk full", ErrorOf([&] {
             const ScopedWriteFault full({"full.txt", WriteStep::Open});
             OutputFile(folder + "full.txt", OutputFile::Mode::CreateOrTruncate);
         })},
        {"a name that is taken", FileFault::Exists, "",
         ErrorOf([&] { CopyFileNoOverwrite(folder + "taken.txt", folder + "taken.txt"); })},
        {"a disk error", FileFault::Other, "I/O error 5", FileError("I/O error 5", folder + "x.txt", FileFault::Other)},
    };
#ifdef _WIN32
    // Appending is refused as a sharing violation; a rename over the file is
    // refused as access denied, though the file itself may be written.
    const auto held = dir.Write("held.txt", "x");
    {
        const HeldFile reader(held, FILE_SHARE_READ);
        faults.push_back({"a file another program holds, appended to", FileFault::InUse, "I/O error 32",
                          ErrorOf([&] { WriteLogLine(held.string(), "x"); })});
        faults.push_back({"a file another program holds, replaced", FileFault::InUse, "File access denied",
                          ErrorOf([&] { ReplaceFileContents(held.string(), "y"); })});
    }
#else
    faults.push_back({"a file another program holds", FileFault::InUse, "I/O error 16", ErrorOf([&] {
                          const ScopedWriteFault heldOpen({"held.txt", WriteStep::Open, 0, true});
                          WriteLogLine(folder + "held.txt", "x");
                      })});
#endif
    if (PermissionsAreEnforced()) {
        const auto readOnly = dir.Write("read-only.txt", "");
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
        faults.push_back({"a read-only file", FileFault::AccessDenied, "File access denied",
                          ErrorOf([&] { WriteLogLine(readOnly.string(), "x"); })});
    }
    return faults;
}

TEST(FailureTexts, EveryFileFaultOfEveryFileIsToldInRussianWithTheRunTimeTextKeptAfterIt) {
    TempDir dir;
    const ProgramFile files[] = {ProgramFile::ExchangeFile, ProgramFile::BankFile, ProgramFile::Log,
                                 ProgramFile::LogArchive, ProgramFile::Settings, ProgramFile::SentJournal};
    const FileUse uses[] = {FileUse::Reading, FileUse::Writing, FileUse::Removing};
    for (const RealFault& real : RealFaults(dir)) {
        SCOPED_TRACE(real.name);
        EXPECT_EQ(real.error.Fault(), real.fault);
        const std::string what = real.error.what();
        EXPECT_THAT(what, StartsWith(real.runTime));  // the run-time's texts stay as they are
        const std::string path = Cp1251ToUtf8(real.error.Path());
        for (const ProgramFile file : files)
            for (const FileUse use : uses) {
                const FailureText text = FileFailureText(file, use, real.error);
                const std::string sentences = Cp1251ToUtf8(text.Sentences());
                SCOPED_TRACE(sentences);
                EXPECT_TRUE(StartsWithACyrillicCapital(text.statement));
                EXPECT_THAT(sentences, HasSubstr("«" + path + "»"));
                if (*real.runTime) {
                    EXPECT_THAT(sentences, HasSubstr(" (" + Cp1251ToUtf8(what) + ")"));
                } else {
                    EXPECT_THAT(Cp1251ToUtf8(text.statement), ::testing::Not(HasSubstr("(")));
                }
                EXPECT_FALSE(text.nextStep.empty());
                EXPECT_TRUE(StartsWithACyrillicCapital(text.nextStep));
                EXPECT_EQ(sentences.back(), '.');
                EXPECT_THAT(EnglishWordsLeft(sentences, Cp1251ToUtf8(what)), ::testing::IsEmpty());
            }
    }
}

TEST(FailureTexts, TheMostCommonFailuresReadAsAnAccountantNeedsThem) {
    const std::string exchange = "/home/buh/1c_to_kl.txt";
    const std::string bank = "/home/buh/export/bank.txt";
    EXPECT_EQ(Cp1251ToUtf8(FileFailureText(ProgramFile::ExchangeFile, FileUse::Reading,
                                           FileError("Cannot open file " + exchange, exchange, FileFault::Missing))
                               .Sentences()),
              "Не удалось открыть файл обмена с 1С «/home/buh/1c_to_kl.txt»: файла нет (Cannot open file "
              "/home/buh/1c_to_kl.txt). Выгрузите платежные поручения из 1С или исправьте путь (Сервис > Настройки) и "
              "нажмите «Обновить».");
    EXPECT_EQ(Cp1251ToUtf8(FileFailureText(ProgramFile::BankFile, FileUse::Writing,
                                           FileError("Disk full", bank, FileFault::DiskFull))
                               .Sentences()),
              "Не удалось записать файл для банка «/home/buh/export/bank.txt»: на диске нет места (Disk full). "
              "Освободите место и повторите экспорт.");
    EXPECT_EQ(Cp1251ToUtf8(FileFailureText(ProgramFile::BankFile, FileUse::Reading,
                                           FileError("Cannot open file " + bank, bank, FileFault::Missing))
                               .Sentences()),
              "Файл для банка «/home/buh/export/bank.txt» еще не создан (Cannot open file /home/buh/export/bank.txt). "
              "Сначала выполните экспорт.");
}

// A file another program holds is told by that cause, with the step that
// fits the file: the bank file, the log, the journal.
TEST(FailureTexts, AFileAnotherProgramHoldsIsToldByItsCause) {
    const struct {
        ProgramFile file;
        const char* path;
        const char* says;
    } cases[] = {
        {ProgramFile::BankFile, "/p/export/bank.txt",
         "Не удалось записать файл для банка «/p/export/bank.txt»: файл занят другой программой (File access denied). "
         "Закройте программу, в которой он открыт (например, «Банк-клиент»), и повторите экспорт."},
        {ProgramFile::Log, "/p/log/log.txt",
         "Не удалось записать строку в log-файл «/p/log/log.txt»: файл занят другой программой (File access denied). "
         "Закройте программу, в которой открыт log-файл."},
        {ProgramFile::SentJournal, "/p/sent-orders.txt",
         "Не удалось записать журнал экспортированных поручений «/p/sent-orders.txt»: файл занят другой программой "
         "(File access denied). Закройте программу, в которой открыт журнал (например, Excel)."},
    };
    for (const auto& c : cases) {
        const FileError held("File access denied", c.path, FileFault::InUse);
        EXPECT_EQ(Cp1251ToUtf8(FileFailureText(c.file, FileUse::Writing, held).Sentences()), c.says);
    }
}

TEST(FailureTexts, AStepWithWhatFollowsIt) {
    const struct {
        const char* step;
        const char* then;
        const char* reads;
    } cases[] = {
        {"Освободите место на диске", "повторите экспорт", "Освободите место на диске и повторите экспорт"},
        {"Закройте программу, в которой открыт log-файл", "повторите архивацию",
         "Закройте программу, в которой открыт log-файл, и повторите архивацию"},
        {"Закройте программу, в которой открыт журнал (например, Excel)", "повторите экспорт",
         "Закройте программу, в которой открыт журнал (например, Excel), и повторите экспорт"},
        {"", "повторите экспорт", "повторите экспорт"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp1251ToUtf8(AndThen(Win1251(c.step), Win1251(c.then))), c.reads) << c.step;
}

// The settings dialog comes back at once after a failed save: the user is to
// press OK again there, not to open it from the menu.
TEST(FailureTexts, ASaveOfTheSettingsDialogEndsInPressingOKAgain) {
    const std::string ini = "/home/buh/Kestrin/system.ini";
    const struct {
        FileFault fault;
        const char* runTime;
        const char* nextStep;
    } cases[] = {
        {FileFault::AccessDenied, "File access denied", "Снимите с файла отметку «только чтение» и нажмите OK снова."},
        {FileFault::Missing, "File not found",
         "Восстановите файл настроек (он входит в установку программы) и нажмите OK снова."},
        {FileFault::DiskFull, "Disk full", "Освободите место на диске и нажмите OK снова."},
        {FileFault::Other, "I/O error 5", "Нажмите OK снова."},
    };
    for (const auto& c : cases) {
        const FileError error(c.runTime, ini, c.fault);
        const std::string fromDialog = Cp1251ToUtf8(SettingsDialogSaveFailureText(error).Sentences());
        EXPECT_THAT(fromDialog, StartsWith("Не удалось сохранить настройки в файл «/home/buh/Kestrin/system.ini»: "));
        EXPECT_THAT(fromDialog, EndsWith(std::string(" (") + c.runTime + "). " + c.nextStep));
        // Elsewhere (the default bank file saved at the start) the step names the menu.
        EXPECT_THAT(Cp1251ToUtf8(FileFailureText(ProgramFile::Settings, FileUse::Writing, error).nextStep),
                    EndsWith("(Сервис > Настройки)"));
    }
}

TEST(FailureTexts, OtherFailuresAreToldInRussianToo) {
    const struct {
        const char* name;
        std::function<void()> raise;
        const char* says;  // the whole text, UTF-8
    } cases[] = {
        {"a line the exchange file lacks", [] { throw IndexError(3); },
         "В загруженном файле обмена с 1С нет строки 4. Нажмите «Обновить» и повторите."},
        {"no whole number", [] { throw ConvertError("12.5"); },
         "«12.5» — не целое число ('12.5' is not a valid integer value). Введите целое число."},
        {"want of memory", [] { throw std::bad_alloc(); }, "Не хватает памяти. Закройте другие программы и повторите."},
        {"a file error of a file not named", [] { throw FileError("Disk full", "/p/x.txt", FileFault::DiskFull); },
         "Ошибка файла «/p/x.txt»: на диске нет места (Disk full). Освободите место на диске и повторите."},
        {"a file not named that cannot be opened",
         [] { throw FileError("Cannot open file /p/x.txt", "/p/x.txt", FileFault::AccessDenied); },
         "Не удалось открыть файл «/p/x.txt»: нет доступа к нему (Cannot open file /p/x.txt). Проверьте права на файл "
         "и на его папку и повторите."},
        {"the program's own words", [] { throw UserFacingError(Win1251("Так и сказано.")); }, "Так и сказано."},
        {"a fault of the program itself", [] { throw std::logic_error("broken"); },
         "Внутренняя ошибка программы (broken). Сообщите о ней в техническую поддержку: меню «?», «Кестрин-Zize в "
         "Internet», «Техническая поддержка»."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.raise();
        } catch (const std::exception& error) {
            EXPECT_EQ(Cp1251ToUtf8(FailureTextOf(error).Sentences()), c.says);
        }
    }
    EXPECT_EQ(Cp1251ToUtf8(UnknownFailureText().Sentences()),
              "Непредвиденная ошибка программы. Сообщите о ней в техническую поддержку: меню «?», «Кестрин-Zize в "
              "Internet», «Техническая поддержка».");
}

TEST(FailureTexts, WorkThatFailsOnAFileRaisesItsFailureInWords) {
    try {
        TellingFileFailures(ProgramFile::Log, FileUse::Writing, "/p/log/log.txt",
                            [] { throw FileError("Disk full", "/p/log/log.txt", FileFault::DiskFull); });
        ADD_FAILURE() << "nothing raised";
    } catch (const UserFacingError& error) {
        EXPECT_EQ(Cp1251ToUtf8(error.what()), "Не удалось записать строку в log-файл «/p/log/log.txt»: на диске нет "
                                              "места (Disk full). Освободите место на диске.");
    }
    try {
        TellingFileFailures(ProgramFile::ExchangeFile, FileUse::Reading, "/p/1c.txt", [] { throw std::bad_alloc(); });
        ADD_FAILURE() << "nothing raised";
    } catch (const UserFacingError& error) {
        EXPECT_EQ(Cp1251ToUtf8(error.what()), "Не хватает памяти, чтобы прочитать файл обмена с 1С «/p/1c.txt». "
                                              "Закройте другие программы и повторите.");
    }
    EXPECT_EQ(TellingFileFailures(ProgramFile::Log, FileUse::Reading, "", [] { return 7; }), 7);
}

}  // namespace
