// Orders marked as not reaching the bank: the marks written first in the
// journal, a whole run in one line, orders marked before left alone, the log
// told; a journal another program wrote meanwhile kept, one that cannot be
// read or written left as it was; and a mark killed at any moment.
#include "core/sentorders/NotReachedMarks.h"
#include "core/sentorders/RecordSentOrders.h"
#include "core/sentorders/SentHistory.h"
#include "core/sentorders/SentJournal.h"

#include "core/base/Cp1251.h"
#include "core/base/FileLock.h"
#include "core/base/FileReplacement.h"
#include "core/base/WriteFaults.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>
#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kHead = Win1251(
    "Kestrin Export: журнал выгруженных для банка поручений, версия 2\r\n"
    "Выгружено;Получатель;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя\r\n");
const LocalDateTime kRun{2026, 12, 20, 10, 15, 2, 0};
const LocalDateTime kMarkedAt{2026, 12, 21, 9, 0, 0, 0};
const std::string kStamp = "21.12.2026 09:00:00";
const std::string kRunLines = Win1251("Экспорт;20.12.2026 10:15:02;bank.txt\r\n") +
                              "20.12.2026 10:15:02;A;1;20122026;100.00;P;Q;\r\n"
                              "20.12.2026 10:15:02;B;2;20122026;200.50;P;Q;\r\n"
                              "20.12.2026 10:15:02;C;3;20122026;7.00;P;Q;\r\n";
const std::string kOtherRun = "19.12.2026 08:00:00;D;1;20122026;100.00;P;Q;\r\n";

class NotReached : public ::testing::Test {
protected:
    void SetUp() override {
        request.journalPath = SentJournalPath(dir.ProgramDir());
        request.logPath = dir.Write("log/log.txt", "").string();
        request.timeStamp = [] { return kStamp; };
        request.markedAt = kMarkedAt;
        request.run = kRun;
        dir.Write(kSentJournalFileName, kHead + kOtherRun + kRunLines);
    }
    std::string Journal() const { return ReadBytes(request.journalPath); }
    std::string Log() const { return Cp1251ToUtf8(ReadBytes(request.logPath)); }

    TempDir dir;
    NotReachedRequest request;
};

TEST_F(NotReached, ChosenOrdersAreMarkedFirstInTheJournalAndNoLongerSent) {
    request.keys = {"2;20122026;200.50;P;Q;", "3;20122026;7.00;P;Q;"};
    const NotReachedUpdate update = MarkOrdersNotReached(request);
    ASSERT_TRUE(update.written) << Cp1251ToUtf8(update.failure);
    EXPECT_EQ(update.marked.orders, 2);
    EXPECT_EQ(update.marked.sum.Text(), "207,50");
    EXPECT_EQ(Journal(), kHead +
                             Win1251("Не дошло до банка;21.12.2026 09:00:00;20.12.2026 10:15:02;2;20122026;200.50;P;Q;\r\n"
                                     "Не дошло до банка;21.12.2026 09:00:00;20.12.2026 10:15:02;3;20122026;7.00;P;Q;\r\n") +
                             kOtherRun + kRunLines);
    EXPECT_EQ(Log(), kStamp + " - отмечены как не дошедшие до банка поручения экспорта 20.12.2026 10:15:02: 2 поручения "
                              "на сумму 207,50\r\n");
    EXPECT_EQ(Cp1251ToUtf8(NotReachedMessage(kRun, update)),
              "Отмечены как не дошедшие до банка 2 поручения на сумму 207,50 экспорта 20.12.2026 в 10:15:02. Следующий "
              "экспорт не будет спрашивать о них как об уже экспортированных.");
    const SentJournal journal = SentJournal::Read(request.journalPath);
    EXPECT_EQ(journal.LastSent("2;20122026;200.50;P;Q;"), nullptr);
    EXPECT_NE(journal.LastSent("1;20122026;100.00;P;Q;"), nullptr);
    EXPECT_EQ(SentHistory::Read(request.journalPath).Runs()[1].notReached, 2);

    // The rest of the run: one mark for the whole of it, those marked before left as they are.
    request.keys.clear();
    request.markedAt = LocalDateTime{2026, 12, 22, 8, 30, 0, 0};
    const NotReachedUpdate rest = MarkOrdersNotReached(request);
    ASSERT_TRUE(rest.written);
    EXPECT_EQ(rest.marked.orders, 1);
    EXPECT_THAT(Journal(), HasSubstr(Win1251("20.12.2026 10:15:02;3;20122026;7.00;P;Q;\r\n"
                                             "Не дошло до банка;22.12.2026 08:30:00;20.12.2026 10:15:02\r\n") +
                                     kOtherRun));
    // № 1 went in the run before as well: that run, not marked, is the last that sent it now.
    const SentJournal marked = SentJournal::Read(request.journalPath);
    const LocalDateTime* sent = marked.LastSent("1;20122026;100.00;P;Q;");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(SentRunText(*sent), "19.12.2026 08:00:00");

    // Nothing is left to mark: nothing is written, and the user is told.
    const std::string before = Journal();
    const NotReachedUpdate again = MarkOrdersNotReached(request);
    EXPECT_FALSE(again.written);
    EXPECT_TRUE(again.failure.empty());
    EXPECT_EQ(Journal(), before);
    EXPECT_EQ(Cp1251ToUtf8(NotReachedMessage(kRun, again)),
              "Эти поручения экспорта 20.12.2026 в 10:15:02 уже отмечены как не дошедшие до банка: отмечать нечего.");
}

