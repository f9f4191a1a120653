#include "core/settings/Settings.h"

#include "core/base/Errors.h"
#include "core/base/WriteFaults.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(Settings, MissingFileIsReportedAndChangesNothing) {
    TempDir dir;
    TSettings settings{"keep", "keep too", 7};
    EXPECT_FALSE(LoadSettings(dir.ProgramDir(), kSettingsFileName, settings));
    EXPECT_EQ(settings.ImportFile, "keep");
    EXPECT_FALSE(SaveSettings(dir.ProgramDir(), kSettingsFileName, settings));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / kSettingsFileName));
}

TEST(Settings, SectionHeadAloneGivesTheDefaults) {
    TempDir dir;
    dir.Write(kSettingsFileName, "[Main]\r\n");
    TSettings settings{"x", "y", 9};
    ASSERT_TRUE(LoadSettings(dir.ProgramDir(), kSettingsFileName, settings));
    EXPECT_EQ(settings.ImportFile, "");
    EXPECT_EQ(settings.ExportFile, "");
    EXPECT_EQ(settings.LogSize, 0);
}

TEST(Settings, SaveRewritesTheThreeKeysAndKeepsTheRest) {
    TempDir dir;
    dir.Write(kSettingsFileName, "; installed\r\n[Main]\r\nImportFile=\r\nExportFile=\r\nLogSize=500\r\n\r\n[Extra]\r\nA=1\r\n");
    TSettings settings{"C:\\1C\\1c to kl.txt", "", 0x7FFFFFFF};
    ASSERT_TRUE(SaveSettings(dir.ProgramDir(), kSettingsFileName, settings));
    EXPECT_EQ(ReadBytes(dir.Path() / kSettingsFileName),
              "; installed\r\n[Main]\r\nImportFile=C:\\1C\\1c to kl.txt\r\nExportFile=\r\nLogSize=2147483647\r\n\r\n"
              "[Extra]\r\nA=1\r\n");
    TSettings loaded;
    ASSERT_TRUE(LoadSettings(dir.ProgramDir(), kSettingsFileName, loaded));
    EXPECT_EQ(loaded.ImportFile, settings.ImportFile);
    EXPECT_EQ(loaded.LogSize, settings.LogSize);
    // No temporary copy is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(Settings, ReadOnlyFileRaisesAndStaysExactlyAsItWas) {
    TempDir dir;
    const std::string original = "[Main]\r\nImportFile=old\r\n";
    const auto file = dir.Write(kSettingsFileName, original);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    TSettings settings{"new", "new", 1};
    try {
        SaveSettings(dir.ProgramDir(), kSettingsFileName, settings);
        FAIL() << "a read-only file was written";
    } catch (const FileError& error) {
        EXPECT_STREQ(error.what(), "File access denied");
        EXPECT_EQ(error.Path(), dir.ProgramDir() + kSettingsFileName);
        EXPECT_EQ(error.Fault(), FileFault::AccessDenied);
    }
    EXPECT_EQ(ReadBytes(file), original);
}

TEST(Settings, FailedNewCopyRaisesAndLeavesTheFile) {
    const std::string original = "[Main]\r\nImportFile=old\r\n";
    TSettings settings{"new", "new", 1};
    for (WriteStep step : {WriteStep::Open, WriteStep::Write, WriteStep::Sync, WriteStep::Rename}) {
        TempDir dir;
        const auto file = dir.Write(kSettingsFileName, original);
        ScopedWriteFault full({kSettingsFileName, step});
        EXPECT_THROW(SaveSettings(dir.ProgramDir(), kSettingsFileName, settings), ExportError);
        EXPECT_EQ(ReadBytes(file), original);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);  // no copy left
    }
}

TEST(Settings, EveryLineEndRoundTripsAndNeverEntersAValue) {
    const std::string files[] = {
        "[Main]\r\nImportFile=C:\\1C\\kl.txt\r\nExportFile=D:\\bank.txt\r\nLogSize=500\r\n[Other]\r\nK=v\r\n",
        "[Main]\nImportFile=C:\\1C\\kl.txt\nExportFile=D:\\bank.txt\nLogSize=500\n[Other]\nK=v\n",
        "[Main]\rImportFile=C:\\1C\\kl.txt\rExportFile=D:\\bank.txt\rLogSize=500\r[Other]\rK=v\r",
        "[Main]\r\nImportFile=C:\\1C\\kl.txt\r\rExportFile=D:\\bank.txt\nLogSize=500\r[Other]\n\rK=v",
    };
    for (const std::string& original : files) {
        TempDir dir;
        const auto file = dir.Write(kSettingsFileName, original);
        TSettings settings;
        ASSERT_TRUE(LoadSettings(dir.ProgramDir(), kSettingsFileName, settings));
        EXPECT_EQ(settings.ImportFile, "C:\\1C\\kl.txt");
        EXPECT_EQ(settings.ExportFile, "D:\\bank.txt");
        EXPECT_EQ(settings.LogSize, 500);
        ASSERT_TRUE(SaveSettings(dir.ProgramDir(), kSettingsFileName, settings));
        EXPECT_EQ(ReadBytes(file), original);
        settings.ImportFile = "E:\\in.txt";
        ASSERT_TRUE(SaveSettings(dir.ProgramDir(), kSettingsFileName, settings));
        std::string expected = original;
        const std::string former = "C:\\1C\\kl.txt";
        expected.replace(expected.find(former), former.size(), "E:\\in.txt");
        EXPECT_EQ(ReadBytes(file), expected);
    }
}

TEST(Settings, AValueWithALineEndIsRefusedAndNothingIsWritten) {
    TempDir dir;
    const std::string original = "[Main]\r\nImportFile=old\r\nExportFile=\r\nLogSize=500\r\n";
    const auto file = dir.Write(kSettingsFileName, original);
    for (TSettings settings : {TSettings{"new", "D:\\bank.txt\r\nLogSize=1", 1}, TSettings{"a\nb", "", 1}}) {
        EXPECT_THROW(SaveSettings(dir.ProgramDir(), kSettingsFileName, settings), ExportError);
        EXPECT_EQ(ReadBytes(file), original);
    }
}

}  // namespace
