// The documents of a load looked up in the journal of the orders sent, kept
// in step with the journal, and what is wrong with the journal told once.
#include "core/sentorders/SentOrdersLookup.h"

#include "core/base/Cp1251.h"
#include "core/sentorders/SentJournal.h"
#include "core/sentorders/SentOrderKey.h"
#include "support/ExchangeFileBuilder.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

const LocalDateTime kRun{2026, 12, 19, 10, 15, 41, 0};

PaymentOrderValues Order(const char* number) {
    PaymentOrderValues order;
    order.number = number;
    return order;
}

class SentOrdersLookupTest : public ::testing::Test {
protected:
    SentOrdersLookupTest() : lookup(dir.ProgramDir() + kSentJournalFileName) {
        file.Load(dir.Write("1c_to_kl.txt", ExchangeFileOf({Order("1"), Order("2"), Order("3")})).string());
    }
    // A journal that holds documents of the file, sent by one run.
    void WriteJournalOf(std::initializer_list<int> documents) {
        const std::vector<int> sent(documents);
        SentJournal journal;
        journal.Add(kRun, SentOrderEntries(file.Lines(), file.Layout(), [&](int k) {
                        return std::find(sent.begin(), sent.end(), k) != sent.end();
                    }));
        dir.Write(kSentJournalFileName, journal.Text());
    }
    std::vector<int> Sent() const {
        std::vector<int> found;
        for (int k = 0; k < file.DocCount(); ++k)
            if (lookup.Documents().SentAt(k)) found.push_back(k);
        return found;
    }

    // The file as a look-up off the window's thread shares it; the fixture keeps it.
    std::shared_ptr<const LoadedFile> Shared() const { return std::shared_ptr<const LoadedFile>(&file, [](const LoadedFile*) {}); }

    TempDir dir;
    LoadedFile file;
    SentOrdersLookup lookup;
};

