// The program's 1251 file names reach the disk as the letters they spell:
// another program (Explorer, 1С, the bank's client) finds every file the
// program makes under its Cyrillic name, and the program finds theirs.
#include "core/base/Cp1251.h"
#include "core/base/FileReplacement.h"
#include "core/base/FileSystem.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(FileNames, CyrillicLettersSpacesAndTheNumberSignInFoldersAndFiles) {
    TempDir dir;
    const char* folderUtf8 = "Обмен с 1С";
    const char* fileUtf8 = "выписка № 5.txt";
    const fs::path folder = dir.Path() / fs::u8path(folderUtf8);
    fs::create_directories(folder);
    const std::string folderName = dir.ProgramDir() + Win1251(folderUtf8);
    const std::string file = folderName + kPathSeparator + Win1251(fileUtf8);
    const fs::path onDisk = folder / fs::u8path(fileUtf8);

    ASSERT_TRUE(DirectoryExists(folderName));
    {
        OutputFile out(file, OutputFile::Mode::CreateNew);
        out.Write("first\r\n");
        out.Close();
    }
    ASSERT_TRUE(fs::exists(onDisk));  // under its own name, not as 1251 bytes
    EXPECT_EQ(ReadBytes(onDisk), "first\r\n");
    EXPECT_TRUE(FileExists(file));
    EXPECT_EQ(FileSizeOf(file), 7u);
    FileStamp stamp;
    EXPECT_TRUE(StampOf(file, stamp));
    EXPECT_EQ(ReadRegularFile(file, 1000).bytes.view(), "first\r\n");

    ReplaceFileContents(file, "second\r\n");
    EXPECT_EQ(ReadBytes(onDisk), "second\r\n");

    const std::string copy = folderName + kPathSeparator + Win1251("копия.txt");
    CopyFileNoOverwrite(file, copy);
    EXPECT_EQ(ReadBytes(folder / fs::u8path("копия.txt")), "second\r\n");
    EXPECT_FALSE(SameFile(file, copy));
    EXPECT_TRUE(SameFile(file, folderName + kPathSeparator + "." + kPathSeparator + Win1251(fileUtf8)));

    RemoveFile(copy);
    RemoveFile(file);
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
