// What a window works on: the exchange file loaded with its documents checked
// and looked up in the journal, the dates judged again on a later day, and
// nothing of a former file left after a failed load.
#include "core/exporting/LoadedDocuments.h"

#include "core/base/Cp1251.h"
#include "core/sentorders/SentJournal.h"
#include "core/sentorders/SentOrderKey.h"
#include "support/ExchangeFileBuilder.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

namespace {

using ::testing::HasSubstr;

const CalendarDate kLoadDay{2026, 12, 20};
const LocalDateTime kRun{2026, 12, 19, 10, 15, 41, 0};

class LoadedDocumentsTest : public ::testing::Test {
protected:
    LoadedDocumentsTest() : documents(dir.ProgramDir() + kSentJournalFileName) {
        PaymentOrderValues old;
        old.number = "2";
        old.date = "01.12.2026";  // three weeks before the load: a warning
        PaymentOrderValues wrong;
        wrong.number = "3";
        wrong.payeeAccount = "40702810300000005578";
        path = dir.Write("1c_to_kl.txt", ExchangeFileOf({PaymentOrderValues(), old, wrong})).string();
    }
    // Another run wrote the journal: it holds document k of the file.
    void JournalHolds(int k) {
        SentJournal journal;
        journal.Add(kRun, SentOrderEntries(documents.File().Lines(), documents.File().Layout(),
                                        [k](int document) { return document == k; }));
        dir.Write(kSentJournalFileName, journal.Text());
    }

    TempDir dir;
    std::string path;
    LoadedDocuments documents;
};

TEST_F(LoadedDocumentsTest, ALoadChecksEveryDocumentAndLooksThemUpInTheJournal) {
    documents.Load(path, kLoadDay);
    JournalHolds(0);
    documents.Load(path, kLoadDay);
    EXPECT_EQ(documents.File().DocCount(), 3);
    EXPECT_EQ(documents.Checks().Count(), 3);
    EXPECT_EQ(documents.Checks().LoadDay(), kLoadDay);
    EXPECT_TRUE(documents.Checks().HasWarnings(1));
    EXPECT_TRUE(documents.Checks().HasErrors(2));
    EXPECT_NE(documents.Sent().SentAt(0), nullptr);
    EXPECT_EQ(documents.Sent().Count(), 1);
    EXPECT_EQ(documents.SharedFile().get(), &documents.File());

    // The journal written since is found only when it is looked up again.
    JournalHolds(2);
    EXPECT_EQ(documents.Sent().SentAt(2), nullptr);
    EXPECT_TRUE(documents.LookUpSentAgain());
    EXPECT_NE(documents.Sent().SentAt(2), nullptr);
    EXPECT_FALSE(documents.LookUpSentAgain());
}

// The window's load leaves the journal to a worker thread; a load again
// meanwhile (the user refreshed) must not change the file under it.
TEST_F(LoadedDocumentsTest, ALoadCanLeaveTheJournalToAWorkerAndALoadMeanwhileDropsItsLookUp) {
    documents.Load(path, kLoadDay);
    JournalHolds(0);
    for (int round = 0; round < 20; ++round) {
        const auto reading = documents.LoadLookingUpLater(path, kLoadDay);
        EXPECT_FALSE(documents.Sent().Compared());
        EXPECT_EQ(documents.Sent().SentAt(0), nullptr);
        EXPECT_EQ(documents.Checks().Count(), 3);  // the checks are the load's own
        std::thread worker([reading] { reading->Run(); });
        const auto again = documents.LoadLookingUpLater(path, kLoadDay);
        worker.join();
        EXPECT_FALSE(documents.SentOrders().Take(*reading));
        again->Run();
        ASSERT_TRUE(documents.SentOrders().Take(*again));
        EXPECT_NE(documents.Sent().SentAt(0), nullptr);
        EXPECT_EQ(documents.Sent().Count(), 1);
    }
}

TEST_F(LoadedDocumentsTest, AFailedLoadLeavesNothingOfTheFormerFileAndIsToldAsTheExchangeFiles) {
    documents.Load(path, kLoadDay);
    JournalHolds(0);
    documents.Load(path, kLoadDay);
    ASSERT_EQ(documents.Sent().Count(), 1);
    try {
        documents.Load(path + ".missing", kLoadDay);
        FAIL() << "a missing file loaded";
    } catch (const std::exception& error) {
        EXPECT_THAT(Cp1251ToUtf8(error.what()), HasSubstr("файл обмена с 1С"));
    }
    EXPECT_EQ(documents.File().DocCount(), 0);
    EXPECT_EQ(documents.Checks().Count(), 0);
    EXPECT_EQ(documents.Sent().Count(), 0);
    EXPECT_EQ(documents.Sent().SentAt(0), nullptr);
}

TEST_F(LoadedDocumentsTest, DatesAreJudgedAgainOnlyOnAnotherDay) {
    documents.Load(path, kLoadDay);
    EXPECT_FALSE(documents.JudgeDatesOn(kLoadDay));
    EXPECT_FALSE(documents.Checks().HasErrors(0));
    // Long after the load, the date of document 0 has gone stale as well; the other rules stand.
    const CalendarDate later{2027, 2, 1};
    EXPECT_TRUE(documents.JudgeDatesOn(later));
    EXPECT_EQ(documents.Checks().Day(), later);
    EXPECT_NE(documents.Checks().DateProblemsSinceLoad(0), 0u);
    EXPECT_TRUE(documents.Checks().HasErrors(2));
    EXPECT_FALSE(documents.JudgeDatesOn(later));
}

}  // namespace
