// Before a command works on the documents on screen: whether they are the
// file's the settings name, as it is now, and what is done where they are not.
#include "core/exporting/FileOnScreen.h"

#include "core/base/Cp1251.h"
#include "support/ExchangeFileBuilder.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Step = FileOnScreenVerdict::Step;
using ::testing::EndsWith;
using ::testing::StartsWith;

TEST(FileOnScreen, EachStateOfTheFileAndWhetherASelectionIsAtStake) {
    TempDir dir;
    const std::string path = dir.Write("1c_to_kl.txt", ExchangeFileOf({PaymentOrderValues()})).string();
    const std::string other = dir.Write("other.txt", ExchangeFileOf({PaymentOrderValues()})).string();
    LoadedFile never;
    LoadedFile current;
    current.Load(path);
    LoadedFile failed;
    failed.Load(path);
    EXPECT_ANY_THROW(failed.Load(path + ".missing"));

    struct Case {
        const char* what;
        const LoadedFile& file;
        std::string importFile;
        bool keepsSelection;
        Step step;
        const char* refusalStart;  // "" for none
        bool noted;                // the log notes the new load
    };
    const Case cases[] = {
        {"nothing loaded since the start", never, path, true, Step::LoadFirst, "", false},
        {"no file named", current, "", false, Step::LoadFirst, "", false},
        {"the file as it was loaded", current, path, true, Step::GoOn, "", false},
        {"another file named", current, other, false, Step::LoadAgain, "", true},
        {"another file named, a selection made", current, other, true, Step::Refuse,
         "Файл обмена с 1С изменился после загрузки или в настройках выбран другой файл", false},
        {"the last load failed", failed, path, false, Step::LoadAgain, "", false},
        {"the last load failed, a selection made", failed, path, true, Step::Refuse,
         "Документы не загружены: последняя загрузка файла обмена с 1С не удалась", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FileOnScreenVerdict verdict = JudgeFileOnScreen(c.file, c.importFile, c.keepsSelection, Win1251("повторите"));
        EXPECT_EQ(verdict.step, c.step);
        if (*c.refusalStart) {
            EXPECT_THAT(Cp1251ToUtf8(verdict.refusal), StartsWith(c.refusalStart));
            EXPECT_THAT(Cp1251ToUtf8(verdict.refusal), EndsWith(" и повторите."));
        } else {
            EXPECT_EQ(verdict.refusal, "");
        }
        EXPECT_EQ(Cp1251ToUtf8(verdict.logNote),
                  c.noted ? " - файл обмена с 1С изменился после загрузки, загружен заново" : "");
    }

    // A file written since it was loaded is another file.
    dir.Write("1c_to_kl.txt", ExchangeFileOf({PaymentOrderValues(), PaymentOrderValues()}));
    EXPECT_EQ(JudgeFileOnScreen(current, path, false, "").step, Step::LoadAgain);
    EXPECT_EQ(JudgeFileOnScreen(current, path, true, "").step, Step::Refuse);
}

}  // namespace
