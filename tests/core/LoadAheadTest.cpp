// The load begun ahead as the program starts: the window's first load takes
// it only when it is still the load the window would make itself.
#include "core/checks/LoadAhead.h"

#include "support/ExchangeText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

const CalendarDate kDay{2026, 12, 20};

std::string Orders(const char* firstPayee) {
    return ExchangeText({"1CClientBankExchange", "ВерсияФормата=1.02", "СекцияДокумент=Платежное поручение",
                         "Номер=1", "Сумма=100.00", std::string("Получатель1=") + firstPayee, "КонецДокумента",
                         "СекцияДокумент=Платежное поручение", "Номер=2", "Сумма=abc", "Получатель1=ООО Бета",
                         "КонецДокумента", "КонецФайла"});
}

class LoadAheadTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.Write("1c_to_kl.txt", Orders("ООО Альфа")).string();
    LoadedFile file;
    DocumentChecks checks;
};

TEST_F(LoadAheadTest, TheFirstLoadTakesWhatWasLoadedAheadOfAnUnchangedFile) {
    LoadAhead ahead(path, kDay);
    ahead.Wait();
    EXPECT_EQ(ahead.DocumentsLoaded(), 2);  // ended: taking it waits for nothing
    ASSERT_TRUE(ahead.TakeInto(path, kDay, file, checks));
    EXPECT_EQ(ahead.DocumentsLoaded(), -1);  // taken

    LoadedFile itself;
    DocumentChecks itsChecks(kDay);
    itself.Load(path, itsChecks.Pass());
    EXPECT_TRUE(file.IsCurrentFor(path));
    ASSERT_EQ(file.DocCount(), itself.DocCount());
    EXPECT_EQ(file.Lines().Text(), itself.Lines().Text());
    for (int k = 0; k < file.DocCount(); ++k) {
        const std::size_t at = static_cast<std::size_t>(k);
        EXPECT_EQ(file.Summaries()[at].payee, itself.Summaries()[at].payee);
        EXPECT_EQ(checks.Failed(k), itsChecks.Failed(k)) << k;
    }
    EXPECT_NE(checks.Failed(1), 0u);  // its amount does not read as one

    EXPECT_FALSE(ahead.TakeInto(path, kDay, file, checks));  // taken once only
}

TEST_F(LoadAheadTest, ItIsDroppedWhenTheWindowWouldLoadSomethingElse) {
    struct Case {
        const char* name;
        std::function<void(const TempDir& dir, const std::string& path)> afterTheLoad;
        std::string takenPath;  // empty: the path loaded ahead
        CalendarDate takenDay = kDay;
    };
    const Case cases[] = {
        {"the settings name another file", [](const TempDir&, const std::string&) {}, "other.txt"},
        {"the day has changed", [](const TempDir&, const std::string&) {}, "", CalendarDate{2026, 12, 21}},
        {"the file was written since (longer now)",
         [](const TempDir& dir, const std::string&) { dir.Write("1c_to_kl.txt", Orders("ООО Гамма и партнёры")); },
         ""},
        {"the file was removed since", [](const TempDir&, const std::string& path) { std::filesystem::remove(path); },
         ""},
    };
    for (const Case& c : cases) {
        dir.Write("1c_to_kl.txt", Orders("ООО Альфа"));
        LoadAhead ahead(path, kDay);
        ahead.Wait();
        c.afterTheLoad(dir, path);
        EXPECT_FALSE(ahead.TakeInto(c.takenPath.empty() ? path : c.takenPath, c.takenDay, file, checks)) << c.name;
        EXPECT_FALSE(file.HasLoaded()) << c.name;
        EXPECT_EQ(checks.Count(), 0) << c.name;
    }
}

TEST_F(LoadAheadTest, AFailedLoadOrNoneIsNotTaken) {
    const std::string missing = (dir.Path() / "none.txt").string();
    LoadAhead failed(missing, kDay);
    failed.Wait();
    EXPECT_EQ(failed.DocumentsLoaded(), -1);
    EXPECT_FALSE(failed.TakeInto(missing, kDay, file, checks));
    LoadAhead none;
    EXPECT_EQ(none.DocumentsLoaded(), -1);
    EXPECT_FALSE(none.TakeInto(path, kDay, file, checks));
    EXPECT_FALSE(file.HasLoaded());
}

}  // namespace
