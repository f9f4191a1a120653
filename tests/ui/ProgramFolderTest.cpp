// The program folder looked at before the program writes anything: a folder,
// or a file of the program's in it, that cannot be written is told once, by
// what cannot be written and why, with what to do, and the folder is left
// exactly as it was, whether it can be written or not.
#include "app/ProgramFolder.h"
#include "core/base/Cp1251.h"
#include "core/base/FileSystem.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>

namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr const char* kWhyItCloses =
    ". Программа хранит в своей папке настройки (system.ini), log-файл (папка log), журнал экспортированных "
    "поручений и файл для банка (папка export) и без записи в нее работать не может. Программа будет закрыта.";

// A program folder as installed, with the files the program has written there.
struct InstalledFolder : TempDir {
    InstalledFolder() {
        MakeDir("log");
        MakeDir("export");
        MakeDir("help");
        Write("system.ini", "[Main]\r\nImportFile=\r\nExportFile=\r\nLogSize=500\r\n");
        Write("log/log.txt", "log\r\n");
        Write("sent-orders.txt", "journal\r\n");
    }
    ~InstalledFolder() {
        // Writable again, to be removed.
        for (const auto& entry : fs::recursive_directory_iterator(Path()))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }
    // Every file and folder under the folder, with its contents.
    std::map<std::string, std::string> Listing() const {
        std::map<std::string, std::string> listing;
        for (const auto& entry : fs::recursive_directory_iterator(Path()))
            listing[entry.path().string()] = entry.is_regular_file() ? ReadBytes(entry.path()) : "<folder>";
        return listing;
    }
    std::string Said() const {
        const std::optional<FailureText> problem = ProgramFolderProblem(ProgramDir());
        return problem ? Cp1251ToUtf8(problem->Sentences()) : std::string();
    }
    std::string In(const char* relative) const { return Cp1251ToUtf8(ProgramDir()) + relative; }
};

void WithoutWriting(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

TEST(ProgramFolder, AFolderTheProgramMayWriteIsLeftAsItWas) {
    InstalledFolder folder;
    const auto before = folder.Listing();
    EXPECT_EQ(folder.Said(), "");
    EXPECT_EQ(folder.Listing(), before);
    // A name the look takes is passed over where a file has it, and the file stays.
    folder.Write("~write-test-1.tmp", "someone's");
    const auto withTheFile = folder.Listing();
    EXPECT_EQ(folder.Said(), "");
    EXPECT_EQ(folder.Listing(), withTheFile);
    // What is not there is told later, where it is needed: a missing log folder, or settings.
    fs::remove_all(folder.Path() / "log");
    fs::remove(folder.Path() / "system.ini");
    EXPECT_EQ(folder.Said(), "");
}

TEST(ProgramFolder, AFolderNobodyMayWriteIsToldByWhichFolderAndWhy) {
#ifdef _WIN32
    GTEST_SKIP() << "a folder's read-only mark keeps nobody from writing on Windows; the program in a folder that "
                    "cannot be written is run under Wine by tools/run-windows-tests.sh";
#endif
    struct Case {
        const char* folder;  // relative; "" the program folder
        const char* told;    // how the message begins
    };
    const Case cases[] = {{"", "В папку программы «"},
                          {"log", "В папку log-файла «"},
                          {"export", "В папку файла для банка «"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        InstalledFolder folder;
        WithoutWriting(folder.Path() / c.folder);
        const auto before = folder.Listing();
        std::string named = folder.In(c.folder);
        if (!*c.folder) named.pop_back();  // the program folder, without its closing separator
        EXPECT_EQ(folder.Said(), std::string(c.told) + named + "» нельзя записывать: нет прав на запись в нее "
                                 "(File access denied)" + kWhyItCloses +
                                 " Запускайте программу из меню или командой kestrin-export: так у каждого "
                                 "пользователя своя папка программы. Или скопируйте папку программы туда, куда вы "
                                 "можете записывать, и запускайте программу оттуда.");
        EXPECT_EQ(folder.Listing(), before);
    }
}

TEST(ProgramFolder, AReadOnlyFileOfTheProgramsIsToldByItsName) {
    struct Case {
        const char* file;
        const char* named;
    };
    const Case cases[] = {{"system.ini", "Файл настроек «"},
                          {"log/log.txt", "Log-файл «"},
                          {"sent-orders.txt", "Журнал экспортированных поручений «"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        InstalledFolder folder;
        fs::permissions(folder.Path() / c.file, fs::perms::owner_read);
        const auto before = folder.Listing();
        std::string path = folder.In(c.file);
        std::replace(path.begin(), path.end(), '/', kPathSeparator);
        const std::string said = folder.Said();
        EXPECT_THAT(said, StartsWith(std::string(c.named) + path + "» только для чтения" + kWhyItCloses));
#ifdef _WIN32
        EXPECT_THAT(said, EndsWith(" Снимите отметку «только чтение» с папки программы и файлов в ней (Свойства "
                                   "папки) и запустите программу снова. Или установите программу ее программой "
                                   "установки: она устанавливает программу каждому пользователю в его собственную "
                                   "папку."));
#else
        EXPECT_THAT(said, EndsWith(" Разрешите запись в этот файл и запустите программу снова. Или запускайте "
                                   "программу из меню или командой kestrin-export: так у каждого пользователя своя "
                                   "папка программы."));
#endif
        EXPECT_EQ(folder.Listing(), before);
    }
}

}  // namespace
