// Paths past the old limit of 260 characters, as a bank file or a log archive
// in a deep folder has them: every file operation of the program works there.
#include "core/base/Cp1251.h"
#include "core/base/FileReplacement.h"
#include "core/base/FileSystem.h"
#include "core/logging/LogFile.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;

// A folder under dir whose path, as the program spells it, is length
// characters long: Cyrillic names of 40 letters, one inside the other.
std::string DeepFolder(const TempDir& dir, std::size_t length) {
    std::string folder = dir.ProgramDir();
    folder.pop_back();
    const std::string name = Win1251("Платежные поручения за декабрь 2026 года");
    while (folder.size() + 1 + name.size() + 2 <= length) folder += kPathSeparator + name;
    folder += kPathSeparator + std::string(length - folder.size() - 1, 'x');
#ifdef _WIN32
    // Made through the long form: Windows itself makes none of these folders by its short name.
    const std::wstring wide = SystemPathOf(folder);
    for (std::size_t at = wide.find(L'\\', 8); at != std::wstring::npos; at = wide.find(L'\\', at + 1))
        CreateDirectoryW(wide.substr(0, at).c_str(), nullptr);
    CreateDirectoryW(wide.c_str(), nullptr);
#else
    fs::create_directories(fs::u8path(Cp1251ToUtf8(folder)));
#endif
    return folder;
}

TEST(LongPaths, AFileOfThreeHundredCharactersIsWrittenReadReplacedCopiedAndRemoved) {
    TempDir dir;
    const std::string folder = DeepFolder(dir, 289);
    ASSERT_EQ(folder.size(), 289u);
    ASSERT_TRUE(DirectoryExists(folder));
    const std::string bank = folder + kPathSeparator + "bank.txt";
    const std::string archive = folder + kPathSeparator + "261220101502.tmp";
    ASSERT_EQ(bank.size(), 298u);

    {
        OutputFile out(bank, OutputFile::Mode::CreateNew);
        out.Write("first\r\n");
        out.Close();
    }
    WriteLogLine(bank, "second");  // appended
    EXPECT_TRUE(FileExists(bank));
    EXPECT_EQ(FileSizeOf(bank), 15u);
    FileStamp stamp;
    EXPECT_TRUE(StampOf(bank, stamp));
    EXPECT_EQ(ReadRegularFile(bank, 1000).bytes.view(), "first\r\nsecond\r\n");
    EXPECT_TRUE(IsReplaceableFile(bank));

    ReplaceFileContents(bank, "replaced\r\n");
    EXPECT_EQ(ReadWholeFile(bank), "replaced\r\n");
    CopyFileNoOverwrite(bank, archive);
    EXPECT_EQ(ReadWholeFile(archive), "replaced\r\n");
    EXPECT_THROW(CopyFileNoOverwrite(bank, archive), FileExistsError);
    EXPECT_TRUE(SameFile(bank, bank));
    EXPECT_FALSE(SameFile(bank, archive));
    RemoveFile(archive);
    RemoveFile(bank);
    EXPECT_FALSE(FileExists(bank));

    // A folder that is not there is told as one, at this length too.
    const std::string missing = folder + kPathSeparator + "missing" + kPathSeparator + "bank.txt";
    try {
        OutputFile(missing, OutputFile::Mode::CreateOrTruncate);
        ADD_FAILURE() << "no failure";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Fault(), FileFault::FolderMissing);
    }
}

#ifdef _WIN32
std::string Utf8(const std::wstring& wide) { return fs::path(wide).u8string(); }

TEST(LongPaths, TheSystemTakesALongPathInItsLongForm) {
    const std::string deep = "C:\\" + std::string(250, 'a') + "\\" + Win1251("банк.txt");
    const std::string share = "\\\\server\\share\\" + std::string(250, 'b');
    const struct {
        std::string path;
        std::string form;  // UTF-8
    } cases[] = {
        {"C:\\export\\bank.txt", "C:\\export\\bank.txt"},  // a short path as it is
        {"C:/export/bank.txt", "C:/export/bank.txt"},
        {deep, "\\\\?\\C:\\" + std::string(250, 'a') + "\\банк.txt"},
        // Made whole first: the long form resolves neither "/" nor "..".
        {"C:/" + std::string(250, 'a') + "/x/../bank.txt", "\\\\?\\C:\\" + std::string(250, 'a') + "\\bank.txt"},
        {share, "\\\\?\\UNC\\server\\share\\" + std::string(250, 'b')},
        {"\\\\?\\C:\\" + std::string(300, 'c'), "\\\\?\\C:\\" + std::string(300, 'c')},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8(SystemPathOf(c.path)), c.form) << c.path;

    // A relative path is as long as the folder it is taken in.
    wchar_t current[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, current), 0u);
    std::wstring base = current;
    if (base.back() != L'\\') base += L'\\';
    const std::string relative(260, 'r');
    EXPECT_EQ(Utf8(SystemPathOf(relative)), "\\\\?\\" + Utf8(base) + relative);
    EXPECT_EQ(Utf8(SystemPathOf("log\\log.txt")), "log\\log.txt");
}
#endif

}  // namespace