TEST_F(NotReached, TheQuestionNamesTheRunTheCountAndTheSum) {
    NotReachedOrders orders;
    orders.orders = 3;
    orders.sum.Add(150000);
    orders.unreadAmounts = 1;
    EXPECT_THAT(Cp1251ToUtf8(NotReachedQuestion(kRun, orders, true)),
                StartsWith("Отметить весь экспорт 20.12.2026 в 10:15:02: 3 поручения на сумму 1\u00A0500,00 (без 1 "
                           "поручения с ошибкой в сумме) — как не дошедшие до банка?\nСледующий экспорт не будет "
                           "спрашивать о них"));
    EXPECT_THAT(Cp1251ToUtf8(NotReachedQuestion(kRun, orders, false)), StartsWith("Отметить в экспорте 20.12.2026"));
}

// The journal is read again under its lock: a run another program added
// meanwhile stays; a journal that cannot be read, no longer holds the run,
// or cannot be written is left as it was, and the log says why.
TEST_F(NotReached, WhatAnotherProgramWroteStaysAndAFailureLeavesTheJournalAsItWas) {
    {
        FileLock other;
        ASSERT_TRUE(other.TryTake(SentJournalLockPath(request.journalPath)));
        NotReachedUpdate ours;
        std::thread mark([&] { ours = MarkOrdersNotReached(request); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ReplaceFileContents(request.journalPath, Journal() + "22.12.2026 08:00:00;E;9;;;;;\r\n");
        other.Release();
        mark.join();
        ASSERT_TRUE(ours.written) << Cp1251ToUtf8(ours.failure);
        const SentJournal journal = SentJournal::Read(request.journalPath);
        EXPECT_NE(journal.LastSent("9;;;;;"), nullptr);
        EXPECT_EQ(journal.LastSent("2;20122026;200.50;P;Q;"), nullptr);
    }
    const struct {
        const char* what;
        std::string journal;
        WriteFault fault;
        const char* failure;
    } cases[] = {
        {"another file", "Dear diary\r\n", {"none", WriteStep::Open},
         "Журнал экспортированных поручений «%» не изменен: он не прочитан (это не журнал"},
        {"the run gone", kHead + kOtherRun, {"none", WriteStep::Open},
         "Экспорта 20.12.2026 в 10:15:02 больше нет в журнале экспортированных поручений «%»"},
        {"a full disk", kHead + kRunLines, {kSentJournalFileName, WriteStep::Write, 20},
         "Не удалось записать журнал экспортированных поручений «%»: на диске нет места"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write(kSentJournalFileName, c.journal);
        dir.Write("log/log.txt", "");
        NotReachedUpdate update;
        {
            const ScopedWriteFault fault(c.fault);
            update = MarkOrdersNotReached(request);
        }
        std::string failure = c.failure;
        failure.replace(failure.find('%'), 1, request.journalPath);
        EXPECT_FALSE(update.written);
        EXPECT_EQ(update.marked.orders, 0);
        EXPECT_THAT(Cp1251ToUtf8(update.failure), StartsWith(failure));
        EXPECT_EQ(Journal(), c.journal);
        EXPECT_THAT(Log(), StartsWith(kStamp + " - отметка «не дошло до банка» не сделана: " +
                                      Cp1251ToUtf8(LowerFirstLetter(Win1251(failure)))));
        EXPECT_THAT(Cp1251ToUtf8(NotReachedMessage(kRun, update)), HasSubstr(". Отметка «не дошло до банка» не сделана."));
    }
    // A mark that would take the journal over the size the program reads is not made.
    dir.Write(kSentJournalFileName, kHead + kRunLines);
    request.maxJournalBytes = kHead.size() + kRunLines.size() + 10;
    const NotReachedUpdate tooLarge = MarkOrdersNotReached(request);
    EXPECT_FALSE(tooLarge.written);
    EXPECT_THAT(Cp1251ToUtf8(tooLarge.failure), HasSubstr("не изменен: отметка не помещается в журнал"));
    EXPECT_EQ(Journal(), kHead + kRunLines);
}

#ifndef _WIN32
// A child process marks a run of a large journal and is killed at moments
// spread over that work: whatever the moment, the journal is the one before
// or whole with the mark, and reads without a damaged line.
TEST(NotReachedKill, AKillAtAnyMomentOfAMarkLeavesTheJournalAsItWasOrWholeWithIt) {
    TempDir dir;
    const std::string path = SentJournalPath(dir.ProgramDir());
    SentJournal journal;
    std::vector<std::string> entries;
    for (int i = 0; i < 60000; ++i) entries.push_back("Payee;" + std::to_string(i) + ";19122026;100.00;A;B;C");
    journal.Add(LocalDateTime{2026, 12, 19, 9, 0, 0, 0}, entries, "old.txt");
    journal.Add(kRun, {"P;1;20122026;5.00;A;B;C", "P;2;20122026;6.00;A;B;C"}, "bank.txt");
    const std::string before = journal.Text();
    journal.MarkNotReached(kMarkedAt, kRun, {});
    const std::string after = journal.Text();
    NotReachedRequest request;
    request.journalPath = path;
    request.logPath = dir.Write("log/log.txt", "").string();
    request.timeStamp = [] { return kStamp; };
    request.markedAt = kMarkedAt;
    request.run = kRun;

    const auto markInChild = [&]() -> pid_t {
        dir.Write(kSentJournalFileName, before);
        return StartInChild([&] { return MarkOrdersNotReached(request).written ? 0 : 1; });
    };
    const auto begun = std::chrono::steady_clock::now();
    const pid_t whole = markInChild();
    ASSERT_GT(whole, 0);
    ASSERT_TRUE(ChildSucceeded(whole));
    int status = 0;
    const auto took = std::chrono::steady_clock::now() - begun;
    ASSERT_EQ(ReadBytes(path), after);

    constexpr int kTrials = 20;
    int leftAsItWas = 0, marked = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const pid_t child = markInChild();
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(took * trial / (kTrials - 4));  // the last few land after the end
        kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::string now = ReadBytes(path);
        if (now == before)
            ++leftAsItWas;
        else if (now == after)
            ++marked;
        else
            ADD_FAILURE() << "the journal is neither the one before nor the one with the mark";
        const SentJournal read = SentJournal::Read(path);
        EXPECT_EQ(read.GetState(), SentJournal::State::Read);
        EXPECT_EQ(read.DamagedLines(), 0);
        EXPECT_EQ(read.LastSent("1;20122026;5.00;A;B;C") == nullptr, now == after);
        RemoveLeftCopies(path);
    }
    EXPECT_GT(leftAsItWas, 0);
    EXPECT_GT(marked, 0);
    RecordProperty("leftAsItWas", leftAsItWas);
}
#endif

}  // namespace
