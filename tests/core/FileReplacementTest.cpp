#include "core/base/FileReplacement.h"

#include "core/base/Errors.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// What a replaced file keeps of the old one: where a link leads, who may read it.
TEST(FileReplacement, KeepsTheFilesPermissionsAndALinkToIt) {
#ifdef _WIN32
    GTEST_SKIP() << "permissions and links are POSIX matters";
#else
    TempDir dir;
    const fs::path target = dir.Write("shared/bank.txt", "old\r\n");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path link = dir.Path() / "export" / "bank.txt";
    fs::create_directories(link.parent_path());
    fs::create_symlink(target, link);

    FileReplacement replacement(link.string());
    replacement.Write("new\r\n");
    replacement.Commit();

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "new\r\n");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), {}), 1);  // no copy left beside it
#endif
}

TEST(FileReplacement, GivenUpLeavesTheFileAndNoCopy) {
    TempDir dir;
    const fs::path file = dir.Write("bank.txt", "old\r\n");
    {
        FileReplacement replacement(file.string());
        replacement.Write(std::string(100000, 'x'));  // more than one buffer: bytes are on disk
        replacement.Complete();
    }
    EXPECT_EQ(ReadBytes(file), "old\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);
}

}  // namespace