TEST_F(SentOrdersLookupTest, AJournalIsReadAgainOnlyOnceItHasChanged) {
    lookup.LookUp(file);  // no journal yet: nothing was sent
    EXPECT_TRUE(lookup.Documents().Compared());
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_FALSE(lookup.LookUpIfJournalChanged(file));

    WriteJournalOf({1});  // another run has written it since
    EXPECT_TRUE(lookup.LookUpIfJournalChanged(file));
    EXPECT_EQ(Sent(), (std::vector<int>{1}));
    EXPECT_FALSE(lookup.LookUpIfJournalChanged(file));
    EXPECT_EQ(Sent(), (std::vector<int>{1}));

    WriteJournalOf({0, 2});
    EXPECT_TRUE(lookup.LookUpIfJournalChanged(file));
    EXPECT_EQ(Sent(), (std::vector<int>{0, 2}));

    std::filesystem::remove(dir.Path() / kSentJournalFileName);  // renamed away by the user
    EXPECT_TRUE(lookup.LookUpIfJournalChanged(file));
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(SentOrdersLookupTest, OffTheWindowsThreadNothingIsKnownUntilTheLookUpIsTaken) {
    WriteJournalOf({1});
    const auto reading = lookup.BeginLookUp(Shared());
    EXPECT_TRUE(lookup.IsLookingUp());
    // Neither sent before nor not sent: an export must not go on as if nothing had been sent.
    EXPECT_FALSE(lookup.Documents().Compared());
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_EQ(Cp1251ToUtf8(lookup.SummaryText()),
              "; журнал экспортированных поручений читается, отметки уже экспортированных появятся после чтения");
    std::thread worker([reading] { reading->Run(); });
    worker.join();
    EXPECT_TRUE(lookup.Take(*reading));
    EXPECT_FALSE(lookup.IsLookingUp());
    EXPECT_EQ(Sent(), (std::vector<int>{1}));
    EXPECT_EQ(Cp1251ToUtf8(lookup.SummaryText()), "; 1 уже экспортирован");
    EXPECT_FALSE(lookup.JournalChanged());

    // Written since: looked up again, what was found kept meanwhile.
    WriteJournalOf({0, 2});
    EXPECT_TRUE(lookup.JournalChanged());
    const auto again = lookup.BeginLookUpAgain(Shared());
    EXPECT_EQ(Sent(), (std::vector<int>{1}));
    again->Run();
    EXPECT_TRUE(lookup.Take(*again));
    EXPECT_EQ(Sent(), (std::vector<int>{0, 2}));
    EXPECT_FALSE(lookup.JournalChanged());
}

TEST_F(SentOrdersLookupTest, ALookUpOvertakenOrDroppedIsNeverTaken) {
    const struct {
        const char* what;
        std::function<void(SentOrdersLookup&, const LoadedFile&)> drop;
        std::vector<int> sentAfter;
    } cases[] = {
        {"dropped", [](SentOrdersLookup& l, const LoadedFile&) { l.DropLookUp(); }, {2}},
        {"looked up at once", [](SentOrdersLookup& l, const LoadedFile& f) { l.LookUp(f); }, {0}},
        {"forgotten (a failed load)", [](SentOrdersLookup& l, const LoadedFile&) { l.Forget(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteJournalOf({2});
        lookup.LookUp(file);
        const auto reading = lookup.BeginLookUpAgain(Shared());
        WriteJournalOf({0});
        c.drop(lookup, file);
        EXPECT_FALSE(lookup.IsLookingUp());
        reading->Run();
        EXPECT_FALSE(lookup.Take(*reading));
        EXPECT_EQ(Sent(), c.sentAfter);
    }
    // A later look-up overtakes an earlier one: only the later is taken.
    const auto earlier = lookup.BeginLookUpAgain(Shared());
    const auto later = lookup.BeginLookUpAgain(Shared());
    earlier->Run();
    later->Run();
    EXPECT_FALSE(lookup.Take(*earlier));
    EXPECT_TRUE(lookup.IsLookingUp());
    EXPECT_TRUE(lookup.Take(*later));
    EXPECT_EQ(Sent(), (std::vector<int>{0}));
}

TEST_F(SentOrdersLookupTest, AFileThatFailedToLoadHasNothingSent) {
    WriteJournalOf({0});
    lookup.LookUp(file);
    EXPECT_EQ(Sent(), (std::vector<int>{0}));
    lookup.Forget();
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_TRUE(lookup.Documents().Compared());

    EXPECT_ANY_THROW(file.Load((dir.Path() / "missing.txt").string()));
    lookup.LookUp(file);
    EXPECT_EQ(lookup.Documents().Count(), 0);
}

TEST_F(SentOrdersLookupTest, WhatIsWrongWithTheJournalIsToldOnceForEachStateOfTheFile) {
    EXPECT_EQ(lookup.ProblemToTell(), "");  // nothing read yet, nothing to tell
    dir.Write(kSentJournalFileName, "not a journal\r\n");
    lookup.LookUp(file);
    EXPECT_FALSE(lookup.Documents().Compared());
    const std::string told = Cp1251ToUtf8(lookup.ProblemToTell());
    EXPECT_THAT(told, HasSubstr("не прочитан"));
    EXPECT_THAT(told, HasSubstr(Cp1251ToUtf8(lookup.JournalPath())));
    EXPECT_EQ(lookup.ProblemToTell(), "");
    lookup.LookUp(file);  // read again as it was: told already
    EXPECT_EQ(lookup.ProblemToTell(), "");

    dir.Write(kSentJournalFileName, "still not a journal\r\n");  // the same fault in a file written anew
    EXPECT_TRUE(lookup.LookUpIfJournalChanged(file));
    EXPECT_THAT(Cp1251ToUtf8(lookup.ProblemToTell()), HasSubstr("не прочитан"));

    WriteJournalOf({2});
    dir.Write(kSentJournalFileName, ReadBytes(dir.Path() / kSentJournalFileName) + "damaged\r\n");
    EXPECT_TRUE(lookup.LookUpIfJournalChanged(file));
    EXPECT_EQ(Sent(), (std::vector<int>{2}));  // the other lines still count
    EXPECT_THAT(Cp1251ToUtf8(lookup.ProblemToTell()), HasSubstr("1 строка повреждена и пропущена"));
    EXPECT_EQ(lookup.ProblemToTell(), "");

    WriteJournalOf({2});  // mended
    EXPECT_TRUE(lookup.LookUpIfJournalChanged(file));
    EXPECT_EQ(lookup.ProblemToTell(), "");
}

}  // namespace
